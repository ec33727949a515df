#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "platform/printer_device.h"
#include "platform/qt/printer_device_qt.h"
#include "platform/regions.h"

namespace {

constexpr platform::DeviceColour kWhite = platform::MakeDeviceColour(0xFF, 0xFF, 0xFF);
constexpr platform::DeviceColour kBlack = platform::MakeDeviceColour(0, 0, 0);
constexpr platform::DeviceColour kRed = platform::MakeDeviceColour(0xFF, 0, 0);

// A page of 40 x 30 white pixels standing in for paper.
struct PageFixture : ::testing::Test {
    QImage image {40, 30, QImage::Format_RGB32};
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
    device->SelectBrush(platform::DeviceBrush::Solid(kRed));
    device->SetRasterOp(platform::RasterOp::SourceXorDest);
    device->DrawRectangle({0, 0, 10, 10});
    device->SetRasterOp(platform::RasterOp::Nothing);
    device->DrawRectangle({20, 0, 30, 10});
    device->SetRasterOp(platform::RasterOp::Copy);
    device->FillRectangle({0, 20, 10, 30}, platform::DeviceBrush::Solid(kBlack));
    device->InvertRectangle({0, 20, 5, 30});
    EXPECT_EQ(Pixel(4, 4), kRed);       // exclusive-or over white would give cyan
    EXPECT_EQ(Pixel(24, 4), kWhite);    // nothing is still nothing
    EXPECT_EQ(Pixel(2, 25), kWhite);    // inverting paints white on paper
    EXPECT_EQ(Pixel(7, 25), kBlack);
}

TEST_F(PageFixture, OutlinesCoverTheSamePixelsAsOnImages)
{
    device->SelectPen({false, kBlack, 1});
    device->SelectBrush({});
    device->DrawRectangle({5, 5, 15, 12});
    EXPECT_EQ(Pixel(5, 5), kBlack);
    EXPECT_EQ(Pixel(14, 11), kBlack);
    EXPECT_EQ(Pixel(15, 12), kWhite);
    EXPECT_EQ(Pixel(8, 8), kWhite);
    EXPECT_EQ(Pixel(4, 5), kWhite);
}

TEST_F(PageFixture, DrawsOnlyInsideTheDeviceClipAndPatternsUseTheDeviceColours)
{
    device->ClipToRect({0, 0, 10, 10});
    device->FillRectangle({0, 0, 40, 30}, platform::DeviceBrush::Solid(kBlack));
    device->SetClip(nullptr);
    device->SetTextColour(kRed);
    device->SetBackgroundColour(kWhite);
    platform::Pattern columns {};
    columns.fill(0x55);   // 1 bits in odd columns: background there, text colour in even ones
    device->FillRectangle({20, 20, 28, 28}, platform::DeviceBrush::WithPattern(columns));
    EXPECT_EQ(Pixel(9, 9), kBlack);
    EXPECT_EQ(Pixel(10, 9), kWhite);
    EXPECT_EQ(Pixel(20, 20), kRed);
    EXPECT_EQ(Pixel(21, 20), kWhite);
}

TEST_F(PageFixture, ScrollingLeavesThePaperAndReportsTheUncoveredPart)
{
    device->FillRectangle({0, 0, 10, 10}, platform::DeviceBrush::Solid(kBlack));
    platform::RegionHandle uncovered = platform::NewRegion();
    device->ScrollPixels({0, 0, 20, 20}, 5, 0, uncovered);
    EXPECT_TRUE(platform::RectTouchesRegion({0, 0, 20, 5}, uncovered));
    EXPECT_FALSE(platform::RectTouchesRegion({0, 5, 20, 20}, uncovered));
    platform::DisposeRegion(uncovered);
    EXPECT_EQ(Pixel(2, 2), kBlack);
}

} // namespace
