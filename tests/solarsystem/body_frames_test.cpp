#include <gtest/gtest.h>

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

} // namespace
