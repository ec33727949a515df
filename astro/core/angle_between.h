#pragma once

#include "astro/core/fixed_vector.h"

// The angle in radians between two 1.31 unit vectors. Close vectors (dot
// product above 0.5) take the angle from the sine, the length of their
// cross product, which keeps it exact near zero; the others from the cosine.
// A dot product above 1 gives 0, one below -1 a half turn.
double AngleBetweenUnitVectors(const FixedVector3& a, const FixedVector3& b);
