/*
 * Checks the dots scattered along a terminator by drawing them on a small black image and reading
 * the pixels back. One helper builds the terminator as a half ellipse, the other draws it and
 * lists the dots by position, so two drawings can be compared as plain vectors. The tests cover
 * the side the dots fall on, their repeatability, the clip and the inputs that must draw nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "solarsystem/terminator_dither.h"
#include "tests/graphics/image_test_support.h"

namespace {

// Leaves a margin of 10 pixels around the 400-pixel disc.
constexpr std::int16_t kDitherSide = 420;
constexpr std::uint32_t kDitherDot = 0x00FF00;

// A terminator of n points across a disc of 400 pixels centred at (210,
// 210): half an ellipse from the north pole to the south, bulging by the
// cosine.
std::vector<Point16> DitherTerminatorArc(std::int32_t n, double cosine)
{
    std::vector<Point16> points;
    for (std::int32_t i = 0; i < n; ++i) {
        // Dividing by n - 1 puts the last point exactly on the south pole, so n must be at least
        // 2. With 49 points and cosine 0.3, point 24 has a = pi / 2 and lands at v 210, h 270.
        const double a = std::numbers::pi * i / (n - 1);
        points.push_back({static_cast<std::int16_t>(std::lround(210.0 - 200.0 * std::cos(a))),
                          static_cast<std::int16_t>(std::lround(210.0 + 200.0 * cosine * std::sin(a)))});
    }
    return points;
}

// The positions of the dots drawn on a black image.
std::vector<std::int32_t> DitherDots(const std::vector<Point16>& points, double cosine, const Rect16& clip)
{
    image_test::SmallImage canvas(kDitherSide, kDitherSide);
    EXPECT_TRUE(canvas.ok);
    canvas.image.BeginDrawing();
    DitherTerminator(points.data(), static_cast<std::int32_t>(points.size()), canvas.image, clip,
                     {400, cosine, kDitherDot});
    canvas.image.BeginPixelAccess();
    std::vector<std::int32_t> dots;
    for (std::int32_t v = 0; v < kDitherSide; ++v) {
        for (std::int32_t h = 0; h < kDitherSide; ++h) {
            if ((canvas.Pixel(h, v) & 0xFFFFFF) == kDitherDot) {
                // The scan goes row by row, so the list is in ascending order and holds a pixel
                // once however many dots hit it.
                dots.push_back(v * kDitherSide + h);
            }
        }
    }
    return dots;
}

TEST(TerminatorDitherTest, DotsScatterOnOneSideAndRepeatFromFrameToFrame)
{
    const Rect16 whole {0, 0, kDitherSide, kDitherSide};
    const std::vector<Point16> arc = DitherTerminatorArc(49, 0.3);
    const std::vector<std::int32_t> first = DitherDots(arc, 0.3, whole);
    EXPECT_GT(first.size(), 500U);
    EXPECT_EQ(DitherDots(arc, 0.3, whole), first) << "the same dots in the next frame";
    std::size_t left = 0;
    std::size_t right = 0;
    for (std::int32_t dot : first) {
        const std::int32_t v = dot / kDitherSide;
        const std::int32_t h = dot % kDitherSide;
        // The ellipse solved for the column at row v: 270 at row 210, about 262 at row 110. The
        // max keeps the root real for rows beyond the poles.
        const double terminatorH = 210.0 + 200.0 * 0.3 * std::sqrt(std::max(0.0, 1.0 - std::pow((v - 210.0) / 200.0, 2)));
        // Dots within a pixel of the curve count for neither side, since the arc's points are
        // rounded.
        left += h < terminatorH - 1.0 ? 1 : 0;
        right += h > terminatorH + 1.0 ? 1 : 0;
    }
    // Either side may be the empty one; it must hold under a twentieth of the dots.
    EXPECT_LT(std::min(left, right), first.size() / 20) << "dots fall on one side of the terminator";

    const Rect16 top {0, 0, 150, kDitherSide};
    const std::vector<std::int32_t> clipped = DitherDots(arc, 0.3, top);
    EXPECT_FALSE(clipped.empty());
    for (std::int32_t dot : clipped) {
        EXPECT_LT(dot / kDitherSide, 150) << "inside the clip";
    }
}

TEST(TerminatorDitherTest, NothingNearFullPhaseForFewPointsOrAZeroTangent)
{
    const Rect16 whole {0, 0, kDitherSide, kDitherSide};
    EXPECT_TRUE(DitherDots(DitherTerminatorArc(49, 0.981), 0.981, whole).empty()) << "cosine 0.981";
    EXPECT_TRUE(DitherDots(DitherTerminatorArc(49, -0.981), -0.981, whole).empty()) << "cosine -0.981";
    // The control for the cases around it: the same 49 points do draw at a cosine just under the
    // limit.
    EXPECT_FALSE(DitherDots(DitherTerminatorArc(49, 0.97), 0.97, whole).empty()) << "cosine 0.97";
    EXPECT_TRUE(DitherDots(DitherTerminatorArc(23, 0.3), 0.3, whole).empty()) << "23 points";
    std::vector<Point16> flat = DitherTerminatorArc(49, 0.3);
    // Point 24 is the middle of 49, so its two neighbours now coincide and the difference between
    // them, the tangent there, is zero.
    flat[23] = flat[25];
    EXPECT_TRUE(DitherDots(flat, 0.3, whole).empty()) << "two equal points about the middle";
    const std::vector<Point16> same(49, Point16 {210, 210});
    EXPECT_TRUE(DitherDots(same, 0.3, whole).empty());
}

} // namespace
