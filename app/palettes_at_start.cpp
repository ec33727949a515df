/*
 * Creates the floating palettes, loads the remembered placements and shows the palettes at start.
 * Each placement is loaded or, failing that, defaulted; its palette is then made and moved there.
 * CreatePalettes must run before ShowPalettesAtStart, which relies on the windows, the shown flags
 * and toolsPlacementDefaulted_ that it leaves behind. A palette that was not made is a null
 * pointer, and every step that uses one checks for it.
 */
#include "app/sky_application.h"

#include "app/palette_placements.h"
#include "app/preference_store.h"
#include "app/shell_services.h"
#include "framework/ports/program_values.h"
#include "framework/io/layout_presence.h"
#include "framework/windows/window.h"
#include "platform/host_window.h"
#include "platform/paint_pass.h"
#include "platform/screen_depth.h"

namespace {

// The frame the window manager gives or will give a palette; none for an
// absent palette.
PaletteFrameMargins MarginsOf(const LWindow* palette, bool mapped)
{
    // No palette and no host window both give zero margins, which ShowPalettesAtStart takes to
    // mean that the frame is unknown. A window not yet on the screen can only be asked for the
    // margins it is expected to get.
    const platform::HostWindow* host = palette != nullptr ? palette->GetHostWindow() : nullptr;
    if (host == nullptr) {
        return {};
    }
    const platform::FrameMargins margins = mapped ? host->Margins() : host->ExpectedMargins();
    return {static_cast<std::int16_t>(margins.top), static_cast<std::int16_t>(margins.left)};
}

void MoveTo(LWindow* palette, const WindowPlacement& placement)
{
    if (palette != nullptr) {
        palette->DoSetPosition(platform::ToolboxPoint {placement.top, placement.left});
    }
}

} // namespace

bool TSkyApplication::LoadWindowPlacement(std::int32_t id, WindowPlacement& placement)
{
    return shellServices_->Preferences().LoadWindowPlacement(id, placement);
}

LWindow* TSkyApplication::MakePalette(std::int16_t layoutId, const WindowPlacement& placement)
{
    // A palette whose layout this build does not carry is not made.
    if (!LayoutExists(layoutId)) {
        return nullptr;
    }
    LWindow* palette = CreateWindow(layoutId, this);
    MoveTo(palette, placement);
    return palette;
}

void TSkyApplication::CreateTogglerPalette()
{
    togglerPaletteWindow_ = MakePalette(kTogglerPaletteLayout, togglerPlacement_);
    // Only a default is corrected; a stored place is left as it was loaded. The palette has to
    // exist first, because the correction needs its real width.
    if (togglerPaletteWindow_ != nullptr && togglerPlacementDefaulted_) {
        const platform::ToolboxRect content = togglerPaletteWindow_->GetContentRectOnScreen();
        const PaletteFrameMargins margins = MarginsOf(togglerPaletteWindow_, false);
        // The left border stands for both sides: a content width of 90 and a border of 4 make 98.
        // On a screen 1024 wide the default left of 948 then moves to 926.
        const auto frameWidth = static_cast<std::int16_t>(content.right - content.left + 2 * margins.border);
        KeepPlacementWithinScreenWidth(togglerPlacement_, CurrentFullScreenSize(), frameWidth);
        MoveTo(togglerPaletteWindow_, togglerPlacement_);
    }
}

