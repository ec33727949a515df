/*
 * Checks that scoped savers put drawing state back when their block ends, and that the reset and
 * the pattern setup give fixed starting values. The saver tests change state inside an inner
 * block, through gDrawContext or the platform calls, and compare after it. The state is spread
 * over the current port, the context and an attached device, so some tests look at more than one
 * of them. Devices are locals of a test body and are detached before they are destroyed.
 */
#include <gtest/gtest.h>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/drawing_globals.h"
#include "platform/draw_port.h"
#include "platform/image_device.h"
#include "platform/regions.h"
#include "platform/ticks.h"

namespace {

constexpr TRGBColour kRed {0xFFFF, 0, 0};
constexpr TRGBColour kWhite {0xFFFF, 0xFFFF, 0xFFFF};
constexpr TRGBColour kBlack {0, 0, 0};
constexpr platform::Pattern kGray {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

class DrawStateSaversTest : public ::testing::Test {
protected:
    DrawStateSaversTest()
    {
        platform::OpenDrawPort(&port_);
        // The port is made current before the reset, so that the reset reaches this port.
        gDrawContext.SetPort(&port_);
        ResetDrawState();
    }
    ~DrawStateSaversTest() override
    {
        // Device and port are let go before the port closes, so the context is not left pointing
        // at a closed port.
        gDrawContext.SetDC(nullptr, nullptr);
        gDrawContext.SetPort(platform::DefaultScreenPort());
        platform::CloseDrawPort(&port_);
    }

    platform::Port port_;
};

TEST_F(DrawStateSaversTest, ColourSaverRestoresBothColoursAlsoWithoutADevice)
{
    {
        ColourStateSaver saver;
        gDrawContext.SetForeColor(kRed);
        gDrawContext.SetBackColor(kRed);
    }
    EXPECT_EQ(kBlack, platform::ForeColour());
    EXPECT_EQ(kWhite, platform::BackColour());
    TRGBColour back;
    gDrawContext.GetBackColor(back);
    EXPECT_EQ(kWhite, back);

    // With a device the background comes back through the device's colour.
    platform::ImageDevice device(4, 4);
    gDrawContext.SetDC(nullptr, &device);
    // Only the high byte of each component survives the device: 0x1234 comes back as 0x1200 and
    // 0xFFFF as 0xFF00.
    gDrawContext.SetBackColor({0x1234, 0xFFFF, 0});
    gDrawContext.GetBackColor(back);
    EXPECT_EQ((TRGBColour {0x1200, 0xFF00, 0}), back);
    // The device is destroyed at the end of this body, before the fixture's destructor runs, so it
    // has to be detached here.
    gDrawContext.DetachDC(&device);
}

TEST_F(DrawStateSaversTest, DrawStateSaverRestoresPenAndColoursNestedInOrder)
{
    platform::ImageDevice device(4, 4);
    gDrawContext.SetDC(nullptr, &device);
    gDrawContext.MoveTo(3, 4);
    platform::PenState before;
    platform::ReadPenState(before);
    {
        // The savers unwind in reverse: inner brings back the green that was set after outer was
        // made, and outer then brings back black.
        ColourStateSaver outer;
        gDrawContext.SetForeColor({0, 0xFFFF, 0});
        {
            DrawStateSaver inner;
            gDrawContext.SetPenSize(5, 7);
            gDrawContext.SetPenMode(platform::kModeXor);
            gDrawContext.SetPenPattern(kGray);
            gDrawContext.MoveTo(20, 30);
            gDrawContext.SetForeColor(kRed);
        }
        EXPECT_EQ((TRGBColour {0, 0xFFFF, 0}), platform::ForeColour());
        // The pen mode has to be undone on the device as well as in the port.
        EXPECT_EQ(platform::RasterOp::Copy, device.GetRasterOp());
    }
    platform::PenState after;
    platform::ReadPenState(after);
    EXPECT_EQ(before.location, after.location);
    EXPECT_EQ(before.size, after.size);
    EXPECT_EQ(before.mode, after.mode);
    EXPECT_EQ(before.pattern, after.pattern);
    EXPECT_EQ(kBlack, platform::ForeColour());
    gDrawContext.DetachDC(&device);
}

TEST_F(DrawStateSaversTest, TextSaverRestoresTextStateAndMakesTheFontAgain)
{
    platform::ImageDevice device(4, 4);
    gDrawContext.SetDC(nullptr, &device);
    gDrawContext.SetTextSize(11);
    gDrawContext.SetTextFace(1);
    gDrawContext.SetTextMode(0);
    gDrawContext.SetFontName(LPascalString255("DejaVu Sans"));
    // A Pascal string: the length byte 1, then the character.
    const unsigned char text[] = {1, 'x'};
    // Measuring makes the font, so the count taken next already includes it.
    gDrawContext.StringWidth(text);
    const std::int32_t fonts = gDrawContext.RealisationCounts().fonts;
    {
        TextStateSaver saver;
        gDrawContext.SetTextSize(30);
        gDrawContext.SetTextFace(4);
        gDrawContext.SetTextMode(2);
        gDrawContext.SetFontName(LPascalString255("Symbol"));
    }
    EXPECT_EQ(11, port_.textSize);
    EXPECT_EQ(1, port_.textFace);
    EXPECT_EQ(0, port_.textMode);
    LPascalString255 name;
    gDrawContext.GetFontName(name);
    EXPECT_EQ("DejaVu Sans", name.Text());
    gDrawContext.StringWidth(text);
    // Nothing was measured inside the block, so one font is made here: the restored one, although
    // its settings equal the earlier ones.
    EXPECT_EQ(fonts + 1, gDrawContext.RealisationCounts().fonts);
    gDrawContext.DetachDC(&device);
}

TEST_F(DrawStateSaversTest, ClipPenAndVisibleRegionSavers)
{
    platform::ClipToRect({1, 2, 3, 4});
    platform::RegionHandle clip = platform::NewRegion();
    platform::CopyClipRegion(clip);
    {
        ClipRegionSaver saver;
        platform::ClipToRect({10, 20, 30, 40});
    }
    platform::RegionHandle after = platform::NewRegion();
    platform::CopyClipRegion(after);
    EXPECT_TRUE(platform::RegionsEqual(clip, after));

    {
        PenHider hider;
        EXPECT_EQ(-1, port_.penVisibility);
    }
    EXPECT_EQ(0, port_.penVisibility);

    // From here on clip holds a copy of the visible region instead of the clip region.
    platform::CopyRegion(port_.visibleRegion, clip);
    {
        VisibleRegionSwapper swapper(&port_);
        EXPECT_TRUE(platform::IsRegionEmpty(port_.visibleRegion));
        // The old region comes back shifted by the left and top of the region set here, 5 across
        // and 7 down. The test shifts its own copy likewise before comparing.
        platform::SetRectRegion(port_.visibleRegion, {7, 5, 9, 9});
    }
    platform::OffsetRegion(clip, 5, 7);
    EXPECT_TRUE(platform::RegionsEqual(clip, port_.visibleRegion));
    platform::DisposeRegion(after);
    platform::DisposeRegion(clip);
}

TEST_F(DrawStateSaversTest, PortOriginSaverRestoresAnOriginMovedInside)
{
    platform::Port other;
    platform::OpenDrawPort(&other);
    // SetPortOrigin takes no port and acts on the current one, so port_ is chosen after the other
    // port is opened.
    gDrawContext.SetPort(&port_);
    platform::SetPortOrigin(4, 6);
    {
        PortOriginSaver saver(&other);
        EXPECT_EQ(&other, GetCurrentPort());
        EXPECT_EQ(&other, platform::CurrentPort());
        // The saver must undo this move on the other port and still leave the origin of port_ at
        // 4, 6.
        platform::SetPortOrigin(100, 200);
    }
    EXPECT_EQ(0, other.bounds.left);
    EXPECT_EQ(0, other.bounds.top);
    EXPECT_EQ(&port_, GetCurrentPort());
    EXPECT_EQ(4, port_.bounds.left);
    EXPECT_EQ(6, port_.bounds.top);
    platform::CloseDrawPort(&other);
    gDrawContext.SetPort(&port_);
}

TEST_F(DrawStateSaversTest, ResetDrawStateGivesBlackOnWhiteAndTheNormalPen)
{
    gDrawContext.SetForeColor(kRed);
    gDrawContext.SetBackColor(kBlack);
    gDrawContext.SetPenSize(4, 4);
    gDrawContext.SetPenPattern(kGray);
    ResetDrawState();
    EXPECT_EQ(kBlack, platform::ForeColour());
    EXPECT_EQ(kWhite, platform::BackColour());
    EXPECT_EQ((platform::ToolboxPoint {1, 1}), port_.penSize);
    EXPECT_EQ(platform::kModePatternCopy, port_.penMode);
}

TEST(DrawingGlobalsTest, StandardPatternsArePreparedOnce)
{
    std::uint32_t ticks = 111;
    // The lambda reads ticks by reference, so a seed set again later would show 222. The source is
    // cleared at the end, before ticks goes out of scope.
    platform::SetTickSourceForTesting([&] { return ticks; });
    DrawingGlobals globals;
    InitQuickDrawGlobals(&globals);
    EXPECT_EQ(&globals, GetDrawingGlobals());
    EXPECT_EQ(111u, globals.randomSeed);
    // Dark gray sets six of every eight bits, gray four and light gray two.
    EXPECT_EQ((platform::Pattern {0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}), globals.darkGray);
    EXPECT_EQ((platform::Pattern {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}), globals.lightGray);
    EXPECT_EQ(kGray, globals.gray);
    EXPECT_EQ((platform::Pattern {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), globals.black);
    EXPECT_EQ(platform::Pattern {}, globals.white);

    ticks = 222;
    // A marker that differs from the prepared gray: if it survives, the second call left the
    // patterns alone.
    globals.gray[0] = 0x11;
    InitStandardPatterns(&globals);
    EXPECT_EQ(111u, globals.randomSeed);
    EXPECT_EQ(0x11, globals.gray[0]);
    platform::SetTickSourceForTesting({});
}

} // namespace
