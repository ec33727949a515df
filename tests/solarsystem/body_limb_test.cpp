#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "astro/solar_body_record.h"
#include "solarsystem/body_limb.h"

namespace {

constexpr double kEarthRadius = 4.263520978299177e-05;   // au

TEST(LimbDistanceTest, TangentLengthAndItsFloors)
{
    const double r = 0.001;
    EXPECT_DOUBLE_EQ(LimbDistance(6, 0.005, r, r * r), std::sqrt(0.005 * 0.005 - r * r));
    // Just below the surface, still drawn as a disc: 0, not NaN.
    EXPECT_EQ(LimbDistance(6, r * (1.0 - 3.3e-05), r, r * r), 0.0);
    // The Earth's surface keeps a small fixed limb distance.
    EXPECT_EQ(LimbDistance(kEarthId, kEarthRadius + 1e-10, kEarthRadius, kEarthRadius * kEarthRadius), 6e-11);
    EXPECT_GT(LimbDistance(kEarthId, kEarthRadius + 2e-10, kEarthRadius, kEarthRadius * kEarthRadius), 6e-11);
}

TEST(ClampToDiscSquareTest, PointsLandOnTheSquareAroundTheCentre)
{
    struct Case {
        LongPoint point;
        LongPoint expected;
    };
    const LongPoint centre {100, 200};
    const Case cases[] = {
        {{100, 200}, {80, 180}},   // the centre itself
        {{100, 300}, {100, 220}},  // straight right
        {{50, 200}, {80, 200}},    // straight up
        {{140, 180}, {120, 190}},  // down-left, the vertical offset the larger
        {{90, 160}, {95, 180}},    // left, the vertical offset scaled
        {{110, 205}, {120, 210}},  // inside the square: pushed out to it
        {{2000100, -1999800}, {120, 180}},   // far out: pulled in to a corner
    };
    for (const Case& c : cases) {
        LongPoint point = c.point;
        ClampToDiscSquare(point, centre, 20);
        EXPECT_EQ(point, c.expected) << c.point.v << "," << c.point.h;
    }
}

TEST(DiscCoverageTest, FractionOfTheFirstDiscHidden)
{
    const double a = 0.0046;
    EXPECT_EQ(DiscCoverage(a, 0.0047, 0.0), 1.0);
    EXPECT_EQ(DiscCoverage(a, 0.0047, 0.0001), 1.0);
    EXPECT_EQ(DiscCoverage(a, 0.0047, 0.0093), 0.0);
    EXPECT_EQ(DiscCoverage(a, 0.0047, 0.02), 0.0);
    EXPECT_DOUBLE_EQ(DiscCoverage(a, a / 2.0, 0.0), 0.25);
    // Equal discs half a radius apart, by the lens formula.
    const double s = a / 2.0;
    const double angle = std::acos(s / (2.0 * a));
    const double lens = 2.0 * a * a * (angle - std::sin(2.0 * angle) / 2.0);
    EXPECT_NEAR(DiscCoverage(a, a, s), lens / (std::numbers::pi * a * a), 1e-12);
    // Coverage grows as the discs close in.
    EXPECT_LT(DiscCoverage(a, 0.0047, 0.008), DiscCoverage(a, 0.0047, 0.004));
    EXPECT_EQ(DiscCoverage(0.0, 0.0047, 0.0), 0.0);
}

} // namespace
