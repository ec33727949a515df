/*
 * Turns numbers into text and back for an edit field. SetValue formats a number into the text and
 * remembers it; ReadFieldAsDouble parses the text and, on failure, falls back on that remembered
 * number. The key filter judges single characters, so a text such as 1-2 can still be typed and is
 * caught on reading.
 */
#include "framework/widgets/float_field.h"

#include <cmath>

#include "framework/core/decimal.h"
#include "framework/core/pascal_string.h"
#include "framework/io/stream.h"
#include "platform/beep.h"
#include "platform/toolbox_event_codes.h"

TFloatField::TFloatField(const SPaneInfo& info, double initialValue, std::int16_t digits, std::int16_t textTraitsID,
                         std::int16_t maxChars, bool hasBox, std::int32_t valueMessage, LCommander* superCommander)
    : TValidationField(info, textTraitsID, maxChars, hasBox, valueMessage, superCommander), digits_(digits)
{
    // digits_ is already set here, which SetValue needs for formatting.
    SetValue(initialValue);
    SetKeyFilter(RealNumberKeyFilter);
}

TFloatField::TFloatField(LStream& stream) : TValidationField(stream), digits_(stream.ReadSInt16())
{
    SetKeyFilter(RealNumberKeyFilter);
}

void TFloatField::SetValue(double value)
{
    LPascalString255 descriptor;
    descriptor.AssignReal(value, DecimalFormat::kFixed, digits_);
    SetDescriptor(descriptor);
    // The unrounded argument is kept, while the text carries digits_ decimals.
    savedValue_ = value;
}

void TFloatField::SaveValue()
{
    savedValue_ = ReadFieldAsDouble(*this);
}

void TFloatField::Revalidate()
{
    SetValue(ReadFieldAsDouble(*this));
}

EKeyStatus RealNumberKeyFilter(const platform::ToolboxEvent& event)
{
    const auto character = static_cast<std::uint8_t>(event.message & platform::kCharacterMask);
    if (IsDecimalDigit(character) || character == '.' || character == '-') {
        return kKeyAccept;
    }
    return IsPrintableChar(character) ? kKeyReject : kKeyPassUp;
}

double ReadFieldAsDouble(LEditField& field)
{
    LPascalString255 text;
    field.GetDescriptor(text);
    if (text.Length() == 0) {
        return 0.0;
    }
    double value = 0.0;
    if (!text.ScanReal(value) && text.Text() != ".") {
        platform::SysBeep(1);
        auto* realField = dynamic_cast<TFloatField*>(&field);
        if (realField == nullptr) {
            return 0.0;
        }
        realField->SetValue(realField->GetSavedValue());
        // Reading the restored text back, instead of returning the saved number, makes the answer
        // match the decimals shown.
        realField->GetDescriptor(text);
        text.ScanReal(value);
    }
    return std::isnan(value) ? 0.0 : value;
}
