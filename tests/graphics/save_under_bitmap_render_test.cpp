/*
 * Checks that a save-under bitmap puts back exactly the pixels it saved, and does nothing when a
 * step it depends on was left out. The fixture selects its port and tracking device in the shared
 * gDrawContext, and TearDown must deselect them before they are destroyed. Drawing through the
 * device reaches the image and records rectangles in marked_, so tests can check both pixels and
 * marks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/drawing/draw_context.h"
#include "graphics/save_under_bitmap.h"
#include "platform/dirty_tracking_device.h"
#include "platform/draw_port.h"
#include "platform/image_device.h"

namespace {

// A window stand-in: an image behind a dirty-tracking device, and a port
// whose local (0, 0) lies at device pixel (10, 5).
class SaveUnderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::OpenDrawPort(&port_);
        port_.bounds = {-5, -10, 35, 30};
        port_.device = &device_;
        for (std::int32_t y = 0; y < 40; ++y) {
            for (std::int32_t x = 0; x < 40; ++x) {
                // Each pixel gets its own colour, so a restore that is off by one pixel shows. The
                // largest channel value is 39 x 6 = 234.
                image_.PutPixel(x, y, platform::MakeDeviceColour(static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 6), 90));
            }
        }
        gDrawContext.SetGWorld(&port_, &device_);
        gDrawContext.SetDC(nullptr, &device_);
    }
    void TearDown() override
    {
        gDrawContext.SetGWorld(platform::DefaultScreenPort(), nullptr);
        gDrawContext.SetDC(nullptr, nullptr);
        platform::CloseDrawPort(&port_);
    }

    std::vector<platform::DeviceColour> Pixels()
    {
        std::vector<platform::DeviceColour> pixels;
        for (std::int32_t y = 0; y < 40; ++y) {
            for (std::int32_t x = 0; x < 40; ++x) {
                pixels.push_back(image_.PixelAt(x, y));
            }
        }
        return pixels;
    }

    void Scribble() { device_.FillRectangle({0, 0, 40, 40}, platform::DeviceBrush::Solid(0)); }

    platform::ImageDevice image_ {40, 40};
    std::vector<platform::DeviceRect> marked_;
    // Declared after image_ and marked_, because it draws into the one and its callback fills the
    // other.
    platform::DirtyTrackingDevice device_ {image_, [this](const platform::DeviceRect& r) { marked_.push_back(r); }};
    platform::Port port_;
};

TEST_F(SaveUnderTest, RestoringPutsEveryPixelBackAndMarksItForTheScreen)
{
    const std::vector<platform::DeviceColour> before = Pixels();
    TSaveUnderBitmap saver;
    saver.Allocate(12u | (8u << 16));   // 12 wide, 8 high
    saver.Save(3, 4);
    EXPECT_EQ(saver.SavedRect(), (platform::ToolboxRect {3, 4, 11, 16}));
    // The saved rectangle in device pixels, as left, top, right, bottom: local h 4 to 16 plus 10,
    // local v 3 to 11 plus 5.
    device_.FillRectangle({14, 8, 26, 16}, platform::DeviceBrush::Solid(0));
    // Forget the marks made by the fill, so those checked below come from Restore.
    marked_.clear();
    saver.Restore();
    EXPECT_EQ(Pixels(), before);
    ASSERT_FALSE(marked_.empty());
    EXPECT_EQ(marked_.back(), (platform::DeviceRect {14, 8, 26, 16}));
}

TEST_F(SaveUnderTest, NothingHappensWithoutWhatItNeeds)
{
    TSaveUnderBitmap unallocated;
    unallocated.Save(3, 4);
    EXPECT_EQ(unallocated.SavedRect(), (platform::ToolboxRect {}));

    TSaveUnderBitmap notSaved;
    notSaved.Allocate(12u | (8u << 16));
    Scribble();
    const std::vector<platform::DeviceColour> scribbled = Pixels();
    notSaved.Restore();
    EXPECT_EQ(Pixels(), scribbled) << "before a save";

    TSaveUnderBitmap withoutDevice;
    withoutDevice.Allocate(12u | (8u << 16));
    gDrawContext.SetDC(nullptr, nullptr);
    withoutDevice.Save(3, 4);
    EXPECT_EQ(withoutDevice.SavedRect(), (platform::ToolboxRect {}));
}

} // namespace
