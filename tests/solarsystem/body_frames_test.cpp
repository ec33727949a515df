#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "solarsystem/body_frames.h"

namespace {

constexpr double kUnit = 2147483647.0;

double At(const FixedMatrix3& frame, int row, int column)
{
    return frame.m[row][column] / kUnit;
}

TEST(LightFrameTest, AxesFollowTheSunAndTheViewingDirection)
{
    const FixedMatrix3 frame = BuildLightFrame({kFract31One, 0, 0}, {0, 0, kFract31One});
    const double expected[3][3] = {{1.0, 0.0, 0.0}, {0.0, -1.0, 0.0}, {0.0, 0.0, 1.0}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_NEAR(At(frame, row, column), expected[row][column], 1e-8) << row << "," << column;
        }
    }
}

TEST(LightFrameTest, SunAndObserverOnOneLineUseTheSubstituteSun)
{
    const FixedVector3 view {0, 0, kFract31One};
    // The Sun behind the body and the Sun behind the observer.
    for (const FixedVector3 sun : {view, FixedVector3 {0, 0, -kFract31One}}) {
        const FixedMatrix3 frame = BuildLightFrame(sun, view);
        // a = substitute x o, normalised: (-0.7071, -0.7071, 0).
        EXPECT_NEAR(At(frame, 0, 1), -0.70710678, 1e-7);
        EXPECT_NEAR(At(frame, 1, 1), -0.70710678, 1e-7);
        EXPECT_NEAR(At(frame, 2, 1), 0.0, 1e-7);
        // -b = -(a x o): (0.7071, -0.7071, 0), a unit axis across the view.
        EXPECT_NEAR(At(frame, 0, 0), 0.70710678, 1e-7);
        EXPECT_NEAR(At(frame, 1, 0), -0.70710678, 1e-7);
        EXPECT_NEAR(At(frame, 2, 2), 1.0, 1e-8);
    }
}

TEST(LightFrameTest, SunAndObserverNearlyOnOneLineStillGiveAnOrthonormalFrame)
{
    const FixedVector3 view {0, 0, kFract31One};
    // Angles (radians) between the Sun's line and the observer's through the
    // body, from exactly on one line to well apart.
    for (const double tilt : {0.0, 1e-9, 1e-8, 1e-7, 1e-6, 1e-4, 0.01}) {
        const double length = std::sqrt(1.0 + 1.09 * tilt * tilt);
        const FixedVector3 sun {static_cast<Fract31>(tilt / length * kUnit), static_cast<Fract31>(0.3 * tilt / length * kUnit),
                                static_cast<Fract31>(1.0 / length * kUnit)};
        const FixedMatrix3 frame = BuildLightFrame(sun, view);
        for (int first = 0; first < 3; ++first) {
            for (int second = first; second < 3; ++second) {
                double dot = 0.0;
                for (int row = 0; row < 3; ++row) {
                    dot += At(frame, row, first) * At(frame, row, second);
                }
                EXPECT_NEAR(dot, first == second ? 1.0 : 0.0, 1e-6) << tilt << ": columns " << first << "," << second;
            }
        }
        EXPECT_NEAR(At(frame, 2, 2), 1.0, 1e-8) << tilt;
    }
}

} // namespace

namespace {

TEST(FarWarpTest, FacingNodesSingularFramesAndTheSurface)
{
    FixedMatrix3 identity;
    identity.m[0][0] = identity.m[1][1] = identity.m[2][2] = kFract31One;
    const FixedVector3 facing {0, 0, -214748364};
    EXPECT_EQ(FarWarpLightPoint(identity, 10000, -9999), facing);
    FixedMatrix3 singular;
    singular.m[0][0] = singular.m[0][1] = singular.m[1][0] = singular.m[1][1] = kFract31One / 2;
    EXPECT_EQ(FarWarpLightPoint(singular, 100000000, 50000000), facing);
    // Off the centre the point lies on the surface sphere of radius 0.1, on
    // the observer's side.
    const FixedVector3 point = FarWarpLightPoint(identity, 107374182, 0);   // x = 0.05
    EXPECT_NEAR(point.x / kUnit, 0.05, 1e-9);
    EXPECT_EQ(point.y, 0);
    EXPECT_NEAR(point.z / kUnit, -std::sqrt(0.01 - 0.0025), 1e-8);
}

TEST(SkyOffsetTest, OffsetsBecomeUnitDirectionsNearTheViewCentre)
{
    const FixedVector3 centre = SkyOffsetToDirection(kFract31One / 4, 0, 0);
    EXPECT_NEAR(centre.z / kUnit, 1.0, 1e-8);
    // 2 x 0.25 x 0.5 = 0.25 across: z = sqrt(1 - 0.0625).
    const FixedVector3 off = SkyOffsetToDirection(kFract31One / 4, kFract31One / 2, 0);
    EXPECT_NEAR(off.x / kUnit, 0.25, 1e-8);
    EXPECT_NEAR(off.z / kUnit, std::sqrt(1.0 - 0.0625), 1e-6);
    // Beyond the unit circle the depth stays 0.
    EXPECT_EQ(SkyOffsetToDirection(kFract31One, kFract31One, kFract31One).z, 0);
}

} // namespace
