/*
 * Keeps the palette's controls in step with the active sky view. ActiveSkyViewChanged resets
 * everything when another view, or none, becomes active; the zoom and elevation updates can also
 * be called alone when just that value has changed. Each update asks for the active view afresh,
 * so no view pointer is kept between calls.
 */
#include "palettes/tools_palette.h"

#include "astro/planet_surface_location.h"
#include "astro/ports/preference_records.h"
#include "astro/sky_projection.h"
#include "astro/viewing_location.h"
#include "framework/controls/control.h"
#include "framework/panes/enable_pane.h"
#include "palettes/location_readout.h"
#include "skyview/ports/shell_dialogs.h"
#include "skyview/sky_document_window.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

// A document window can be of another kind, so the class alone does not decide; the kind code must
// match too.
TSkyDocumentWindow* TToolsPalette::SkyWindowOf(TSkyView& view)
{
    auto* window = dynamic_cast<TSkyDocumentWindow*>(view.GetContainingWindow());
    if (window == nullptr) {
        return nullptr;
    }
    const std::uint32_t kind = window->KindCode();
    return kind == TSkyDocumentWindow::kSkyWindowKind || kind == TSkyDocumentWindow::kSpaceFlightWindowKind ? window
                                                                                                              : nullptr;
}

void TToolsPalette::UpdateZoomControls()
{
    const TSkyView* view = ActiveSkyView();
    const TSkyProjection* projection = view != nullptr ? view->GetProjection() : nullptr;
    if (projection != nullptr) {
        // A larger scale means a closer view. Both tests are strict, so a button goes off exactly
        // at its limit: at kMaximumSkyScale zoom in is disabled, at the projection's minimum zoom
        // out is.
        const double scale = projection->GetScale();
        EnablePane(panes_.zoomIn, scale < kMaximumSkyScale);
        EnablePane(panes_.zoomOut, projection->GetMinimumScale() < scale);
        EnablePane(panes_.standardField, true);
    } else {
        EnablePane(panes_.zoomIn, false);
        EnablePane(panes_.zoomOut, false);
        EnablePane(panes_.standardField, false);
    }
    RedrawFieldOfViewIndicator();
}

void TToolsPalette::UpdateElevationControls()
{
    const TSkyView* view = ActiveSkyView();
    // A view may have no viewing location; both buttons are then disabled, as they are without a
    // view.
    const TViewingLocation* location = view != nullptr ? view->GetSkyStateObject().GetViewingLocation() : nullptr;
    if (location != nullptr) {
        const double elevation = location->GetElevation();
        EnablePane(panes_.elevationDown, location->GetMinimumElevation() < elevation);
        EnablePane(panes_.elevationUp, elevation < TPlanetSurfaceLocation::kMaximumElevation);
    } else {
        EnablePane(panes_.elevationDown, false);
        EnablePane(panes_.elevationUp, false);
    }
    if (panes_.elevationIndicator != nullptr) {
        // Refresh leaves the drawing to the next update, unlike RedrawElevationIndicator, which
        // draws immediately.
        panes_.elevationIndicator->Refresh();
    }
}

void TToolsPalette::RedrawFieldOfViewIndicator()
{
    DrawNow(panes_.fieldOfViewIndicator);
}

void TToolsPalette::RedrawElevationIndicator()
{
    DrawNow(panes_.elevationIndicator);
}

void TToolsPalette::ActiveSkyViewChanged()
{
    TSkyView* view = ActiveSkyView();
    if (view != nullptr) {
        EnablePane(panes_.home, true);
        EnablePane(panes_.locationButton, LocationDialogOpener() != nullptr);
        UpdateElevationControls();
        // For a view in another kind of window, the screen area and its mode buttons stay as they
        // were.
        if (TSkyDocumentWindow* window = SkyWindowOf(*view)) {
            EnablePane(panes_.screenArea, true);
            TurnOnScreenMode(window->GetScreenMode());
        }
    } else {
        EnablePane(panes_.home, false);
        EnablePane(panes_.locationButton, false);
        EnablePane(panes_.elevationUp, false);
        EnablePane(panes_.elevationDown, false);
        // With no view the buttons show the saved mode, the same field ScreenModeChosen writes in
        // that case.
        TurnOnScreenMode(LoadedPreferenceRecords().savedState.screenMode);
    }
    UpdateZoomControls();
    if (readout_ != nullptr) {
        readout_->SetTarget(view != nullptr ? &view->GetSkyStateObject() : nullptr);
    }
}

void TToolsPalette::TurnOnScreenMode(std::int16_t mode)
{
    // Valid modes are 0 to 2; a saved value of 3, say, leaves the buttons unchanged.
    if (mode < 0 || mode >= static_cast<std::int16_t>(panes_.screenModes.size())) {
        return;
    }
    // Showing a mode is not choosing it: the palette does not hear it.
    if (LControl* button = panes_.screenModes[static_cast<std::size_t>(mode)]) {
        // If the palette heard this change, ListenToMessage would call ScreenModeChosen and set
        // the mode on the window again.
        StopListening();
        button->SetValue(1);
        StartListening();
    }
}
