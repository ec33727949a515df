#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "platform/draw_port.h"
#include "platform/printer_device.h"
#include "platform/qt/printer_device_qt.h"
#include "platform/regions.h"
#include "tests/support/device_colours.h"

namespace {

// A 40 x 30 white page drawn through a port of the same size, current for
// the test.
struct PortOnPage : ::testing::Test {
    QImage image {40, 30, QImage::Format_RGB32};
    QPainter painter;
    std::unique_ptr<platform::PrinterDevice> device;
    platform::Port port;
    platform::Port* previous = platform::CurrentPort();

    PortOnPage()
    {
        image.fill(Qt::white);
        painter.begin(&image);
        device = platform::MakePrinterDevice(painter, 40, 30);
        platform::OpenDrawPort(&port);
        platform::SetPortSize(40, 30);
        port.device = device.get();
    }

    ~PortOnPage() override
    {
        platform::CloseDrawPort(&port);
        platform::SetCurrentPort(previous);
    }

    void FillPage(platform::DeviceColour colour) { device->FillRectangle({0, 0, 40, 30}, platform::DeviceBrush::Solid(colour)); }

    platform::DeviceColour Pixel(int x, int y)
    {
        if (painter.isActive()) {
            painter.end();
        }
        const QRgb rgb = image.pixel(x, y);
        return platform::MakeDeviceColour(static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                                          static_cast<std::uint8_t>(qBlue(rgb)));
    }
};

// Each drawing obeys the clip as it is then, whatever changed since the one
// before it on the same painter.
TEST_F(PortOnPage, EachDrawingObeysTheClipOfTheMoment)
{
    platform::ClipToRect({0, 0, 10, 10});   // top, left, bottom, right
    FillPage(kDeviceBlack);
    platform::ClipToRect({0, 10, 10, 20});  // the port clip changed in place
    FillPage(kDeviceRed);
    platform::SetPortOrigin(-20, 0);        // the same clip lies 20 pixels further right
    FillPage(kDeviceBlue);
    platform::SetPortOrigin(0, 0);
    platform::ClipToRect({0, 0, 30, 40});
    platform::RegionHandle visible = platform::NewRegion();
    platform::SetRectRegion(visible, {20, 0, 30, 10});
    platform::CopyRegion(visible, port.visibleRegion);
    platform::DisposeRegion(visible);
    const int saved = device->SaveState();
    device->ClipToRect({0, 0, 1, 1});
    ASSERT_TRUE(device->RestoreState(saved));
    FillPage(kDeviceGreen);                       // only the visible part, under the restored device clip

    EXPECT_EQ(Pixel(5, 5), kDeviceBlack);
    EXPECT_EQ(Pixel(15, 5), kDeviceRed);
    EXPECT_EQ(Pixel(25, 5), kDeviceWhite);
    EXPECT_EQ(Pixel(35, 5), kDeviceBlue);
    EXPECT_EQ(Pixel(5, 25), kDeviceGreen);
    EXPECT_EQ(Pixel(15, 25), kDeviceWhite);
    EXPECT_EQ(Pixel(20, 15), kDeviceWhite);
}

TEST_F(PortOnPage, APainterBegunAgainIsClippedAgain)
{
    platform::ClipToRect({0, 0, 10, 10});
    FillPage(kDeviceBlack);
    painter.end();
    painter.begin(&image);
    FillPage(kDeviceRed);
    EXPECT_EQ(Pixel(5, 5), kDeviceRed);
    EXPECT_EQ(Pixel(15, 5), kDeviceWhite);
}

} // namespace
