#pragma once

#include <cstdint>

#include "framework/core/pascal_string.h"

namespace platform {
struct DateTimeSettings;
}

// The user's date and time display settings: AM and PM texts, separators,
// clock cycle, the order of the date fields and which fields show leading
// zeros.
class TIntlSettings {
public:
    static constexpr std::uint8_t kClockCycle24Hour = 0;
    static constexpr std::uint8_t kClockCycle12Hour = 255;

    static constexpr std::uint8_t kMonthDayYear = 0;
    static constexpr std::uint8_t kDayMonthYear = 1;
    static constexpr std::uint8_t kYearMonthDay = 2;
    static constexpr std::uint8_t kMonthYearDay = 3;
    static constexpr std::uint8_t kDayYearMonth = 4;
    static constexpr std::uint8_t kYearDayMonth = 5;

    // The settings of the user's locale.
    TIntlSettings();
    // The settings that the given values imply; missing, empty and unusable
    // values leave the defaults.
    explicit TIntlSettings(const platform::DateTimeSettings& values);

    LPascalString255 amText{"AM"};
    LPascalString255 pmText{"PM"};
    LPascalString255 dateSeparator{"/"};
    LPascalString255 timeSeparator{":"};
    std::uint8_t clockCycle = kClockCycle12Hour;
    std::uint8_t dateOrder = kMonthDayYear;
    bool dayLeadingZero = false;
    bool monthLeadingZero = false;
    bool hourLeadingZero = false;
    bool minuteLeadingZero = true;
    bool secondLeadingZero = true;
};
