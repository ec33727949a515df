#ifndef ORVANTA_LAYER_GRID_H
#define ORVANTA_LAYER_GRID_H

/*
 * Object index of a layer plug-in's grid of count objects in columns over
 * the view, one cell each and without labels: crosses, circles and boxes in
 * turn, the last one marked so. The benchmark's layer plug-in and the tests'
 * sample layer draw it.
 */

#include <math.h>
#include <stdint.h>

#include "skydata/ports/plug_in_interface.h"

static inline void FillLayerGridObject(int index, int count, int columns, const PlugInLayerDrawBlock *view,
                                       PlugInLayerObject *object)
{
    const double scale = view->scale > 0.0 ? view->scale : 1.0;
    const int rows = count / columns;
    const double up = ((double)(index / columns) + 0.5 - rows / 2.0) * view->height / rows;
    const double west = ((double)(index % columns) + 0.5 - columns / 2.0) * view->width / columns;
    double declination = view->declination + up / scale;
    if (declination > 1.5) {
        declination = 1.5;
    } else if (declination < -1.5) {
        declination = -1.5;
    }
    object->returned = 1;
    object->box = (uint8_t)(index % 3 == 2);
    object->rightAscension = view->rightAscension - west / scale / cos(declination);
    object->declination = declination;
    object->size = (index % 3 == 0 ? 7.0 : 14.0) / scale;
    object->width = 14.0 / scale;
    object->colour[0] = 0x8000;
    object->colour[1] = 0xC000;
    object->colour[2] = 0xFFFF;
    object->last = (uint8_t)(index == count - 1);
}

#endif
