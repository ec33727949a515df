/*
 * Gives drawing tests a place to draw and a way to read back the result. A test derives from
 * DrawingTest, draws through the global gDrawContext and inspects the pixels of an in-memory
 * window. As that context is shared by the whole program, the fixture points it at its own port
 * and device on construction and detaches it on destruction. Resource files for such tests come
 * from ScopedResourceFile, filled with entries made by Resource.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "platform/draw_port.h"
#include "platform/fonts.h"
#include "platform/image_device.h"
#include "platform/image_window.h"
#include "platform/resource_image.h"
#include "platform/resource_manager.h"
#include "tests/support/changed_bounds.h"
#include "tests/support/device_colours.h"

namespace draw_test {

constexpr platform::DeviceColour kWhite = kDeviceWhite;
constexpr platform::DeviceColour kBlack = kDeviceBlack;

inline bool DejaVuInstalled()
{
    for (const std::string& family : platform::InstalledFontFamilies()) {
        if (family == "DejaVu Sans") {
            return true;
        }
    }
    return false;
}

// ASSERT_TRUE returns from the function it stands in, so this belongs directly in a test body;
// inside a helper it would end only the helper. A missing font fails the test rather than skipping
// it.
#define REQUIRE_DEJAVU() \
    ASSERT_TRUE(draw_test::DejaVuInstalled()) << "the DejaVu Sans family is missing: install fonts-dejavu-core"

// gDrawContext drawing into a white stand-in window through a fresh port,
// black on white with the default pen; everything is let go afterwards.
class DrawingTest : public ::testing::Test {
protected:
    explicit DrawingTest(std::int32_t width = 40, std::int32_t height = 40)
        : window_(width, height)
    {
        platform::OpenDrawPort(&port_);
        port_.device = window_.Device();
        gDrawContext.SetPort(&port_);
        gDrawContext.SetDC(&window_, window_.Device());
        // Comes last because it sets the state of the port and device chosen just above.
        ResetDrawState();
    }

    ~DrawingTest() override
    {
        // The context outlives the fixture, so it must let go of the window and port before they
        // are destroyed. The port is closed once nothing draws through it.
        gDrawContext.SetDC(nullptr, nullptr);
        gDrawContext.SetPort(platform::DefaultScreenPort());
        platform::CloseDrawPort(&port_);
    }

    platform::ImageDevice& Image() { return window_.Image(); }

    // The smallest device rectangle (right and bottom inclusive) holding every
    // pixel that differs from the colour; all -1 when none does.
    platform::DeviceRect ChangedBounds(platform::DeviceColour from) { return ::ChangedBounds(Image(), from); }

    // The bounds are exclusive at the right and bottom, so the default 40 by 40 window calls the
    // test 1600 times.
    std::int32_t CountPixels(const std::function<bool(platform::DeviceColour)>& test)
    {
        std::int32_t count = 0;
        const platform::DeviceRect all = Image().Bounds();
        for (std::int32_t y = 0; y < all.bottom; ++y) {
            for (std::int32_t x = 0; x < all.right; ++x) {
                count += test(Image().PixelAt(x, y)) ? 1 : 0;
            }
        }
        return count;
    }

    // Row by row from the top left, as whole 32-bit values, so two snapshots also differ when just
    // the top byte changed.
    std::vector<std::uint32_t> RawPixels()
    {
        std::vector<std::uint32_t> pixels;
        const platform::DeviceRect all = Image().Bounds();
        for (std::int32_t y = 0; y < all.bottom; ++y) {
            for (std::int32_t x = 0; x < all.right; ++x) {
                pixels.push_back(Image().RawPixelAt(x, y));
            }
        }
        return pixels;
    }

    platform::ImageWindow window_;
    platform::Port port_;
};

// A resource file written from entries and open (current) while the object
// lives; closed and removed afterwards.
class ScopedResourceFile {
public:
    explicit ScopedResourceFile(const std::vector<platform::ResourceEntry>& entries)
    {
        const char* cache = std::getenv("XDG_CACHE_HOME");
        std::string pattern = (std::filesystem::path(cache != nullptr ? cache : "/tmp") / "draw-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, which is why the pattern is a modifiable
        // string.
        if (::mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
        }
        const std::filesystem::path path = folder_ / "Test.qtr";
        EXPECT_EQ(platform::kNoError, platform::WriteResourceFile(path, entries));
        platform::FileSpec spec;
        spec.path = path;
        spec.name = path.filename().string();
        ref_ = platform::OpenResourceFile(spec, 1);
        // EXPECT and not ASSERT, since gtest's fatal assertions cannot be used in a constructor.
        EXPECT_GT(ref_, 0);
    }
    ~ScopedResourceFile()
    {
        if (ref_ > 0) {
            platform::CloseResourceFile(ref_);
        }
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // A copy would close the same file and remove the same folder a second time.
    ScopedResourceFile(const ScopedResourceFile&) = delete;
    ScopedResourceFile& operator=(const ScopedResourceFile&) = delete;

private:
    std::filesystem::path folder_;
    platform::FileRef ref_ = 0;
};

inline platform::ResourceEntry Resource(platform::FourCC type, std::int16_t id, std::vector<std::uint8_t> data)
{
    platform::ResourceEntry entry;
    entry.type = type;
    entry.id = id;
    entry.data = std::move(data);
    return entry;
}

} // namespace draw_test
