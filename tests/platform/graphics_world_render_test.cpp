/*
 * Checks drawing through ports by looking at the pixels that end up in memory images. A graphics
 * world or the fixture's port is made current, the drawing calls work in local coordinates, and
 * the tests read the device to see which pixels changed. The current port and device are shared by
 * all drawing calls, so the world test saves them before switching and puts them back afterwards.
 * The last test checks a window that draws into an image and gathers its invalidated areas.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics_world.h"
#include "platform/image_window.h"
#include "platform/polygons.h"
#include "platform/regions.h"
#include "drawing_test_support.h"

namespace {

using namespace drawing_test;
using platform::DeviceRect;

TEST(GraphicsWorldTest, ItsOriginMapsTheBoundsOntoTheImage)
{
    platform::GraphicsWorld* world = platform::NewGraphicsWorld({100, 50, 130, 90});   // top, left, bottom, right
    ASSERT_NE(world, nullptr);
    platform::ImageDevice& device = *platform::WorldDevice(world);
    // The world is 90 - 50 = 40 wide and 130 - 100 = 30 high, and the device counts from 0
    // whatever the bounds were.
    EXPECT_EQ(device.Bounds(), (DeviceRect {0, 0, 40, 30}));
    EXPECT_EQ(platform::WorldPort(world)->device, &device);

    platform::Port* oldPort = nullptr;
    platform::DrawDevice* oldDevice = nullptr;
    // Saved before the world becomes the target, so it can be restored and compared later.
    platform::GetGraphicsTarget(&oldPort, &oldDevice);
    EXPECT_NE(platform::CurrentPort(), platform::WorldPort(world)) << "making a world leaves the current port";

    platform::SetGraphicsTarget(platform::WorldPort(world), &device);
    // Local (50, 100) is the top left corner of the bounds, so it lands on device (0, 0). The line
    // to 59 covers ten pixels, x 0 to 9, in one row.
    platform::MovePenTo(50, 100);
    platform::DrawLineTo(59, 100);   // copy mode: both ends
    EXPECT_EQ(ChangedBounds(device), (DeviceRect {0, 0, 10, 1}));

    // The rectangle is given as top, left, bottom, right in local coordinates. Taking off the
    // origin (50, 100) leaves device x 10 to 19 and y 10 to 19, so the fill of the whole device
    // changes (10, 10) but neither x 9 nor x 20.
    platform::ClipToRect({110, 60, 120, 70});
    device.FillRectangle({0, 0, 40, 30}, platform::DeviceBrush::Solid(kRed));
    EXPECT_EQ(device.PixelAt(10, 10), kRed);
    EXPECT_EQ(device.PixelAt(20, 10), kWhite);
    EXPECT_EQ(device.PixelAt(9, 10), kWhite);

    platform::Port* port = nullptr;
    platform::DrawDevice* current = nullptr;
    platform::GetGraphicsTarget(&port, &current);
    EXPECT_EQ(port, platform::WorldPort(world));
    EXPECT_EQ(current, &device);
    platform::SetGraphicsTarget(oldPort, oldDevice);
    platform::GetGraphicsTarget(&port, &current);
    EXPECT_EQ(port, oldPort);
    EXPECT_EQ(current, oldDevice);

    // The world is made current again on purpose, so that disposing it has to move the target
    // elsewhere and not leave it pointing at freed memory.
    platform::SetGraphicsTarget(platform::WorldPort(world), &device);
    platform::DisposeGraphicsWorld(world);
    platform::GetGraphicsTarget(&port, &current);
    EXPECT_EQ(port, platform::DefaultScreenPort()) << "disposing the current world leaves the screen port";
    EXPECT_EQ(current, nullptr);
    platform::SetCurrentPort(oldPort);

    // Bounds without height make no world, and disposing null must do nothing.
    EXPECT_EQ(platform::NewGraphicsWorld({0, 0, 0, 10}), nullptr);
    platform::DisposeGraphicsWorld(nullptr);
}

using PortDrawingTest = DrawingTest;

TEST_F(PortDrawingTest, RecordedLinesDrawNothingAndTheRegionPaintsWithThePenPattern)
{
    // The origin shifts everything by 10, so the recorded square from (0, 0) to (20, 20) must
    // appear at device 10 to 30.
    platform::SetPortOrigin(-10, -10);   // local (-10, -10) is device (0, 0)
    platform::BeginRegionRecording();
    platform::MovePenTo(0, 0);
    platform::DrawLineTo(20, 0);
    platform::DrawLineTo(20, 20);
    platform::DrawLineTo(0, 20);
    platform::DrawLineTo(0, 0);
    platform::RegionHandle region = platform::NewRegion();
    platform::EndRegionRecording(region);
    EXPECT_EQ(ChangedBounds(device_), (DeviceRect {})) << "recording drew nothing";

    // Painting a region uses both colours: set pattern bits take the foreground and clear bits the
    // background, so a swapped pair shows up in the pixel check.
    platform::SetForeColour({0xFFFF, 0, 0});
    platform::SetBackColour({0, 0, 0xFFFF});
    platform::SetPortPenPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55});
    platform::PaintRegion(region);
    EXPECT_EQ(ChangedBounds(device_), (DeviceRect {10, 10, 30, 30}));
    for (int y = 10; y < 30; ++y) {
        for (int x = 10; x < 30; ++x) {
            // Bit 1 of the gray pattern (even sums of device x and y) is the foreground.
            ASSERT_EQ(device_.PixelAt(x, y), (x + y) % 2 == 0 ? kRed : kBlue) << x << "," << y;
        }
    }
    platform::DisposeRegion(region);
}

TEST_F(PortDrawingTest, PolygonsDrawTheSamePixelsAsTheDevice)
{
    const std::vector<platform::ToolboxPoint> points = {{2, 3}, {8, 35}, {37, 20}, {20, 12}, {30, 4}, {2, 3}};
    platform::MovePenTo(points[0].h, points[0].v);
    platform::PolygonHandle polygon = platform::BeginPolygon();
    // Starts at the second point because the pen already stands on the first. The last point
    // repeats the first and closes the outline.
    for (std::size_t i = 1; i < points.size(); ++i) {
        platform::DrawLineTo(points[i].h, points[i].v);
    }
    platform::EndPolygon();
    // Set after the polygon is closed, so the pen size applies when it is framed and not while it
    // is recorded.
    platform::SetPortPenSize(3, 1);

    std::vector<platform::DevicePoint> devicePoints;
    for (const platform::ToolboxPoint& p : points) {
        devicePoints.push_back({p.h, p.v});
    }
    platform::ImageDevice reference(kSize, kSize);
    reference.SetFillRule(platform::FillRule::Winding);

    for (bool frame : {false, true}) {
        // Both images are cleared on each pass, or the painted pixels of the first pass would hide
        // differences in the framed one.
        device_.Fill(kWhite);
        reference.Fill(kWhite);
        if (frame) {
            platform::FramePolygon(polygon);
            // Framing through the port with a 3 by 1 pen has to match this device pen pixel for
            // pixel, with no brush so the inside stays empty.
            reference.SelectPen({false, kBlack, 2});
            reference.SelectBrush({});
        } else {
            platform::PaintPolygon(polygon);
            reference.SelectPen({});
            reference.SelectBrush(platform::DeviceBrush::Solid(kBlack));
        }
        reference.DrawPolygon(devicePoints.data(), static_cast<std::int32_t>(devicePoints.size()));
        // Two blank images would also be equal, so something must have been drawn.
        EXPECT_NE(ChangedBounds(device_), (DeviceRect {})) << frame;
        EXPECT_EQ(RawPixels(device_), RawPixels(reference)) << (frame ? "frame" : "paint");
    }
    platform::DisposePolygon(polygon);
}

TEST_F(PortDrawingTest, PortLinesUseThePenAndHiddenPensDrawNothing)
{
    platform::MovePenTo(2, 2);
    platform::SetPortPenMode(platform::kModePatternXor);
    platform::DrawLineTo(12, 2);
    // The line runs from x 2 to 12 but changes only x 2 to 11, so the bounds end at 12.
    EXPECT_EQ(ChangedBounds(device_), (DeviceRect {2, 2, 12, 3})) << "no end pixel outside copy mode";
    device_.Fill(kWhite);
    platform::HidePortPen();
    platform::DrawLineTo(30, 30);
    EXPECT_EQ(ChangedBounds(device_), (DeviceRect {}));
    // A hidden pen leaves no pixels but still moves, so later lines start from the right place.
    EXPECT_EQ(port_.penLocation, (platform::ToolboxPoint {30, 30}));
}

} // namespace

namespace {

TEST(ImageWindowTest, DrawsIntoItsImageAndCollectsInvalidatedRegions)
{
    platform::ImageWindow window(20, 10, drawing_test::kBlue);
    EXPECT_EQ(window.BackgroundColour(), drawing_test::kBlue);
    EXPECT_EQ(window.Image().PixelAt(19, 9), drawing_test::kBlue);
    ASSERT_EQ(window.Device(), &window.Image());

    platform::RegionHandle region = platform::NewRegion();
    platform::SetDeviceRectRegion(region, {0, 0, 5, 5});
    window.Invalidate(region);
    // The same handle is given a new rectangle after the first call. Pixel (4, 4) must still be
    // invalidated afterwards, so the window has to gather areas and not just remember the handle.
    platform::SetDeviceRectRegion(region, {10, 0, 15, 5});
    window.Invalidate(region);
    EXPECT_EQ(window.InvalidateCount(), 2);
    EXPECT_TRUE(platform::RegionContainsPixel(window.Invalidated(), 4, 4));
    EXPECT_TRUE(platform::RegionContainsPixel(window.Invalidated(), 14, 4));
    // Column 7 lies in the gap between the two squares; gathering a bounding box instead of a
    // union would include it.
    EXPECT_FALSE(platform::RegionContainsPixel(window.Invalidated(), 7, 4));
    window.ClearInvalidated();
    EXPECT_TRUE(platform::IsRegionEmpty(window.Invalidated()));
    EXPECT_EQ(window.InvalidateCount(), 0);
    platform::DisposeRegion(region);
}

} // namespace
