#include "astro/core/angle_between.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kAngleFract31Unit = 1.0 / 2147483648.0;

// One 1.31 product of the raw components, kept in 64 bits.
std::int64_t RawProduct(Fract31 a, Fract31 b)
{
    return MultiplyFract31(a, b);
}

} // namespace

double AngleBetweenUnitVectors(const FixedVector3& a, const FixedVector3& b)
{
    // Summed in 64 bits: two equal vectors whose products add up to a little
    // more than 0x7FFFFFFF must not wrap to a negative cosine (a half turn).
    const std::int64_t rawDot = RawProduct(a.x, b.x) + RawProduct(a.y, b.y) + RawProduct(a.z, b.z);
    const double dot = std::clamp(static_cast<double>(rawDot) * kAngleFract31Unit, -1.0, 1.0);
    if (dot > 0.5) {
        // The cross product in 64 bits too; its length is the sine, which
        // keeps small angles exact. Clamped so that the cosine stays real.
        const double x = static_cast<double>(RawProduct(a.y, b.z) - RawProduct(a.z, b.y));
        const double y = static_cast<double>(RawProduct(a.z, b.x) - RawProduct(a.x, b.z));
        const double z = static_cast<double>(RawProduct(a.x, b.y) - RawProduct(a.y, b.x));
        const double sine = std::clamp(std::round(std::sqrt(x * x + y * y + z * z)) * kAngleFract31Unit, 0.0, 1.0);
        return std::atan2(sine, std::sqrt(1.0 - sine * sine));
    }
    return std::atan2(std::sqrt(1.0 - dot * dot), dot);
}
