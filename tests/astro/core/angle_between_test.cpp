#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astro/core/angle_between.h"

namespace {

FixedVector3 UnitVectorAtAngle(double angle)
{
    return VectorToFixed(Vector3{std::cos(angle), std::sin(angle), 0.0});
}

} // namespace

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
