/*
 * Turns what the palette's controls send into actions. ListenToMessage sorts the messages: tool
 * buttons select a tool, mode buttons change the screen, switches show or hide other palettes, and
 * the remaining buttons act on the active sky view. Without an active view, a chosen tool or
 * screen mode goes to the saved preferences instead. Switches work through SwitchedPalette, which
 * pairs a palette's window with the shown flag in its placement record, and that flag must follow
 * each change of visibility made here.
 */
#include "palettes/tools_palette.h"

#include "app/palette_placements.h"
#include "app/ports/mouse_info_palette.h"
#include "app/ports/preferences_dialog.h"
#include "app/sky_application.h"
#include "astro/ports/preference_records.h"
#include "astro/rect_geometry.h"
#include "astro/ports/event_sound_player.h"
#include "framework/controls/control.h"
#include "framework/io/layout_presence.h"
#include "framework/panes/enable_pane.h"
#include "palettes/tools_palette_panes.h"
#include "skydata/constellations/constellation_tool_window.h"
#include "skyview/ports/shell_dialogs.h"
#include "skyview/sky_document_window.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/sky_view_commands.h"

namespace {

// A palette that a switch shows and hides: its window, and the shown flag
// of its record (none for the Mouse Info palette, whose window's visibility
// tells).
struct SwitchedPalette {
    // Null means there is no such palette to show or hide. Neither pointer is owned.
    LWindow* window = nullptr;
    std::uint8_t* recordShown = nullptr;

    bool IsShown() const
    {
        // The record's flag wins over the window's real visibility wherever there is one.
        return recordShown != nullptr ? *recordShown != 0 : window != nullptr && window->IsVisible();
    }
};

SwitchedPalette RecordedPalette(TSkyApplication& application, LWindow* window, std::int32_t placementId)
{
    // An empty result, without even the flag, makes the switch count as off and its palette as
    // absent.
    if (window == nullptr) {
        return {};
    }
    return {window, &application.Placement(placementId).shown};
}

SwitchedPalette PaletteOfSwitch(std::int32_t paneID)
{
    if (paneID == static_cast<std::int32_t>(kMouseInfoSwitchPane)) {
        TMouseInfoPalette* mouseInfo = MouseInfoPalette();
        return {mouseInfo != nullptr ? mouseInfo->PaletteWindow() : nullptr, nullptr};
    }
    TSkyApplication* application = TheSkyApplication();
    if (application == nullptr) {
        return {};
    }
    if (paneID == static_cast<std::int32_t>(kTimeSwitchPane)) {
        return RecordedPalette(*application, application->TimePaletteWindow(), kTimePlacementId);
    }
    if (paneID == static_cast<std::int32_t>(kPlanetsSwitchPane)) {
        return RecordedPalette(*application, application->PlanetsPaletteWindow(), kPlanetsPlacementId);
    }
    if (paneID == static_cast<std::int32_t>(kTogglerSwitchPane)) {
        return RecordedPalette(*application, application->TogglerPaletteWindow(), kTogglerPlacementId);
    }
    return {};
}

bool IsSwitch(std::int32_t paneID)
{
    for (const platform::FourCC id : {kTimeSwitchPane, kPlanetsSwitchPane, kMouseInfoSwitchPane, kTogglerSwitchPane}) {
        if (paneID == static_cast<std::int32_t>(id)) {
            return true;
        }
    }
    return false;
}

} // namespace

void TToolsPalette::SetUpPaletteSwitches()
{
    for (LControl* control : {panes_.timeSwitch, panes_.planetsSwitch, panes_.mouseInfoSwitch, panes_.togglerSwitch}) {
        if (control == nullptr) {
            continue;
        }
        const SwitchedPalette palette = PaletteOfSwitch(control->GetPaneID());
        // The Mouse Info switch starts off; the others show their records.
        const bool on = control != panes_.mouseInfoSwitch && palette.IsShown();
        control->SetValue(on ? 1 : 0);
        // For Mouse Info it is enough that the palette object is installed, even if it has no
        // window yet.
        EnablePane(control, palette.window != nullptr || (control == panes_.mouseInfoSwitch && MouseInfoPalette() != nullptr));
    }
}

