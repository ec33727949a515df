/*
 * The benchmark's layer plug-in: a sky layer of 10,000 unlabelled objects
 * (small and large crosses or circles, and boxes) spread in a grid over the
 * view the host describes at the start of each drawing. It exports how many
 * objects the latest drawing asked for.
 */
#include <stdint.h>
#include <string.h>

#include "bench/plugins/layer_grid.h"
#include "skydata/ports/plug_in_interface.h"

enum { kBenchLayerCount = 10000, kBenchLayerColumns = 100, kBenchLayerOrder = 9600 };

static const char kBenchLayerName[] = "Benchmark Layer";

static PlugInLayerDrawBlock gBenchView;
static int gBenchNext = 0;
static int64_t gBenchObjectCalls = 0;

ORVANTA_PLUG_IN_EXPORT int64_t BenchLayerObjectCalls(void)
{
    return gBenchObjectCalls;
}

static void BenchLayerInitialise(PlugInInitBlock *block)
{
    const size_t length = sizeof kBenchLayerName - 1;
    block->version = kPlugInInterfaceVersion;
    block->layerOrder = kBenchLayerOrder;
    block->menuText[0] = (uint8_t)length;
    memcpy(&block->menuText[1], kBenchLayerName, length);
}

ORVANTA_PLUG_IN_EXPORT int32_t DoOperation(int32_t selector, void *block)
{
    switch (selector) {
    case kPlugInInitialise:
        BenchLayerInitialise((PlugInInitBlock *)block);
        break;
    case kPlugInLayerDrawStart:
        gBenchView = *(const PlugInLayerDrawBlock *)block;
        gBenchNext = 0;
        gBenchObjectCalls = 0;
        break;
    case kPlugInLayerNextObject:
        ++gBenchObjectCalls;
        if (gBenchNext < kBenchLayerCount) {
            FillLayerGridObject(gBenchNext++, kBenchLayerCount, kBenchLayerColumns, &gBenchView,
                                (PlugInLayerObject *)block);
        }
        break;
    default:
        break;
    }
    return 0;
}
