/*
 * Pins down, pixel by pixel, what the image device draws: lines, shapes, raster operations,
 * pattern brushes, clipping, saved state, scrolling, polygons and copies between devices. Most
 * tests use the fixture's device, select a pen, brush or mode, draw, and then compare single
 * pixels or the bounds of what changed from white. Fill(kWhite) starts a new round within a test,
 * but it leaves the selected pen, brush and clip as they are. The last test works on large images
 * and compares the bytes drawn by one thread with those drawn by four.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bitmap.h"
#include "platform/dirty_tracking_device.h"
#include "platform/regions.h"
#include "platform/worker_pool.h"
#include "drawing_test_support.h"

namespace {

using namespace drawing_test;
using platform::DeviceBrush;
using platform::DevicePen;
using platform::DeviceRect;
using platform::RasterOp;

using ImageDeviceTest = DrawingTest;

TEST_F(ImageDeviceTest, LinesLeaveOutTheirEndPixel)
{
    device_.SelectPen({false, kBlack, 1});
    device_.SetPosition(5, 5);
    device_.DrawLine(15, 5);
    // Columns 5 to 14 are drawn and 15 is left out; the bottom edge is exclusive, so one row reads
    // as 5 to 6.
    EXPECT_EQ(ChangedBounds(device_), (DeviceRect {5, 5, 15, 6}));
    // The position moves to the end that was given, although that pixel was not drawn. A following
    // line starts there, so joined lines draw their shared point once.
    EXPECT_EQ(device_.Position(), (platform::DevicePoint {15, 5}));

    device_.Fill(kWhite);
    device_.SetPosition(5, 5);
    device_.DrawLine(5, 5);
    EXPECT_EQ(CountPixels(device_, kBlack), 0) << "a line of no length draws nothing";

    device_.SetPosition(2, 2);
    device_.DrawLine(12, 7);
    EXPECT_EQ(ChangedBounds(device_), (DeviceRect {2, 2, 12, 7}));
    // The line spans 10 columns and only 5 rows, so it steps by columns: 2 to 11, with the end at
    // column 12 left out.
    EXPECT_EQ(CountPixels(device_, kBlack), 10) << "one pixel per column of a shallow line";
}

TEST_F(ImageDeviceTest, ShapesCoverThePixelsOfTheRules)
{
    struct Case {
        const char* name;
        bool nullPen;
        bool ellipse;
        DeviceRect rect;
        DeviceRect covered;
    };
    // Without a pen a shape loses its last column and row: {10, 10, 21, 21} covers up to 20 and
    // not 21. With a pen, the outline reaches the full rectangle.
    const std::vector<Case> cases = {
        {"rectangle with pen", false, false, {10, 10, 20, 20}, {10, 10, 20, 20}},
        {"rectangle, null pen", true, false, {10, 10, 21, 21}, {10, 10, 20, 20}},
        {"ellipse with pen", false, true, {10, 10, 21, 21}, {10, 10, 21, 21}},
        {"ellipse, null pen", true, true, {10, 10, 21, 21}, {10, 10, 20, 20}},
    };
    for (const Case& c : cases) {
        device_.Fill(kWhite);
        // A default DevicePen is the null pen, which draws no outline.
        device_.SelectPen(c.nullPen ? DevicePen {} : DevicePen {false, kBlack, 0});
        device_.SelectBrush(DeviceBrush::Solid(kRed));
        if (c.ellipse) {
            device_.DrawEllipse(c.rect);
        } else {
            device_.DrawRectangle(c.rect);
        }
        EXPECT_EQ(ChangedBounds(device_), c.covered) << c.name;
        // The inside and the outline are told apart just for the cases with a pen: (15, 15) lies
        // well inside, and column 15 of the top row lies on the outline.
        if (!c.nullPen) {
            EXPECT_EQ(device_.PixelAt(15, 15), kRed) << c.name << ": filled with the brush";
            EXPECT_EQ(device_.PixelAt(15, c.covered.top), kBlack) << c.name << ": outlined with the pen";
        }
    }

    device_.Fill(kWhite);
    // FillRectangle uses no pen and covers the whole rectangle, unlike DrawRectangle with the null
    // pen.
    device_.FillRectangle({10, 10, 21, 21}, DeviceBrush::Solid(kBlue));
    EXPECT_EQ(ChangedBounds(device_), (DeviceRect {10, 10, 21, 21}));
    device_.InvertRectangle({10, 10, 21, 21});
    // Inverting blue gives yellow, and the rectangle has 11 by 11 = 121 pixels, so a missed or
    // doubled edge would change the count.
    EXPECT_EQ(CountPixels(device_, platform::MakeDeviceColour(0xFF, 0xFF, 0)), 121);
}

TEST_F(ImageDeviceTest, WidePensAreRoundAndCentred)
{
    device_.SelectPen({false, kBlack, 5});
    device_.SetPosition(10, 20);
    device_.DrawLine(30, 20);
    const DeviceRect box = ChangedBounds(device_);
    // Five rows centred on row 20 are rows 18 to 22, which makes the exclusive bottom 23.
    EXPECT_EQ(box.top, 18);
    EXPECT_EQ(box.bottom, 23);
    // The line starts at column 10, so paint at column 9 or further left can only come from the
    // cap.
    EXPECT_LE(box.left, 9) << "round cap";
    EXPECT_EQ(device_.PixelAt(box.left, 18), kWhite) << "the cap's corner stays clear";
}

TEST_F(ImageDeviceTest, RasterOperationsCombineAndKeepTheTopByte)
{
    struct Case {
        RasterOp op;
        platform::DeviceColour pen;
        platform::DeviceColour under;
        platform::DeviceColour result;
    };
    const auto rgb = platform::MakeDeviceColour;
    // Each row gives the pen, the pixel beneath and the result, worked out channel by channel. For
    // DestMinusSource the subtraction stops at zero: 0x96 - 0x27 = 0x6F, 0x40 - 0x80 gives 0, and
    // 0x96 - 0x10 = 0x86. For NotSourceAndDest, the inverse of 0xF0 is 0x0F, and 0x0F & 0x3C =
    // 0x0C.
    const std::vector<Case> cases = {
        {RasterOp::Copy, rgb(0x12, 0x34, 0x56), kWhite, rgb(0x12, 0x34, 0x56)},
        {RasterOp::SourceAndDest, rgb(0xF0, 0x0F, 0xFF), rgb(0x3C, 0x3C, 0x3C), rgb(0x30, 0x0C, 0x3C)},
        {RasterOp::NotSourceXorDest, kBlack, rgb(0x10, 0x20, 0x30), rgb(0xEF, 0xDF, 0xCF)},
        {RasterOp::NotSourceOrDest, rgb(0xF0, 0xF0, 0xF0), rgb(0x01, 0x02, 0x03), rgb(0x0F, 0x0F, 0x0F)},
        {RasterOp::NotSource, rgb(0xF0, 0x00, 0xFF), rgb(0x55, 0x55, 0x55), rgb(0x0F, 0xFF, 0x00)},
        {RasterOp::NotSourceAndDest, rgb(0xF0, 0x00, 0xFF), rgb(0x3C, 0x3C, 0x3C), rgb(0x0C, 0x3C, 0x00)},
        {RasterOp::SourceXorDest, rgb(0xFF, 0x0F, 0x00), rgb(0x0F, 0x0F, 0x0F), rgb(0xF0, 0x00, 0x0F)},
        {RasterOp::SourceOrDest, rgb(0xF0, 0x00, 0x01), rgb(0x0F, 0x00, 0x02), rgb(0xFF, 0x00, 0x03)},
        {RasterOp::Nothing, kBlack, rgb(0x0F, 0x00, 0x02), rgb(0x0F, 0x00, 0x02)},
        {RasterOp::DestMinusSource, rgb(0x27, 0x80, 0x10), rgb(0x96, 0x40, 0x96), rgb(0x6F, 0x00, 0x86)},
    };
    for (const Case& c : cases) {
        // The ground is filled again for each case, since the operations mix the pen with what is
        // already there.
        device_.Fill(c.under);
        device_.SelectPen({false, c.pen, 1});
        device_.SelectBrush({});
        device_.SetRasterOp(c.op);
        device_.SetPosition(0, 3);
        device_.DrawLine(10, 3);
        device_.DrawRectangle({0, 10, 10, 20});
        device_.DrawEllipse({0, 20, 10, 30});
        const platform::DevicePoint polygon[] = {{20, 20}, {30, 20}, {30, 30}};
        device_.DrawPolygon(polygon, 3);
        // The sampled pixels lie on outlines, so it is the pen's colour that is combined: on the
        // line, the rectangle's left edge, the ellipse's top and the polygon's top edge.
        EXPECT_EQ(device_.PixelAt(4, 3), c.result) << static_cast<int>(c.op) << " line";
        EXPECT_EQ(device_.PixelAt(0, 15), c.result) << static_cast<int>(c.op) << " rectangle";
        EXPECT_EQ(device_.PixelAt(5, 20), c.result) << static_cast<int>(c.op) << " ellipse";
        EXPECT_EQ(device_.PixelAt(25, 20), c.result) << static_cast<int>(c.op) << " polygon";
        // Inverting operations such as NotSource would also flip the top byte if they worked on
        // whole 32-bit words; it has to stay FF in the entire image.
        for (std::uint32_t pixel : RawPixels(device_)) {
            ASSERT_EQ(pixel >> 24, 0xFFu) << static_cast<int>(c.op) << ": top byte changed";
        }
    }
}

TEST_F(ImageDeviceTest, XorTwiceRestoresEveryPixel)
{
    for (int i = 0; i < kSize; ++i) {
        // A scatter of differing colours, so that the restored image is compared with more than
        // one plain ground.
        device_.PutPixel(i, (i * 7) % kSize, platform::MakeDeviceColour(static_cast<std::uint8_t>(i * 5), 0x80, 0x11));
    }
    const std::vector<std::uint32_t> before = RawPixels(device_);
    device_.SelectPen({false, kRed, 1});
    device_.SelectBrush(DeviceBrush::Solid(kBlue));
    // Both operations undo themselves: for one channel, 0x0F ^ 0xF0 = 0xFF, and 0xFF ^ 0xF0 = 0x0F
    // again. The inverted form adds two inversions, which cancel.
    for (RasterOp op : {RasterOp::SourceXorDest, RasterOp::NotSourceXorDest}) {
        device_.SetRasterOp(op);
        for (int pass = 0; pass < 2; ++pass) {
            // The lines leave the position at their end, so it is set back for each pass. A second
            // pass from another start would cover other pixels and restore nothing.
            device_.SetPosition(1, 1);
            device_.DrawLine(37, 23);
            device_.DrawLine(3, 35);
            device_.DrawEllipse({5, 5, 30, 25});
        }
        EXPECT_EQ(RawPixels(device_), before) << static_cast<int>(op);
    }
}

TEST_F(ImageDeviceTest, PatternBrushesAlignToDeviceOrigin)
{
    device_.SetTextColour(kRed);
    device_.SetBackgroundColour(kBlue);
    device_.SetBackgroundMode(platform::BackgroundMode::Transparent);
    const platform::Pattern checks {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    device_.FillRectangle({3, 5, 13, 15}, DeviceBrush::WithPattern(checks));
    for (int y = 5; y < 15; ++y) {
        for (int x = 3; x < 13; ++x) {
            // The pattern is anchored at device (0, 0) and not at the rectangle's corner, with the
            // highest bit on the left. At (3, 5) the row is 0xAA, and 0xAA >> 4 ends in a 0 bit,
            // so the pixel is red. Clear bits take the text colour and set bits the background
            // colour, even though the background mode is transparent.
            const bool bitSet = ((checks[static_cast<std::size_t>(y % 8)] >> (7 - x % 8)) & 1) != 0;
            ASSERT_EQ(device_.PixelAt(x, y), bitSet ? kBlue : kRed) << x << "," << y;
        }
    }
}

TEST_F(ImageDeviceTest, DrawingStaysInsideEveryClip)
{
    // Three clips act together: the device's own 30 by 30, the port's clip from device (5, 5)
    // onwards, and the visible region up to (25, 25). What they share is {5, 5, 25, 25}, so
    // leaving out one of them would show in the bounds.
    device_.ClipToRect({0, 0, 30, 30});
    platform::SetPortOrigin(100, 200);               // local (100, 200) is device (0, 0)
    platform::ClipToRect({205, 105, 250, 250});      // top, left, bottom, right: device (5, 5) onwards
    platform::RegionHandle visible = platform::NewRegion();
    platform::SetRectRegion(visible, {200, 100, 225, 125});
    platform::SubtractRegions(port_.visibleRegion, visible, port_.visibleRegion);
    platform::SetRectRegion(visible, {200, 100, 225, 125});
    platform::CopyRegion(visible, port_.visibleRegion);  // device (0, 0)-(25, 25)
    platform::DisposeRegion(visible);

    device_.FillRectangle({0, 0, kSize, kSize}, DeviceBrush::Solid(kBlack));
    EXPECT_EQ(ChangedBounds(device_), (DeviceRect {5, 5, 25, 25}));

    device_.Fill(kWhite);
    device_.SelectPen({false, kBlack, 3});
    device_.SetPosition(0, 0);
    device_.DrawLine(39, 39);
    device_.DrawEllipse({0, 0, 40, 40});
    device_.SetTextColour(kBlack);
    device_.DrawTextAt(0, 10, "WWWWWWWWWWWW");
    // Lines, ellipses and text need not touch each edge of the clip, so these checks are limits
    // and not an exact rectangle.
    const DeviceRect box = ChangedBounds(device_);
    EXPECT_GE(box.left, 5);
    EXPECT_GE(box.top, 5);
    EXPECT_LE(box.right, 25);
    EXPECT_LE(box.bottom, 25);

    // Removes the device's own clip; the port's clip and visible region stay, which is why the
    // bounds at the end are {5, 5, 25, 25} again.
    device_.SetClip(nullptr);
    const int saved = device_.SaveState();
    device_.ClipToRect({0, 0, 1, 1});
    // Restoring takes the saved level off the stack, so the same number is refused the second
    // time.
    EXPECT_TRUE(device_.RestoreState(saved));
    device_.Fill(kWhite);
    device_.FillRectangle({0, 0, kSize, kSize}, DeviceBrush::Solid(kBlack));
    EXPECT_EQ(ChangedBounds(device_), (DeviceRect {5, 5, 25, 25})) << "restored device clip is the whole image";
    EXPECT_FALSE(device_.RestoreState(saved)) << "that level is gone";
}

// A thin line through a clip of two rectangles keeps to both, with the
// gap between them and its end pixel left out.
TEST_F(ImageDeviceTest, ThinLinesKeepToAClipOfSeveralRectangles)
{
    platform::RegionHandle left = platform::NewRegion();
    platform::RegionHandle right = platform::NewRegion();
    platform::SetDeviceRectRegion(left, {0, 0, 10, kSize});
    platform::SetDeviceRectRegion(right, {30, 0, kSize, kSize});
    // The result goes into one of the operands, so left holds both rectangles from here on and
    // right is needed only for its disposal.
    platform::UnionRegions(left, right, left);
    device_.SetClip(left);
    device_.SelectPen({false, kBlack, 1});
    device_.SetPosition(0, 20);
    // The line ends on the last column, which lies inside the clip, so that pixel stays white
    // because of the end rule and not because of clipping.
    device_.DrawLine(kSize - 1, 20);
    for (int x = 0; x < kSize; ++x) {
        const bool inClip = x < 10 || (x >= 30 && x < kSize - 1);
        EXPECT_EQ(device_.PixelAt(x, 20), inClip ? kBlack : kWhite) << x;
    }
    EXPECT_EQ(ChangedBounds(device_), (DeviceRect {0, 20, kSize - 1, 21}));
    // The device lets go of the clip before its region is disposed.
    device_.SetClip(nullptr);
    platform::DisposeRegion(left);
    platform::DisposeRegion(right);
}

TEST_F(ImageDeviceTest, SaveAndRestoreBringBackTheSelectedState)
{
    device_.SelectPen({false, kRed, 3});
    device_.SetRasterOp(RasterOp::SourceXorDest);
    // The first level holds the red pen, the xor operation and the default text colour. The
    // second, saved below, holds the null pen, the copy operation and blue text.
    const int first = device_.SaveState();
    device_.SelectPen({});
    device_.SetRasterOp(RasterOp::Copy);
    device_.SetTextColour(kBlue);
    device_.SaveState();
    device_.SetFillRule(platform::FillRule::Winding);
    // -1 means the most recently saved level. Just the fill rule changed after that save, so the
    // blue text stays.
    EXPECT_TRUE(device_.RestoreState(-1));
    EXPECT_EQ(device_.GetFillRule(), platform::FillRule::EvenOdd);
    EXPECT_EQ(device_.TextColour(), kBlue);
    // Going back to the first level by its number brings back the black text as well, since blue
    // was chosen after that save.
    EXPECT_TRUE(device_.RestoreState(first));
    EXPECT_EQ(device_.Pen(), (DevicePen {false, kRed, 3}));
    EXPECT_EQ(device_.GetRasterOp(), RasterOp::SourceXorDest);
    EXPECT_EQ(device_.TextColour(), kBlack);
    // Both levels have been used up, so there is nothing left to go back to.
    EXPECT_FALSE(device_.RestoreState(-1));
}

TEST_F(ImageDeviceTest, ScrollMovesPixelsAndAnswersTheUncoveredStrip)
{
    device_.PutPixel(12, 12, kRed);
    device_.PutPixel(28, 12, kBlue);
    platform::RegionHandle uncovered = platform::NewRegion();
    // The red pixel moves from column 12 to 17. The blue one would go from 28 to 33, past the
    // right edge at 30, and is lost. Columns 10 to 15 receive nothing and are answered as
    // uncovered.
    device_.ScrollPixels({10, 10, 30, 30}, 5, 0, uncovered);
    EXPECT_EQ(device_.PixelAt(17, 12), kRed);
    EXPECT_EQ(device_.PixelAt(12, 12), kRed) << "the uncovered strip keeps its old pixels";
    EXPECT_EQ(CountPixels(device_, kBlue), 0) << "pixels moved out of the rectangle are dropped";
    platform::RegionHandle expected = platform::NewRegion();
    platform::SetDeviceRectRegion(expected, {10, 10, 15, 30});
    EXPECT_TRUE(platform::RegionsEqual(uncovered, expected));

    device_.ScrollPixels({10, 10, 30, 30}, -3, -4, uncovered);
    // The red pixel from (17, 12) would land at (14, 8), above the rectangle, so it is dropped;
    // (14, 10) receives the white pixel from (17, 14).
    EXPECT_EQ(device_.PixelAt(14, 10), platform::MakeDeviceColour(0xFF, 0xFF, 0xFF));
    // Moving left and up leaves an L uncovered: columns 27 to 30 and rows 26 to 30. Its bounds are
    // the whole rectangle, so single pixels are tested to show that the top left corner is not
    // part of it.
    EXPECT_EQ(platform::RegionDeviceBounds(uncovered), (DeviceRect {10, 10, 30, 30}));
    EXPECT_TRUE(platform::RegionContainsPixel(uncovered, 29, 10));
    EXPECT_TRUE(platform::RegionContainsPixel(uncovered, 10, 29));
    EXPECT_FALSE(platform::RegionContainsPixel(uncovered, 10, 10));
    platform::DisposeRegion(expected);
    platform::DisposeRegion(uncovered);
}

TEST_F(ImageDeviceTest, PolygonsFillByTheSelectedRule)
{
    // A five-pointed star drawn in one stroke: its centre is inside under the
    // winding rule and outside under even-odd.
    const platform::DevicePoint star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    // The null pen leaves the outline out, so the sampled pixels show the fill rule alone.
    device_.SelectPen({});
    device_.SelectBrush(DeviceBrush::Solid(kBlack));
    device_.SetFillRule(platform::FillRule::Winding);
    device_.DrawPolygon(star, 5);
    EXPECT_EQ(device_.PixelAt(20, 20), kBlack);
    device_.Fill(kWhite);
    device_.SetFillRule(platform::FillRule::EvenOdd);
    device_.DrawPolygon(star, 5);
    EXPECT_EQ(device_.PixelAt(20, 20), kWhite);
    // The tip of the star is enclosed just once, so even-odd fills it too; this shows that the
    // polygon was drawn at all.
    EXPECT_EQ(device_.PixelAt(20, 8), kBlack);
}

TEST_F(ImageDeviceTest, ReadPixelsGiveEachPixelsColourFromTheAreasCorner)
{
    const platform::DeviceColour red = platform::MakeDeviceColour(0xDD, 0, 0);
    const platform::DeviceColour blue = platform::MakeDeviceColour(0x10, 0x20, 0xF0);
    device_.PutPixel(3, 4, red);
    device_.PutPixel(7, 5, blue);
    // The result counts from the area's corner at (2, 3): device (3, 4) is read at (1, 1) and (7,
    // 5) at (5, 2). The size is 8 - 2 = 6 by 6 - 3 = 3.
    const platform::Bitmap read = device_.ReadPixels({2, 3, 8, 6});
    ASSERT_EQ(read.Width(), 6);
    ASSERT_EQ(read.Height(), 3);
    EXPECT_EQ(read.PixelAt(1, 1), red);
    EXPECT_EQ(read.PixelAt(5, 2), blue);
    EXPECT_EQ(read.PixelAt(0, 0), kWhite);
    // Column 6 is the first one past the width of 6. Reading there answers 0, which differs from
    // the white inside.
    EXPECT_EQ(read.PixelAt(6, 0), 0u) << "outside the image";
    EXPECT_EQ(read.PixelAt(0, -1), 0u) << "outside the image";
}

TEST_F(ImageDeviceTest, CopyingFromAnotherDeviceMatchesCopyingWhatItReads)
{
    // Sources over memory of the test, a gradient so that every pixel
    // differs: 32-bit pixels with a clear top byte, and 5-5-5 pixels.
    constexpr int kWidth = 12;
    constexpr int kHeight = 10;
    std::vector<std::uint32_t> deepPixels(kWidth * kHeight);
    std::vector<std::uint16_t> shallowPixels(kWidth * kHeight);
    for (std::size_t i = 0; i < deepPixels.size(); ++i) {
        deepPixels[i] = static_cast<std::uint32_t>(i * 0x020301u) & 0x00FFFFFFu;
        // 0x0421 adds one step to each of the three 5-bit channels, and the mask keeps the unused
        // top bit clear.
        shallowPixels[i] = static_cast<std::uint16_t>((i * 0x0421u) & 0x7FFFu);
    }
    // The devices draw on these vectors without a copy, so the vectors must outlive them and must
    // not be resized.
    platform::ImageDevice deep(reinterpret_cast<std::uint8_t*>(deepPixels.data()), kWidth, kHeight, kWidth * 4,
                               platform::PixelLayout::Rgb32);
    platform::ImageDevice shallow(reinterpret_cast<std::uint8_t*>(shallowPixels.data()), kWidth, kHeight, kWidth * 2,
                                  platform::PixelLayout::Rgb555);
    const DeviceRect whole {0, 0, kSize, kSize};
    struct Case {
        const char* name;
        platform::ImageDevice* source;
        DeviceRect from;
        platform::DevicePoint at;
        DeviceRect clip;
        platform::DevicePoint origin;
        platform::PixelLayout targetLayout;
    };
    const std::vector<Case> cases = {
        {"the whole source", &deep, {0, 0, kWidth, kHeight}, {3, 4}, whole, {0, 0}, platform::PixelLayout::Rgb32},
        {"a part, clipped", &deep, {2, 1, 10, 9}, {5, 5}, {6, 7, 20, 11}, {0, 0}, platform::PixelLayout::Rgb32},
        {"leaving the source: white there", &deep, {-3, -2, 15, 13}, {1, 1}, whole, {0, 0}, platform::PixelLayout::Rgb32},
        {"moved by the origin past the edge", &deep, {0, 0, kWidth, kHeight}, {30, 33}, whole, {2, 1},
         platform::PixelLayout::Rgb32},
        {"from 5-5-5 pixels", &shallow, {1, 1, 11, 9}, {0, 0}, whole, {0, 0}, platform::PixelLayout::Rgb32},
        {"onto 5-6-5 pixels", &deep, {0, 0, kWidth, kHeight}, {8, 2}, {9, 0, 40, 40}, {0, 0}, platform::PixelLayout::Rgb565},
    };
    for (const Case& c : cases) {
        // Two like targets, the same grey: one takes a read copy, the other
        // the pixels in place.
        std::vector<std::uint16_t> memory[2] = {std::vector<std::uint16_t>(kSize * kSize, 0x4210),
                                                std::vector<std::uint16_t>(kSize * kSize, 0x4210)};
        std::unique_ptr<platform::ImageDevice> targets[2];
        for (int i = 0; i < 2; ++i) {
            // A 32-bit target brings its own pixels; the 5-6-5 target works on memory[i]. That
            // array is declared before the targets, so it is destroyed after them.
            targets[i] = c.targetLayout == platform::PixelLayout::Rgb32
                             ? std::make_unique<platform::ImageDevice>(kSize, kSize)
                             : std::make_unique<platform::ImageDevice>(reinterpret_cast<std::uint8_t*>(memory[i].data()),
                                                                       kSize, kSize, kSize * 2, c.targetLayout);
            targets[i]->Fill(platform::MakeDeviceColour(0x80, 0x80, 0x80));
            targets[i]->ClipToRect(c.clip);
            targets[i]->SetViewportOrigin(c.origin.x, c.origin.y);
        }
        // Reading first and then copying the image serves as the reference; CopyPixelsFrom must
        // give the same result straight from the source, with the same clip, origin and
        // conversion.
        targets[0]->CopyImage(c.source->ReadPixels(c.from), c.at.x, c.at.y);
        targets[1]->CopyPixelsFrom(*c.source, c.from, c.at.x, c.at.y);
        // The origin goes back to zero before the pixels are read, so a case's shift has no part
        // in the reading.
        targets[0]->SetViewportOrigin(0, 0);
        targets[1]->SetViewportOrigin(0, 0);
        EXPECT_EQ(RawPixels(*targets[1]), RawPixels(*targets[0])) << c.name;
        // Two targets that were both left grey would compare equal, so at least one pixel must
        // differ from the grey ground.
        EXPECT_GT(kSize * kSize - CountPixels(*targets[1], platform::MakeDeviceColour(0x80, 0x80, 0x80)), 0)
            << c.name << ": something was copied";
    }

    std::vector<DeviceRect> marked;
    platform::DirtyTrackingDevice tracking(device_, [&marked](const DeviceRect& touched) { marked.push_back(touched); });
    // The copied area is 7 - 2 = 5 wide and 5 - 2 = 3 high, so from (10, 20) it reaches (15, 23).
    // The wrapper passes the copy on to device_ and reports it as one rectangle.
    tracking.CopyPixelsFrom(deep, {2, 2, 7, 5}, 10, 20);
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0], (DeviceRect {10, 20, 15, 23})) << "a window learns what the copy covers";
    // The first copied pixel is the source's (2, 2), index 2 * 12 + 2 = 26. Its top byte was clear
    // in the source and must be FF in the target.
    EXPECT_EQ(device_.RawPixelAt(10, 20), 0xFF000000u | deepPixels[2 * kWidth + 2]) << "opaque";
}

// A whole-window clear, a copy of a frame, lines and a round region in a
// large image whose pixels carry mixed top bytes, as the sky view's offscreen
// image does: the
// same bytes whether the rows run on one thread or in bands on four, each
// pixel keeping its top byte where the drawing keeps it.
TEST(ImageDeviceBandsTest, LargeFillsCopiesAndLinesGiveTheSameBytesOnOneThreadAndOnFour)
{
    constexpr int kWide = 1001;   // not a whole number of vector steps
    constexpr int kHigh = 603;
    // Each row has one spare pixel beyond the width, so a row is 1002 pixels long in memory. Code
    // that took the width for the stride would go wrong from the second row on.
    constexpr int kStride = (kWide + 1) * 4;
    // The multiplication and shift spread differing values over all four bytes, the top byte
    // included, and depend only on the index, so both runs start from the same memory.
    const auto pattern = [](std::size_t i) {
        return static_cast<std::uint32_t>((i * 2654435761u) ^ (i << 13));
    };
    std::vector<std::uint32_t> source((kStride / 4) * kHigh);
    for (std::size_t i = 0; i < source.size(); ++i) {
        source[i] = pattern(i + 7);
    }
    std::vector<std::uint32_t> results[2];
    const int threadCounts[2] = {1, 4};
    for (int run = 0; run < 2; ++run) {
        platform::SetDrawingThreads(threadCounts[run]);
        std::vector<std::uint32_t> memory(source.size());
        for (std::size_t i = 0; i < memory.size(); ++i) {
            memory[i] = pattern(i);
        }
        const std::vector<std::uint32_t> before = memory;
        platform::ImageDevice image(reinterpret_cast<std::uint8_t*>(memory.data()), kWide, kHigh, kStride,
                                    platform::PixelLayout::Rgb32);
        platform::ImageDevice frame(reinterpret_cast<std::uint8_t*>(source.data()), kWide, kHigh, kStride,
                                    platform::PixelLayout::Rgb32);
        image.FillRectangle({3, 1, kWide - 2, kHigh}, DeviceBrush::Solid(platform::MakeDeviceColour(0x12, 0x34, 0x56)));
        for (int row = 0; row < kHigh; ++row) {
            for (int column = 0; column < kWide; ++column) {
                const std::size_t i = static_cast<std::size_t>(row) * (kStride / 4) + column;
                const bool filled = column >= 3 && column < kWide - 2 && row >= 1;
                // Checked against the spelled-out rule here, because comparing the two runs alone
                // would not notice a mistake that both of them make. Left and top margins stay
                // untouched, as do the last two columns.
                ASSERT_EQ(memory[i], filled ? (before[i] & 0xFF000000u) | 0x123456u : before[i])
                    << threadCounts[run] << " threads, pixel " << column << ", " << row;
            }
        }
        image.SelectPen({false, platform::MakeDeviceColour(0xAB, 0xCD, 0xEF), 1});
        const platform::DevicePoint ends[] = {{0, 0}, {kWide - 1, kHigh - 1}, {kWide - 1, 0}, {0, kHigh - 1}, {500, 0}};
        image.SetPosition(500, 300);
        // Each line starts where the last one ended. The first, from (500, 300) to (0, 0), passes
        // exactly through (250, 150), the pixel checked below.
        for (const platform::DevicePoint& end : ends) {
            image.DrawLine(end.x, end.y);
        }
        EXPECT_EQ(image.RawPixelAt(250, 150), (before[150 * (kStride / 4) + 250] & 0xFF000000u) | 0xABCDEFu)
            << "a line keeps the top byte";
        // A round region, two thin rectangles a row, as the sky outside a
        // round field is painted.
        const platform::RegionOwner oval(platform::NewRegion());
        // This rectangle is in top, left, bottom, right order: rows 20 to 573 and columns 10 to
        // 961. Pixel (12, 22) is inside that rectangle but outside the oval, so it keeps the
        // earlier fill.
        platform::SetOvalRegion(oval.Get(), {20, 10, kHigh - 30, kWide - 40});
        image.SelectBrush(DeviceBrush::Solid(platform::MakeDeviceColour(0x65, 0x43, 0x21)));
        image.PaintRegionArea(oval.Get());
        EXPECT_EQ(image.RawPixelAt(kWide / 2, kHigh / 2), (before[(kHigh / 2) * (kStride / 4) + kWide / 2] & 0xFF000000u) | 0x654321u)
            << "the region keeps the top byte";
        EXPECT_EQ(image.RawPixelAt(12, 22), (before[22 * (kStride / 4) + 12] & 0xFF000000u) | 0x123456u)
            << "a corner outside the region";
        platform::ImageDevice window(kWide, kHigh);
        // The frame's pixels carry mixed top bytes, but the window has to come out opaque, with FF
        // in each of them.
        window.CopyPixelsFrom(frame, {0, 0, kWide, kHigh}, 0, 0);
        EXPECT_EQ(window.RawPixelAt(kWide - 1, kHigh - 1), source[(kHigh - 1) * (kStride / 4) + kWide - 1] | 0xFF000000u)
            << "the copy is opaque";
        // Takes the whole memory, spare column included, so a stray write past the end of a row
        // would count as a difference too. The window's pixels are added behind it.
        results[run] = memory;
        const std::vector<std::uint32_t> copied = RawPixels(window);
        results[run].insert(results[run].end(), copied.begin(), copied.end());
    }
    // The thread count is shared by the process, so the default is put back for the tests that
    // follow.
    platform::SetDrawingThreads(platform::DefaultDrawingThreads());
    EXPECT_EQ(results[1], results[0]);
}
} // namespace
