#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "astro/core/angle_between.h"

namespace {

FixedVector3 UnitVectorAtAngle(double angle)
{
    return VectorToFixed(Vector3{std::cos(angle), std::sin(angle), 0.0});
}

// A direction with each component a few raw units further from zero: the
// vector is a hair longer than one, as rounding and stored data leave it.
FixedVector3 SlightlyLongVector(double x, double y, double z)
{
    const auto raw = [](double c) {
        const double scaled = std::round(c * 2147483647.0);
        const double away = scaled == 0.0 ? 0.0 : scaled + std::copysign(3.0, scaled);
        return static_cast<Fract31>(std::clamp(away, -2147483647.0, 2147483647.0));
    };
    const double length = std::sqrt(x * x + y * y + z * z);
    return {raw(x / length), raw(y / length), raw(z / length)};
}

// Whether the three 1.31 products of v with itself overflow a 32-bit sum.
bool SelfDotWrapsIn32Bits(const FixedVector3& v)
{
    const std::int64_t sum = std::int64_t {MultiplyFract31(v.x, v.x)} + MultiplyFract31(v.y, v.y) +
                             MultiplyFract31(v.z, v.z);
    return sum > 0x7FFFFFFF;
}

} // namespace

TEST(AngleBetweenUnitVectors, EqualVectorsGiveZeroEvenWhenTheirProductsOverflow32Bits)
{
    struct Case {
        double x, y, z;
        bool wraps;
    };
    const Case cases[] = {{1, 0, 0, false},  {0, -1, 0, false}, {0, 0, 1, false},     {1, 1, 1, true},
                          {-1, 2, -3, true}, {5, -4, 0.5, true}, {0.3, 0.2, -0.9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
        const FixedVector3 v = c.wraps ? SlightlyLongVector(c.x, c.y, c.z) : VectorToFixed(Vector3 {c.x, c.y, c.z});
        ASSERT_EQ(SelfDotWrapsIn32Bits(v), c.wraps);
        EXPECT_LT(AngleBetweenUnitVectors(v, v), 1e-6);
        const FixedVector3 opposite {-v.x, -v.y, -v.z};
        EXPECT_NEAR(AngleBetweenUnitVectors(v, opposite), std::numbers::pi, 1e-4);
    }
}

TEST(AngleBetweenUnitVectors, OrthogonalAndMicroradianApart)
{
    const FixedVector3 x = VectorToFixed(Vector3 {1, 0, 0});
    const FixedVector3 y = VectorToFixed(Vector3 {0, 1, 0});
    const FixedVector3 z = VectorToFixed(Vector3 {0, 0, 1});
    EXPECT_NEAR(AngleBetweenUnitVectors(x, y), std::numbers::pi / 2, 1e-8);
    EXPECT_NEAR(AngleBetweenUnitVectors(z, x), std::numbers::pi / 2, 1e-8);
    const FixedVector3 tilted = VectorToFixed(Vector3 {std::cos(1e-6), 0, std::sin(1e-6)});
    EXPECT_NEAR(AngleBetweenUnitVectors(x, tilted), 1e-6, 1e-9);
}

TEST(AngleBetweenUnitVectors, MeasuresTheAngleAcrossTheWholeRange)
{
    struct Case {
        double angle;
        double tolerance;
    };
    // Parallel, nearly parallel (one arcsecond: the sine branch keeps it),
    // the branch edge, perpendicular, obtuse and opposite.
    const Case cases[] = {{0.0, 1e-9}, {4.8481368e-6, 1e-9}, {1e-3, 1e-9},   {1.0471975, 1e-8},
                          {std::numbers::pi / 2, 1e-8}, {2.5, 1e-8}, {std::numbers::pi, 1e-4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(AngleBetweenUnitVectors(UnitVectorAtAngle(0.0), UnitVectorAtAngle(c.angle)), c.angle, c.tolerance);
        EXPECT_NEAR(AngleBetweenUnitVectors(UnitVectorAtAngle(c.angle), UnitVectorAtAngle(0.0)), c.angle, c.tolerance);
    }
}

TEST(AngleBetweenUnitVectors, ToleratesVectorsSlightlyLongerThanOne)
{
    // The data files accept directions up to 1 % long; the sum must not wrap.
    const FixedVector3 longX{0x7FFFFFFF, 0, 0};
    const FixedVector3 tilted = VectorToFixed(Vector3{0.9999, 0.0141, 0.0});
    EXPECT_NEAR(AngleBetweenUnitVectors(longX, tilted), 0.0141, 1e-3);
    const FixedVector3 a{0x7FFFFFFF, 0x7FFFFFFF / 7, 0};
    EXPECT_TRUE(std::isfinite(AngleBetweenUnitVectors(a, a)));
    // Opposite and long: the cosine lies below -1.
    const FixedVector3 minusA{-a.x, -a.y, 0};
    EXPECT_NEAR(std::numbers::pi, AngleBetweenUnitVectors(a, minusA), 1e-6);
}
