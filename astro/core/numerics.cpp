/*
 * Multiplies 1.31 fractions exactly in 64 bits before dropping 31 bits, and compares doubles,
 * where a NaN yields b.
 */
#include "astro/core/numerics.h"

Fract31 MultiplyFract31(Fract31 a, Fract31 b)
{
    const std::int64_t product = static_cast<std::int64_t>(a) * static_cast<std::int64_t>(b);
    return static_cast<Fract31>(product >> 31);
}

double MaxDouble(double a, double b)
{
    return a > b ? a : b;
}

double MinDouble(double a, double b)
{
    return a < b ? a : b;
}

