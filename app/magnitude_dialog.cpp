/*
 * Runs the window that edits the magnitude limits and star size offset of one sky or of the
 * defaults. Open finds or builds the dialog, and SetUp reads the current option sets into two
 * copies, opened_ and edited_. Control messages change only edited_; ApplyToSky carries a copy
 * through the shared current sets into the sky, and keptOptions_ records that this has happened.
 * Ok and Cancel both end in CloseUnapplied, while a dying sky or a coming read ends in
 * CloseWhileSkyBusy. After either of these the dialog holds no pointer to the sky.
 */
#include "app/magnitude_dialog.h"

#include <algorithm>
#include <utility>

#include "app/magnitude_dialog_opening.h"
#include "app/palette_placements.h"
#include "app/sky_application.h"
#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "framework/commands/commander.h"
#include "framework/core/attachment.h"
#include "framework/core/broadcaster.h"
#include "framework/core/open_instances.h"
#include "framework/core/pascal_string.h"
#include "framework/io/handle_stream.h"
#include "framework/panes/layout_reader.h"
#include "framework/ports/application_shell.h"
#include "framework/ports/program_values.h"
#include "framework/controls/native_buttons.h"
#include "framework/widgets/clustered_checkbox.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/input_events.h"
#include "skydata/ports/toggler_palette.h"
#include "skydata/stars/star_options.h"
#include "skyview/options_manager.h"
#include "skyview/settings_action.h"
#include "skyview/sky_state.h"
#include "skyview/undo_text_items.h"

namespace {

// The tool tips: items of STR# 3009, the list the panes name 2009; the
// second item shows while the pane is disabled.
constexpr std::int16_t kMagnitudeHelpList = 2009;
struct MagnitudePaneTip {
    std::int32_t paneId;
    std::int16_t item;
    std::int16_t disabledItem;
};
constexpr MagnitudePaneTip kMagnitudePaneTips[] = {
    {TMagnitudeDialog::kOkButton, 1, -1},
    {TMagnitudeDialog::kCancelButton, 2, -1},
    {TMagnitudeDialog::kBasicRadio, 3, -1},
    {TMagnitudeDialog::kExpertRadio, 4, -1},
    {TMagnitudeDialog::kStarSlider, 5, 6},
    {TMagnitudeDialog::kDeepSkySlider, 7, 8},
    {TMagnitudeDialog::kApplyButton, 9, -1},
    {TMagnitudeDialog::kBrightnessSlider, 10, -1},
    {TMagnitudeDialog::kStarCutOffSlider, 12, 13},
    {TMagnitudeDialog::kDeepSkyCutOffSlider, 14, 15},
    {TMagnitudeDialog::kDefaultsButton, 16, -1},
};
// The cut-off's tip belongs to the cluster's check box.
constexpr std::int16_t kMagnitudeCutOffTip = 11;

// STR# 10040 item 3: the title without a sky.
constexpr std::int16_t kMagnitudeTitleList = 10040;
constexpr std::int16_t kDefaultMagnitudesTitle = 3;

// Null without an application, so callers test the result. It points at the application's own
// record, so what HideSelf writes there is what the next Open reads.
WindowPlacement* MagnitudePlacement()
{
    TSkyApplication* application = TheSkyApplication();
    return application != nullptr ? &application->Placement(kMagnitudeDialogPlacementId) : nullptr;
}

// Sets the control without broadcasting: the value came from the dialog.
void SetMagnitudeControlQuietly(LPane& control, std::int32_t value)
{
    auto* broadcaster = dynamic_cast<LBroadcaster*>(&control);
    // Without this bracket ShowValues would come back through ListenToMessage into ControlChanged,
    // which would add the Shift step to an offset while Shift is down. A pane that is no
    // broadcaster just takes the value.
    if (broadcaster != nullptr) {
        broadcaster->StopBroadcasting();
    }
    control.SetValue(value);
    if (broadcaster != nullptr) {
        broadcaster->StartBroadcasting();
    }
}

void EnableMagnitudePane(LPane& pane, bool enabled)
{
    if (enabled) {
        pane.Enable();
    } else {
        pane.Disable();
    }
}

} // namespace

// Hears the sky state's "a document is about to be read" message, which
// reaches only the state's attachments, and closes the dialog.
class TMagnitudeDialog::ReadWatch : public LAttachment {
public:
    explicit ReadWatch(TMagnitudeDialog& dialog) : LAttachment(kMsgBeforeRead, true), dialog_(dialog) {}

protected:
    void ExecuteSelf(std::int32_t /*message*/, void* /*param*/) override
    {
        SetExecuteHost(true);
        // This runs inside the watch itself, so it needs the close that leaves readWatch_ alone:
        // CloseUnapplied would reset it and destroy this object in the middle of its own call.
        dialog_.CloseWhileSkyBusy();
    }

private:
    TMagnitudeDialog& dialog_;
};

