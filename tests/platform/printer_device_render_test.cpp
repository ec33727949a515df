/*
 * Draws through a PrinterDevice onto an image standing in for a page and reads the pixels back, to
 * pin down where paper differs from a screen image: most raster operations turn into plain
 * copying, and scrolling moves nothing. Each test draws first and reads afterwards, as the first
 * call of Pixel ends the painter. Outlines, clipping and patterns are checked pixel by pixel as
 * well.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "platform/printer_device.h"
#include "platform/qt/printer_device_qt.h"
#include "platform/regions.h"
#include "tests/support/device_colours.h"

namespace {

// A page of 40 x 30 white pixels standing in for paper.
struct PageFixture : ::testing::Test {
    QImage image {40, 30, QImage::Format_RGB32};
    // The order of the members matters: the device draws through the painter and the painter on
    // the image, so they must be destroyed in the reverse order.
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<platform::PrinterDevice> device;

    PageFixture()
    {
        image.fill(Qt::white);
        painter = std::make_unique<QPainter>(&image);
        device = platform::MakePrinterDevice(*painter, 40, 30);
    }

    platform::DeviceColour Pixel(int x, int y)
    {
        // Ending the painter completes its work on the image before the read. Later reads find it
        // inactive and go straight to the pixels.
        if (painter->isActive()) {
            painter->end();
        }
        const QRgb rgb = image.pixel(x, y);
        return platform::MakeDeviceColour(static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                                          static_cast<std::uint8_t>(qBlue(rgb)));
    }
};

TEST_F(PageFixture, RasterOperationsOtherThanCopyDrawAsCopy)
{
    device->SelectPen({});
    device->SelectBrush(platform::DeviceBrush::Solid(kDeviceRed));
    device->SetRasterOp(platform::RasterOp::SourceXorDest);
    device->DrawRectangle({0, 0, 10, 10});
    device->SetRasterOp(platform::RasterOp::Nothing);
    device->DrawRectangle({20, 0, 30, 10});
    device->SetRasterOp(platform::RasterOp::DestMinusSource);
    device->DrawRectangle({20, 20, 30, 30});
    device->SetRasterOp(platform::RasterOp::Copy);
    device->FillRectangle({0, 20, 10, 30}, platform::DeviceBrush::Solid(kDeviceBlack));
    // Covers the left half of the black square: columns 0 to 4 turn white, while 5 to 9 stay black
    // and show that the inversion kept to its rectangle.
    device->InvertRectangle({0, 20, 5, 30});
    EXPECT_EQ(Pixel(4, 4), kDeviceRed);       // exclusive-or over white would give cyan
    EXPECT_EQ(Pixel(24, 4), kDeviceWhite);    // nothing is still nothing
    EXPECT_EQ(Pixel(24, 24), kDeviceRed);     // subtracting from white paper would give cyan
    EXPECT_EQ(Pixel(2, 25), kDeviceWhite);    // inverting paints white on paper
    EXPECT_EQ(Pixel(7, 25), kDeviceBlack);
}

TEST_F(PageFixture, OutlinesCoverTheSamePixelsAsOnImages)
{
    device->SelectPen({false, kDeviceBlack, 1});
    device->SelectBrush({});
    // Right and bottom are exclusive, so the one-pixel outline runs through column 14 and row 11,
    // and (15, 12) stays white. The empty brush leaves the inside alone.
    device->DrawRectangle({5, 5, 15, 12});
    EXPECT_EQ(Pixel(5, 5), kDeviceBlack);
    EXPECT_EQ(Pixel(14, 11), kDeviceBlack);
    EXPECT_EQ(Pixel(15, 12), kDeviceWhite);
    EXPECT_EQ(Pixel(8, 8), kDeviceWhite);
    EXPECT_EQ(Pixel(4, 5), kDeviceWhite);
}

TEST_F(PageFixture, DrawsOnlyInsideTheDeviceClipAndPatternsUseTheDeviceColours)
{
    device->ClipToRect({0, 0, 10, 10});
    device->FillRectangle({0, 0, 40, 30}, platform::DeviceBrush::Solid(kDeviceBlack));
    // Takes the clip off again; the pattern below lies wholly outside it and would otherwise not
    // appear.
    device->SetClip(nullptr);
    device->SetTextColour(kDeviceRed);
    device->SetBackgroundColour(kDeviceWhite);
    platform::Pattern columns {};
    // 0x55 is 01010101 with the leftmost pixel in the highest bit, so column 20 has a 0 bit and
    // gets the red text colour, and column 21 a 1 bit and the white background.
    columns.fill(0x55);   // 1 bits in odd columns: background there, text colour in even ones
    device->FillRectangle({20, 20, 28, 28}, platform::DeviceBrush::WithPattern(columns));
    EXPECT_EQ(Pixel(9, 9), kDeviceBlack);
    EXPECT_EQ(Pixel(10, 9), kDeviceWhite);
    EXPECT_EQ(Pixel(20, 20), kDeviceRed);
    EXPECT_EQ(Pixel(21, 20), kDeviceWhite);
}

TEST_F(PageFixture, ScrollingLeavesThePaperAndReportsTheUncoveredPart)
{
    device->FillRectangle({0, 0, 10, 10}, platform::DeviceBrush::Solid(kDeviceBlack));
    platform::RegionHandle uncovered = platform::NewRegion();
    // A shift of 5 to the right uncovers columns 0 to 4 of the area, and the region reports just
    // those. The black at (2, 2) stays, since what is on paper cannot be moved.
    device->ScrollPixels({0, 0, 20, 20}, 5, 0, uncovered);
    EXPECT_TRUE(platform::RectTouchesRegion({0, 0, 20, 5}, uncovered));
    EXPECT_FALSE(platform::RectTouchesRegion({0, 5, 20, 20}, uncovered));
    platform::DisposeRegion(uncovered);
    EXPECT_EQ(Pixel(2, 2), kDeviceBlack);
}

} // namespace
