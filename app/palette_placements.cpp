/*
 * Works out where windows go when no usable placement was stored, and repairs placements that
 * were. The functions change only the record they are given and hold no state, so the caller
 * decides the order: load or default first, then complete, then clamp the size. Coordinates are
 * 16-bit, measured from the top left of the screen.
 */
#include "app/palette_placements.h"

#include "platform/screen_metrics.h"

namespace {

constexpr std::int16_t kTimeDistanceFromBottom = 80;
constexpr std::int16_t kTimeLeft = 14;
constexpr std::int16_t kPlanetsTop = 35;
constexpr std::int16_t kPlanetsDistanceFromRight = 167;
constexpr std::int16_t kToolsMargin = 2;
constexpr std::int16_t kTogglerTop = 300;
constexpr std::int16_t kTogglerDistanceFromRight = 76;
constexpr std::int16_t kFurtherTop = 70;
constexpr std::int16_t kFurtherLeft = 100;

std::int16_t Offset(std::int16_t value, std::int16_t by)
{
    // The sum is formed as int and narrowed back, so results must stay within 16 bits.
    return static_cast<std::int16_t>(value + by);
}

void SetFlags(WindowPlacement& placement, std::uint8_t shown)
{
    placement.shown = shown;
    placement.state = 0;
}

} // namespace

FullScreenSize CurrentFullScreenSize()
{
    return {platform::GetFullScreenWidth(), platform::GetFullScreenHeight()};
}

void DefaultTimePlacement(WindowPlacement& placement, FullScreenSize screen)
{
    // On a screen 768 high the top is 768 - 80 = 688.
    placement.top = Offset(screen.height, -kTimeDistanceFromBottom);
    placement.left = kTimeLeft;
    SetFlags(placement, 1);
}

void DefaultPlanetsPlacement(WindowPlacement& placement, FullScreenSize screen)
{
    placement.top = kPlanetsTop;
    // On a screen 1024 wide the left edge is 857, and the bottom is 35 + 179 = 214. The right edge
    // is not set here.
    placement.left = Offset(screen.width, -kPlanetsDistanceFromRight);
    placement.bottom = Offset(placement.top, kPlanetsPaletteHeight);
    SetFlags(placement, 0);
}

void DefaultToolsPlacement(WindowPlacement& placement, PaletteFrameMargins margins)
{
    // With a caption and border of 26 and a side border of 4, the content goes to top 28, left 6,
    // leaving 2 pixels around the frame.
    placement.top = Offset(margins.captionAndBorder, kToolsMargin);
    placement.left = Offset(margins.border, kToolsMargin);
    SetFlags(placement, 1);
}

void DefaultTogglerPlacement(WindowPlacement& placement, FullScreenSize screen)
{
    placement.top = kTogglerTop;
    placement.left = Offset(screen.width, -kTogglerDistanceFromRight);
    SetFlags(placement, 0);
}

void KeepPlacementWithinScreenWidth(WindowPlacement& placement, FullScreenSize screen, std::int16_t frameWidth)
{
    // For a screen 1024 wide and a frame of 100, the limit is 924: a left of 948 becomes 924,
    // while 500 stays.
    const std::int16_t rightmost = Offset(screen.width, static_cast<std::int16_t>(-frameWidth));
    if (placement.left > rightmost) {
        placement.left = rightmost;
    }
}

void CompletePlanetsPlacement(WindowPlacement& placement)
{
    if (placement.bottom == 0) {
        placement.bottom = Offset(placement.top, kPlanetsPaletteHeight);
    }
}

void ClampPlacementSize(WindowPlacement& placement, const WindowSizeLimits& limits)
{
    // Computed as int, so an unset right edge simply gives a negative width: left 857 and right 0
    // make -857, which a minimum of 160 turns into right 1017.
    const int width = placement.right - placement.left;
    if (width < limits.minWidth) {
        placement.right = Offset(placement.left, limits.minWidth);
    } else if (width > limits.maxWidth) {
        placement.right = Offset(placement.left, limits.maxWidth);
    }
    const int height = placement.bottom - placement.top;
    if (height < limits.minHeight) {
        placement.bottom = Offset(placement.top, limits.minHeight);
    } else if (height > limits.maxHeight) {
        placement.bottom = Offset(placement.top, limits.maxHeight);
    }
}

void DefaultFurtherPlacement(const FurtherPlacement& entry, const WindowPlacement& cascadeSource,
                             WindowPlacement& placement)
{
    // If the source stands at its default of top 70, left 100, the cascaded window gets 110 and
    // 140.
    if (entry.id == kCascadedPlacementId) {
        placement.top = Offset(cascadeSource.top, kCascadeOffset);
        placement.left = Offset(cascadeSource.left, kCascadeOffset);
    } else {
        placement.top = kFurtherTop;
        placement.left = kFurtherLeft;
    }
    SetFlags(placement, entry.shown);
}