TMagnitudeDialog::TMagnitudeDialog(LStream& stream) : LDialogBox(stream)
{
    OpenInstances<TMagnitudeDialog>().push_back(this);
}

// A close may have done both steps already. ForgetSkyState does nothing the second time, since its
// pointers are null and readWatch_ is empty.
TMagnitudeDialog::~TMagnitudeDialog()
{
    ForgetOpenInstance(this);
    ForgetSkyState();
}

TMagnitudeDialog* TMagnitudeDialog::FindFor(const TSkyState* state)
{
    for (TMagnitudeDialog* dialog : OpenInstances<TMagnitudeDialog>()) {
        // The defaults' dialog is known by forDefaults_, not by a null state_: a dialog whose sky
        // has just ended has a null state_ too and must not be taken for it.
        const bool sameOwner = state == nullptr ? dialog->forDefaults_ : dialog->state_ == state;
        if (sameOwner) {
            return dialog;
        }
    }
    return nullptr;
}

TMagnitudeDialog* TMagnitudeDialog::Open(TSkyState* state)
{
    if (TMagnitudeDialog* open = FindFor(state)) {
        open->Select();
        return open;
    }
    LWindow* window = CreateWindow(kLayoutId, DialogSuperCommander());
    auto* dialog = dynamic_cast<TMagnitudeDialog*>(window);
    if (dialog == nullptr) {
        // Reached for a null window as well as for one of another class; deleting null does
        // nothing.
        delete window;
        platform::ThrowCode(platform::kCodeAssertion);
    }
    // A failure in here must not leave a half-prepared window behind. Deleting the dialog also
    // cuts whatever links to the sky SetUp had made, through the destructor.
    try {
        dialog->SetUp(state);
        if (const WindowPlacement* placement = MagnitudePlacement()) {
            dialog->DoSetPosition({placement->top, placement->left});
        }
        dialog->Show();
    } catch (...) {
        delete dialog;
        throw;
    }
    return dialog;
}

