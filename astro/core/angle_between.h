#pragma once

#include "astro/core/fixed_vector.h"

// The angle in radians between two 1.31 unit vectors. Close vectors (dot
// product above 0.5) take the angle from the sine, the length of their
// cross product, which keeps it exact near zero; the others from the cosine.
// Sums are taken in 64 bits and the cosine and sine are clamped to their
// ranges, so vectors a little longer than one (truncation, stored data) give
// 0 when equal and a half turn when opposite, never a wrapped sum or a NaN.
double AngleBetweenUnitVectors(const FixedVector3& a, const FixedVector3& b);
