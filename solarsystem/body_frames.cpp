#include "solarsystem/body_frames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "astro/core/fixed_scalar.h"
#include "astro/core/numerics.h"

namespace {

// Below this 1.31 length (about 100 arcseconds between the Sun's and the
// observer's lines through the body, where the lit part is the whole disc
// or none of it to a small part of a pixel) the product s x o is too coarse
// to normalise: its few raw units would give an axis neither of unit length
// nor square to o.
constexpr std::int32_t kLeastLightFrameCross = 1 << 20;

} // namespace

FixedMatrix3 BuildLightFrame(const FixedVector3& sunToBody, const FixedVector3& observerToBody)
{
    FixedVector3 a = FixedCrossProduct(sunToBody, observerToBody);
    if (FixedVectorLength(a) < kLeastLightFrameCross) {
        a = FixedCrossProduct(kSubstituteSunDirection, observerToBody);
    }
    FixedNormalizeVector(a);
    const FixedVector3 b = FixedCrossProduct(a, observerToBody);
    FixedMatrix3 frame;
    const FixedVector3 columns[3] = {{-b.x, -b.y, -b.z}, a, observerToBody};
    for (int column = 0; column < 3; ++column) {
        frame.m[0][column] = columns[column].x;
        frame.m[1][column] = columns[column].y;
        frame.m[2][column] = columns[column].z;
    }
    return frame;
}

namespace {

// The body's surface lies at 0.1 in body-frame units (as a double, the 1.31
// value 214748364 read back).
constexpr double kSurfaceLength = 0.0999999996740371;
constexpr std::int32_t kFacingNodeReach = 19999;
constexpr double kSingularDeterminant = 1e-9;
// The surface point facing the observer, (0, 0, -0.1).
constexpr FixedVector3 kFacingPoint {0, 0, -kBodySurfaceLength};

} // namespace

FixedVector3 SkyOffsetToDirection(Fract31 k, Fract31 x, Fract31 y)
{
    const auto doubled = [](Fract31 value) {
        return static_cast<Fract31>(std::clamp<std::int64_t>(2 * static_cast<std::int64_t>(value), -kFract31One, kFract31One));
    };
    const Fract31 xs = doubled(MultiplyFract31(k, x));
    const Fract31 ys = doubled(MultiplyFract31(k, y));
    const std::int64_t rest = static_cast<std::int64_t>(kFract31One) - MultiplyFract31(xs, xs) - MultiplyFract31(ys, ys);
    return {xs, ys, FixedSqrt131(static_cast<Fract31>(std::clamp<std::int64_t>(rest, 0, kFract31One)))};
}

FixedVector3 FarWarpLightPoint(const FixedMatrix3& lightToView, std::int32_t ux, std::int32_t uy)
{
    if (std::abs(static_cast<std::int64_t>(ux)) + std::abs(static_cast<std::int64_t>(uy)) <= kFacingNodeReach) {
        return kFacingPoint;
    }
    const double m11 = lightToView.m[0][0] / kBodyFrameUnit;
    const double m12 = lightToView.m[0][1] / kBodyFrameUnit;
    const double m21 = lightToView.m[1][0] / kBodyFrameUnit;
    const double m22 = lightToView.m[1][1] / kBodyFrameUnit;
    const double determinant = m11 * m22 - m12 * m21;
    if (!(std::abs(determinant) >= kSingularDeterminant)) {
        return kFacingPoint;
    }
    const double bigX = ux / kBodyFrameUnit;
    const double bigY = uy / kBodyFrameUnit;
    const double x = (bigX * m22 - m12 * bigY) / determinant;
    const double y = (m11 * bigY - m21 * bigX) / determinant;
    const double z = -std::sqrt(std::abs(kSurfaceLength * kSurfaceLength - x * x - y * y));
    const auto fixed = [](double value) {
        return static_cast<Fract31>(std::trunc(std::clamp(value * kBodyFrameUnit, -kBodyFrameUnit, kBodyFrameUnit)));
    };
    return {fixed(x), fixed(y), fixed(z)};
}
