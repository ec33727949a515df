/*
 * Checks the desktop, work and menu bar regions built for two simulated screens, and who owns them
 * at shutdown. The fixture replaces the screen list and sets the global gToolboxActive, then puts
 * both back, so tests that follow are not affected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "framework/ports/toolbox_state.h"
#include "graphics/screen_regions.h"
#include "platform/screen_geometry.h"

namespace {

// Two 1920 x 1080 screens side by side, the main one on the left, for the
// life of the object; the toolbox running.
class TwoScreens : public ::testing::Test {
protected:
    TwoScreens()
    {
        platform::SetScreenRectanglesForTesting(
            std::vector<platform::DeviceRect> {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}});
        gToolboxActive = true;
    }
    ~TwoScreens() override
    {
        platform::SetScreenRectanglesForTesting(std::nullopt);
        gToolboxActive = wasActive_;
    }

private:
    // Initialised before the constructor body sets the flag, so it holds the earlier value.
    bool wasActive_ = gToolboxActive;
};

TEST_F(TwoScreens, TheDesktopIsTheUnionAndNoPointIsInTheMenuBar)
{
    TScreenRegions regions;
    regions.Build();
    platform::RegionOwner expected(platform::NewRegion());
    platform::SetDeviceRectRegion(expected.Get(), {0, 0, 3840, 1080});
    EXPECT_TRUE(platform::RegionsEqual(regions.GetDesktopRegion(), expected.Get()));
    EXPECT_TRUE(platform::RegionsEqual(regions.GetWorkRegion(), expected.Get()));
    EXPECT_TRUE(platform::IsRegionEmpty(regions.GetMenuBarRegion()));
    EXPECT_EQ(regions.GetMenuBarHeight(), 0);
    for (std::int16_t h : {0, 960, 1919}) {
        EXPECT_FALSE(regions.PtInMenuBar({0, h})) << h;
    }
    // A second build must give the same regions.
    regions.Build();
    EXPECT_TRUE(platform::RegionsEqual(regions.GetDesktopRegion(), expected.Get())) << "built again";
}

TEST_F(TwoScreens, AfterTheToolboxIsShutNothingIsReleased)
{
    auto regions = std::make_unique<TScreenRegions>();
    regions->Build();
    // These owners take over the regions, which the destructor leaves alone once gToolboxActive is
    // false. The flag must therefore drop before the reset, or the regions would be released
    // twice.
    const platform::RegionOwner desktop(regions->GetDesktopRegion());
    const platform::RegionOwner work(regions->GetWorkRegion());
    const platform::RegionOwner menuBar(regions->GetMenuBarRegion());
    gToolboxActive = false;
    regions.reset();
    // Column 3000 is on the second screen, so this also needs the union to be intact.
    EXPECT_TRUE(platform::RegionContainsPixel(desktop.Get(), 3000, 500)) << "the region is still alive";
    EXPECT_FALSE(platform::IsRegionEmpty(work.Get()));
}

} // namespace
