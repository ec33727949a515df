#include "skyview/sky_view.h"

#include "astro/ports/preference_records.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/windows/window_layering.h"
#include "platform/beep.h"
#include "platform/cursors.h"
#include "platform/input_events.h"
#include "platform/installed.h"
#include "skydata/ports/info_windows.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_click_selection.h"
#include "skyview/sky_context_menu.h"
#include "skyview/sky_state.h"

void TSkyView::ClickSelf(const MouseDownRecord& record)
{
    const bool inside = StartClick(record.localPoint);
    TToolsPaletteInterface* palette = ToolsPalette();
    const std::uint8_t tool = palette != nullptr ? palette->EffectiveTool() : kObjectSelectionTool;
    if (tool == kObjectSelectionTool || tool == kConstellationSelectionTool || tool > kMovieTool) {
        SelectionToolClick(record, inside);
    } else {
        TrackToolClick(tool, record, inside);
    }
}

void TSkyView::RightClickSelf(const MouseDownRecord& record)
{
    if (!StartClick(record.localPoint)) {
        return;
    }
    TSkyContextMenu menu(TSkyContextMenu::PaneInfoFor(*this, record.localPoint), record, *this);
}

void TSkyView::AdjustCursorSelf(platform::ToolboxPoint /*portPoint*/, const platform::ToolboxEvent& /*event*/)
{
    TToolsPaletteInterface* palette = ToolsPalette();
    if (palette != nullptr && ActiveSkyView() == this && GetActiveModalWindow() == nullptr) {
        palette->AdjustCursor(*this);
    } else {
        platform::InitCursor();
    }
}

bool TSkyView::StartClick(platform::ToolboxPoint localPoint)
{
    if (tracksActivity_) {
        SetActiveSkyView(this);
    }
    FocusDraw();
    if (gApplication != nullptr) {
        LCommander::SwitchTarget(gApplication);
    }
    FixedVector3 direction;
    return projection_->ScreenToSky(localPoint, kFrameEquatorJ2000, direction);
}

void TSkyView::SelectionToolClick(const MouseDownRecord& record, bool inside)
{
    if (platform::IsKeyDown(platform::KeyName::kA)) {
        StoreChordPreference();
        return;
    }
    EraseFeedbackOutline();
    if (!inside) {
        return;
    }
    if (GetClickCount() > 1 && skyState_.GetSelectionCount() == 1
        && platform::Installed<TInfoWindowOpener>::Find() != nullptr) {
        skyState_.GetSelection().front()->OpenInfoWindow(skyState_);
        return;
    }
    TToolsPaletteInterface* palette = ToolsPalette();
    const std::uint8_t tool = palette != nullptr ? palette->EffectiveTool() : kObjectSelectionTool;
    TSkyClickSelection(*this, record.localPoint, tool, record.event.modifiers).CarryOutClick();
}

void TSkyView::StoreChordPreference()
{
    const bool homeGaze = platform::IsKeyDown(platform::KeyName::kZ);
    if (!homeGaze && !platform::IsKeyDown(platform::KeyName::kM)) {
        return;
    }
    if (auto* records = platform::Installed<PreferenceRecords>::Find()) {
        if (homeGaze) {
            records->savedState.homeGazeAltitude = projection_->GetAltitude();
            records->savedState.homeGazeAzimuth = projection_->GetAzimuth();
        } else {
            double vertical = 0.0;
            GetFieldOfView(records->savedState.standardFieldOfView, vertical);
        }
    }
    platform::SysBeep(1);
}
