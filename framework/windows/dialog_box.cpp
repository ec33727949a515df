/*
 * Gives a window the behaviour of a dialog: Return and Escape click buttons, and messages from
 * those buttons close the dialog or travel on as commands. Buttons are kept as pane ids and looked
 * up at each use, so an id without a matching pane has no effect. Closing happens in two stages,
 * an immediate detach and a deletion put off until later, because the request often comes from a
 * control inside the dialog that is still running.
 */
#include "framework/windows/dialog_box.h"

#include "framework/core/broadcaster.h"
#include "framework/commands/key_classification.h"
#include "framework/controls/native_buttons.h"
#include "framework/io/stream.h"
#include "platform/deferred_destruction.h"
#include "platform/native_child.h"
#include "platform/toolbox_event_codes.h"

namespace {

// Whether the commander is the target or lies on the way up from it.
bool HoldsTarget(const LCommander* commander)
{
    for (const LCommander* held = LCommander::GetTarget(); held != nullptr; held = held->GetSuperCommander()) {
        if (held == commander) {
            return true;
        }
    }
    return false;
}

} // namespace

LDialogBox::LDialogBox(LStream& stream) : LWindow(stream)
{
    // Only the ids are taken here; FinishCreateSelf looks up the buttons.
    defaultButtonID_ = stream.ReadSInt32();
    cancelButtonID_ = stream.ReadSInt32();
}

// Both ids stay at kNoButton until the setters are called.
LDialogBox::LDialogBox(std::int16_t templateID, std::uint32_t attributes, LCommander* superCommander)
    : LWindow(templateID, attributes, superCommander)
{
}

// The listener part goes first (it is the second base), so the buttons
// destroyed with the window find the dialog no longer listening.
LDialogBox::~LDialogBox() = default;

void LDialogBox::FinishCreateSelf()
{
    LWindow::FinishCreateSelf();
    if (defaultButtonID_ != kNoButton) {
        ListenTo(defaultButtonID_);
        // SetDefaultButton would not do here: the id is already the current one, so it would
        // return at once.
        GiveDefaultLook(defaultButtonID_, true);
    }
    if (cancelButtonID_ != kNoButton) {
        ListenTo(cancelButtonID_);
    }
}

void LDialogBox::ShowSelf()
{
    LWindow::ShowSelf();
    if (defaultButtonID_ == kNoButton) {
        return;
    }
    // The subpanes are shown after the window: a widget still hidden takes
    // the focus as it is shown.
    auto* button = dynamic_cast<LNativeControl*>(FindPaneByID(defaultButtonID_));
    if (button != nullptr && button->GetNativeControl() != nullptr) {
        button->GetNativeControl()->TakeFocus();
    }
}

bool LDialogBox::HandleKeyPress(const platform::ToolboxEvent& event)
{
    // The event packs both codes into one number: 0x351B splits into character 0x1B and key code
    // 0x35.
    const auto character = static_cast<std::uint8_t>(event.message & platform::kCharacterMask);
    const auto keyCode = static_cast<std::uint8_t>((event.message & platform::kKeyCodeMask) >> 8);
    std::int32_t buttonID = kNoButton;
    if (character == platform::kCharReturn) {
        buttonID = defaultButtonID_;
    } else if (character == platform::kCharEscape) {
        // Another key that produces the same character leaves buttonID at kNoButton and ends in
        // the false below.
        if (keyCode == platform::kKeyCodeEscape) {
            buttonID = cancelButtonID_;
        }
    } else {
        return LWindow::HandleKeyPress(event);
    }
    auto* button = buttonID == kNoButton ? nullptr : dynamic_cast<LControl*>(FindPaneByID(buttonID));
    if (button == nullptr) {
        return false;
    }
    // The click may close the dialog; it then lives until the end of the
    // pass, and nothing of it is touched here afterwards.
    button->SimulateHotSpotClick(kButtonHotSpot);
    return true;
}

// Close is tested before the sign. Other messages of zero or above are ignored.
void LDialogBox::ListenToMessage(std::int32_t message, void* param)
{
    if (message == kCmdClose) {
        AttemptClose();
    } else if (message < 0) {
        if (LCommander* super = GetSuperCommander()) {
            // Lives on the stack, so the receiver may use it only until ProcessCommand returns.
            SDialogResponse response {this, param};
            super->ProcessCommand(message, &response);
        }
    }
}

void LDialogBox::AttemptClose()
{
    // A second request while the deletion is pending must not schedule another one.
    if (closing_) {
        return;
    }
    LCommander* super = GetSuperCommander();
    // Asked before anything changes, so a refusal leaves the dialog as it was.
    if (super != nullptr && !super->AllowSubCommanderRemoval(this)) {
        return;
    }
    Detach();
    platform::DeferDelete(this);
}

void LDialogBox::Detach()
{
    // Set before hiding, so a close request raised by the steps below is turned away.
    closing_ = true;
    Hide();
    // Kept in a local because the link is cut before the last use.
    LCommander* const super = GetSuperCommander();
    if (IsOnDuty() || HoldsTarget(this)) {
        if (LCommander* target = GetTarget()) {
            target->StopBeingTarget();
            // Done while the chain from the target up to super is still joined; after
            // SetSuperCommander(nullptr) it would no longer lead there.
            TakeOffDuty(target, super);
        }
        SetSuperCommander(nullptr);
        SetTarget(super);
    } else {
        SetSuperCommander(nullptr);
    }
    LeaveWindowList();
}

// Passing kNoButton leaves the dialog without a default button, as both helpers ignore that id.
// The previous button loses its look but still reports to the dialog.
void LDialogBox::SetDefaultButton(std::int32_t paneID)
{
    if (paneID == defaultButtonID_) {
        return;
    }
    GiveDefaultLook(defaultButtonID_, false);
    defaultButtonID_ = paneID;
    ListenTo(paneID);
    GiveDefaultLook(paneID, true);
}

void LDialogBox::SetCancelButton(std::int32_t paneID)
{
    cancelButtonID_ = paneID;
    ListenTo(paneID);
}

void LDialogBox::ListenTo(std::int32_t paneID)
{
    if (paneID == kNoButton) {
        return;
    }
    // The cast goes sideways from pane to broadcaster; a pane that does not broadcast is skipped.
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneByID(paneID))) {
        broadcaster->AddListener(this);
    }
}

// Only push buttons have this look. A default control of another kind can still answer to Return.
void LDialogBox::GiveDefaultLook(std::int32_t paneID, bool isDefault)
{
    if (paneID == kNoButton) {
        return;
    }
    if (auto* button = dynamic_cast<LPushButton*>(FindPaneByID(paneID))) {
        button->SetDefault(isDefault, true);
    }
}
