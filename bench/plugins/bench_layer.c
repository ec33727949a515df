/*
 * The benchmark's layer plug-in: a sky layer of 10,000 unlabelled objects
 * (small and large crosses or circles, and boxes) spread in a grid over the
 * view the host describes at the start of each drawing. It exports how many
 * objects the latest drawing asked for.
 */
#include <math.h>
#include <stdint.h>
#include <string.h>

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

/* The index-th object of the grid, one cell of the view each. */
static void BenchLayerFill(int index, PlugInLayerObject *object)
{
    const double scale = gBenchView.scale > 0.0 ? gBenchView.scale : 1.0;
    const int rows = kBenchLayerCount / kBenchLayerColumns;
    const double up = ((double)(index / kBenchLayerColumns) + 0.5 - rows / 2.0) * gBenchView.height / rows;
    const double west =
        ((double)(index % kBenchLayerColumns) + 0.5 - kBenchLayerColumns / 2.0) * gBenchView.width / kBenchLayerColumns;
    double declination = gBenchView.declination + up / scale;
    if (declination > 1.5) {
        declination = 1.5;
    } else if (declination < -1.5) {
        declination = -1.5;
    }
    object->returned = 1;
    object->box = (uint8_t)(index % 3 == 2);
    object->rightAscension = gBenchView.rightAscension - west / scale / cos(declination);
    object->declination = declination;
    object->size = (index % 3 == 0 ? 7.0 : 14.0) / scale;
    object->width = 14.0 / scale;
    object->colour[0] = 0x8000;
    object->colour[1] = 0xC000;
    object->colour[2] = 0xFFFF;
    object->last = (uint8_t)(index == kBenchLayerCount - 1);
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
            BenchLayerFill(gBenchNext++, (PlugInLayerObject *)block);
        }
        break;
    default:
        break;
    }
    return 0;
}
