#pragma once

#include <cstdint>

#include "framework/core/pascal_string.h"
#include "palettes/stepper_field.h"

class TTimeStepDisplay;

// A field of the time-step display. The value lives in the display, not in
// the field.
class TStepField : public TStepperField {
public:
    static constexpr std::int16_t kHeight = 11;
    static constexpr std::int16_t kTop = 5;

    TStepField(const SPaneInfo& paneInfo, LCommander* superCommander);

protected:
    TTimeStepDisplay& Display() const { return *display_; }

private:
    TTimeStepDisplay* display_ = nullptr;
};

// The step count, 1 to 999, shown with leading zeros ("001"). Typed digits
// shift in from the right and the last three stay; 0 counts as 1.
class TStepCountField : public TStepField {
public:
    static constexpr platform::FourCC kPaneId = platform::MakeFourCC("Fact");
    static constexpr std::int16_t kWidth = 21;
    static constexpr std::int16_t kLeft = 5;
    static constexpr std::int32_t kMinCount = 1;
    static constexpr std::int32_t kMaxCount = 999;

    TStepCountField(const SPaneInfo& paneInfo, LCommander* superCommander);

    // The count as drawn: three digits, leading zeros included.
    static LPascalString255 CountText(std::int32_t count);

    // Steps stop at 1 and 999, and still report a change there.
    bool Increment() override;
    bool Decrement() override;
    // Digits only.
    bool TypeKey(std::uint8_t character, bool startNew) override;

protected:
    void DrawSelf() override;
};

// The step unit, by its name: 1 seconds, 2 minutes, 3 hours, 4 sidereal
// days, 5 days, 6 sidereal months, 7 lunar months, 8 years. Typed letters
// choose it in either case: S, M, H, D, T, L, Y; sidereal days have no key.
class TStepUnitField : public TStepField {
public:
    static constexpr platform::FourCC kPaneId = platform::MakeFourCC("Kind");
    static constexpr std::int16_t kWidth = 63;
    static constexpr std::int16_t kLeft = 28;
    static constexpr std::uint8_t kFirstUnit = 1;
    static constexpr std::uint8_t kLastUnit = 8;

    TStepUnitField(const SPaneInfo& paneInfo, LCommander* superCommander);

    // The unit's name as drawn; empty for a code outside 1 to 8.
    static LPascalString255 UnitName(std::uint8_t unit);

    // Steps stop at seconds and years, and still report a change there.
    bool Increment() override;
    bool Decrement() override;
    bool TypeKey(std::uint8_t character, bool startNew) override;

protected:
    void DrawSelf() override;
};
