#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw_port.h"
#include "platform/fonts.h"
#include "platform/image_device.h"

namespace drawing_test {

constexpr platform::DeviceColour kWhite = platform::MakeDeviceColour(0xFF, 0xFF, 0xFF);
constexpr platform::DeviceColour kBlack = platform::MakeDeviceColour(0, 0, 0);
constexpr platform::DeviceColour kRed = platform::MakeDeviceColour(0xFF, 0, 0);
constexpr platform::DeviceColour kBlue = platform::MakeDeviceColour(0, 0, 0xFF);

// The bounding box of the pixels that are not `background`, as
// (left, top, right, bottom) with right and bottom exclusive; all zero when
// none differ.
inline platform::DeviceRect ChangedBounds(platform::ImageDevice& device, platform::DeviceColour background = kWhite)
{
    const platform::DeviceRect whole = device.Bounds();
    platform::DeviceRect box {whole.right, whole.bottom, 0, 0};
    bool any = false;
    for (int y = 0; y < whole.bottom; ++y) {
        for (int x = 0; x < whole.right; ++x) {
            if (device.PixelAt(x, y) != background) {
                any = true;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
            }
        }
    }
    return any ? box : platform::DeviceRect {};
}

inline int CountPixels(platform::ImageDevice& device, platform::DeviceColour colour)
{
    int count = 0;
    const platform::DeviceRect whole = device.Bounds();
    for (int y = 0; y < whole.bottom; ++y) {
        for (int x = 0; x < whole.right; ++x) {
            count += device.PixelAt(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

inline std::vector<std::uint32_t> RawPixels(platform::ImageDevice& device)
{
    std::vector<std::uint32_t> pixels;
    const platform::DeviceRect whole = device.Bounds();
    for (int y = 0; y < whole.bottom; ++y) {
        for (int x = 0; x < whole.right; ++x) {
            pixels.push_back(device.RawPixelAt(x, y));
        }
    }
    return pixels;
}

// A white image device with a port of the same size drawing into it, current
// for the test; the previous port comes back afterwards.
class DrawingTest : public ::testing::Test {
protected:
    static constexpr int kSize = 40;

    void SetUp() override
    {
        previous_ = platform::CurrentPort();
        platform::OpenDrawPort(&port_);
        platform::SetPortSize(kSize, kSize);
        port_.device = &device_;
    }

    void TearDown() override
    {
        platform::CloseDrawPort(&port_);
        platform::SetCurrentPort(previous_);
    }

    platform::ImageDevice device_ {kSize, kSize};
    platform::Port port_;
    platform::Port* previous_ = nullptr;
};

// Text tests draw in DejaVu Sans, which the fonts-dejavu-core package installs.
inline bool DejaVuInstalled()
{
    for (const std::string& family : platform::InstalledFontFamilies()) {
        if (family == "DejaVu Sans") {
            return true;
        }
    }
    return false;
}

#define ASSERT_DEJAVU_INSTALLED() \
    ASSERT_TRUE(drawing_test::DejaVuInstalled()) << "DejaVu Sans is missing: install the fonts-dejavu-core package"

} // namespace drawing_test
