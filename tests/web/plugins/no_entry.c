/* A library in the plug-in folder without the entry point: loaded, never
   called. It answers only the test, which counts on it never running. */
#include "skydata/ports/plug_in_interface.h"

ORVANTA_PLUG_IN_EXPORT int32_t NoEntryMarker(void);

int32_t NoEntryMarker(void)
{
    return 7;
}
