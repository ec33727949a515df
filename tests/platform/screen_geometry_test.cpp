/*
 * Tests two questions about window frames: whether a frame counts as on screen, and which screen's
 * available area applies to it. Both depend on the screen layout, so the tests replace the real
 * one with fixed rectangles through process-wide overrides and remove them afterwards. The first
 * question is decided by the frame's top-left corner, the second by its centre.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/screen_geometry.h"

namespace {

// A fixed screen set for the life of the object.
class ScreenGeometryScreens {
public:
    explicit ScreenGeometryScreens(std::vector<platform::DeviceRect> screens)
    {
        platform::SetScreenRectanglesForTesting(std::move(screens));
    }
    // The destructor clears a shared override, so a copy going out of scope would end it while the
    // first object was still in use.
    ScreenGeometryScreens(const ScreenGeometryScreens&) = delete;
    ScreenGeometryScreens& operator=(const ScreenGeometryScreens&) = delete;
    // nullopt removes the override, which is not the same as an empty list: that one stands for a
    // machine without screens.
    ~ScreenGeometryScreens() { platform::SetScreenRectanglesForTesting(std::nullopt); }
};

// The order is left, top, right, bottom, and the right and bottom edges lie outside: the last
// pixel here is (1023, 767).
constexpr platform::DeviceRect kScreenGeometryPrimary {0, 0, 1024, 768};
constexpr platform::DeviceRect kScreenGeometryLeftOfPrimary {-1280, 0, 0, 1024};

// A 100 x 50 frame with its top-left corner at (left, top).
platform::DeviceRect ScreenGeometryFrame(std::int32_t left, std::int32_t top)
{
    return {left, top, left + 100, top + 50};
}

} // namespace

TEST(ScreenGeometry, AWindowIsOnScreenWhenItsTopLeftCornerLiesInsideAScreen)
{
    // The size of the visible part does not matter. At (1023, 767) a single pixel shows and the
    // window counts as on screen; at (-5, 10) with one screen, 95 of its 100 columns show and it
    // does not. The last four frames have their corner at (10, 10), well inside the primary
    // screen, so they are refused for having no width or height.
    const struct {
        const char* name;
        bool secondScreen;
        platform::DeviceRect frame;
        bool onScreen;
    } cases[] = {
        {"left of the only screen", false, ScreenGeometryFrame(-5, 10), false},
        {"at the origin", false, ScreenGeometryFrame(0, 0), true},
        {"last pixel", false, ScreenGeometryFrame(1023, 767), true},
        {"left on the right edge", false, ScreenGeometryFrame(1024, 10), false},
        {"top on the bottom edge", false, ScreenGeometryFrame(10, 768), false},
        {"above the screen", false, ScreenGeometryFrame(10, -1), false},
        {"on a screen left of the primary", true, ScreenGeometryFrame(-5, 10), true},
        {"below the left screen", true, ScreenGeometryFrame(-5, 1024), false},
        {"right equal to left", true, {10, 10, 10, 60}, false},
        {"right before left", true, {10, 10, 5, 60}, false},
        {"bottom equal to top", true, {10, 10, 110, 10}, false},
        {"bottom above top", true, {10, 10, 110, 9}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<platform::DeviceRect> screens {kScreenGeometryPrimary};
        if (c.secondScreen) {
            screens.push_back(kScreenGeometryLeftOfPrimary);
        }
        // Lives for one pass of the loop, so the override is gone before the next case sets its
        // own.
        ScreenGeometryScreens fixed(screens);
        EXPECT_EQ(platform::IsWindowOnScreen(c.frame), c.onScreen);
    }
}

TEST(ScreenGeometry, NoScreenAtAllLeavesEveryWindowOffScreen)
{
    ScreenGeometryScreens fixed({});
    EXPECT_FALSE(platform::IsWindowOnScreen(ScreenGeometryFrame(0, 0)));
}

TEST(ScreenGeometry, AvailableGeometryIsThatOfTheScreenHoldingTheFramesCentre)
{
    // The primary screen less a top panel, and a screen at its right less a
    // panel at its left.
    const platform::DeviceRect primary {0, 30, 1024, 768};
    const platform::DeviceRect right {1100, 0, 2944, 1080};
    platform::SetAvailableScreenRectanglesForTesting(std::vector<platform::DeviceRect> {primary, right});
    // Horizontal centres decide these cases. The frame from 900 to 1500 has its centre at 1200, on
    // the right screen. The one from 800 to 1300 has it at 1050, which is already in the gap, and
    // the one from 1000 to 1140 at 1070. Both get the primary as the fallback, not the nearest
    // screen: 1070 is closer to 1100 than to 1024.
    const struct {
        const char* name;
        platform::DeviceRect frame;
        platform::DeviceRect available;
    } cases[] = {
        {"inside the primary", {100, 100, 500, 400}, primary},
        {"inside the right screen", {1500, 100, 1900, 400}, right},
        {"most of it on the right", {900, 100, 1500, 400}, right},
        {"most of it on the primary", {800, 100, 1300, 400}, primary},
        {"centre in the gap between", {1000, 100, 1140, 400}, primary},
        {"off every screen", {-900, -900, -500, -600}, primary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::AvailableGeometryOfScreenAt(c.frame), c.available);
    }
    // No guard object clears this override. The loop uses EXPECT, so a failed case still gets
    // here.
    platform::SetAvailableScreenRectanglesForTesting(std::nullopt);
}
