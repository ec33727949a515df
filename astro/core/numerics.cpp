#include "astro/core/numerics.h"

#include <algorithm>
#include <limits>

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

std::int32_t SaturateToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                                std::numeric_limits<std::int32_t>::max()));
}
