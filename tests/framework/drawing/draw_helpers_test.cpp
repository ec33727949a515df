/*
 * Checks the conversions that drawing rests on: port rectangles to device ones, patterns to
 * bitmaps, transfer modes to raster operations, and text styles to the current port's font and
 * size. Points are written vertical first and port rectangles as top, left, bottom, right, while
 * device rectangles run left, top, right, bottom. The origin and style tests work through the
 * current port and global font names, so their order of calls matters.
 */
#include <gtest/gtest.h>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_helpers.h"
#include "framework/drawing/text_style.h"
#include "platform/draw_port.h"

namespace {

using platform::RasterOp;

TEST(DrawHelpersTest, RectanglesPointsAndTheOrigin)
{
    platform::Port port;
    platform::OpenDrawPort(&port);
    platform::SetPortOrigin(-5, 7);
    platform::ToolboxPoint origin;
    GetPortOrigin(origin);
    EXPECT_EQ((platform::ToolboxPoint {7, -5}), origin);
    platform::DeviceRect winRect;
    // With the origin at h -5, v 7, left is 10 + 5 = 15 and top 10 - 7 = 3. Right and bottom come
    // out one larger than the plain shift: 25 + 1 and 13 + 1.
    QDRectToWinRect({10, 10, 20, 20}, winRect);
    EXPECT_EQ((platform::DeviceRect {15, 3, 26, 14}), winRect);
    platform::CloseDrawPort(&port);

    platform::ToolboxRect rect {10, 20, 30, 40};
    // The inset of 2 moves left and right inwards to 22 and 38; the negative one moves top and
    // bottom outwards to 7 and 33.
    InsetQDRect(rect, 2, -3);
    EXPECT_EQ((platform::ToolboxRect {7, 22, 33, 38}), rect);

    const platform::ToolboxRect box {10, 20, 30, 40};
    // The top and left edges belong to the rectangle, the bottom and right ones do not.
    EXPECT_TRUE(PointInQDRect({10, 20}, box));
    EXPECT_FALSE(PointInQDRect({30, 20}, box));
    EXPECT_FALSE(PointInQDRect({10, 40}, box));
    EXPECT_TRUE(PointInQDRect({29, 39}, box));
}

TEST(DrawHelpersTest, PatternsAndModes)
{
    // Each byte is inverted in place: 0xAA becomes 0x55 and 0xFF becomes 0x00.
    EXPECT_EQ((platform::Pattern {0x55, 0xAA, 0x00, 0xFF, 0x55, 0xAA, 0x00, 0xFF}),
              PatternToBitmap({0xAA, 0x55, 0xFF, 0x00, 0xAA, 0x55, 0xFF, 0x00}));
    EXPECT_TRUE(IsSolidPattern({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_FALSE(IsSolidPattern({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}));

    // Modes 8 to 15 repeat the operations of 0 to 7; -1, 16 and 36 have none and give Nothing.
    const struct {
        std::int16_t mode;
        RasterOp op;
    } cases[] = {
        {0, RasterOp::Copy}, {8, RasterOp::Copy}, {1, RasterOp::SourceAndDest}, {9, RasterOp::SourceAndDest},
        {35, RasterOp::DestMinusSource}, {2, RasterOp::NotSourceXorDest}, {10, RasterOp::NotSourceXorDest},
        {3, RasterOp::NotSourceOrDest}, {11, RasterOp::NotSourceOrDest}, {4, RasterOp::NotSource},
        {12, RasterOp::NotSource}, {5, RasterOp::NotSourceAndDest}, {13, RasterOp::NotSourceAndDest},
        {6, RasterOp::SourceXorDest}, {14, RasterOp::SourceXorDest}, {7, RasterOp::SourceOrDest},
        {15, RasterOp::SourceOrDest}, {16, RasterOp::Nothing}, {-1, RasterOp::Nothing}, {36, RasterOp::Nothing},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.op, TransferModeToROP2(c.mode)) << c.mode;
    }
}

TEST(DrawHelpersTest, EveryPortIsAColourPort)
{
    platform::Port port;
    EXPECT_TRUE(IsColourPort(&port));
    port.version = 0x8000;
    EXPECT_FALSE(IsColourPort(&port));
    EXPECT_TRUE(IsColourPort(platform::DefaultScreenPort()));
}

TEST(DrawHelpersTest, TextStylesApplyScaledSizesAndNames)
{
    const LPascalString255 savedApplication = gApplicationFontName;
    gApplicationFontName = "DejaVu Sans";
    gSymbolFontName = "Symbol";
    LTextStyle style;
    EXPECT_EQ(9, style.GetSize());
    EXPECT_EQ(1, style.GetFontNumber());
    LPascalString255 name;
    style.GetFontName(name);
    EXPECT_EQ("DejaVu Sans", name.Text());

    style.SetSize(10);
    style.ApplyScaled(1.25);   // 12.5 rounds away from zero
    EXPECT_EQ(13, platform::CurrentPort()->textSize);
    gDrawContext.GetFontName(name);
    EXPECT_EQ("DejaVu Sans", name.Text());
    // The factor applies to the stored size 10, not to the 13 applied before, so this gives 20.
    style.ApplyScaledSymbolFont(2.0);
    EXPECT_EQ(20, platform::CurrentPort()->textSize);
    gDrawContext.GetFontName(name);
    EXPECT_EQ("Symbol", name.Text());
    gDrawContext.SetTextSize(0);
    gApplicationFontName = savedApplication;
}

} // namespace
