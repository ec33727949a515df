/*
 * Checks the default places and size limits of the palettes and further windows as arithmetic on
 * placement records, without making a window, and that the full screen size follows the available
 * area. The placement functions change a WindowPlacement in place, and the tests compare its
 * fields, which run top, left, bottom, right, then two flags, the first telling whether the window
 * is shown. Only the last test changes shared state, the platform's screen area, and it resets
 * that itself.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "app/palette_placements.h"
#include "astro/ports/preference_records.h"
#include "platform/screen_metrics.h"

namespace {

constexpr FullScreenSize kScreen {1024, 768};

// What was read before the defaults apply: a record off screen keeps its
// size fields and flags only where the default names none.
constexpr WindowPlacement kRead {-500, -600, 99, 88, 7, 9};

TEST(PalettePlacements, DefaultsSetOnlyTheFieldsTheyName)
{
    // The values 99 and 88 show which size fields a default leaves alone. Planets sets bottom to
    // 35 + 179 = 214 but keeps right at 88, and Tools adds 2 to each frame margin, giving 26 and
    // 6.
    const struct {
        const char* name;
        void (*apply)(WindowPlacement&);
        WindowPlacement expected;
    } cases[] = {
        {"Time: near the bottom-left corner, shown",
         [](WindowPlacement& p) { DefaultTimePlacement(p, kScreen); }, {688, 14, 99, 88, 1, 0}},
        {"Planets: near the top-right corner, 179 high, hidden",
         [](WindowPlacement& p) { DefaultPlanetsPlacement(p, kScreen); }, {35, 857, 214, 88, 0, 0}},
        {"Tools: 2 pixels inside the frame's corner, shown",
         [](WindowPlacement& p) { DefaultToolsPlacement(p, PaletteFrameMargins {24, 4}); }, {26, 6, 99, 88, 1, 0}},
        {"Toggler: 76 pixels from the right edge, hidden",
         [](WindowPlacement& p) { DefaultTogglerPlacement(p, kScreen); }, {300, 948, 99, 88, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowPlacement placement = kRead;
        c.apply(placement);
        EXPECT_EQ(placement, c.expected);
    }
}

TEST(PalettePlacements, ADefaultPlacementIsPulledLeftUntilTheWholeFrameFits)
{
    WindowPlacement placement;
    DefaultTogglerPlacement(placement, kScreen);
    // The default left is 1024 - 76 = 948, and a frame 87 wide would end at 1035, so left drops to
    // 1024 - 87 = 937. From 100 the frame ends at 187 and nothing moves.
    KeepPlacementWithinScreenWidth(placement, kScreen, 87);
    EXPECT_EQ(placement.left, 937);
    placement.left = 100;
    KeepPlacementWithinScreenWidth(placement, kScreen, 87);
    EXPECT_EQ(placement.left, 100);
}

TEST(PalettePlacements, FurtherWindowsDefaultTo70By100And137Cascades40From135)
{
    WindowPlacement cascadeSource;
    for (const FurtherPlacement& entry : kFurtherPlacements) {
        WindowPlacement placement;
        DefaultFurtherPlacement(entry, cascadeSource, placement);
        // The cascade source is picked up on the way through the table, so its entry has to come
        // before the cascaded one.
        if (entry.id == kCascadeSourcePlacementId) {
            cascadeSource = placement;
        }
        SCOPED_TRACE(entry.id);
        if (entry.id == kCascadedPlacementId) {
            EXPECT_EQ(placement, (WindowPlacement {110, 140, 0, 0, 0, 0}));
        } else {
            EXPECT_EQ(placement, (WindowPlacement {70, 100, 0, 0, entry.id == 132 ? std::uint8_t {1} : std::uint8_t {0}, 0}));
        }
    }
    // A stored 135 moves the default of 137 with it.
    WindowPlacement placement;
    DefaultFurtherPlacement({kCascadedPlacementId, 0}, WindowPlacement {200, 300, 400, 500, 1, 0}, placement);
    EXPECT_EQ(placement.top, 240);
    EXPECT_EQ(placement.left, 340);
}

TEST(PalettePlacements, ThePlanetsPaletteKeepsItsHeightAndStaysWithinItsSizeLimits)
{
    WindowPlacement stored {40, 60, 0, 200, 1, 0};
    CompletePlanetsPlacement(stored);
    // The height is counted from top, not added to the old bottom, so completing a placement twice
    // changes nothing more.
    EXPECT_EQ(stored.bottom, 40 + kPlanetsPaletteHeight);
    CompletePlanetsPlacement(stored);
    EXPECT_EQ(stored.bottom, 40 + kPlanetsPaletteHeight);

    // The order is least width, least height, greatest width, greatest height. The first case is
    // 80 wide and 40 high, so right becomes 20 + 150 and bottom 10 + 120.
    const WindowSizeLimits limits {150, 120, 300, 400};
    const struct {
        const char* name;
        WindowPlacement placement;
        std::int16_t right;
        std::int16_t bottom;
    } cases[] = {
        {"narrow and short grow to the minimum", {10, 20, 50, 100, 0, 0}, 170, 130},
        {"wide and tall are cut to the maximum", {10, 20, 900, 900, 0, 0}, 320, 410},
        {"a size within the limits stays", {10, 20, 300, 200, 0, 0}, 200, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowPlacement placement = c.placement;
        ClampPlacementSize(placement, limits);
        EXPECT_EQ(placement.right, c.right);
        EXPECT_EQ(placement.bottom, c.bottom);
        EXPECT_EQ(placement.top, c.placement.top);
        EXPECT_EQ(placement.left, c.placement.left);
    }
}

TEST(PalettePlacements, TheFullScreenSizeIsTheAvailableArea)
{
    platform::SetAvailableScreenAreaForTesting(platform::DeviceRect {0, 0, 1024, 768});
    const FullScreenSize size = CurrentFullScreenSize();
    EXPECT_EQ(size.width, 1024);
    EXPECT_EQ(size.height, 768);
    // The override outlives the test, so it is cleared for those that run later in the same
    // process.
    platform::SetAvailableScreenAreaForTesting(std::nullopt);
}

} // namespace
