#include "framework/widgets/float_field.h"

#include <cmath>
#include <string>

#include "framework/decimal.h"
#include "framework/pascal_string.h"
#include "framework/stream.h"
#include "platform/beep.h"
#include "platform/toolbox_event_codes.h"

namespace {

// The text as a decimal record; valid when it is a whole number by the
// decimal scanner's rule.
bool ScanText(const LPascalString& text, Decimal& decimal)
{
    const std::string copy(text.Text());
    bool valid = false;
    ScanDecimalText(copy.c_str(), 0, decimal, valid);
    return valid;
}

double NumberOf(const Decimal& decimal)
{
    const double value = DecimalToNumber(decimal);
    return std::isnan(value) ? 0.0 : value;
}

} // namespace

TFloatField::TFloatField(const SPaneInfo& info, double initialValue, std::int16_t digits, std::int16_t textTraitsID,
                         std::int16_t maxChars, bool hasBox, std::int32_t valueMessage, LCommander* superCommander)
    : TValidationField(info, textTraitsID, maxChars, hasBox, valueMessage, superCommander), digits_(digits)
{
    SetValue(initialValue);
    SetKeyFilter(RealNumberKeyFilter);
}

TFloatField::TFloatField(LStream& stream) : TValidationField(stream), digits_(stream.ReadSInt16())
{
    SetKeyFilter(RealNumberKeyFilter);
}

void TFloatField::SetValue(double value)
{
    DecimalFormat format;
    format.style = DecimalFormat::kFixed;
    format.digits = digits_;
    Decimal decimal;
    NumberToDecimal(format, value, decimal);
    DecimalText text;
    DecimalToText(format, decimal, text);
    LPascalString255 descriptor;
    descriptor.Assign(reinterpret_cast<const char*>(text + 1), text[0]);
    SetDescriptor(descriptor);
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
    Decimal decimal;
    if (!ScanText(text, decimal) && text.Text() != ".") {
        platform::SysBeep(1);
        auto* realField = dynamic_cast<TFloatField*>(&field);
        if (realField == nullptr) {
            return 0.0;
        }
        realField->SetValue(realField->GetSavedValue());
        realField->GetDescriptor(text);
        ScanText(text, decimal);
    }
    return NumberOf(decimal);
}
