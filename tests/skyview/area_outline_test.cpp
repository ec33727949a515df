#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "astro/sky_messages.h"
#include "astro/time_flow.h"
#include "platform/ticks.h"
#include "tests/skyview/sky_view_fixture.h"

namespace {

// The outline's first pattern, diagonal stripes, as the view starts it.
constexpr platform::Pattern kOutlineStripes {0x0F, 0x87, 0xC3, 0xE1, 0xF0, 0x78, 0x3C, 0x1E};

platform::Pattern OutlineRotated(platform::Pattern pattern, int rows)
{
    for (int row = 0; row < rows; ++row) {
        std::rotate(pattern.begin(), pattern.begin() + 1, pattern.end());
    }
    return pattern;
}

// The sky with the outline of box (device pixels) exclusive-ored in: every
// pixel of the rectangle's border whose pattern bit is 1 has its colour
// channels turned over, once, and keeps its top byte.
QImage OutlinedSky(const QImage& sky, const QRect& box, const platform::Pattern& pattern)
{
    QImage outlined = sky.copy();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(outlined.scanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            const bool border = y == box.top() || y == box.bottom() || x == box.left() || x == box.right();
            if (border && ((pattern[static_cast<std::size_t>(y & 7)] >> (7 - (x & 7))) & 1) != 0) {
                row[x] ^= 0x00FFFFFFu;
            }
        }
    }
    return outlined;
}

// Whole pixels compared, the top byte included.
bool SameBytes(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.format() == b.format() && a.bytesPerLine() == b.bytesPerLine()
           && std::memcmp(a.constBits(), b.constBits(), static_cast<std::size_t>(a.sizeInBytes())) == 0;
}

// Sky views with a still clock on the manual tick source, outlined in their
// windows' backing images.
class AreaOutlineTest : public SkyViewFixture {
protected:
    AreaOutlineTest()
    {
        platform::SetTickSourceForTesting([this] { return now_; });
        state_->GetTimeFlow()->SetFlowMode(kFlowStopped, false);
    }
    ~AreaOutlineTest() override { platform::SetTickSourceForTesting({}); }

    static const QImage& Backing(TSkyView& view)
    {
        return platform::BackingImageOf(*view.GetContainingWindow()->GetHostWindow());
    }

    // A rectangle of the view's local coordinates in the window's pixels.
    static QRect DevicePixels(TSkyView& view, platform::ToolboxRect rect)
    {
        view.LocalToPortRect(rect);
        return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    }

    // A painted view and its sky without any outline.
    TSkyView& PaintedView(QImage& sky)
    {
        TSkyView& view = MakeShownView();
        sky = Paint(view).copy();
        EXPECT_EQ(sky.depth(), 32);
        return view;
    }

    std::uint32_t now_ = 5000;
};

TEST_F(AreaOutlineTest, DrawsTheStripesOnceOnEachBorderPixelAndTheEraseLeavesEveryByte)
{
    QImage sky;
    TSkyView& view = PaintedView(sky);
    const platform::ToolboxRect rects[] = {
        {12, 15, 70, 101},   // an ordinary area
        {30, 20, 31, 60},    // one pixel high
        {30, 40, 90, 41},    // one pixel wide
        {50, 50, 52, 52},    // two by two: four corners, no inside
        {40, 40, 40, 80},    // empty: nothing at all
    };
    for (const platform::ToolboxRect& rect : rects) {
        SCOPED_TRACE(testing::Message() << rect.top << "," << rect.left << "," << rect.bottom << "," << rect.right);
        view.DrawFeedbackOutline(rect);
        EXPECT_TRUE(view.IsPictureOutlineShown());
        // Each erase turns the stripes by one row, so the next rectangle
        // starts from there.
        const platform::Pattern stripes = OutlineRotated(kOutlineStripes, static_cast<int>(&rect - rects));
        EXPECT_TRUE(SameBytes(Backing(view), OutlinedSky(sky, DevicePixels(view, rect), stripes)));
        view.EraseFeedbackOutline();
        EXPECT_FALSE(view.IsPictureOutlineShown());
        EXPECT_TRUE(SameBytes(Backing(view), sky));
    }
    view.EraseFeedbackOutline();
    EXPECT_TRUE(SameBytes(Backing(view), sky)) << "a second erase changes nothing";
}

TEST_F(AreaOutlineTest, ANewAreaHidesTheOldOne)
{
    QImage sky;
    TSkyView& view = PaintedView(sky);
    view.DrawFeedbackOutline({10, 10, 60, 60});
    view.DrawFeedbackOutline({40, 30, 120, 200});
    const QImage withSecond = OutlinedSky(sky, DevicePixels(view, {40, 30, 120, 200}), OutlineRotated(kOutlineStripes, 1));
    EXPECT_TRUE(SameBytes(Backing(view), withSecond));
}

