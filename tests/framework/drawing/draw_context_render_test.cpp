/*
 * Pins down which pixels the drawing context touches and in what colour, by drawing into a small
 * in-memory window and reading it back. Shapes, raster modes, patterns, clipping, scrolling,
 * erasing and offscreen worlds each get a test. Others count how often pens, brushes and fonts are
 * realised, so that needless work shows up as well. Toolbox rectangles are written top, left,
 * bottom, right, while device rectangles and PixelAt put the horizontal value first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_helpers.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/drawing/polygon.h"
#include "platform/graphics_world.h"
#include "platform/regions.h"
#include "tests/framework/draw_test_support.h"

namespace {

using draw_test::kBlack;
using draw_test::kWhite;
using platform::DeviceRect;
using platform::ToolboxRect;

constexpr ToolboxRect kTenToTwenty {10, 10, 20, 20};
constexpr platform::Pattern kBlackPattern {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr platform::Pattern kGrayPattern {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
constexpr platform::Pattern kLightGrayPattern {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22};

class DrawContextRenderTest : public draw_test::DrawingTest {};

// One drawing call and the pixels it may change. The call runs on an image filled with the start
// colour, after the drawing state has been reset.
struct PixelRuleCase {
    const char* name;
    platform::DeviceColour start;           // the image's colour before
    std::function<void()> draw;
    DeviceRect changed;                     // inclusive bounds of the changed pixels
    std::int32_t changedCount;              // -1: not checked
};

TEST_F(DrawContextRenderTest, ShapesAndLinesFollowThePixelRules)
{
    // Framed and painted rectangles stop before the right and bottom edges: 10 to 19 gives 100
    // pixels painted, or 36 along the border. Erasing, inverting and pattern filling include those
    // edges, so 10 to 20 gives 11 times 11, or 121. Ovals are checked by their bounds alone.
    const PixelRuleCase cases[] = {
        {"FrameRect", kWhite, [] { gDrawContext.FrameRect(kTenToTwenty); }, {10, 10, 19, 19}, 36},
        {"PaintRect", kWhite, [] { gDrawContext.PaintRect(kTenToTwenty); }, {10, 10, 19, 19}, 100},
        {"EraseRect", kBlack, [] { gDrawContext.EraseRect(kTenToTwenty); }, {10, 10, 20, 20}, 121},
        {"InvertRect", kWhite, [] { gDrawContext.InvertRect(kTenToTwenty); }, {10, 10, 20, 20}, 121},
        {"FillRectWithPattern", kWhite, [] { gDrawContext.FillRectWithPattern(kTenToTwenty, kBlackPattern); },
         {10, 10, 20, 20}, 121},
        {"PaintOval", kWhite, [] { gDrawContext.PaintOval(kTenToTwenty); }, {10, 10, 19, 19}, -1},
        {"FrameOval", kWhite, [] { gDrawContext.FrameOval(kTenToTwenty); }, {10, 10, 20, 20}, -1},
        {"LineTo in copy mode keeps the end pixel", kWhite,
         [] { gDrawContext.MoveTo(5, 5); gDrawContext.LineTo(15, 5); }, {5, 5, 15, 5}, 11},
        {"LineTo in not-xor mode leaves it out", kWhite,
         [] { gDrawContext.SetPenMode(platform::kModePatternXor); gDrawContext.MoveTo(5, 5); gDrawContext.LineTo(15, 5); },
         {5, 5, 14, 5}, 10},
        {"a hidden pen moves without drawing, the next line starts there", kWhite,
         [] {
             // The hidden line leaves the pen at h 15, v 5, so the visible one runs down from row
             // 5 to row 8 and changes 4 pixels.
             gDrawContext.MoveTo(5, 5);
             gDrawContext.HidePen();
             gDrawContext.LineTo(15, 5);
             EXPECT_EQ((platform::ToolboxPoint {5, 15}), gDrawContext.GetPort()->penLocation);
             gDrawContext.ShowPen();
             gDrawContext.LineTo(15, 8);
         },
         {15, 5, 15, 8}, 4},
        {"a port origin shifts everything", kWhite,
         [] {
             // The origin is subtracted from each coordinate. The rectangle lands at device (10,
             // 10) with 100 pixels, and the line covers columns 0 to 5 of row 30, 6 more, which
             // makes 106.
             platform::SetPortOrigin(100, 200);
             gDrawContext.PaintRect({210, 110, 220, 120});
             gDrawContext.MoveTo(100, 230);
             gDrawContext.LineTo(105, 230);
         },
         {0, 10, 19, 30}, 106},
    };
    for (const PixelRuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Image().Fill(c.start);
        ResetDrawState();
        // Put back before each case, since a case may move it and the bounds are given in device
        // pixels.
        platform::SetPortOrigin(0, 0);
        c.draw();
        EXPECT_EQ(c.changed, ChangedBounds(c.start));
        if (c.changedCount >= 0) {
            EXPECT_EQ(c.changedCount, CountPixels([&](platform::DeviceColour p) { return p != c.start; }));
        }
    }
}

TEST_F(DrawContextRenderTest, ShapesPutBackThePenAndBrushTheyReplaced)
{
    // An oval leaves the realised pen and brush selected, so a later line or
    // painted rectangle still draws.
    gDrawContext.PaintOval({0, 0, 5, 5});
    // This line and the later PaintRect follow an oval on purpose: if an oval left the device's
    // pen or brush replaced, they would come out wrong or not at all.
    gDrawContext.MoveTo(10, 30);
    gDrawContext.LineTo(20, 30);
    EXPECT_EQ(kBlack, Image().PixelAt(15, 30));
    gDrawContext.FrameOval({0, 20, 5, 25});
    gDrawContext.PaintRect({30, 30, 35, 35});
    EXPECT_EQ(kBlack, Image().PixelAt(32, 32));
}

TEST_F(DrawContextRenderTest, RasterOperations)
{
    const platform::DeviceColour teal = platform::MakeDeviceColour(0x12, 0x80, 0xC4);
    Image().Fill(teal);
    // Taken as raw values, so the comparison after the second pass covers the top byte as well as
    // the colour.
    const std::vector<std::uint32_t> before = RawPixels();

    // Xor twice restores every pixel.
    gDrawContext.SetForeColor({0xF000, 0x3000, 0x5500});
    gDrawContext.SetPenSize(3, 3);
    gDrawContext.SetPenMode(14);
    for (int pass = 0; pass < 2; ++pass) {
        gDrawContext.MoveTo(2, 3);
        gDrawContext.LineTo(35, 30);
    }
    EXPECT_EQ(before, RawPixels());

    // Not-xor with a black pen inverts.
    ResetDrawState();
    gDrawContext.SetPenMode(platform::kModeXor);
    gDrawContext.MoveTo(0, 5);
    gDrawContext.LineTo(20, 5);
    // Each channel is 0xFF less the old value: 0x12 becomes 0xED, 0x80 becomes 0x7F and 0xC4
    // becomes 0x3B.
    EXPECT_EQ(platform::MakeDeviceColour(0xED, 0x7F, 0x3B), Image().PixelAt(10, 5));

    // Mode 10 is not-xor too; modes 1 and 9 are "and".
    ResetDrawState();
    gDrawContext.SetPenMode(10);
    gDrawContext.PaintRect({10, 0, 12, 2});
    EXPECT_EQ(platform::MakeDeviceColour(0xED, 0x7F, 0x3B), Image().PixelAt(0, 10));
    gDrawContext.SetForeColor({0xFF00, 0x0F00, 0xF000});
    gDrawContext.SetPenMode(1);
    gDrawContext.PaintRect({20, 0, 22, 2});
    // Channel by channel, 0x12 and 0xFF give 0x12, 0x80 and 0x0F give 0, 0xC4 and 0xF0 give 0xC0.
    // The pen's 16-bit channels count by their high byte.
    EXPECT_EQ(platform::MakeDeviceColour(0x12, 0x00, 0xC0), Image().PixelAt(0, 20));
    gDrawContext.SetPenMode(9);
    gDrawContext.PaintRect({30, 0, 32, 2});
    EXPECT_EQ(platform::MakeDeviceColour(0x12, 0x00, 0xC0), Image().PixelAt(0, 30));

    // The modes may combine colour channels only. The top byte has to stay 0xFF in the whole
    // image, whatever was drawn above.
    for (std::uint32_t pixel : RawPixels()) {
        ASSERT_EQ(0xFFu, pixel >> 24);
    }
}

TEST_F(DrawContextRenderTest, SubtractModeTakesThePenColourFromEachChannelPinnedAtBlack)
{
    // The umbra colour of an eclipse fill: grey 150 turns dark red, a dark
    // grey goes black, whichever painted shape carries the mode.
    const TRGBColour umbra {10000, 0x8000, 0x8000};
    struct Case {
        std::uint8_t grey;
        platform::DeviceColour result;
    };
    // The pen's channels reduce to 39, 128 and 128 (10000 / 256 is 39). From grey 150 that leaves
    // 111, 22 and 22. From grey 20 each channel would go below zero, so it stops at 0 and the
    // result is black.
    const Case cases[] = {
        {150, platform::MakeDeviceColour(111, 22, 22)},
        {20, kBlack},
    };
    // Each shape covers (10, 10) and stays clear of (30, 30), the two pixels checked below.
    const std::vector<std::pair<const char*, std::function<void()>>> shapes = {
        {"rectangle", [] { gDrawContext.PaintRect({0, 0, 20, 20}); }},
        {"oval", [] { gDrawContext.PaintOval({0, 0, 20, 20}); }},
        {"polygon", [] {
             LPolygon polygon(true);
             gDrawContext.MoveTo(0, 0);
             gDrawContext.LineTo(20, 0);
             gDrawContext.LineTo(20, 20);
             gDrawContext.LineTo(0, 20);
             gDrawContext.LineTo(0, 0);
             polygon.Close();
             polygon.Paint();
         }},
    };
    for (const auto& [name, paint] : shapes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(name);
            Image().Fill(platform::MakeDeviceColour(c.grey, c.grey, c.grey));
            ResetDrawState();
            gDrawContext.SetForeColor(umbra);
            gDrawContext.SetPenMode(35);
            paint();
            EXPECT_EQ(c.result, Image().PixelAt(10, 10)) << int {c.grey};
            EXPECT_EQ(platform::MakeDeviceColour(c.grey, c.grey, c.grey), Image().PixelAt(30, 30)) << "outside";
        }
    }
}

TEST_F(DrawContextRenderTest, PatternsPutTheForegroundOnSetBitsAlignedToTheDevice)
{
    const platform::DeviceColour red = platform::MakeDeviceColour(0xFF, 0, 0);
    const platform::DeviceColour blue = platform::MakeDeviceColour(0, 0, 0xFF);
    struct Case {
        const char* name;
        platform::Pattern pattern;
        bool asPenPattern;
        std::int16_t originH;
        std::int16_t originV;
    };
    const Case cases[] = {
        {"gray pen pattern", kGrayPattern, true, 0, 0},
        {"light gray fill", kLightGrayPattern, false, 0, 0},
        {"gray pen pattern, origin moved", kGrayPattern, true, 3, 5},
        {"light gray fill, origin moved", kLightGrayPattern, false, -7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image().Fill(kWhite);
        ResetDrawState();
        platform::SetPortOrigin(c.originH, c.originV);
        gDrawContext.SetForeColor({0xFFFF, 0, 0});
        gDrawContext.SetBackColor({0, 0, 0xFFFF});
        // Adding the origin cancels the shift, so the rectangle starts at device (4, 4) in each
        // case. With origin h 3, v 5 the top is 9, and 9 - 5 is 4. A pattern that moved with the
        // origin would then fail the comparison.
        const ToolboxRect rect {static_cast<std::int16_t>(c.originV + 4), static_cast<std::int16_t>(c.originH + 4),
                                static_cast<std::int16_t>(c.originV + 30), static_cast<std::int16_t>(c.originH + 30)};
        if (c.asPenPattern) {
            gDrawContext.SetPenPattern(c.pattern);
            gDrawContext.PaintRect(rect);
        } else {
            gDrawContext.FillRectWithPattern(rect, c.pattern);
        }
        // Stops before 30 because PaintRect leaves out the edge that FillRectWithPattern includes;
        // the loop checks the part both have in common.
        for (std::int32_t y = 4; y < 30; ++y) {
            for (std::int32_t x = 4; x < 30; ++x) {
                // The row picks the byte and the column picks the bit, highest bit first. For the
                // gray pattern at x 4, y 4, the byte is 0xAA and the shift is 3, which gives 1, so
                // red. At x 5 the shift is 2, which gives 0, so blue.
                const bool set = (c.pattern[y % 8] >> (7 - x % 8)) & 1;
                ASSERT_EQ(set ? red : blue, Image().PixelAt(x, y)) << "at " << x << ", " << y;
            }
        }
    }
}

TEST_F(DrawContextRenderTest, DeviceObjectsAreRealisedOnlyWhenTheirStateChanged)
{
    gDrawContext.MoveTo(0, 0);
    DrawRealisationCounts before = gDrawContext.RealisationCounts();
    for (int i = 0; i < 100; ++i) {
        gDrawContext.LineTo(static_cast<std::int16_t>(i % 30), static_cast<std::int16_t>(i % 7));
    }
    // A hundred lines with an unchanged pen share one realisation, made by the first of them.
    EXPECT_EQ(before.pens + 1, gDrawContext.RealisationCounts().pens);

    before = gDrawContext.RealisationCounts();
    gDrawContext.SetPenPattern(kBlackPattern);
    gDrawContext.PaintRect({0, 0, 5, 5});
    gDrawContext.PaintRect({5, 5, 9, 9});
    // A pattern with every bit set amounts to a solid colour, so it takes a plain brush and no
    // pattern brush. The second rectangle reuses that brush.
    EXPECT_EQ(before.patternBrushes, gDrawContext.RealisationCounts().patternBrushes);
    EXPECT_EQ(before.brushes + 1, gDrawContext.RealisationCounts().brushes);

    const unsigned char text[] = {2, 'H', 'i'};
    gDrawContext.MoveTo(5, 30);
    // Drawn once before the count is taken, so that the first use of the font does not show up in
    // the comparison.
    gDrawContext.DrawString(text);
    before = gDrawContext.RealisationCounts();
    gDrawContext.SetForeColor({0xFFFF, 0, 0});
    gDrawContext.DrawString(text);
    EXPECT_EQ(before.fonts, gDrawContext.RealisationCounts().fonts);
    EXPECT_EQ(before.textColours, gDrawContext.RealisationCounts().textColours);

    // A new device starts over.
    before = gDrawContext.RealisationCounts();
    // The same device is attached again, yet its pen must be made anew: realised objects are not
    // carried over a change of device.
    gDrawContext.SetDC(nullptr, nullptr);
    gDrawContext.SetDC(&window_, window_.Device());
    gDrawContext.LineTo(3, 3);
    EXPECT_EQ(before.pens + 1, gDrawContext.RealisationCounts().pens);
}

TEST_F(DrawContextRenderTest, DrawingStaysInsideClipVisibleRegionAndDeviceClip)
{
    platform::SetPortOrigin(50, 50);
    platform::ClipToRect({55, 52, 80, 70});           // device (2, 5) to (20, 30)
    platform::RegionHandle visible = platform::NewRegion();
    platform::SetRectRegion(visible, {50, 60, 90, 90});   // device (10, 0) to (40, 40)
    platform::CopyRegion(visible, port_.visibleRegion);
    window_.Device()->ClipToRect({0, 8, 40, 25});
    // The shapes below reach past every clip on all sides, so what remains is decided by the clips
    // alone.
    gDrawContext.SetPenSize(3, 3);
    gDrawContext.PaintRect({40, 40, 100, 100});
    gDrawContext.MoveTo(40, 40);
    gDrawContext.LineTo(100, 100);
    gDrawContext.FrameOval({45, 45, 95, 95});

    // The three clips overlap in columns 10 to 19 and rows 8 to 24. The visible region sets the
    // left edge, the port clip the right, and the device clip the top and bottom. That is 10 times
    // 17 pixels.
    EXPECT_EQ((DeviceRect {10, 8, 19, 24}), ChangedBounds(kWhite));
    EXPECT_EQ(10 * 17, CountPixels([](platform::DeviceColour p) { return p != kWhite; }));
    platform::DisposeRegion(visible);
    // The device clip is set on the window's device directly, so it is lifted there too.
    window_.Device()->SetClip(nullptr);
}

TEST_F(DrawContextRenderTest, SavedDeviceStateComesBackAndIsRealisedAgain)
{
    const int level = gDrawContext.SaveState();
    ASSERT_GT(level, 0);
    // Set after the save, so restoring must lift it again.
    window_.Device()->ClipToRect({0, 0, 10, 10});
    gDrawContext.SetForeColor({0xFFFF, 0, 0});
    gDrawContext.PaintRect({0, 0, 5, 5});
    gDrawContext.RestoreState(level);
    gDrawContext.PaintRect({20, 20, 25, 25});
    // This pixel lies outside the 10 by 10 clip, so its being painted shows that the old clip is
    // back. Its being red shows that the colour set after the save still holds in the context and
    // was realised again on the restored device.
    EXPECT_EQ(platform::MakeDeviceColour(0xFF, 0, 0), Image().PixelAt(22, 22));
}

TEST_F(DrawContextRenderTest, ScrollRectMovesPixelsAndInvalidatesTheUncoveredStrip)
{
    gDrawContext.PaintRect({10, 10, 14, 14});
    // Clears what was recorded so far, so that the region and the count below come from the scroll
    // alone.
    window_.ClearInvalidated();
    gDrawContext.ScrollRect({0, 0, 40, 40}, -5, 0);   // moves the pixels 5 to the right
    // The square covered columns 10 to 13 and now covers 15 to 18, with its rows unchanged. Its
    // old place must be white again, or the bounds would start at 10.
    EXPECT_EQ((DeviceRect {15, 10, 18, 13}), ChangedBounds(kWhite));
    platform::RegionHandle strip = platform::NewRegion();
    // The five columns at the left that received no pixels, over the full height.
    platform::SetDeviceRectRegion(strip, {0, 0, 5, 40});
    EXPECT_TRUE(platform::RegionsEqual(strip, window_.Invalidated()));
    EXPECT_EQ(1, window_.InvalidateCount());
    platform::DisposeRegion(strip);
}

TEST_F(DrawContextRenderTest, EraseUsesTheWindowBackgroundOrTheDeviceBackground)
{
    platform::ImageWindow grey(20, 20, platform::MakeDeviceColour(0x80, 0x80, 0x80));
    gDrawContext.SetDC(&grey, grey.Device());
    // With a window attached, the window's background is used. After the next SetDC there is no
    // window, and the context's own back colour takes its place.
    gDrawContext.EraseRect({0, 0, 4, 4});
    EXPECT_EQ(platform::MakeDeviceColour(0x80, 0x80, 0x80), grey.Image().PixelAt(2, 2));
    gDrawContext.SetDC(nullptr, grey.Device());
    gDrawContext.SetBackColor({0, 0xFFFF, 0});
    gDrawContext.EraseRect({0, 0, 4, 4});
    EXPECT_EQ(platform::MakeDeviceColour(0, 0xFF, 0), grey.Image().PixelAt(2, 2));
    // The grey window is destroyed at the end of this test, so the context must not keep its
    // device.
    gDrawContext.SetDC(nullptr, nullptr);
}

TEST_F(DrawContextRenderTest, GraphicsWorldWithMovedOriginAndTargetRestored)
{
    platform::Port* oldPort = nullptr;
    platform::DrawDevice* oldDevice = nullptr;
    // Sets a known port and device first, so the pair read back next can be used to restore the
    // target at the end.
    gDrawContext.SetGWorld(&port_, window_.Device());
    gDrawContext.GetGWorld(&oldPort, &oldDevice);

    // The bounds start at top 100 and left 200, and drawing uses those coordinates. The rectangle
    // below, at top 110 and left 210, therefore lands at device (10, 10), covering columns 10 to
    // 19 and rows 10 to 14.
    platform::GraphicsWorld* world = platform::NewGraphicsWorld({100, 200, 140, 250});
    ASSERT_NE(nullptr, world);
    platform::ImageDevice* device = platform::WorldDevice(world);
    gDrawContext.SetGWorld(platform::WorldPort(world), device);
    gDrawContext.SetDC(nullptr, device);
    ResetDrawState();
    gDrawContext.PaintRect({110, 210, 115, 220});
    EXPECT_EQ(kBlack, device->PixelAt(10, 10));
    EXPECT_EQ(kBlack, device->PixelAt(19, 14));
    // The last three checks sit one pixel beyond the right, bottom and left edges.
    EXPECT_EQ(kWhite, device->PixelAt(20, 14));
    EXPECT_EQ(kWhite, device->PixelAt(10, 15));
    EXPECT_EQ(kWhite, device->PixelAt(9, 10));

    gDrawContext.SetGWorld(oldPort, oldDevice);
    gDrawContext.SetDC(&window_, window_.Device());
    platform::Port* port = nullptr;
    platform::DrawDevice* target = nullptr;
    gDrawContext.GetGWorld(&port, &target);
    EXPECT_EQ(&port_, port);
    EXPECT_EQ(window_.Device(), target);
    EXPECT_EQ(&port_, gDrawContext.GetPort());
    // Disposed of last, when the context points at the fixture's window again.
    platform::DisposeGraphicsWorld(world);
}

} // namespace
