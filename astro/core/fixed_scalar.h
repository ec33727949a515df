#pragma once

#include <cstdint>

#include "astro/core/numerics.h"

// Scalar fixed-point values in the toolbox formats: 16.16 (Fixed), 2.30
// (Frac) and 1.31. Conversions to integers truncate towards zero; results
// beyond 32 bits saturate and a quotient by zero of zero gives 0.

using Fixed16 = std::int32_t;
using Frac30 = std::int32_t;

// a x 65536 / b.
Fixed16 FixedRatio(std::int16_t a, std::int16_t b);
// atan2(y, x) x 65536: the angle of the point (x, y) in 16.16 radians.
Fixed16 FixedAtan2(std::int32_t x, std::int32_t y);
// a x 2^30 / b.
Frac30 FracDivide(std::int32_t a, std::int32_t b);
// a x b / 65536, rounded half away from zero.
Fixed16 FixedMultiply16(Fixed16 a, Fixed16 b);
// sqrt(a x 2^30); a negative value gives 0.
Frac30 FracSqrt(Frac30 a);
// sqrt(a x 2147483647); a negative value gives 0.
Fract31 FixedSqrt131(Fract31 a);
// The sine and the cosine of the angle, each truncated from x 2147483647.
void FixedSinCos(double angle, Fract31& sine, Fract31& cosine);
