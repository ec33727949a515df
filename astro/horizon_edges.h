#pragma once

#include <cstdint>

#include "astro/core/fixed_vector.h"
#include "astro/rect_geometry.h"

class TSkyProjection;

// Where the horizon circle of altitude sine z (1.31) meets the left and right
// edges of a view's frame, in the local frame: what a sky view answers when
// the horizon is drawn. The row where the circle crosses the frame's middle
// column is found by two corrections of the middle row, each moving it by
// the sine still to go times the projection's field radius (the other way on
// a vertically flipped view); the frame's edge points on that row, lifted
// onto the circle and normalised, are the answer, with false. When a point of
// the walk lies off the projection's sky, two opposite directions on the
// circle at the gaze azimuth plus and minus a quarter turn (swapped on a
// horizontally flipped view) are given instead, with true: the whole horizon
// must be traced.
bool HorizonEdgeDirections(TSkyProjection& projection, const LongRect& frame, FixedVector3& left,
                           FixedVector3& right, std::int32_t z);