void TMagnitudeDialog::FinishCreateSelf()
{
    LDialogBox::FinishCreateSelf();
    for (const MagnitudePaneTip& tip : kMagnitudePaneTips) {
        // Control throws for a missing pane, so a layout that lacks one of these fails while the
        // window is built and not at the first click.
        Control(tip.paneId).SetHelpTextFromResource(kMagnitudeHelpList, tip.item, tip.disabledItem);
    }
    auto* cluster = dynamic_cast<TClusteredCheckbox*>(FindPaneByID(kCutOffCluster));
    if (cluster == nullptr || cluster->GetCheckBox() == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    cluster->GetCheckBox()->SetHelpTextFromResource(kMagnitudeHelpList, kMagnitudeCutOffTip);
    LinkListenersToControls(this, this, kLayoutId);
}

void TMagnitudeDialog::SetUp(TSkyState* state)
{
    forDefaults_ = state == nullptr;
    // The caller must have filled the current sets with this sky's options, or with the defaults,
    // before Open. opened_ stays as read here for Cancel; the controls change only edited_.
    opened_ = MagnitudeDialogValues::FromCurrentSets();
    edited_ = opened_;
    if (state == nullptr) {
        Control(kApplyButton).Hide();
        SetDescriptor(LPascalString255(kMagnitudeTitleList, kDefaultMagnitudesTitle));
    } else {
        state_ = state;
        // Converted to the base pointer while the sky is whole, so that the message about its
        // death can be answered by comparing addresses, with no conversion of a half-destroyed
        // object.
        stateBroadcaster_ = state;
        state->AddListener(this);
        readWatch_ = std::make_unique<ReadWatch>(*this);
        // The sky gets a plain pointer; readWatch_ remains the owner.
        state->AddAttachment(readWatch_.get(), nullptr, false);
    }
    ShowValues();
}

LPane& TMagnitudeDialog::Control(std::int32_t paneId)
{
    LPane* control = FindPaneByID(paneId);
    if (control == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    return *control;
}

void TMagnitudeDialog::ShowValues()
{
    const MagnitudeLimits& limits = edited_.limits;
    SetMagnitudeControlQuietly(Control(kBasicRadio), limits.basicMode ? 1 : 0);
    SetMagnitudeControlQuietly(Control(kExpertRadio), limits.basicMode ? 0 : 1);
    SetMagnitudeControlQuietly(Control(kStarSlider), limits.starOffset);
    SetMagnitudeControlQuietly(Control(kDeepSkySlider), limits.deepSkyOffset);
    SetMagnitudeControlQuietly(Control(kStarCutOffSlider), limits.starCutOff);
    SetMagnitudeControlQuietly(Control(kDeepSkyCutOffSlider), limits.deepSkyCutOff);
    LPane& brightness = Control(kBrightnessSlider);
    // Without a stars set the slider shows the default and is disabled. The offset itself stays
    // empty, so nothing is written for it later.
    SetMagnitudeControlQuietly(brightness, edited_.starSizeOffset.value_or(kDefaultStarSizeOffset));
    EnableMagnitudePane(brightness, edited_.starSizeOffset.has_value());
    // The cluster enables its sliders as its box says.
    SetMagnitudeControlQuietly(Control(kCutOffCluster), limits.cutOffOn ? 1 : 0);
    EnableOffsetSliders();
}

// Basic mode only disables the sliders. Their offsets stay in edited_ and are still written with
// the other limits, so a switch back to expert mode finds them unchanged.
void TMagnitudeDialog::EnableOffsetSliders()
{
    const bool expert = !edited_.limits.basicMode;
    for (const std::int32_t slider : {kStarSlider, kDeepSkySlider}) {
        LPane& control = Control(slider);
        EnableMagnitudePane(control, expert);
        control.Refresh();
    }
}

void TMagnitudeDialog::ListenToMessage(std::int32_t message, void* param)
{
    switch (message) {
    case kOkButton:
        Ok();
        return;
    case kCancelButton:
        Cancel();
        return;
    case kApplyButton:
        ApplyToSky(edited_);
        return;
    case kDefaultsButton:
        // Changes the copy and the controls alone: the sky keeps its values until Apply or OK, and
        // Cancel still goes back to opened_.
        edited_ = edited_.Defaults();
        ShowValues();
        return;
    case kMsgBroadcasterDied:
        // Compared only: the sky is already half destroyed, and it cuts the
        // links itself.
        if (stateBroadcaster_ != nullptr && param == static_cast<void*>(stateBroadcaster_)) {
            // Both pointers are cleared before closing, so that StopListeningToSky finds nothing
            // to do and does not call RemoveListener on the dying sky.
            state_ = nullptr;
            stateBroadcaster_ = nullptr;
            CloseWhileSkyBusy();
        }
        return;
    case kBasicRadio:
    case kExpertRadio:
    case kStarSlider:
    case kDeepSkySlider:
    case kBrightnessSlider:
    case kCutOffCluster:
    case kStarCutOffSlider:
    case kDeepSkyCutOffSlider:
        // A message without a value has it read from the control, which works because each of
        // these message numbers is also the pane's ID.
        ControlChanged(message, param != nullptr ? *static_cast<const std::int32_t*>(param)
                                                 : Control(message).GetValue());
        return;
    default:
        // The sky's own change messages are no concern of the dialog.
        return;
    }
}

void TMagnitudeDialog::ControlChanged(std::int32_t message, std::int32_t value)
{
    MagnitudeLimits& limits = edited_.limits;
    // The key is read at the moment of the change: a star slider at 30 gives an offset of 130 with
    // Shift down and 30 without. The brightness and cut-off sliders ignore it.
    const std::int32_t shiftStep = platform::IsShiftKeyDown() ? kShiftOffsetStep : 0;
    switch (message) {
    case kBasicRadio:
    case kExpertRadio:
        // Only the button that goes on sets the mode; a message from the one going off carries
        // another value and is passed over.
        if (value == 1) {
            limits.basicMode = message == kBasicRadio;
            EnableOffsetSliders();
        }
        break;
    case kStarSlider:
        limits.starOffset = value + shiftStep;
        break;
    case kDeepSkySlider:
        limits.deepSkyOffset = value + shiftStep;
        break;
    case kBrightnessSlider:
        if (edited_.starSizeOffset.has_value()) {
            edited_.starSizeOffset = static_cast<std::int16_t>(value);
        }
        break;
    case kCutOffCluster:
        limits.cutOffOn = value != 0;
        break;
    case kStarCutOffSlider:
        limits.starCutOff = value;
        break;
    case kDeepSkyCutOffSlider:
        limits.deepSkyCutOff = value;
        break;
    default:
        break;
    }
}

// Does nothing without a sky or an options manager, and then keptOptions_ stays null. Ok and
// Cancel both rely on that to tell whether the sky was touched.
void TMagnitudeDialog::ApplyToSky(const MagnitudeDialogValues& values)
{
    if (state_ == nullptr || gOptionsManager == nullptr) {
        return;
    }
    // The current sets are shared and may hold something else by now. Refilling them from the sky
    // first means that only the dialog's values differ when the sets are applied back; otherwise
    // unrelated options would go into the sky too.
    gOptionsManager->CaptureFromSkyState(*state_);
    // Kept once only: after Apply, Apply, OK the undo returns to the options from before the first
    // Apply. The stream moves into the member only once it is fully written, so a failed write
    // does not make Cancel believe the sky was changed.
    if (keptOptions_ == nullptr) {
        auto kept = std::make_unique<LHandleStream>();
        gOptionsManager->WriteOptionSets(*kept, kCurrentStreamVersion);
        keptOptions_ = std::move(kept);
    }
    values.WriteIntoCurrentSets();
    gOptionsManager->ApplyToSkyState(*state_, true);
    RefreshTogglerPalette();
}

void TMagnitudeDialog::Ok()
{
    PlayApplicationSound(kSoundConfirm);
    if (forDefaults_) {
        if (gOptionsManager != nullptr) {
            // Loads the stored defaults into the shared sets first, so that SaveDefaults stores
            // those plus the dialog's values and not whatever the sets held before.
            gOptionsManager->RestoreDefaults();
            edited_.WriteIntoCurrentSets();
            gOptionsManager->SaveDefaults();
        }
    } else if (state_ != nullptr) {
        ApplyToSky(edited_);
        // Null when ApplyToSky returned early, and then there is no step to undo. Otherwise the
        // action takes the stream over.
        if (keptOptions_ != nullptr) {
            state_->PostAction(
                std::make_unique<TSettingsAction>(std::move(keptOptions_), state_, kMagnitudeChangeItem, true));
        }
        state_->SetChanged(true);
    }
    CloseUnapplied();
}

void TMagnitudeDialog::Cancel()
{
    PlayApplicationSound(kSoundCancel);
    // Only what the dialog itself put into the sky goes.
    if (keptOptions_ != nullptr) {
        // Goes through the same capture and write, so options changed elsewhere while the dialog
        // was open survive; only the magnitude values return. The defaults' dialog never gets
        // here, as its ApplyToSky keeps nothing.
        ApplyToSky(opened_);
    }
    CloseUnapplied();
}

bool TMagnitudeDialog::ObeyCommand(std::int32_t command, void* param)
{
    if (command == kCmdClose) {
        Cancel();
        return true;
    }
    return LDialogBox::ObeyCommand(command, param);
}

void TMagnitudeDialog::CloseUnapplied()
{
    // The sky is let go before the window closes, so no message from it reaches a closing dialog.
    // Callers must be done with state_ by now.
    ForgetSkyState();
    AttemptClose();
    // Detached from the application: on its way to destruction.
    if (GetSuperCommander() == nullptr) {
        // Taken off the list at once, or Open for the same sky could find this dialog and select
        // it instead of building a new one.
        ForgetOpenInstance(this);
    }
}

void TMagnitudeDialog::CloseWhileSkyBusy()
{
    // Unlike CloseUnapplied this leaves readWatch_ in place, because the sky may be running that
    // very attachment.
    StopListeningToSky();
    AttemptClose();
    if (GetSuperCommander() == nullptr) {
        ForgetOpenInstance(this);
    }
}

void TMagnitudeDialog::ForgetSkyState()
{
    StopListeningToSky();
    readWatch_.reset();
}

// May be called repeatedly: the first call clears both pointers, and later ones skip the removal.
void TMagnitudeDialog::StopListeningToSky()
{
    if (stateBroadcaster_ != nullptr) {
        stateBroadcaster_->RemoveListener(this);
    }
    state_ = nullptr;
    stateBroadcaster_ = nullptr;
}

void TMagnitudeDialog::HideSelf()
{
    // Read before the base class hides the window. The whole rectangle is stored, though Open
    // takes only its top left corner back.
    if (WindowPlacement* placement = MagnitudePlacement()) {
        const platform::ToolboxRect content = GetContentRectOnScreen();
        placement->top = content.top;
        placement->left = content.left;
        placement->bottom = content.bottom;
        placement->right = content.right;
        placement->shown = 0;
    }
    LDialogBox::HideSelf();
}

void OpenMagnitudeDialogFor(TSkyState* state)
{
    TMagnitudeDialog::Open(state);
}
