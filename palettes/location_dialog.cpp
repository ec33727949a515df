/*
 * Lets the user choose where a sky is seen from by editing private copies of its location. SetUp
 * clones the location into the slot for its kind and shows its panel; the popup then switches
 * between copies or moves the surface copy to another body. The four buttons meet in PressButton,
 * which has the editor write its fields before it stores a home, hands the current copy to the sky
 * or just closes. The current location is a plain pointer into one of the three owning slots, and
 * the panel points at it too, so the panel has to go before that copy is released or destroyed.
 */
#include "palettes/location_dialog.h"

#include <utility>

#include "app/sky_application.h"
#include "astro/event_sound_ids.h"
#include "astro/home_location.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/preference_records.h"
#include "astro/solar_body.h"
#include "astro/space_flight_location.h"
#include "astro/space_location.h"
#include "framework/controls/control.h"
#include "framework/core/listener.h"
#include "framework/panes/layout_reader.h"
#include "framework/ports/application_shell.h"
#include "framework/windows/window.h"
#include "graphics/zoom_rects.h"
#include "palettes/dialog_support.h"
#include "palettes/location_messages.h"
#include "palettes/location_panels.h"
#include "palettes/location_readout.h"
#include "palettes/pane_tool_tips.h"
#include "palettes/planet_popup.h"
#include "palettes/tools_palette.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/toolbox_event_codes.h"
#include "skydata/ports/toggler_palette.h"
#include "skyview/location_actions.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_state.h"
#include "skyview/undo_text_items.h"

namespace {

// The dialog's tool tips: items of STR# 4012.
constexpr PaneToolTip kLocationDialogTips[] = {
    {TLocationDialog::kSetLocationButton, 1}, {TLocationDialog::kCancelButton, 2},
    {TLocationDialog::kSetHomeButton, 3},     {TLocationDialog::kReturnHomeButton, 38},
    {TLocationDialog::kViewFromPopup, 32},
};

// The body on which "Set Home Location" may be pressed.
constexpr std::int32_t kHomeBodyId = TPlanetSurfaceLocation::kEarthId;

// The Tools palette's location read-out, in screen coordinates; false
// without a palette or read-out.
bool LocationReadoutFrame(platform::ToolboxRect& frame)
{
    // The cast gives null both for a missing palette and for one of another class, so one test
    // covers both. The frame is written only on success.
    auto* palette = dynamic_cast<TToolsPalette*>(ToolsPalette());
    if (palette == nullptr || palette->GetLocationReadout() == nullptr) {
        return false;
    }
    const LPane* readout = palette->GetLocationReadout();
    readout->CalcPortFrameRect(frame);
    // Converts in place, so it must follow the call that fills the frame in port coordinates.
    readout->PortToGlobalRect(frame);
    return true;
}

// A surface location keeps its body's id even outside every sky, as the
// home location stands.
bool IsOnHomeBody(const TViewingLocation* location)
{
    // A null location casts to null and so counts as not being on the home body.
    const auto* surface = dynamic_cast<const TPlanetSurfaceLocation*>(location);
    return surface != nullptr && surface->GetBodyId() == kHomeBodyId;
}

} // namespace

TLocationDialog::TLocationDialog(LStream& stream) : LDialogBox(stream) {}

TLocationDialog::~TLocationDialog()
{
    // Needed when the dialog is deleted without Close, as in Open's error path. After Close it
    // finds no sky and does nothing.
    ForgetSkyState();
    // The panel points at the copies: it goes first.
    RemovePanel();
}

TLocationDialog* TLocationDialog::Open(TSkyState& state)
{
    LWindow* window = CreateWindow(kLayoutId, DialogSuperCommander());
    auto* dialog = dynamic_cast<TLocationDialog*>(window);
    // A window of another class is deleted here, since the failed cast leaves no dialog to return.
    // Deleting null, when no window was made at all, is harmless.
    if (dialog == nullptr) {
        delete window;
        platform::ThrowCode(platform::kCodeAssertion);
    }
    try {
        dialog->SetUp(&state, state.GetViewingLocation());
        if (const WindowPlacement* placement = DialogPlacement(TLocationDialog::kPlacementId)) {
            dialog->DoSetPosition({placement->top, placement->left});
        }
        // The result is remembered along with the frame, so Close shrinks into the read-out only
        // if the dialog grew out of it.
        dialog->zoomFromReadout_ = LocationReadoutFrame(dialog->readoutFrame_);
        if (dialog->zoomFromReadout_) {
            ZoomRects(dialog->readoutFrame_, dialog->GetContentRectOnScreen(), kZoomGrowing);
        }
        dialog->Show();
    } catch (...) {
        delete dialog;
        throw;
    }
    return dialog;
}

