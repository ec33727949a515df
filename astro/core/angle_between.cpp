#include "astro/core/angle_between.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double kAngleFract31Unit = 1.0 / 2147483648.0;

} // namespace

double AngleBetweenUnitVectors(const FixedVector3& a, const FixedVector3& b)
{
    // Summed in 64 bits: vectors a little longer than one must not wrap.
    const std::int64_t rawDot = std::int64_t{MultiplyFract31(a.x, b.x)} + MultiplyFract31(a.y, b.y) +
                                MultiplyFract31(a.z, b.z);
    const double dot = static_cast<double>(rawDot) * kAngleFract31Unit;
    if (dot > 0.5) {
        const FixedVector3 cross = FixedCrossProduct(a, b);
        const double x = cross.x;
        const double y = cross.y;
        const double z = cross.z;
        const double sine = std::round(std::sqrt(x * x + y * y + z * z)) * kAngleFract31Unit;
        return std::atan2(sine, std::sqrt(std::fmax(0.0, 1.0 - sine * sine)));
    }
    if (dot <= 1.0) {
        // Opposite vectors a little longer than one reach below -1.
        return std::atan2(std::sqrt(std::fmax(0.0, 1.0 - dot * dot)), dot);
    }
    return 0.0;
}
