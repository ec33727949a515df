#pragma once

#include <cstdint>

#include "framework/commands/key_classification.h"
#include "framework/widgets/validation_field.h"

// A field that shows a real number with a fixed number of decimals. Only
// digits, "." and "-" are typed into it (the real-number key filter); when
// the focus leaves, the text is read and shown again in the field's format.
//
// Layout record: the validating field's, then the number of decimals
// (16-bit). The real-number filter is installed whatever filter the record
// names.
class TFloatField : public TValidationField {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("FlFi");

    TFloatField(const SPaneInfo& info, double initialValue, std::int16_t digits, std::int16_t textTraitsID,
                std::int16_t maxChars, bool hasBox, std::int32_t valueMessage, LCommander* superCommander);
    explicit TFloatField(LStream& stream);

    using TValidationField::SetValue;
    // Shows the value with the field's decimals and remembers it.
    virtual void SetValue(double value);

    void SaveValue() override;
    void Revalidate() override;

    double GetSavedValue() const { return savedValue_; }
    std::int16_t GetDigits() const { return digits_; }

private:
    double savedValue_ = 0.0;
    std::int16_t digits_ = 0;
};

// Digits, "." and "-" are accepted; other printing characters are refused
// with a beep; every other key goes up the commander chain.
EKeyStatus RealNumberKeyFilter(const platform::ToolboxEvent& event);

// The field's text as a real number: 0.0 for an empty text, a lone "." or a
// text that is not a number. Text that is not a number beeps; in a real
// field the remembered value is shown again and the answer is that value as
// the field now shows it. Any other edit field is left as it is.
double ReadFieldAsDouble(LEditField& field);