// The palette hears the value it sets here, so turning a switch on or off also shows or hides its
// palette through PaletteSwitchChanged. If the palette is already in that state, nothing more
// happens there.
void TToolsPalette::SetPaletteButton(EPaletteButton button, bool on)
{
    LControl* control = nullptr;
    switch (button) {
    case EPaletteButton::kTime:
        control = panes_.timeSwitch;
        break;
    case EPaletteButton::kPlanets:
        control = panes_.planetsSwitch;
        break;
    case EPaletteButton::kDisplay:
        control = panes_.togglerSwitch;
        break;
    case EPaletteButton::kMouseInfo:
        control = panes_.mouseInfoSwitch;
        // Checked again on each call, since the Mouse Info palette may have come or gone since the
        // switches were set up.
        EnablePane(control, MouseInfoPalette() != nullptr);
        break;
    }
    if (control != nullptr) {
        control->SetValue(on ? 1 : 0);
    }
}

void TToolsPalette::ListenToMessage(std::int32_t message, void* param)
{
    // Must be tested first: for this message param is the control itself, while for the others it
    // points to a 32-bit value.
    if (message == kMsgRadioTurnedOn) {
        if (param != nullptr) {
            ControlClicked(*static_cast<const LControl*>(param));
        }
        return;
    }
    const std::int32_t value = param != nullptr ? *static_cast<const std::int32_t*>(param) : 0;
    if (const std::int16_t tool = ToolOfPane(message); tool >= 0) {
        ToolValueChanged(static_cast<std::uint8_t>(tool), value);
        return;
    }
    for (std::size_t mode = 0; mode < kScreenModePanes.size(); ++mode) {
        if (message == static_cast<std::int32_t>(kScreenModePanes[mode])) {
            // Turning one mode button on turns another off, and that one reports 0; acting on 1
            // alone keeps the old mode from being chosen again.
            if (value == 1) {
                ScreenModeChosen(static_cast<std::int16_t>(mode));
            }
            return;
        }
    }
    if (IsSwitch(message)) {
        PaletteSwitchChanged(message, value);
        return;
    }
    TSkyView* view = ActiveSkyView();
    if (message == static_cast<std::int32_t>(kHomePane)) {
        SendToActiveView(kCmdReturnHomeView);
    } else if (message == static_cast<std::int32_t>(kStandardFieldPane)) {
        SendToActiveView(kCmdStandardFieldOfView);
    } else if (message == static_cast<std::int32_t>(kLocationButtonPane)) {
        if (TLocationDialogOpener* opener = LocationDialogOpener(); opener != nullptr && view != nullptr) {
            opener->OpenLocationDialog(view->GetSkyStateObject());
        }
    }
}

// The position in kToolPanes is the tool number: 'Hand' is the third entry and gives 2, 'Movi' the
// last and gives 7.
std::int16_t TToolsPalette::ToolOfPane(std::int32_t paneID) const
{
    for (std::size_t tool = 0; tool < kToolPanes.size(); ++tool) {
        if (paneID == static_cast<std::int32_t>(kToolPanes[tool].paneID)) {
            return static_cast<std::int16_t>(tool);
        }
    }
    return -1;
}

void TToolsPalette::ToolValueChanged(std::uint8_t tool, std::int32_t value)
{
    if (TSkyView* view = ActiveSkyView()) {
        // Erased on every change, whether the button goes on or off, so an outline does not
        // outlast the tool that drew it.
        view->EraseFeedbackOutline();
    }
    if (value != 1) {
        return;
    }
    selectedTool_ = tool;
    // The saved tool changes just while no sky view is active.
    if (ActiveSkyView() == nullptr) {
        if (auto* records = platform::Installed<PreferenceRecords>::Find()) {
            records->savedState.savedTool = tool;
        }
    }
    const std::int16_t sound = kToolPanes[tool].sound;
    if (TEventSoundPlayer* player = EventSoundPlayer()) {
        // The grabber, for instance, plays 9081, or 9005 when the sound set has no 9081.
        player->PlayEventSound(player->HasEventSound(sound) ? sound : kToolFallbackSound);
    }
}

