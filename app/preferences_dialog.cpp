/*
 * Moves the application's two preference records between the store and the panes of one modal
 * dialog. Construction keeps a copy of both records, FinishCreateSelf fills the panes and links
 * them to the dialog, and from then on ListenToMessage routes what the controls report.
 * ChangeAtOnce writes a single setting straight into the store, Confirm gathers the sliders and
 * number fields, and Cancel writes the copies back; each calls PreferencesChanged after editing
 * the records directly, so that the application object's fields follow. A file-wide pointer lets
 * OpenPreferencesDialog find a dialog that is already up, and it is cleared as closing begins
 * because the object lives on for a while after that.
 */
#include "app/preferences_dialog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "app/event_sounds.h"
#include "app/preference_store.h"
#include "app/preferences_dialog_opener.h"
#include "app/shell_services.h"
#include "app/sky_application.h"
#include "app/sound_sets.h"
#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/open_skies.h"
#include "framework/controls/control.h"
#include "framework/controls/edit_field.h"
#include "framework/io/handle_stream.h"
#include "framework/panes/layout_reader.h"
#include "framework/ports/program_values.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/input_events.h"
#include "platform/ticks.h"
#include "skyview/options_manager.h"
#include "skyview/ports/palettes.h"
#include "skyview/settings_action.h"
#include "skyview/sky_state.h"
#include "skyview/undo_history.h"
#include "skyview/undo_text_items.h"

namespace {

// The zoom step is shown in hundredths; the elevation step on a square-root
// scale of the slider's range, in hundredths.
constexpr double kStepScale = 100.0;

// A pane's tool tip: its item of the dialog's help list.
struct PreferencesPaneTip {
    std::int32_t paneID;
    std::int16_t item;
};

// The item numbers have gaps (6, 8, 10 and 17 are not used), so an item cannot be worked out from
// a row's position. The array size must be kept equal to the number of rows: a larger size would
// add rows with pane id 0 and item 0, a smaller one does not compile.
constexpr std::array<PreferencesPaneTip, 23> kPreferencesPaneTips {{
    {static_cast<std::int32_t>(TPreferencesDialog::kZoomStepSlider), 1},
    {static_cast<std::int32_t>(TPreferencesDialog::kElevationStepSlider), 2},
    {static_cast<std::int32_t>(TPreferencesDialog::kAnimationSpeedSlider), 3},
    {static_cast<std::int32_t>(TPreferencesDialog::kPlanetPathSlider), 4},
    {static_cast<std::int32_t>(TPreferencesDialog::kRealTimeField), 5},
    {static_cast<std::int32_t>(TPreferencesDialog::kMaximumZoomOutBox), 7},
    {static_cast<std::int32_t>(TPreferencesDialog::kSoundsPopup), 9},
    {static_cast<std::int32_t>(TPreferencesDialog::kNoSaveWarningsBox), 11},
    {static_cast<std::int32_t>(TPreferencesDialog::kZenithNadirBox), 12},
    {static_cast<std::int32_t>(TPreferencesDialog::kDynamicScrollingBox), 13},
    {static_cast<std::int32_t>(TPreferencesDialog::kFactoryDefaultsButton), 14},
    {TPreferencesDialog::kCancelButton, 15},
    {TPreferencesDialog::kOkButton, 16},
    {static_cast<std::int32_t>(TPreferencesDialog::kUndoLevelsField), 18},
    {static_cast<std::int32_t>(TPreferencesDialog::kSunHaloPopup), 19},
    {static_cast<std::int32_t>(TPreferencesDialog::kEnlargeMoonBox), 20},
    {static_cast<std::int32_t>(TPreferencesDialog::kPanningSpeedSlider), 21},
    {static_cast<std::int32_t>(TPreferencesDialog::kInfoViewportBox), 22},
    {static_cast<std::int32_t>(TPreferencesDialog::kDeclinationPopup), 23},
    {static_cast<std::int32_t>(TPreferencesDialog::kRightAscensionPopup), 24},
    {static_cast<std::int32_t>(TPreferencesDialog::kAltitudePopup), 25},
    {static_cast<std::int32_t>(TPreferencesDialog::kAzimuthPopup), 26},
    {static_cast<std::int32_t>(TPreferencesDialog::kLabelArrowsBox), 27},
}};

// The one dialog that is open; cleared when it starts closing.
TPreferencesDialog* gOpenPreferencesDialog = nullptr;

// Pane lookups and control messages both use the signed form of the id, so one conversion serves
// both. It has to stay constexpr because its results are case labels in the two switches below.
constexpr std::int32_t MessageOf(platform::FourCC paneID)
{
    return static_cast<std::int32_t>(paneID);
}

// Any non-zero value is stored as 1, so a control value of 5 and one of 1 leave the same byte in
// the records.
std::uint8_t FlagOf(std::int32_t value)
{
    return value != 0 ? 1 : 0;
}

} // namespace