void TLocationDialog::FinishCreateSelf()
{
    LDialogBox::FinishCreateSelf();
    SetPaneToolTips(*this, kLocationHelpList, kLocationDialogTips);
    if (IsFirstStartQuestion()) {
        if (LPane* cancel = FindPaneByID(kCancelButton)) {
            cancel->Hide();
        }
    }
    popup_ = dynamic_cast<TPlanetPopup*>(FindPaneByID(kViewFromPopup));
    if (popup_ != nullptr) {
        popup_->AddListener(this);
    }
    // The window's pane id doubles as its layout number, which lets this one call serve both the
    // Location and the Home Location layout.
    LinkListenersToControls(this, this, static_cast<std::int16_t>(GetPaneID()));
}

bool TLocationDialog::IsHomeDialog() const
{
    return GetPaneID() == kHomeLocationLayout;
}

// Holds only while the application is still starting; the same home dialog opened later can be
// cancelled like any other.
bool TLocationDialog::IsFirstStartQuestion() const
{
    const TSkyApplication* application = TheSkyApplication();
    return IsHomeDialog() && application != nullptr && application->GetState() == LApplication::kStateStarting;
}

void TLocationDialog::SetUp(TSkyStateInterface* state, TViewingLocation* location)
{
    // Drops the link to an earlier sky first, so a repeated call can't leave the dialog listening
    // to two.
    ForgetSkyState();
    state_ = dynamic_cast<TSkyState*>(state);
    if (state_ != nullptr) {
        state_->AddListener(this);
    }
    if (location == nullptr) {
        return;
    }
    // Editing a clone keeps the sky unchanged until the user confirms, and lets Cancel simply drop
    // the copy. The plain pointer is taken now because the slot below takes the ownership away
    // from this variable.
    std::unique_ptr<TViewingLocation> copy(location->Clone(state));
    TViewingLocation* shown = copy.get();
    switch (copy->GetKind()) {
    case TPlanetSurfaceLocation::kKind:
        surface_.reset(static_cast<TPlanetSurfaceLocation*>(copy.release()));
        break;
    case TSpaceFlightLocation::kKind:
        flying_.reset(static_cast<TSpaceLocation*>(copy.release()));
        break;
    default:
        // The cast is tested before the release, so if the kind is unknown the copy is still owned
        // and is freed when the error is thrown.
        if (auto* fixed = dynamic_cast<TSpaceLocation*>(copy.get())) {
            copy.release();
            fixed_.reset(fixed);
        } else {
            platform::ThrowCode(platform::kCodeAssertion);
        }
        if (LPane* setHome = FindPaneByID(kSetHomeButton)) {
            setHome->Disable();
        }
        break;
    }
    ShowLocation(shown);
    if (popup_ != nullptr) {
        fillingPopup_ = true;
        popup_->Fill(state_, current_);
        // Records the starting choice, so PopupChanged can tell a real change from a message that
        // repeats the same value.
        popupValue_ = popup_->GetValue();
        fillingPopup_ = false;
    }
}

void TLocationDialog::ShowLocation(TViewingLocation* location)
{
    if (location == current_) {
        return;
    }
    RemovePanel();
    // The location builds its own kind of panel, so no switch over kinds is needed here. It may
    // return null, and the dialog then runs without a panel.
    panel_ = location->MakeEditorPanel(*this);
    if (panel_ != nullptr) {
        panel_->Refresh();
    }
    current_ = location;
    // Must follow the assignment, because the button's state is worked out from the current
    // location.
    EnableSetHome();
}

void TLocationDialog::RemovePanel()
{
    if (panel_ == nullptr) {
        return;
    }
    // Asks for the redraw while the panel still has its frame; once deleted it could no longer say
    // which area to repaint.
    panel_->Refresh();
    // The member is cleared before the delete, so code that runs during the panel's destruction
    // sees no panel instead of a half-destroyed one.
    LPane* panel = std::exchange(panel_, nullptr);
    delete panel;
}

void TLocationDialog::EnableSetHome()
{
    LPane* setHome = FindPaneByID(kSetHomeButton);
    if (setHome == nullptr) {
        return;
    }
    if (IsOnHomeBody(current_)) {
        setHome->Enable();
    } else {
        setHome->Disable();
    }
}

void TLocationDialog::ListenToMessage(std::int32_t message, void* param)
{
    switch (message) {
    case kPopupMessage:
        PopupChanged();
        break;
    case kSetLocationButton:
    case kCancelButton:
    case kSetHomeButton:
    case kReturnHomeButton:
        PressButton(message);
        break;
    case kMsgBroadcasterDied:
        // Compared only: the sky is half destroyed and cuts the link itself.
        if (state_ != nullptr && param == static_cast<void*>(state_)) {
            // Cleared first, so that the ForgetSkyState call inside Close doesn't try to remove a
            // listener from the dying sky.
            state_ = nullptr;
            RemovePanel();
            Close();
        }
        break;
    default:
        LDialogBox::ListenToMessage(message, param);
        break;
    }
}