void TToolsPalette::ControlClicked(const LControl& control)
{
    // A single click has already done its work through the value message; from the second click
    // on, the tool's own extra action follows.
    if (LPane::GetClickCount() < 2) {
        return;
    }
    const std::int16_t tool = ToolOfPane(control.GetPaneID());
    TSkyView* view = ActiveSkyView();
    switch (tool) {
    case kObjectSelectionTool:
        if (TPreferencesDialogOpener* opener = PreferencesDialogOpener()) {
            opener->OpenPreferencesDialog();
        }
        break;
    case kMovieTool:
        if (LCommander* application = dynamic_cast<LCommander*>(SkyApplication())) {
            application->ObeyCommand(kCmdMovieSettings, nullptr);
        }
        break;
    case kMagnificationTool:
        if (view != nullptr) {
            view->ResetMagnification();
        }
        break;
    case kPictureAreaTool:
        OutlineWholeSky();
        break;
    case kConstellationSelectionTool:
        if (LayoutExists(TConstellationToolWindow::kLayoutId)) {
            CreateWindow(TConstellationToolWindow::kLayoutId, dynamic_cast<LCommander*>(SkyApplication()));
        }
        break;
    // Reached by tools with no extra action and by -1, which stands for a radio button that is not
    // a tool.
    default:
        break;
    }
}

void TToolsPalette::OutlineWholeSky()
{
    TSkyView* view = ActiveSkyView();
    // Focusing comes before the rectangles are handled, so that the outline is drawn in the view's
    // own coordinates.
    if (view == nullptr || !view->FocusDraw()) {
        return;
    }
    platform::ToolboxRect sky;
    view->GetSkyRect(sky);
    view->PortToLocalRect(sky);
    // The sky rectangle is the frame around the view, which in a sky window
    // also holds the scroll bars; the outline goes round the part of it the
    // sky view covers, or the view would clip every edge of it away.
    platform::ToolboxRect frame;
    view->GetFrameRect16(frame);
    // For example, a sky rectangle running from 0 to 415 across and a frame from 0 to 400 give an
    // outline from 0 to 400, whose right edge is still visible.
    view->DrawFeedbackOutline(IntersectRect16(sky, frame));
    // Drawing in the view moved the focus there; this brings it back to the palette.
    FocusDraw();
}

void TToolsPalette::ScreenModeChosen(std::int16_t mode)
{
    TSkyView* view = ActiveSkyView();
    if (view != nullptr) {
        // A view in another kind of window has no screen mode to set, and the preferences are left
        // alone too.
        if (TSkyDocumentWindow* window = SkyWindowOf(*view)) {
            window->SetScreenMode(mode);
        }
    } else {
        if (auto* records = platform::Installed<PreferenceRecords>::Find()) {
            // The cast loses nothing, as mode is an index into the three mode buttons.
            records->savedState.screenMode = static_cast<std::uint8_t>(mode);
        }
    }
}

void TToolsPalette::PaletteSwitchChanged(std::int32_t paneID, std::int32_t value)
{
    const SwitchedPalette palette = PaletteOfSwitch(paneID);
    if (palette.window == nullptr) {
        return;
    }
    // Read before Show or Hide, because for Mouse Info the answer is the window's own visibility,
    // which those calls change.
    const bool shown = palette.IsShown();
    // Acts when the switch and the palette disagree. With value 1 and a flag of 0 the sound plays,
    // the window appears and the flag becomes 1; a second 1 then ends in the last branch, with no
    // sound.
    if (value == 1 && !shown) {
        PlayApplicationSound(kPaletteSwitchSound);
        palette.window->Show();
    } else if (value == 0 && shown) {
        PlayApplicationSound(kPaletteSwitchSound);
        palette.window->Hide();
    } else {
        return;
    }
    if (palette.recordShown != nullptr) {
        *palette.recordShown = value == 1 ? 1 : 0;
    }
}

void TToolsPalette::SendToActiveView(std::int32_t command)
{
    if (TSkyView* view = ActiveSkyView()) {
        view->ObeyCommand(command, nullptr);
    }
}