TPreferencesDialog::TPreferencesDialog(LStream& stream) : LDialogBox(stream)
{
    const TPreferenceStore& store = Store();
    savedPreferences_ = store.Records().preferences;
    savedState_ = store.Records().savedState;
    // Set last on purpose: if the store lookup throws, the destructor does not run, and a pointer
    // set earlier would be left pointing at a dead object.
    gOpenPreferencesDialog = this;
}

TPreferencesDialog::~TPreferencesDialog()
{
    // AttemptClose has usually cleared the pointer long before this runs, and a new dialog may
    // have taken it since. Clearing it without the comparison would make that newer dialog unknown
    // to OpenDialog.
    if (gOpenPreferencesDialog == this) {
        gOpenPreferencesDialog = nullptr;
    }
}

TPreferencesDialog* TPreferencesDialog::OpenDialog()
{
    return gOpenPreferencesDialog;
}

// Throws instead of returning null, so the other methods use the result unchecked.
// OpenPreferencesDialog tests for the application itself first and therefore returns null rather
// than throwing.
TSkyApplication& TPreferencesDialog::Application() const
{
    TSkyApplication* application = TheSkyApplication();
    if (application == nullptr) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    return *application;
}

TPreferenceStore& TPreferencesDialog::Store() const
{
    return Application().ShellServices().Preferences();
}

// Null both when the layout lacks the pane and when the pane is not a control, so callers must
// test the result before asking for a maximum.
LControl* TPreferencesDialog::Control(platform::FourCC paneID) const
{
    return dynamic_cast<LControl*>(const_cast<TPreferencesDialog*>(this)->FindPaneByID(MessageOf(paneID)));
}

std::int32_t TPreferencesDialog::ValueOf(platform::FourCC paneID, std::int32_t fallback) const
{
    LPane* pane = const_cast<TPreferencesDialog*>(this)->FindPaneByID(MessageOf(paneID));
    return pane != nullptr ? pane->GetValue() : fallback;
}

// A pane the layout does not hold is skipped, which lets SetUpPanes run through its whole list
// without checks.
void TPreferencesDialog::SetPaneValue(platform::FourCC paneID, std::int32_t value)
{
    if (LPane* pane = FindPaneByID(MessageOf(paneID))) {
        pane->SetValue(value);
    }
}

void TPreferencesDialog::FinishCreateSelf()
{
    LDialogBox::FinishCreateSelf();
    for (const PreferencesPaneTip& tip : kPreferencesPaneTips) {
        if (LPane* pane = FindPaneByID(tip.paneID)) {
            pane->SetHelpTextFromResource(kHelpList, tip.item);
        }
    }
    // The panes are filled before the listeners are linked, so the starting values cannot arrive
    // through this link as changes made by the user. In the other order, filling the dialog could
    // write to the records it is being filled from.
    SetUpPanes();
    LinkListenersToControls(this, this, kLayoutId);
}

