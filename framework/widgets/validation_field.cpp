/*
 * Ties an edit field's focus and key events to the checks a subclass supplies. Taking the focus
 * saves the value; losing it revalidates and then broadcasts.
 */
#include "framework/widgets/validation_field.h"

#include "framework/core/pascal_string.h"
#include "framework/io/stream.h"
#include "platform/toolbox_event_codes.h"

TValidationField::TValidationField(const SPaneInfo& info, std::int16_t textTraitsID, std::int16_t maxChars,
                                   bool hasBox, std::int32_t valueMessage, LCommander* superCommander)
    : LEditField(info, LPascalString255(""), textTraitsID, maxChars, hasBox, false, nullptr, superCommander),
      valueMessage_(valueMessage)
{
}

TValidationField::TValidationField(LStream& stream) : LEditField(stream), valueMessage_(stream.ReadSInt32()) {}

void TValidationField::TextChanged()
{
    BroadcastMessage(valueMessage_, this);
}

bool TValidationField::HandleKeyPress(const platform::ToolboxEvent& event)
{
    if ((event.modifiers & platform::kModifierAltCommand) == 0 && IsTabReturnOrEscape(event)) {
        // Calls the commander's version directly, so the edit field does not see these keys.
        return LCommander::HandleKeyPress(event);
    }
    if ((event.message & platform::kCharacterMask) == '-' && HandleMinusKey()) {
        return true;
    }
    return LEditField::HandleKeyPress(event);
}

void TValidationField::BecomeTarget()
{
    SaveValue();
    LEditField::BecomeTarget();
}

void TValidationField::StopBeingTarget()
{
    // Clears the flag on every way out, an exception included. It is set before Revalidate, so a
    // broadcast caused by a correction also counts as leaving.
    struct LeavingScope {
        explicit LeavingScope(bool& flag) : flag_(flag) { flag_ = true; }
        ~LeavingScope() { flag_ = false; }
        bool& flag_;
    } leaving(leavingTarget_);
    // Comes before the broadcast, so that listeners asking for the value get the checked one.
    Revalidate();
    BroadcastMessage(valueMessage_, this);
}

bool TValidationField::HandleMinusKey()
{
    return false;
}
