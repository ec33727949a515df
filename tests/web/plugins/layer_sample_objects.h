/*
 * The objects of the sample sky layer, shared by the plug-in and the tests
 * that look for them: each is placed from the centre of the view being
 * drawn, with sizes in pixels at the view's scale, except the box beside the
 * north celestial pole, which stands at a fixed declination.
 */
#ifndef ORVANTA_LAYER_SAMPLE_OBJECTS_H
#define ORVANTA_LAYER_SAMPLE_OBJECTS_H

#include <math.h>
#include <stdint.h>
#include <string.h>

#include "bench/plugins/layer_grid.h"
#include "skydata/ports/plug_in_interface.h"

#ifdef __cplusplus
extern "C" {
#endif

/* How the layer answers the host's requests for objects. */
enum LayerSampleMode {
    /* Every object of the table, the last one marked last. */
    kLayerSampleTable = 0,
    /* The first object only, the last-object byte left as the host set it. */
    kLayerSampleSingle = 1,
    /* Objects without end: the last-object byte is always cleared. */
    kLayerSampleRunaway = 2,
    /* kLayerSampleManyCount objects without labels spread over the view:
       crosses, circles and boxes in turn. */
    kLayerSampleMany = 3
};

enum { kLayerSampleManyCount = 10000, kLayerSampleManyColumns = 100 };

/* The layer's drawing-order value. */
enum { kLayerSampleOrder = 9600 };

typedef struct LayerSampleObject {
    const char *label;
    uint8_t box;
    /* Offsets of the object from the view's centre, in pixels at the view's
       scale: up in declination and west in right ascension. */
    double up;
    double west;
    /* Sizes in pixels (the circle's diameter or the box's height, and the
       box's width); zero for the pole box, whose sizes are below. */
    double size;
    double width;
    uint16_t red, green, blue;
} LayerSampleObject;

enum {
    kLayerSampleCross = 0,
    kLayerSampleCircle,
    kLayerSampleTallBox,
    kLayerSampleWideBox,
    kLayerSampleBehind,
    kLayerSampleRing,
    kLayerSamplePoleBox,
    kLayerSampleObjectCount
};

/* The pole box: 4 degrees tall and wide around declination 89 degrees. */
#define LAYER_SAMPLE_POLE_DECLINATION (89.0 * 3.14159265358979323846 / 180.0)
#define LAYER_SAMPLE_POLE_SIZE (4.0 * 3.14159265358979323846 / 180.0)

static const LayerSampleObject kLayerSampleObjects[kLayerSampleObjectCount] = {
    /* Radius trunc(11 / 2) = 5: a cross. */
    {"Cross", 0, 60.0, 120.0, 11.0, 0.0, 0xFFFF, 0xFFFF, 0x0000},
    /* Radius trunc(13 / 2) = 6: a circle. */
    {"Circle", 0, 60.0, 40.0, 13.0, 0.0, 0x0000, 0xFFFF, 0xFFFF},
    {"Tall box", 1, 60.0, -60.0, 40.0, 20.0, 0xFFFF, 0x8000, 0x0000},
    {"Wide box", 1, -50.0, 100.0, 24.0, 60.0, 0x0000, 0xFFFF, 0x0000},
    /* Opposite the view's centre, behind the viewer: skipped. */
    {"Behind", 0, 0.0, 0.0, 40.0, 0.0, 0xFFFF, 0xFFFF, 0xFFFF},
    {"Ring", 0, -50.0, -40.0, 61.0, 0.0, 0x8000, 0x8000, 0xFFFF},
    {"Pole box", 1, 0.0, 0.0, 0.0, 0.0, 0xFFFF, 0x0000, 0xFFFF},
};

/* Fills the answer of object index for a drawing of the block's view. */
static inline void LayerSampleFill(int index, const PlugInLayerDrawBlock *view, PlugInLayerObject *object)
{
    const LayerSampleObject *sample = &kLayerSampleObjects[index];
    const double pi = 3.14159265358979323846;
    const double scale = view->scale > 0.0 ? view->scale : 1.0;
    double declination = view->declination + sample->up / scale;
    double rightAscension = view->rightAscension;
    size_t length = strlen(sample->label);

    if (declination > pi / 2.0) {
        declination = pi / 2.0;
    } else if (declination < -pi / 2.0) {
        declination = -pi / 2.0;
    }
    rightAscension -= sample->west / scale / fmax(cos(declination), 0.01);
    object->returned = 1;
    object->box = sample->box;
    object->size = sample->size / scale;
    object->width = sample->width / scale;
    if (index == kLayerSampleBehind) {
        rightAscension = view->rightAscension + pi;
        declination = -view->declination;
    } else if (index == kLayerSamplePoleBox) {
        rightAscension = view->rightAscension;
        declination = LAYER_SAMPLE_POLE_DECLINATION;
        object->size = LAYER_SAMPLE_POLE_SIZE;
        object->width = LAYER_SAMPLE_POLE_SIZE;
    }
    object->rightAscension = rightAscension;
    object->declination = declination;
    object->colour[0] = sample->red;
    object->colour[1] = sample->green;
    object->colour[2] = sample->blue;
    object->label[0] = (uint8_t)length;
    memcpy(&object->label[1], sample->label, length);
}

/* Fills object index of the many-objects mode: a grid of
   kLayerSampleManyColumns columns over the view, without labels. */
static inline void LayerSampleFillMany(int index, const PlugInLayerDrawBlock *view, PlugInLayerObject *object)
{
    FillLayerGridObject(index, kLayerSampleManyCount, kLayerSampleManyColumns, view, object);
}

#ifdef __cplusplus
}
#endif

#endif