void TSkyApplication::CreatePalettes()
{
    gScreenDepth = static_cast<std::int16_t>(GetScreenDepth());
    const FullScreenSize screen = CurrentFullScreenSize();

    // Cleared before loading, because the defaults set only some fields and the rest would
    // otherwise keep values from before.
    timePlacement_ = {};
    if (!LoadWindowPlacement(kTimePlacementId, timePlacement_)) {
        DefaultTimePlacement(timePlacement_, screen);
    }
    timePaletteWindow_ = MakePalette(kTimePaletteLayout, timePlacement_);

    planetsPlacement_ = {};
    if (!LoadWindowPlacement(kPlanetsPlacementId, planetsPlacement_)) {
        DefaultPlanetsPlacement(planetsPlacement_, screen);
    }
    // Runs for stored and default placements alike, so the height is known before
    // FitPlanetsPalette compares it with the window's limits.
    CompletePlanetsPlacement(planetsPlacement_);
    planetsPaletteWindow_ = MakePalette(kPlanetsPaletteLayout, planetsPlacement_);
    FitPlanetsPalette();

    // The Tools palette is made first: its default needs its frame.
    toolsPaletteWindow_ = MakePalette(kToolsPaletteLayout, {});
    toolsPlacement_ = {};
    toolsPlacementDefaulted_ = !LoadWindowPlacement(kToolsPlacementId, toolsPlacement_);
    if (toolsPlacementDefaulted_) {
        DefaultToolsPlacement(toolsPlacement_, MarginsOf(toolsPaletteWindow_, false));
    }
    // This is the first real positioning of the palette, which was made with an empty placement.
    // For a default it is provisional until the palette has been shown.
    MoveTo(toolsPaletteWindow_, toolsPlacement_);

    // Holds the placement of 135 for the entry 137 that follows it in the table. If the table were
    // reordered with 137 first, its default would be measured from an empty placement.
    WindowPlacement cascadeSource;
    for (std::size_t index = 0; index < kFurtherPlacements.size(); ++index) {
        const FurtherPlacement& entry = kFurtherPlacements[index];
        WindowPlacement& placement = furtherPlacements_[index];
        placement = {};
        if (!LoadWindowPlacement(entry.id, placement)) {
            DefaultFurtherPlacement(entry, cascadeSource, placement);
        }
        if (entry.id == kCascadeSourcePlacementId) {
            cascadeSource = placement;
        }
    }
}

void TSkyApplication::FitPlanetsPalette()
{
    if (planetsPaletteWindow_ == nullptr) {
        return;
    }
    const platform::ToolboxRect& limits = planetsPaletteWindow_->GetSizeLimits();
    // The window keeps its limits as a rectangle, so the values are reordered here: left and top
    // are the minimum width and height, right and bottom the maximum.
    ClampPlacementSize(planetsPlacement_, {limits.left, limits.top, limits.right, limits.bottom});
    const platform::ToolboxRect content = planetsPaletteWindow_->GetContentRectOnScreen();
    // The corner comes from the window as it stands on the screen and only the size from the
    // placement. A placement with top 35 and bottom 214 gives a content height of 179.
    planetsPaletteWindow_->DoSetBounds(
        {content.top, content.left, static_cast<std::int16_t>(content.top + planetsPlacement_.bottom - planetsPlacement_.top),
         static_cast<std::int16_t>(content.left + planetsPlacement_.right - planetsPlacement_.left)});
}

void TSkyApplication::ShowPalettesAtStart()
{
    if (toolsPaletteWindow_ != nullptr) {
        // The Tools palette is shown whatever its shown flag says; the other three obey theirs.
        toolsPaletteWindow_->Show();
        if (toolsPlacementDefaulted_) {
            // The window manager's frame is known once the palette is on
            // the screen; the default follows it once.
            toolsPlacementDefaulted_ = false;
            platform::PaintPendingWindows();
            const PaletteFrameMargins margins = MarginsOf(toolsPaletteWindow_, true);
            // When the margins are still both zero, the position from the expected frame is kept,
            // since a default computed from zeros would place the content as if it had no caption.
            if (margins.captionAndBorder != 0 || margins.border != 0) {
                DefaultToolsPlacement(toolsPlacement_, margins);
                MoveTo(toolsPaletteWindow_, toolsPlacement_);
            }
        }
    }
    if (timePaletteWindow_ != nullptr && timePlacement_.shown != 0) {
        timePaletteWindow_->Show();
    }
    if (planetsPaletteWindow_ != nullptr && planetsPlacement_.shown != 0) {
        planetsPaletteWindow_->Show();
    }
    if (togglerPaletteWindow_ != nullptr && togglerPlacement_.shown != 0) {
        togglerPaletteWindow_->Show();
        togglerPaletteWindow_->UpdatePort();
    }
}
