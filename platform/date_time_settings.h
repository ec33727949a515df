#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace platform {

// One stored setting: missing, a text (Windows-1252) or a 32-bit number. A
// reader that expects one kind and finds the other treats the value as
// unusable, as it would a value of any other kind.
using SettingValue = std::variant<std::monostate, std::string, std::uint32_t>;

// The user's date and time display settings, under the names the system
// reads them by.
struct DateTimeSettings {
    SettingValue shortDateFormat;   // "sShortDate": text with d, M and y fields
    SettingValue dateSeparator;     // "sDate": text
    SettingValue timeSeparator;     // "sTime": text
    SettingValue clockStyle;        // "iTime": number, 1 for a 24-hour clock, 0 for 12 hours
    SettingValue hourLeadingZero;   // "iTLZero": number, 1 when hours show two digits
    SettingValue amText;            // "s1159": text
    SettingValue pmText;            // "s2359": text
};

// The settings of the user's locale (its time formats), as the system
// locale reports them.
DateTimeSettings SystemDateTimeSettings();

} // namespace platform
