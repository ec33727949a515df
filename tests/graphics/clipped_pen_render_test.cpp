/*
 * Draws black lines and circles with the clipping pen on a small white image and reads the pixels
 * back. The fixture owns the image and a pen whose clip rectangle covers it; a test sets the
 * current point, draws plain or clamped lines, then samples or counts black pixels. Slopes and
 * corner snapping are checked by their results alone. Pen points are written vertical first, the
 * pixel helpers take horizontal first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "graphics/clipped_pen.h"
#include "tests/graphics/image_test_support.h"

namespace {

// Ten short of the 32-bit maximum, so negating it or moving it inward by 100 cannot overflow,
// while the distance from -kFar to kFar no longer fits a signed 32-bit integer.
constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::max() - 10;

// A white 64 x 48 image with the sky pen clipped to all of it, drawing black.
class ClippedPenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(canvas_.ok);
        canvas_.image.BeginDrawing();
        gDrawContext.SetForeColor(TRGBColour {0, 0, 0});
        // Top, left, bottom, right with the last row and column included, hence 47 and 63.
        pen_.SetClipRect({0, 0, 47, 63});
    }

    bool Black(std::int32_t h, std::int32_t v)
    {
        canvas_.image.BeginPixelAccess();
        return canvas_.Pixel(h, v) == 0;
    }

    int BlackCount()
    {
        int count = 0;
        for (std::int32_t v = 0; v < 48; ++v) {
            for (std::int32_t h = 0; h < 64; ++h) {
                count += Black(h, v) ? 1 : 0;
            }
        }
        return count;
    }

    image_test::SmallImage canvas_ {64, 48};
    TClippedPen pen_;
};

TEST_F(ClippedPenTest, LinesFromFarOutsideClipToTheRectangleExactly)
{
    struct Case {
        std::string name;
        PenPoint from;
        PenPoint to;
        std::int32_t h;   // a pixel the clipped line covers, give or take
        std::int32_t v;   // `slack` pixels along the row (rounding)
        int count;        // black pixels in all, give or take `slack`
        int slack;
    };
    // In the fourth case vertical plus horizontal is 47 at both ends, so row 7 is crossed at
    // column 40. In the fifth the line falls one row per two columns, so column 40 gives row 20.
    const Case cases[] = {
        {"horizontal through", {10, -100000}, {10, 100000}, 30, 10, 64, 0},
        {"vertical from the 32-bit ends", {-kFar, 12}, {kFar, 12}, 12, 30, 48, 0},
        {"45 degrees from the 32-bit corners", {-kFar, -kFar}, {kFar, kFar}, 40, 40, 48, 1},
        {"45 degrees the other way", {kFar - 100, 147 - kFar}, {100 - kFar, kFar - 53}, 40, 7, 48, 1},
        {"shallow through both side borders", {-1000000000, -2000000000}, {1000000000, 2000000000}, 40, 20, 64, 1},
        {"corner crossing", {-10, -10}, {10, 10}, 5, 5, 10, 1},
    };
    for (const Case& c : cases) {
        canvas_.image.GetDevice()->FillRectangle({0, 0, 64, 48}, platform::DeviceBrush::Solid(0xFFFFFF));
        pen_.SetCurrentPoint(c.from);
        pen_.LineTo(c.to);
        bool covered = false;
        for (std::int32_t h = c.h - c.slack; h <= c.h + c.slack; ++h) {
            covered = covered || Black(h, c.v);
        }
        EXPECT_TRUE(covered) << c.name;
        EXPECT_NEAR(BlackCount(), c.count, c.slack) << c.name;
        EXPECT_EQ(pen_.GetCurrentPoint(), c.to) << c.name << ": the unclipped end becomes the current point";
    }
}

TEST_F(ClippedPenTest, ASegmentAboveDrawsNothingUnlessClampedOntoTheTopEdge)
{
    pen_.SetCurrentPoint({-10, 5});
    pen_.LineTo({-20, 50});
    EXPECT_EQ(BlackCount(), 0);

    pen_.SetCurrentPoint({-10, 5});
    // Both ends lie above row 0, so clamping moves the segment onto that row, between columns 5
    // and 50.
    pen_.LineToClamped({-20, 50});
    EXPECT_TRUE(Black(5, 0));
    EXPECT_TRUE(Black(49, 0));
    EXPECT_FALSE(Black(5, 1));
}

TEST_F(ClippedPenTest, AClampedOutlinePartlyOutsideStaysClosedAlongTheBorder)
{
    const PenPoint corners[] = {{10, 10}, {10, 100}, {40, 100}, {40, 10}, {10, 10}};
    pen_.SetCurrentPoint(corners[0]);
    for (const PenPoint& corner : corners) {
        pen_.LineTo(corner);
    }
    EXPECT_FALSE(Black(63, 25)) << "plain lines leave the outline open";
    pen_.SetCurrentPoint(corners[0]);
    // The side at column 100 lies past the last column, so only clamping can draw it, along column
    // 63. The plain pass is not wiped, which makes that column the one telling the passes apart.
    for (const PenPoint& corner : corners) {
        pen_.LineToClamped(corner);
    }
    EXPECT_TRUE(Black(63, 25));
    EXPECT_TRUE(Black(63, 11));
    EXPECT_TRUE(Black(40, 10));
    EXPECT_TRUE(Black(40, 40));
}

TEST_F(ClippedPenTest, SlopesAndCornerSnapping)
{
    bool verticalOverHorizontal = false;
    // The smaller difference over the larger, with 1 as 0x7FFFFFFF; the flag is set when the
    // vertical one is on top, as for equal differences. {1, 2} gives 1/2 with the flag, {4, -2}
    // gives -1/2 without.
    EXPECT_EQ(TClippedPen::ClippedLineSlope({0, 0}, {5, 5}, verticalOverHorizontal), 0x7FFFFFFF);
    EXPECT_TRUE(verticalOverHorizontal);
    EXPECT_EQ(TClippedPen::ClippedLineSlope({0, 0}, {-5, 5}, verticalOverHorizontal), static_cast<std::int32_t>(0x80000001u));
    EXPECT_EQ(TClippedPen::ClippedLineSlope({0, 0}, {1, 2}, verticalOverHorizontal), 0x3FFFFFFE);
    EXPECT_TRUE(verticalOverHorizontal);
    EXPECT_EQ(TClippedPen::ClippedLineSlope({0, 0}, {4, -2}, verticalOverHorizontal), -0x3FFFFFFE);
    EXPECT_FALSE(verticalOverHorizontal);
    // Differences beyond 32 bits.
    EXPECT_EQ(TClippedPen::ClippedLineSlope({-kFar, -kFar}, {kFar, 0}, verticalOverHorizontal), 0x3FFFFFFE);
    EXPECT_FALSE(verticalOverHorizontal);

    // Row 10 is nearer to 0 than to 47 and column 40 nearer to 63 than to 0. A point outside the
    // rectangle stays as it is.
    PenPoint point {10, 40};
    pen_.SnapToNearestCorner(point);
    EXPECT_EQ(point, (PenPoint {0, 63}));
    point = {30, 10};
    pen_.SnapToNearestCorner(point);
    EXPECT_EQ(point, (PenPoint {47, 0}));
    point = {-5, 10};
    pen_.SnapToNearestCorner(point);
    EXPECT_EQ(point, (PenPoint {-5, 10}));
}

TEST_F(ClippedPenTest, CirclesAreClosedPolygonsAroundTheCentre)
{
    pen_.DrawCircle(24, 32, 20, false);
    EXPECT_TRUE(Black(32, 43)) << "the first vertex, below the centre";
    EXPECT_TRUE(Black(32, 4)) << "the top";
    EXPECT_FALSE(Black(32, 24)) << "not filled";
    canvas_.image.GetDevice()->FillRectangle({0, 0, 64, 48}, platform::DeviceBrush::Solid(0xFFFFFF));
    // The image's corners are at most 40 pixels from the centre, so a radius of 100 encloses them
    // all.
    pen_.DrawCircle(24, 32, 100, false);
    EXPECT_EQ(BlackCount(), 0) << "a circle around the whole rectangle";
    pen_.DrawCircle(24, 32, 100, true);
    for (const auto& [h, v] : {std::pair {32, 47}, std::pair {0, 24}, std::pair {63, 24}, std::pair {32, 0}}) {
        EXPECT_TRUE(Black(h, v)) << "clamped, it runs along the border at " << h << ", " << v;
    }
}

} // namespace
