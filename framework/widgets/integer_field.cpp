/*
 * The constructors and Revalidate all go through SetValue, so one range check covers the starting
 * value and typed text.
 */
#include "framework/widgets/integer_field.h"

#include "framework/io/stream.h"
#include "platform/beep.h"

TIntegerField::TIntegerField(const SPaneInfo& info, std::int16_t textTraitsID, std::int16_t maxChars, bool hasBox,
                             std::int32_t valueMessage, std::int32_t minimum, std::int32_t maximum,
                             std::int32_t initialValue, LCommander* superCommander)
    : TValidationField(info, textTraitsID, maxChars, hasBox, valueMessage, superCommander),
      savedValue_(minimum),
      minimum_(minimum),
      maximum_(maximum)
{
    // Needs the range and savedValue_ already set: with a range of 1 to 10, an initial 25 beeps
    // and becomes 1.
    SetValue(initialValue);
}

TIntegerField::TIntegerField(LStream& stream) : TValidationField(stream)
{
    minimum_ = stream.ReadSInt32();
    maximum_ = stream.ReadSInt32();
    const std::int32_t initialValue = stream.ReadSInt32();
    savedValue_ = minimum_;
    SetValue(initialValue);
}

void TIntegerField::SetValue(std::int32_t value)
{
    if (value < minimum_ || value > maximum_) {
        value = savedValue_;
        platform::SysBeep(1);
    }
    TValidationField::SetValue(value);
}

void TIntegerField::SaveValue()
{
    savedValue_ = GetValue();
}

void TIntegerField::Revalidate()
{
    // Setting the field to its own number runs the range check on what was typed.
    SetValue(GetValue());
}