void TPreferencesDialog::SetUpPanes()
{
    const PreferencesBlock& preferences = Store().Records().preferences;
    const SavedStateBlock& state = Store().Records().savedState;
    SetPaneValue(kDynamicScrollingBox, FlagOf(preferences.dynamicScrolling));
    SetPaneValue(kZenithNadirBox, FlagOf(preferences.showZenithAndNadir));
    SetPaneValue(kMaximumZoomOutBox, FlagOf(preferences.allowMaximumZoomOut));
    // The box is worded the other way round from the field: saveWarnings 1 shows it clear,
    // saveWarnings 0 shows it checked. ChangeAtOnce turns the value back in the same way.
    SetPaneValue(kNoSaveWarningsBox, preferences.saveWarnings != 0 ? 0 : 1);
    SetPaneValue(kLabelArrowsBox, FlagOf(state.labelArrows));
    SetPaneValue(kInfoViewportBox, FlagOf(state.infoWindowViewport));
    SetPaneValue(kEnlargeMoonBox, FlagOf(preferences.enlargeMoon));

    // Without sounds the popup shows the no-set item and is disabled, but the stored soundSetItem
    // is left alone, so the user's choice survives a run without sounds.
    if (Application().EventSounds().SoundsAvailable()) {
        SetPaneValue(kSoundsPopup, state.soundSetItem);
    } else if (LPane* sounds = FindPaneByID(MessageOf(kSoundsPopup))) {
        sounds->SetValue(kNoSoundSetItem);
        sounds->Disable();
    }
    SetPaneValue(kSunHaloPopup, preferences.sunHaloMode);
    SetPaneValue(kDeclinationPopup, state.declinationFormat);
    SetPaneValue(kRightAscensionPopup, state.rightAscensionFormat);
    SetPaneValue(kAltitudePopup, state.altitudeFormat);
    SetPaneValue(kAzimuthPopup, state.azimuthFormat);

    // The record holds ticks and the field whole seconds, so 600 ticks show as 10 and a part of a
    // second is dropped.
    SetPaneValue(kRealTimeField, preferences.realTimeUpdateInterval / platform::kTicksPerSecond);
    SetPaneValue(kUndoLevelsField, preferences.undoLevels);
    SetPaneValue(kZoomStepSlider, static_cast<std::int32_t>(preferences.zoomStep * kStepScale));
    if (LControl* elevation = Control(kElevationStepSlider)) {
        // Undoes the formula in Confirm. With a slider maximum of 100 and a step of 0.25, 100 *
        // 0.25 * 100 is 2500 and the slider stands at 50; Confirm then computes 50 * 50 / 100 /
        // 100, which is 0.25 again. The bound at zero keeps a negative stored step from giving a
        // NaN, which must not be cast to an integer.
        const double squared = elevation->GetMaxValue() * preferences.elevationStep * kStepScale;
        const double shown = std::sqrt(std::max(0.0, squared));
        elevation->SetValue(static_cast<std::int32_t>(shown));
    }
    SetPaneValue(kPlanetPathSlider, preferences.planetPathLength);
    SetPaneValue(kPanningSpeedSlider, static_cast<std::int32_t>(preferences.panningSpeed));
    if (LControl* animation = Control(kAnimationSpeedSlider)) {
        // The slider shows speed while the record holds a delay, so the scale is reversed: with a
        // maximum of 10, a delay of 3 puts the slider at 7, and Confirm takes 10 - 7 to get 3
        // back.
        animation->SetValue(animation->GetMaxValue() - preferences.animationDelay);
    }
}

void TPreferencesDialog::ListenToMessage(std::int32_t message, void* param)
{
    switch (message) {
    case kOkButton:
        Confirm();
        return;
    case kCancelButton:
        Cancel();
        return;
    case MessageOf(kFactoryDefaultsButton):
        ApplyFactoryDefaults();
        return;
    case MessageOf(kDynamicScrollingBox):
    case MessageOf(kZenithNadirBox):
    case MessageOf(kMaximumZoomOutBox):
    case MessageOf(kNoSaveWarningsBox):
    case MessageOf(kLabelArrowsBox):
    case MessageOf(kInfoViewportBox):
    case MessageOf(kEnlargeMoonBox):
    case MessageOf(kSunHaloPopup):
    case MessageOf(kSoundsPopup):
    case MessageOf(kDeclinationPopup):
    case MessageOf(kRightAscensionPopup):
    case MessageOf(kAltitudePopup):
    case MessageOf(kAzimuthPopup):
        // The new value is read through the parameter, so a message without one is dropped here
        // and is not passed on to the base class either.
        if (param != nullptr) {
            ChangeAtOnce(message, *static_cast<const std::int32_t*>(param));
        }
        return;
    // Messages of the number fields and sliders also land here. Nothing is stored for them until
    // Confirm reads their panes.
    default:
        LDialogBox::ListenToMessage(message, param);
        return;
    }
}

