#pragma once

#include "astro/core/fixed_vector.h"
#include "astro/rect_geometry.h"

class TSkyProjection;

// The camera vector of a screen point, to a small part of a pixel. The
// view's own inverse stops within two pixels of its target, which near a
// body's limb moves a warp node far over the surface; its answer is refined
// by Newton steps on the 24.8 projection. A point the projection cannot
// reach keeps the view's answer.
FixedVector3 RefinedViewDirection(const TSkyProjection& projection, Point16 screen);