bool TLocationDialog::HandleKeyPress(const platform::ToolboxEvent& event)
{
    const auto character = static_cast<std::uint8_t>(event.message & platform::kCharacterMask);
    if (character == platform::kCharEscape && IsFirstStartQuestion()) {
        // Reporting the key as handled stops it here, before the base class can treat Escape as a
        // press of Cancel.
        return true;
    }
    return LDialogBox::HandleKeyPress(event);
}

void TLocationDialog::AttemptClose()
{
    if (IsFirstStartQuestion()) {
        return;
    }
    if (IsHomeDialog()) {
        LDialogBox::AttemptClose();
        return;
    }
    // The Location dialog closes by way of Cancel, so the zoom, the stored place and the unlinking
    // in Close are not skipped.
    PressButton(kCancelButton);
}

void TLocationDialog::PopupChanged()
{
    if (fillingPopup_ || popup_ == nullptr || current_ == nullptr) {
        return;
    }
    const std::int32_t value = popup_->GetValue();
    if (value == popupValue_) {
        return;
    }
    popupValue_ = value;
    const std::int16_t kind = popup_->GetSelectedKind();
    // A change of kind brings up another copy, made on first use at the current position. Going
    // from a surface to flying creates the flying copy; going back reuses the surface copy, and a
    // second change to flying shows the earlier flying copy with its own position, not a new one.
    if (kind != current_->GetKind()) {
        Vector3 position {};
        switch (kind) {
        case TPlanetPopup::kSurfaceKind:
            if (TViewingLocation* surface = SurfaceCopyOnSelectedBody()) {
                ShowLocation(surface);
            }
            break;
        case TPlanetPopup::kFlyingKind:
            if (flying_ == nullptr) {
                current_->GetPosition(position, 0.0);
                auto flying = std::make_unique<TSpaceFlightLocation>(state_);
                flying->SetPosition(position);
                flying_ = std::move(flying);
            }
            ShowLocation(flying_.get());
            break;
        default:
            if (fixed_ == nullptr) {
                current_->GetPosition(position, 0.0);
                fixed_ = std::make_unique<TSpaceLocation>(state_);
                fixed_->SetPosition(position);
            }
            ShowLocation(fixed_.get());
            break;
        }
        return;
    }
    // Same kind but another value: for a surface this means another body. The copy is moved first
    // and the existing panel is then told to reload from it, so no new panel is built. "Set Home
    // Location" is checked again because it depends on the body.
    if (kind == TPlanetPopup::kSurfaceKind && surface_ != nullptr && popup_->GetSelectedBody() != nullptr) {
        surface_->SetBody(popup_->GetSelectedBody());
        if (auto* panel = dynamic_cast<TPlanetPanel*>(panel_)) {
            panel->BodyChanged();
        }
        EnableSetHome();
    }
}

TViewingLocation* TLocationDialog::SurfaceCopyOnSelectedBody()
{
    TSolarBody* body = popup_->GetSelectedBody();
    if (body == nullptr) {
        return nullptr;
    }
    if (surface_ == nullptr) {
        surface_ = std::make_unique<TPlanetSurfaceLocation>(state_, body->GetId());
    } else {
        // An existing copy is moved and its elevation reset, so a height chosen on the previous
        // body doesn't carry over.
        surface_->SetBody(body);
        surface_->SetElevation(TPlanetSurfaceLocation::kNewElevation);
    }
    return surface_.get();
}

bool TLocationDialog::TakeHomeLocation()
{
    // Thrown when there is no home or the sky lacks the Earth: nothing has
    // changed then, and the dialog stays open.
    std::unique_ptr<TPlanetSurfaceLocation> home = CloneHomeLocation(state_);
    if (home == nullptr) {
        return false;
    }
    // The panel may point at the surface copy that the next line destroys, so it is removed first.
    // No new panel is made: PressButton hands this location over and closes straight away.
    RemovePanel();
    surface_ = std::move(home);
    current_ = surface_.get();
    return true;
}

void TLocationDialog::CommitEditor()
{
    if (panel_ == nullptr || current_ == nullptr) {
        return;
    }
    auto* editor = dynamic_cast<LListener*>(panel_->FindPaneByID(kLocationEditorPane));
    if (editor == nullptr) {
        return;
    }
    // The field being typed into validates as it loses the keyboard.
    SwitchTarget(this);
    // The name is copied out because writing the fields may change it, and it is put back
    // afterwards.
    const std::string name(current_->GetName());
    editor->ListenToMessage(kMsgWriteLocationFields, nullptr);
    current_->SetName(name);
}

