/*
 * A sample plug-in with a sky layer of fixed objects: a cross, a circle,
 * boxes of two shapes, a large ring, an object behind the viewer and a box
 * beside the north celestial pole, each with a label. Its mode (set through
 * LayerSampleSetMode) can also make it answer one object only, objects
 * without end, or ten thousand objects without labels. The tests read how often it was asked through the counters
 * it exports.
 */
#include <stdint.h>
#include <string.h>

#include "skydata/ports/plug_in_interface.h"
#include "tests/web/plugins/layer_sample_objects.h"

static const char kLayerSampleName[] = "Layer Sample";

static int32_t gLayerMode = kLayerSampleTable;
static PlugInLayerDrawBlock gLayerView;
static int gLayerNext = 0;
static int64_t gLayerDrawings = 0;
static int64_t gLayerObjectCalls = 0;

ORVANTA_PLUG_IN_EXPORT void LayerSampleSetMode(int32_t mode)
{
    gLayerMode = mode;
}

/* How many drawings have started, and how many objects the latest one asked
   for. */
ORVANTA_PLUG_IN_EXPORT int64_t LayerSampleDrawings(void)
{
    return gLayerDrawings;
}

ORVANTA_PLUG_IN_EXPORT int64_t LayerSampleObjectCalls(void)
{
    return gLayerObjectCalls;
}

static void LayerSampleInitialise(PlugInInitBlock *block)
{
    const size_t length = sizeof kLayerSampleName - 1;
    block->version = kPlugInInterfaceVersion;
    block->layerOrder = kLayerSampleOrder;
    block->menuText[0] = (uint8_t)length;
    memcpy(&block->menuText[1], kLayerSampleName, length);
}

static void LayerSampleNextObject(PlugInLayerObject *object)
{
    ++gLayerObjectCalls;
    switch (gLayerMode) {
    case kLayerSampleSingle:
        LayerSampleFill(kLayerSampleCross, &gLayerView, object);
        return;
    case kLayerSampleRunaway:
        LayerSampleFill(kLayerSampleCircle, &gLayerView, object);
        object->last = 0;
        return;
    case kLayerSampleMany:
        if (gLayerNext < kLayerSampleManyCount) {
            LayerSampleFillMany(gLayerNext++, &gLayerView, object);
        }
        return;
    default:
        if (gLayerNext >= kLayerSampleObjectCount) {
            return;
        }
        LayerSampleFill(gLayerNext, &gLayerView, object);
        ++gLayerNext;
        object->last = gLayerNext == kLayerSampleObjectCount ? 1 : 0;
        return;
    }
}

ORVANTA_PLUG_IN_EXPORT int32_t DoOperation(int32_t selector, void *block)
{
    switch (selector) {
    case kPlugInInitialise:
        LayerSampleInitialise((PlugInInitBlock *)block);
        break;
    case kPlugInLayerDrawStart:
        gLayerView = *(const PlugInLayerDrawBlock *)block;
        gLayerNext = 0;
        gLayerObjectCalls = 0;
        ++gLayerDrawings;
        break;
    case kPlugInLayerNextObject:
        LayerSampleNextObject((PlugInLayerObject *)block);
        break;
    default:
        break;
    }
    return 0;
}
