#pragma once

#include <cstdint>

#include "framework/widgets/float_field.h"
#include "framework/widgets/integer_field.h"

// The degree field of a location editor: an integer field on which "-"
// switches the hemisphere instead of entering the text. It broadcasts the
// hemisphere switch with its own pane id.
class TIntegerEntryField : public TIntegerField {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("FiIX");

    using TIntegerField::TIntegerField;

    bool HandleMinusKey() override;
};

// The minute field of a location editor: a real-number field with a range
// set by code. A value outside it beeps and becomes the default; "-"
// switches the hemisphere as in the degree field.
class TFixedEntryField : public TFloatField {
public:
    static constexpr platform::FourCC kClassID = platform::MakeFourCC("FiFX");

    using TFloatField::TFloatField;

    // Also shows the default, rounded to an integer.
    void SetRange(double defaultValue, double minimum, double maximum);
    using TFloatField::SetValue;
    void SetValue(double value) override;
    bool HandleMinusKey() override;

    double GetDefault() const { return default_; }

private:
    double default_ = 0.0;
    double minimum_ = -1.0e300;
    double maximum_ = 1.0e300;
};
