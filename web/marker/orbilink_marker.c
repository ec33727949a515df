/*
 * The web-bookmark feature's marker: a library in "Plug-ins" that answers
 * the initialise call with the marker value in place of an interface level
 * and asks for nothing else. Its presence switches on the web bookmarks and
 * the link to the desktop's browser; removing the file switches both off.
 */
#include <stdint.h>

#include "skydata/ports/plug_in_interface.h"

ORVANTA_PLUG_IN_EXPORT int32_t DoOperation(int32_t selector, void *block)
{
    if (selector == kPlugInInitialise && block != 0) {
        ((PlugInInitBlock *)block)->version = kPlugInWebBookmarkMarker;
    }
    return 0;
}
