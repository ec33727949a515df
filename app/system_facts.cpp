/*
 * Records the machine's physical memory once, setting the flag only after the value is stored.
 */
#include "app/system_facts.h"

#include "platform/memory_facts.h"
#include "skydata/ports/memory_status.h"

void ReadSystemFacts()
{
    if (gMemoryStatusKnown) {
        return;
    }
    gTotalPhysicalMemory = platform::CurrentMemoryFacts().totalPhysical;
    gMemoryStatusKnown = true;
}