void TPreferencesDialog::ChangeAtOnce(std::int32_t message, std::int32_t value)
{
    TPreferenceStore& store = Store();
    PreferencesBlock& preferences = store.Preferences();
    SavedStateBlock& state = store.SavedState();
    // Popup choices are kept as 16-bit item numbers, while the check boxes use the full value
    // through FlagOf.
    const auto item = static_cast<std::int16_t>(value);
    // Set only by the cases that ask for the sky views to be redrawn. The redraw waits until
    // PreferencesChanged has run, so that the views draw with the new values.
    bool redrawSkies = false;
    switch (message) {
    case MessageOf(kDynamicScrollingBox):
        // The hidden switch: with Alt held the box sets whether time runs on
        // while the sky is dragged with the hand.
        (platform::IsAltKeyDown() ? state.advanceTimeDuringHandDrag : preferences.dynamicScrolling) = FlagOf(value);
        break;
    case MessageOf(kZenithNadirBox):
        preferences.showZenithAndNadir = FlagOf(value);
        break;
    case MessageOf(kMaximumZoomOutBox):
        preferences.allowMaximumZoomOut = FlagOf(value);
        break;
    case MessageOf(kNoSaveWarningsBox):
        preferences.saveWarnings = value != 0 ? 0 : 1;
        break;
    case MessageOf(kLabelArrowsBox):
        state.labelArrows = FlagOf(value);
        redrawSkies = true;
        break;
    case MessageOf(kInfoViewportBox):
        state.infoWindowViewport = FlagOf(value);
        break;
    case MessageOf(kEnlargeMoonBox):
        preferences.enlargeMoon = FlagOf(value);
        redrawSkies = true;
        break;
    case MessageOf(kSunHaloPopup):
        preferences.sunHaloMode = item;
        redrawSkies = true;
        break;
    case MessageOf(kSoundsPopup):
        // The switch stores the item and tells the application.
        Application().SwitchSoundSet(item);
        return;
    case MessageOf(kDeclinationPopup):
        state.declinationFormat = item;
        break;
    case MessageOf(kRightAscensionPopup):
        state.rightAscensionFormat = item;
        break;
    case MessageOf(kAltitudePopup):
        state.altitudeFormat = item;
        break;
    case MessageOf(kAzimuthPopup):
        state.azimuthFormat = item;
        break;
    default:
        return;
    }
    store.PreferencesChanged();
    if (redrawSkies) {
        RefreshAllSkyViews();
    }
}

void TPreferencesDialog::Confirm()
{
    PlayApplicationSound(kSoundConfirm);
    TPreferenceStore& store = Store();
    PreferencesBlock& preferences = store.Preferences();
    if (const LControl* elevation = Control(kElevationStepSlider)) {
        const double value = elevation->GetValue();
        const double maximum = elevation->GetMaxValue();
        // A maximum of zero would make the division below fail, so both elevation fields then keep
        // their values. The ratio is derived from the step and has to be recomputed whenever the
        // step changes.
        if (maximum > 0.0) {
            preferences.elevationStep = value * value / maximum / kStepScale;
            preferences.elevationStepRatio = ElevationStepRatio(preferences.elevationStep);
        }
    }
    preferences.planetPathLength = ValueOf(kPlanetPathSlider, preferences.planetPathLength);
    if (const LControl* animation = Control(kAnimationSpeedSlider)) {
        preferences.animationDelay = animation->GetMaxValue() - animation->GetValue();
    }
    const std::int32_t panningSpeed = ValueOf(kPanningSpeedSlider, static_cast<std::int32_t>(preferences.panningSpeed));
    // The record is unsigned, so a negative slider value is raised to 0 first; cast directly, -1
    // would become an enormous speed.
    preferences.panningSpeed = static_cast<std::uint32_t>(std::max(0, panningSpeed));
    // Bounded: the interval times 60 stays far inside 32 bits and never
    // falls below one tick, and the undo levels stay within what the
    // history reserves and what the preferences file accepts.
    if (FindPaneByID(MessageOf(kRealTimeField)) != nullptr) {
        // An entry of 0 is stored as 1 second, or 60 ticks, and an entry of 5000 as 3600 seconds,
        // or 216000 ticks. The pane was found just above, so the fallback of 0 does not come into
        // play.
        const std::int32_t seconds =
            std::clamp(ValueOf(kRealTimeField, 0), kLeastRealTimeSeconds, kMostRealTimeSeconds);
        preferences.realTimeUpdateInterval = seconds * platform::kTicksPerSecond;
    }
    if (FindPaneByID(MessageOf(kUndoLevelsField)) != nullptr) {
        preferences.undoLevels = std::clamp(ValueOf(kUndoLevelsField, 0), kLeastUndoReservation, kMostUndoReservation);
    }
    if (FindPaneByID(MessageOf(kZoomStepSlider)) != nullptr) {
        preferences.zoomStep = ValueOf(kZoomStepSlider, 0) / kStepScale;
    }
    store.PreferencesChanged();
    if (TToolsPaletteInterface* tools = ToolsPalette()) {
        tools->UpdateZoomControls();
    }
    AttemptClose();
}

