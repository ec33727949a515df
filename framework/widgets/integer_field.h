#pragma once

#include <cstdint>

#include "framework/widgets/validation_field.h"

// A field that keeps an integer inside a range: a value outside it is
// replaced, with a beep, by the value the field remembered when it took the
// focus (the minimum until then).
//
// Layout record: the validating field's, then minimum, maximum and initial
// value (32-bit each). The key filter is the one the edit record names.
class TIntegerField : public TValidationField {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("InFi");

    // Without a key filter, as every validating field made by code.
    TIntegerField(const SPaneInfo& info, std::int16_t textTraitsID, std::int16_t maxChars, bool hasBox,
                  std::int32_t valueMessage, std::int32_t minimum, std::int32_t maximum, std::int32_t initialValue,
                  LCommander* superCommander);
    explicit TIntegerField(LStream& stream);

    void SetValue(std::int32_t value) override;
    void SaveValue() override;
    void Revalidate() override;

    std::int32_t GetSavedValue() const { return savedValue_; }
    std::int32_t GetMinimum() const { return minimum_; }
    std::int32_t GetMaximum() const { return maximum_; }

private:
    std::int32_t savedValue_ = 0;
    std::int32_t minimum_ = 0;
    std::int32_t maximum_ = 0;
};