TEST_F(AreaOutlineTest, TheIdleTaskTurnsTheStripesByOneRowEveryFourTicks)
{
    QImage sky;
    TSkyView& view = PaintedView(sky);
    const platform::ToolboxRect rect {20, 30, 90, 150};
    const QRect box = DevicePixels(view, rect);
    view.DrawFeedbackOutline(rect);

    // Each row: the tick of an idle pass and the rows the stripes have turned.
    const std::pair<std::uint32_t, int> passes[] = {
        {5000, 1},   // the first step is due at once
        {5003, 1},   // not before the next tick
        {5004, 2},
        {5005, 2},
        {5020, 3},   // a late pass makes one step, not the missed ones
        {5023, 3},
        {5024, 4},
    };
    for (const auto& [tick, rows] : passes) {
        now_ = tick;
        view.SpendTime({});
        EXPECT_TRUE(SameBytes(Backing(view), OutlinedSky(sky, box, OutlineRotated(kOutlineStripes, rows))))
            << "tick " << tick;
    }
    view.EraseFeedbackOutline();
    EXPECT_TRUE(SameBytes(Backing(view), sky));
}

TEST_F(AreaOutlineTest, TheStripesComeDueAcrossTheTickCountersWrap)
{
    using Pass = std::pair<std::uint32_t, int>;
    // Each run starts an outline at its first tick; each row: the tick of an
    // idle pass and the rows the stripes have turned.
    const std::vector<std::vector<Pass>> runs = {
        // The next step falls after the wrap: not early before it.
        {{0xFFFFFFF0u, 1}, {0xFFFFFFFDu, 2}, {0xFFFFFFFFu, 2}, {0u, 2}, {1u, 3}},
        // The next step falls before the wrap: still due after it.
        {{0xFFFFFFF0u, 1}, {0xFFFFFFFAu, 2}, {3u, 3}, {6u, 3}, {7u, 4}},
    };
    for (const std::vector<Pass>& run : runs) {
        now_ = run.front().first;
        QImage sky;
        TSkyView& view = PaintedView(sky);
        const platform::ToolboxRect rect {20, 30, 90, 150};
        view.DrawFeedbackOutline(rect);
        for (const auto& [tick, rows] : run) {
            now_ = tick;
            view.SpendTime({});
            EXPECT_TRUE(
                SameBytes(Backing(view), OutlinedSky(sky, DevicePixels(view, rect), OutlineRotated(kOutlineStripes, rows))))
                << "tick " << tick;
        }
    }
}

TEST_F(AreaOutlineTest, EachDrawingOfTheSkyPutsTheOutlineBackAsItStands)
{
    QImage sky;
    TSkyView& view = PaintedView(sky);
    const platform::ToolboxRect rect {25, 5, 150, 230};
    const QRect box = DevicePixels(view, rect);
    view.DrawFeedbackOutline(rect);
    view.InvalidateSky();
    EXPECT_TRUE(SameBytes(Paint(view), OutlinedSky(sky, box, kOutlineStripes)));

    view.SpendTime({});
    now_ += 4;
    view.SpendTime({});
    view.InvalidateSky();
    EXPECT_TRUE(SameBytes(Paint(view), OutlinedSky(sky, box, OutlineRotated(kOutlineStripes, 2))));

    view.DrawThroughImage(kDrawFast);
    EXPECT_TRUE(SameBytes(Backing(view), OutlinedSky(sky, box, OutlineRotated(kOutlineStripes, 2))))
        << "a fast drawing outside the paint cycle too";
    view.EraseFeedbackOutline();
    view.InvalidateSky();
    EXPECT_TRUE(SameBytes(Paint(view), sky));
}

TEST_F(AreaOutlineTest, AFrameResizeHidesTheOutline)
{
    QImage sky;
    TSkyView& view = PaintedView(sky);
    TSkyView& plain = MakeShownView();
    Paint(plain);
    view.DrawFeedbackOutline({20, 30, 90, 150});
    view.ResizeFrameBy(-40, -20, true);
    plain.ResizeFrameBy(-40, -20, true);
    EXPECT_FALSE(view.IsPictureOutlineShown());

    const QImage resized = Paint(view).copy();
    EXPECT_TRUE(SameBytes(resized, Paint(plain))) << "the sky comes back without the outline";
    now_ += 100;
    view.SpendTime({});
    EXPECT_TRUE(SameBytes(Backing(view), resized)) << "nothing animates any more";
}

} // namespace
