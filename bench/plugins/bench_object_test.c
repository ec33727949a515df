/*
 * The benchmark's object-test plug-in: it hands the host an object test
 * that looks at every drawn object and accepts none, and a pass test that
 * asks for every drawing pass, so that the host's whole testing path runs.
 */
#include <stdint.h>

#include "skydata/ports/plug_in_interface.h"

static void BenchObjectTest(PlugInObjectRecord *record)
{
    record->accepted = 0;
}

static uint8_t BenchPassTest(void)
{
    return 1;
}

ORVANTA_PLUG_IN_EXPORT int32_t DoOperation(int32_t selector, void *block)
{
    switch (selector) {
    case kPlugInInitialise:
        ((PlugInInitBlock *)block)->version = kPlugInInterfaceVersion;
        break;
    case kPlugInObjectTests: {
        PlugInObjectTestBlock *tests = (PlugInObjectTestBlock *)block;
        tests->objectTest = BenchObjectTest;
        tests->passTest = BenchPassTest;
        break;
    }
    default:
        break;
    }
    return 0;
}