void TLocationDialog::PressButton(std::int32_t button)
{
    // The home must be fetched before anything else happens. If there is none, the press ends here
    // and the dialog stays open as it was.
    if (button == kReturnHomeButton && !TakeHomeLocation()) {
        return;
    }
    // Runs for Cancel as well, which is harmless to the sky: the fields are written into a copy
    // that is then dropped.
    CommitEditor();
    if (button == kCancelButton) {
        PlayApplicationSound(kSoundCancel);
    }
    // If the home can't be stored, the dialog stays open and nothing goes to the sky.
    if (button == kSetHomeButton && current_ != nullptr && current_ == surface_.get()
        && !WriteHomeLocation(*surface_)) {
        return;
    }
    // "Set Home Location" passes this test too, so when the dialog has a sky, the stored home also
    // becomes that sky's location.
    if (button != kCancelButton && state_ != nullptr && current_ != nullptr) {
        // -1 means that no box was found, as after "Return Home", whose panel is already gone; the
        // hover flag is then left alone.
        int hoverBox = -1;
        if (panel_ != nullptr) {
            if (const auto* box = dynamic_cast<LControl*>(panel_->FindPaneByID(kHoverBox))) {
                hoverBox = box->GetValue();
            }
        }
        // The panel points at the location handed over: it goes first.
        RemovePanel();
        HandOverToSky(hoverBox);
    }
    Close();
}

std::unique_ptr<TViewingLocation> TLocationDialog::ReleaseCurrent()
{
    // Clears the current pointer while the slot gives up ownership, so nothing in the dialog still
    // refers to the location. With no current location the result is null.
    TViewingLocation* current = std::exchange(current_, nullptr);
    if (current == surface_.get()) {
        return std::unique_ptr<TViewingLocation>(surface_.release());
    }
    if (current == fixed_.get()) {
        return std::unique_ptr<TViewingLocation>(fixed_.release());
    }
    if (current == flying_.get()) {
        return std::unique_ptr<TViewingLocation>(flying_.release());
    }
    return nullptr;
}

void TLocationDialog::HandOverToSky(int hoverBox)
{
    // PressButton has already checked that there is a sky.
    TSkyState& state = *state_;
    std::unique_ptr<TViewingLocation> old;
    if (state.GetViewingLocation() != nullptr) {
        // Cloned before the new location is set, because undo needs the old one after the sky has
        // replaced it.
        old.reset(state.GetViewingLocation()->Clone(&state));
    }
    std::unique_ptr<TViewingLocation> chosen = ReleaseCurrent();
    if (chosen == nullptr) {
        return;
    }
    // This pointer is taken before the move, which empties the owning variable. It is used below
    // while the sky owns the location.
    auto* surface = dynamic_cast<TPlanetSurfaceLocation*>(chosen.get());
    state.SetViewingLocation(std::move(chosen));
    TToolsPaletteInterface* tools = ToolsPalette();
    if (surface != nullptr && hoverBox >= 0) {
        const bool hovering = hoverBox != 0;
        // Acts only on a difference. With the box at 1 and the flag false, the flag is set and the
        // read-out refreshed; with the box at 1 and the flag true, neither happens.
        if (hovering != surface->IsFixedInSpace()) {
            surface->SetFixedInSpace(hovering);
            if (tools != nullptr) {
                tools->RefreshLocation();
            }
        }
    }
    if (tools != nullptr) {
        tools->UpdateElevationControls();
    }
    if (old != nullptr) {
        state.PostAction(std::make_unique<TLocationAction>(state, std::move(old), kLocationChangeItem, true));
    }
    PlayApplicationSound(kSoundLocationMoved);
}

void TLocationDialog::Close()
{
    const platform::ToolboxRect client = GetContentRectOnScreen();
    if (zoomFromReadout_) {
        ZoomRects(readoutFrame_, client, kZoomShrinking);
    }
    StoreClosedDialogFrame(kPlacementId, client);
    ForgetSkyState();
    RefreshTogglerPalette();
    // The home dialog's own loop ends it; the Location dialog is destroyed
    // once the broadcast that closed it has returned.
    if (!IsHomeDialog()) {
        // The base version is called by name. This class's own AttemptClose would press Cancel,
        // which leads back to Close without end.
        LDialogBox::AttemptClose();
    }
}

void TLocationDialog::ForgetSkyState()
{
    if (state_ != nullptr) {
        state_->RemoveListener(this);
        state_ = nullptr;
    }
}

void TLocationDialogStarter::OpenLocationDialog(TSkyState& state)
{
    // The returned pointer can be dropped, since the dialog looks after its own end when it
    // closes.
    TLocationDialog::Open(state);
}
