/*
 * Turns the platform's date and time values into the settings that the program reads. Values pass
 * through TextOf or NumberOf, which give nothing for a value of the wrong kind, and a field is
 * written only when something came back. The defaults set in the class therefore stand for
 * whatever is missing. The order of the date fields and their leading zeros are both worked out
 * from the short date format.
 */
#include "framework/core/intl_settings.h"

#include "platform/date_time_settings.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Texts longer than this do not fit the reading buffer with their end mark
// and are not taken.
constexpr std::size_t kMaxSettingText = 254;

// The text up to its first NUL, when the value is a non-empty text that fits.
std::optional<std::string_view> TextOf(const platform::SettingValue& value)
{
    // The view points into the string held by the value, so it must not outlive that value. Going
    // through c_str() makes the view stop at the first NUL even if the string is longer.
    const auto* text = std::get_if<std::string>(&value);
    if (text == nullptr) {
        return std::nullopt;
    }
    const std::string_view view(text->c_str());
    if (view.empty() || view.size() > kMaxSettingText) {
        return std::nullopt;
    }
    return view;
}

// A number stored as text is not converted; it counts as missing.
std::optional<std::uint32_t> NumberOf(const platform::SettingValue& value)
{
    if (const auto* number = std::get_if<std::uint32_t>(&value)) {
        return *number;
    }
    return std::nullopt;
}

void TakeText(const platform::SettingValue& value, LPascalString& field)
{
    if (const auto text = TextOf(value)) {
        field.Assign(text->data(), static_cast<std::int32_t>(text->size()));
    }
}

// Only A to Z change, whatever the locale, so bytes outside ASCII pass through and IsAsciiLetter
// rejects them.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAsciiLetter(char c)
{
    const char lower = LowerAscii(c);
    return lower >= 'a' && lower <= 'z';
}

// The order of the date fields from the format's first letter and the next
// letter of another kind, case ignored.
std::uint8_t DateOrderOf(std::string_view format)
{
    // Repeats of the first letter and separators are skipped: "dd/MM/yyyy" gives 'd' and then 'm',
    // so day, month, year. The third field follows from the first two and is not looked at. Pairs
    // that fit no order, and formats without letters, fall back to month, day, year.
    char first = 0;
    char second = 0;
    for (const char c : format) {
        if (!IsAsciiLetter(c)) {
            continue;
        }
        const char lower = LowerAscii(c);
        if (first == 0) {
            first = lower;
        } else if (lower != first) {
            second = lower;
            break;
        }
    }
    switch (first) {
    case 'd':
        return second == 'm' ? TIntlSettings::kDayMonthYear
               : second == 'y' ? TIntlSettings::kDayYearMonth
                               : TIntlSettings::kMonthDayYear;
    case 'm':
        return second == 'y' ? TIntlSettings::kMonthYearDay : TIntlSettings::kMonthDayYear;
    case 'y':
        return second == 'd' ? TIntlSettings::kYearDayMonth
               : second == 'm' ? TIntlSettings::kYearMonthDay
                               : TIntlSettings::kMonthDayYear;
    default:
        return TIntlSettings::kMonthDayYear;
    }
}

} // namespace

TIntlSettings::TIntlSettings() : TIntlSettings(platform::SystemDateTimeSettings())
{
}

TIntlSettings::TIntlSettings(const platform::DateTimeSettings& values)
{
    TakeText(values.timeSeparator, timeSeparator);
    TakeText(values.amText, amText);
    TakeText(values.pmText, pmText);
    TakeText(values.dateSeparator, dateSeparator);

    // Only 1 selects the 24-hour clock; another number selects 12 hours, and a missing one leaves
    // the default.
    if (const auto style = NumberOf(values.clockStyle)) {
        clockCycle = *style == 1 ? kClockCycle24Hour : kClockCycle12Hour;
    }
    if (const auto zero = NumberOf(values.hourLeadingZero)) {
        if (*zero != 0) {
            hourLeadingZero = true;
        }
    }
    if (const auto format = TextOf(values.shortDateFormat)) {
        dateOrder = DateOrderOf(*format);
        // Unlike DateOrderOf, these searches respect case. "dd/MM/yyyy" sets both flags and
        // "d/M/yyyy" neither; a longer run such as "MMM" also counts as "MM".
        monthLeadingZero = format->find("MM") != std::string_view::npos;
        dayLeadingZero = format->find("dd") != std::string_view::npos;
    }
}
