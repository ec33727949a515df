#pragma once

#include <array>
#include <cstdint>

#include "astro/ports/preference_records.h"

// Where the floating palettes and the other remembered windows go at start:
// their 'WPOS' ids in the preferences file and the defaults a placement
// takes when it is not stored or lies off screen. The defaults set only the
// fields they name; the others keep what was read (0 when nothing was).

inline constexpr std::int32_t kToolsPlacementId = 128;
inline constexpr std::int32_t kTimePlacementId = 130;
inline constexpr std::int32_t kPlanetsPlacementId = 138;
inline constexpr std::int32_t kTogglerPlacementId = 141;
// The Mouse Info palette's rectangle, kept by the palette itself.
inline constexpr std::int32_t kMouseInfoPlacementId = 131;
// The Julian-date dialog's corner.
inline constexpr std::int32_t kJulianDatePlacementId = 140;
// The corner the Find and Go To dialogs share.
inline constexpr std::int32_t kObjectDialogPlacementId = 132;
// The Options dialog's corner.
inline constexpr std::int32_t kOptionsDialogPlacementId = 133;
// The Magnitude dialog's rectangle.
inline constexpr std::int32_t kMagnitudeDialogPlacementId = 139;

// The layouts of the four palettes.
inline constexpr std::int16_t kPlanetsPaletteLayout = 1500;
inline constexpr std::int16_t kToolsPaletteLayout = 1501;
inline constexpr std::int16_t kTimePaletteLayout = 1502;
inline constexpr std::int16_t kTogglerPaletteLayout = 1503;

// The full-screen area the defaults are measured from.
struct FullScreenSize {
    std::int16_t width = 0;
    std::int16_t height = 0;
};
// The primary screen's, as the screen metrics give it.
FullScreenSize CurrentFullScreenSize();

// The window manager's frame around a palette's content: the caption and
// top border together, and the left border.
struct PaletteFrameMargins {
    std::int16_t captionAndBorder = 0;
    std::int16_t border = 0;
};

void DefaultTimePlacement(WindowPlacement& placement, FullScreenSize screen);
void DefaultPlanetsPlacement(WindowPlacement& placement, FullScreenSize screen);
void DefaultToolsPlacement(WindowPlacement& placement, PaletteFrameMargins margins);
void DefaultTogglerPlacement(WindowPlacement& placement, FullScreenSize screen);
// Moves a default placement left as far as a window of that frame width
// needs to end inside the screen; the Toggler's default distance from the
// right edge is narrower than the palette.
void KeepPlacementWithinScreenWidth(WindowPlacement& placement, FullScreenSize screen, std::int16_t frameWidth);

// The Planets palette's height when its stored placement has none.
inline constexpr std::int16_t kPlanetsPaletteHeight = 179;
// A loaded Planets placement whose bottom is 0 gets the palette's height.
void CompletePlanetsPlacement(WindowPlacement& placement);

// The size limits of a window: top = minimum height, left = minimum width,
// bottom = maximum height, right = maximum width (the window's own form).
struct WindowSizeLimits {
    std::int16_t minWidth = 0;
    std::int16_t minHeight = 0;
    std::int16_t maxWidth = 0;
    std::int16_t maxHeight = 0;
};
// Brings the placement's width and height within the limits by moving its
// right and bottom edges.
void ClampPlacementSize(WindowPlacement& placement, const WindowSizeLimits& limits);

// The further windows whose placements are loaded at start, in loading
// order. Each takes top 70, left 100 and its shown flag by default, but for
// 137, which opens 40 pixels right of and below the window of 135.
struct FurtherPlacement {
    std::int32_t id = 0;
    std::uint8_t shown = 0;
};
inline constexpr std::array<FurtherPlacement, 7> kFurtherPlacements {{
    {132, 1}, {135, 0}, {kMagnitudeDialogPlacementId, 0}, {137, 0}, {kOptionsDialogPlacementId, 0}, {134, 0},
    {kJulianDatePlacementId, 0},
}};
inline constexpr std::int32_t kCascadeSourcePlacementId = 135;
inline constexpr std::int32_t kCascadedPlacementId = 137;
inline constexpr std::int16_t kCascadeOffset = 40;

// The default of further window `entry`; `cascadeSource` is the placement
// of 135 as loaded or defaulted.
void DefaultFurtherPlacement(const FurtherPlacement& entry, const WindowPlacement& cascadeSource,
                             WindowPlacement& placement);