// Takes back what ChangeAtOnce has already stored, including the switch hidden behind Alt, since
// both records are restored whole. If the dialog opened with sound item 3 and the popup was moved
// to 5, item 3 is switched in again first; if the item is unchanged, the set is not reopened.
void TPreferencesDialog::Cancel()
{
    PlayApplicationSound(kSoundCancel);
    TPreferenceStore& store = Store();
    const std::int16_t openItem = store.SavedState().soundSetItem;
    // The sounds follow the restored item; the records then end exactly as
    // they were.
    if (openItem != savedState_.soundSetItem) {
        Application().SwitchSoundSet(savedState_.soundSetItem);
    }
    store.Preferences() = savedPreferences_;
    store.SavedState() = savedState_;
    store.PreferencesChanged();
    AttemptClose();
    RefreshAllSkyViews();
}

void TPreferencesDialog::ApplyFactoryDefaults()
{
    TPreferenceStore& store = Store();
    // The active sky's options as they were, so that Undo gives them back.
    TSkyState* state = store.ActiveSkyState();
    // Stays null without an active sky or an options manager. This later decides whether an undo
    // action is posted, and it also guarantees that state is not null at that point.
    std::unique_ptr<LHandleStream> kept;
    if (state != nullptr && gOptionsManager != nullptr) {
        // Must come before SetDefaultPreferences, which resets this same sky state; captured
        // afterwards, the stream would hold the defaults and Undo would change nothing.
        gOptionsManager->CaptureFromSkyState(*state);
        kept = std::make_unique<LHandleStream>();
        gOptionsManager->WriteOptionSets(*kept, kCurrentStreamVersion);
    }
    store.SetDefaultPreferences(true);
    if (kept != nullptr) {
        state->PostAction(std::make_unique<TSettingsAction>(std::move(kept), state, kOptionsChangeItem, true));
    }
    // Not compared with the stored item as in Cancel: the records have just been reset, so they no
    // longer tell which set was open.
    Application().SwitchSoundSet(kDefaultSoundSetItem);
    RefreshAllSkyViews();
    if (TToolsPaletteInterface* tools = ToolsPalette()) {
        tools->UpdateZoomControls();
    }
    AttemptClose();
}

void TPreferencesDialog::AttemptClose()
{
    // Cleared before the base class closes the window, so a request to open the dialog during the
    // rest of this pass builds a new one instead of selecting one that is about to be destroyed.
    if (gOpenPreferencesDialog == this) {
        gOpenPreferencesDialog = nullptr;
    }
    // Destroyed once the broadcast that closed it has returned.
    LDialogBox::AttemptClose();
}

TPreferencesDialog* OpenPreferencesDialog()
{
    TSkyApplication* application = TheSkyApplication();
    if (application == nullptr) {
        return nullptr;
    }
    if (TPreferencesDialog* open = TPreferencesDialog::OpenDialog()) {
        open->Select();
        return open;
    }
    LWindow* window = CreateWindow(TPreferencesDialog::kLayoutId, application);
    // The cast gives null when no window was made or when the layout built another class. Deleting
    // is harmless for the first and frees the stray window for the second before the throw.
    auto* dialog = dynamic_cast<TPreferencesDialog*>(window);
    if (dialog == nullptr) {
        delete window;
        platform::ThrowCode(platform::kCodeAssertion);
    }
    dialog->Show();
    // After the show, which hands the focus to the default button.
    if (auto* field = dynamic_cast<LEditField*>(dialog->FindPaneByID(
            static_cast<std::int32_t>(TPreferencesDialog::kRealTimeField)))) {
        LCommander::SwitchTarget(field);
        field->SelectAll();
    }
    return dialog;
}

// The leading :: is needed: inside this member the plain name would find the member itself and
// recurse without end.
void TApplicationPreferencesDialogOpener::OpenPreferencesDialog()
{
    ::OpenPreferencesDialog();
}
