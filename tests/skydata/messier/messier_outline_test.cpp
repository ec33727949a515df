#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "skydata/messier/messier_outline.h"

namespace {

TEST(MessierOutline, RingsGrowWithTheirSizeOnTheScreen)
{
    const struct {
        std::int32_t pixels;
        std::size_t points;
    } cases[] = {{5, 4},    {20, 4},   {21, 8},    {50, 8},    {51, 16},   {100, 16},
                 {101, 32}, {200, 32}, {201, 64},  {500, 64},  {501, 128}, {100000, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixels);
        // The third point lies straight below the first: the distance is
        // the pixels themselves.
        const std::int32_t side = c.pixels * 256;
        const MessierOutline ring({0, 0}, {0, side}, {side, 0}, {side, side});
        EXPECT_EQ(c.points, ring.Points().size());
    }
}

TEST(MessierOutline, OnePassTurnsASquareIntoARegularOctagon)
{
    // 45 pixels between the first and third points: one pass.
    const std::int32_t side = 30 * 256;
    const MessierOutline ring({0, 0}, {0, side}, {side, side}, {side, 0});
    ASSERT_EQ(8U, ring.Points().size());
    const auto& points = ring.Points();
    for (std::size_t index = 0; index < points.size(); ++index) {
        const LongPoint& a = points[index];
        const LongPoint& b = points[(index + 1) % points.size()];
        const double edge = std::hypot(double(b.v - a.v), double(b.h - a.h));
        EXPECT_NEAR(side * (std::sqrt(2.0) - 1.0), edge, 4.0) << "edge " << index;
    }
    // The first point moved along its first edge, not from its new place.
    EXPECT_EQ(0, points.front().v);
    EXPECT_NEAR(side * (1.0 - 1.0 / std::sqrt(2.0)), points.front().h, 2.0);
}

TEST(MessierOutline, PointsFarOffTheScreenAreHeldWithoutOverflow)
{
    const std::int32_t far = std::numeric_limits<std::int32_t>::max();
    const MessierOutline ring({-far, -far}, {-far, far}, {far, far}, {far, -far});
    EXPECT_EQ(128U, ring.Points().size());
    for (const LongPoint& point : ring.Points()) {
        EXPECT_LE(std::abs(point.v), 1 << 28);
        EXPECT_LE(std::abs(point.h), 1 << 28);
    }
}

} // namespace
