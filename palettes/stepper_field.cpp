#include "palettes/stepper_field.h"

#include "framework/commands/tab_group.h"
#include "framework/drawing/draw_context.h"
#include "palettes/stepper_view.h"
#include "platform/code_exception.h"
#include "platform/cursors.h"
#include "platform/error_codes.h"
#include "platform/rgb_colour.h"
#include "platform/ticks.h"
#include "platform/toolbox_event_codes.h"

namespace {

// Characters of the keys a field answers.
constexpr std::uint8_t kLeftArrowKey = 28;
constexpr std::uint8_t kRightArrowKey = 29;
constexpr std::uint8_t kUpArrowKey = 30;
constexpr std::uint8_t kDownArrowKey = 31;
constexpr std::uint8_t kPlusKey = '+';
constexpr std::uint8_t kMinusKey = '-';

// The fill of the field being edited, and where its text starts: 2 pixels
// in from the left and up from the bottom.
constexpr TRGBColour kEditedFieldFill {0x6666, 0x3333, 0x3333};
constexpr std::int16_t kTextInset = 2;

TStepperView* OwnerOf(const SPaneInfo& paneInfo)
{
    auto* owner = dynamic_cast<TStepperView*>(paneInfo.superView);
    if (owner == nullptr) {
        platform::ThrowCode(platform::kCodeNilObject);
    }
    return owner;
}

} // namespace

TStepperField::TStepperField(const SPaneInfo& paneInfo, LCommander* superCommander)
    : LPane(paneInfo), LCommander(superCommander), owner_(OwnerOf(paneInfo)), lastKeyTicks_(platform::Ticks())
{
}

void TStepperField::ClickSelf(const MouseDownRecord& record)
{
    SwitchTarget(this);
    lastKeyTicks_ -= kNewEntryTicks;
    LPane::ClickSelf(record);
}

void TStepperField::AdjustCursorSelf(platform::ToolboxPoint /*portPoint*/, const platform::ToolboxEvent& /*event*/)
{
    platform::SetCursor(platform::GetCursorResource(kFieldCursor));
}

bool TStepperField::HandleKeyPress(const platform::ToolboxEvent& event)
{
    // Keys with the command modifier are left to the menus.
    if ((event.modifiers & platform::kModifierAltCommand) != 0) {
        return false;
    }
    const auto character = static_cast<std::uint8_t>(event.message & platform::kCharacterMask);
    switch (character) {
    case platform::kCharTab:
        return LCommander::HandleKeyPress(event);
    case platform::kCharReturn:
    case platform::kCharEscape:
        EndEditing();
        return true;
    case kLeftArrowKey:
    case kDownArrowKey:
    case kMinusKey:
        Step(false);
        return true;
    case kRightArrowKey:
    case kUpArrowKey:
    case kPlusKey:
        Step(true);
        return true;
    default:
        break;
    }
    // Unsigned difference: right across the wrap of the tick count.
    const bool startNew = platform::Ticks() - lastKeyTicks_ >= kNewEntryTicks;
    // A refused character applies nothing; the view still shows the
    // target's value.
    if (TypeKey(character, startNew)) {
        owner_->Apply();
    }
    owner_->Load();
    owner_->Refresh();
    lastKeyTicks_ = platform::Ticks();
    return true;
}

bool TStepperField::ObeyCommand(std::int32_t command, void* param)
{
    switch (command) {
    case kCmdStepUp:
        Step(true);
        return true;
    case kCmdStepDown:
        Step(false);
        return true;
    case LTabGroup::kCmdTabSelect:
        return IsEnabled();
    default:
        return LCommander::ObeyCommand(command, param);
    }
}

void TStepperField::BecomeTarget()
{
    owner_->Load();
    Refresh();
}

void TStepperField::StopBeingTarget()
{
    Refresh();
}

void TStepperField::EndEditing()
{
    // Escape keeps the edit, as Return does.
    SwitchTarget(gApplication);
    owner_->Apply();
    owner_->Load();
    owner_->Refresh();
}

void TStepperField::Step(bool up)
{
    // A refused step applies nothing, but the shown value is the target's.
    if (up ? Increment() : Decrement()) {
        owner_->Apply();
    }
    owner_->Load();
    owner_->Refresh();
}

void TStepperField::PrepareTextDrawing()
{
    platform::ToolboxRect frame {};
    CalcLocalFrameRect(frame);
    if (IsTarget()) {
        gDrawContext.SetForeColor(kEditedFieldFill);
        gDrawContext.PaintRect(frame);
        gDrawContext.SetForeColor(kWhiteColour);
    }
    gDrawContext.MoveTo(static_cast<std::int16_t>(frame.left + kTextInset),
                        static_cast<std::int16_t>(frame.bottom - kTextInset));
}
