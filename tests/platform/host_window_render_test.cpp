/*
 * Follows pixels from the drawing device into a window's backing image and from there to the
 * screen. The tests draw through the window's device, inside or outside a paint cycle, then read
 * the result from the backing image, from a widget grab or from the window system. A recording
 * client counts the paint cycles, which tells a plain screen update apart from a redraw by the
 * client.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QScreen>

#include "host_test_support.h"
#include "platform/qt/image_device_qt.h"
#include "platform/input_events.h"

namespace {

using host_test::HostTest;
using host_test::RecordingClient;
using platform::DeviceBrush;
using platform::MakeDeviceColour;

constexpr QRgb kOpaqueRed = 0xFFFF0000;
constexpr QRgb kOpaqueBlue = 0xFF0000FF;
constexpr QRgb kOpaqueWhite = 0xFFFFFFFF;

// The top byte of a Format_RGB32 pixel carries no colour, so it is forced to FF before the
// comparison with the opaque constants.
QRgb PixelOf(platform::HostWindow& window, int x, int y)
{
    return platform::BackingImageOf(window).pixel(x, y) | 0xFF000000;
}

TEST_F(HostTest, ResizeKeepsTheOldPixelsAndDrawingReachesTheNewArea)
{
    auto window = MakeWindow(host_test::DocumentSpec({0, 0, 40, 30}));
    const QImage& image = platform::BackingImageOf(*window);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.devicePixelRatio(), 1.0);
    window->Device()->FillRectangle({30, 20, 40, 30}, DeviceBrush::Solid(MakeDeviceColour(0xFF, 0, 0)));

    window->SetContentRect({0, 0, 80, 60});
    EXPECT_EQ(platform::BackingImageOf(*window).size(), QSize(80, 60));
    EXPECT_EQ(PixelOf(*window, 35, 25), kOpaqueRed);
    // One pixel up and left of the red rectangle's corner at (30, 20), so the old pixels are shown
    // to keep their place and not to be stretched.
    EXPECT_EQ(PixelOf(*window, 29, 19), kOpaqueWhite);
    EXPECT_EQ(PixelOf(*window, 60, 50), kOpaqueWhite);   // new area: the kind's background

    window->Device()->FillRectangle({50, 40, 80, 60}, DeviceBrush::Solid(MakeDeviceColour(0, 0, 0xFF)));
    EXPECT_EQ(PixelOf(*window, 79, 59), kOpaqueBlue);
}

TEST_F(HostTest, PaintCopiesTheDrawnImageToTheScreen)
{
    RecordingClient client;
    auto window = MakeWindow(host_test::DocumentSpec({0, 0, 60, 40}), &client);
    // The client draws through the window's own device, so the lambda needs the window to exist
    // first; that is why it is set after MakeWindow.
    client.onDraw = [&](platform::RegionHandle) {
        window->Device()->FillRectangle({0, 0, 60, 40}, DeviceBrush::Solid(MakeDeviceColour(0, 0, 0xFF)));
    };
    QWidget* screen = platform::ClientWidgetOf(*window);
    system.Show(window.get(), true);
    screen->window()->show();
    QImage shown = screen->grab().toImage();
    ASSERT_EQ(client.drawn.size(), 1U);
    EXPECT_EQ(shown.pixel(10, 10) | 0xFF000000, kOpaqueBlue);

    // Drawing outside the cycle shows on the next screen update, without a redraw.
    window->Device()->FillRectangle({0, 0, 10, 10}, DeviceBrush::Solid(MakeDeviceColour(0xFF, 0, 0)));
    shown = screen->grab().toImage();
    EXPECT_EQ(shown.pixel(5, 5) | 0xFF000000, kOpaqueRed);
    EXPECT_EQ(shown.pixel(20, 20) | 0xFF000000, kOpaqueBlue);
    EXPECT_EQ(client.drawn.size(), 1U);
}

// What the window system shows of the window's client area.
QRgb ScreenPixelOf(platform::HostWindow& window, int x, int y)
{
    QWidget* client = platform::ClientWidgetOf(window);
    QWidget* frame = platform::FrameWidgetOf(window);
    // The grab is taken from the frame's native window, so the client position has to be mapped to
    // the frame's coordinates first.
    const QPoint at = client->mapTo(frame, QPoint(x, y));
    return frame->screen()->grabWindow(frame->winId(), at.x(), at.y(), 1, 1).toImage().pixel(0, 0) | 0xFF000000;
}

TEST_F(HostTest, ATrackingLoopShowsEachStepAndLeavesThePaintCycleToTheEventLoop)
{
    RecordingClient client;
    auto window = MakeWindow(host_test::DocumentSpec({0, 0, 60, 40}), &client);
    client.onDraw = [&](platform::RegionHandle) {
        window->Device()->FillRectangle({0, 0, 60, 40}, DeviceBrush::Solid(MakeDeviceColour(0, 0, 0xFF)));
    };
    system.Show(window.get(), true);
    platform::FrameWidgetOf(*window)->show();
    QApplication::processEvents();
    ASSERT_EQ(client.drawn.size(), 1U);
    ASSERT_EQ(ScreenPixelOf(*window, 30, 20), kOpaqueBlue);

    // A step of the loop: the tracker draws, and a listener invalidates
    // another part of the window.
    window->Device()->FillRectangle({0, 0, 10, 10}, DeviceBrush::Solid(MakeDeviceColour(0xFF, 0, 0)));
    // This rectangle is in top, left, bottom, right order: rows 30 to 40 and columns 40 to 60,
    // which is the QRegion(40, 30, 20, 10) expected at the end.
    window->InvalidateRect({30, 40, 40, 60});
    // The call under test: polling the button must bring the red step to the screen but leave the
    // invalid part alone, so the count of drawn regions stays at 1.
    EXPECT_FALSE(platform::StillDown());
    EXPECT_EQ(ScreenPixelOf(*window, 5, 5), kOpaqueRed) << "the step shows at once";
    EXPECT_EQ(client.drawn.size(), 1U) << "no paint cycle takes the tracker's drawing focus";

    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(client.drawn.size(), 2U) << "the event loop draws what was invalidated";
    EXPECT_EQ(client.drawn.back(), QRegion(40, 30, 20, 10));
}

TEST_F(HostTest, KindsStartOnTheirBackgroundAndTheGripIsPainted)
{
    platform::HostWindowSpec spec = host_test::DocumentSpec({0, 0, 40, 40});
    spec.kind = *platform::WindowKindForDefinition(2065);
    auto palette = MakeWindow(spec);
    EXPECT_EQ(PixelOf(*palette, 20, 20), 0xFF444444);
    EXPECT_EQ(palette->BackgroundColour(), MakeDeviceColour(0x44, 0x44, 0x44));

    auto window = MakeWindow(host_test::DocumentSpec({0, 0, 40, 40}));
    window->PaintSizeGrip({25, 25, 40, 40});
    // The grip's exact look is left open: at least one of its 15 by 15 pixels must differ from
    // white, and a pixel outside its rectangle must stay white.
    int marked = 0;
    for (int y = 25; y < 40; ++y) {
        for (int x = 25; x < 40; ++x) {
            marked += PixelOf(*window, x, y) != kOpaqueWhite ? 1 : 0;
        }
    }
    EXPECT_GT(marked, 0);
    EXPECT_EQ(PixelOf(*window, 10, 10), kOpaqueWhite);
}

} // namespace
