/*
 * Converts system-time records to calendar dates and writes dates and times as text under one
 * shared set of display settings. The settings live in a function-local static handed out by
 * reference, so a change made through it shows in later formatting. FormatDateTime builds the time
 * text first and the date text last; SpaceUniversalTimeMarker then adjusts a finished time text.
 */
#include "astro/calendar.h"

#include <string_view>

#include "astro/astro_strings.h"
#include "framework/core/intl_settings.h"
#include "framework/core/pascal_string.h"
#include "platform/system_time.h"

namespace {

void AppendNumber(LPascalString& text, std::int32_t number, bool leadingZero)
{
    if (leadingZero && number >= 0 && number < 10) {
        text.AppendChar('0');
    }
    text.Append(LPascalString255(number));
}

} // namespace

CalendarDate DateFromSystemTime(const platform::SystemTime& time)
{
    CalendarDate date;
    date.year = static_cast<std::int16_t>(time.year);
    date.month = static_cast<std::int16_t>(time.month);
    date.day = static_cast<std::int16_t>(time.day);
    date.hour = static_cast<std::int16_t>(time.hour);
    date.minute = static_cast<std::int16_t>(time.minute);
    date.second = static_cast<std::int16_t>(time.second);
    date.dayOfWeek = static_cast<std::int16_t>(time.dayOfWeek + 1);
    return date;
}

TIntlSettings& DateTimeDisplaySettings()
{
    static TIntlSettings settings;
    return settings;
}

void FormatDateTime(const CalendarDate& date, LPascalString& dateText, LPascalString& timeText, bool omitSeconds,
                    bool universalTimeStyle)
{
    const TIntlSettings& settings = DateTimeDisplaySettings();

    std::int16_t style = static_cast<std::int8_t>(settings.clockCycle);
    bool hourZero = settings.hourLeadingZero;
    // Universal Time overrides the user's clock: style 0 is the 24-hour clock, which gets no AM or
    // PM text below.
    if (universalTimeStyle) {
        style = 0;
        hourZero = true;
    }
    timeText = "";
    bool isAM = false;
    AppendNumber(timeText, To12HourClock(date.hour, style, isAM), hourZero);
    std::int32_t minute = date.minute;
    // Minute 59 is left out because nothing carries into the hour: 10:58:45 becomes 10:59, while
    // 10:59:45 stays 10:59.
    if (omitSeconds && date.second >= 30 && date.minute < 59) {
        minute += 1;
    }
    timeText.Append(settings.timeSeparator);
    AppendNumber(timeText, minute, settings.minuteLeadingZero);
    if (!omitSeconds) {
        timeText.Append(settings.timeSeparator);
        AppendNumber(timeText, date.second, settings.secondLeadingZero);
    }
    if (style != 0) {
        timeText.AppendChar(' ');
        timeText.Append(isAM ? settings.amText : settings.pmText);
    } else if (universalTimeStyle) {
        timeText.Append(LPascalString255(kTimeTexts, kUniversalTimeText));
    }

    LPascalString255 year;
    if (date.year < 0) {
        // The era text replaces the minus sign, so year -44 is written as 44 followed by that
        // text.
        year = LPascalString255(-std::int32_t{date.year});
        year.Append(LPascalString255(kTimeTexts, kBeforeChristText));
    } else {
        year = LPascalString255(std::int32_t{date.year});
    }
    LPascalString255 month;
    AppendNumber(month, date.month, settings.monthLeadingZero);
    LPascalString255 day;
    AppendNumber(day, date.day, settings.dayLeadingZero);

    // The order indexes the table below, so a larger value has to stop here; the time text has
    // already been replaced by then.
    if (settings.dateOrder > TIntlSettings::kYearDayMonth) {
        return;
    }
    // The fields of each date order, first to last.
    const LPascalString* const orders[6][3] = {
        {&month, &day, &year}, {&day, &month, &year}, {&year, &month, &day},
        {&month, &year, &day}, {&day, &year, &month}, {&year, &day, &month},
    };
    // Order 1 picks day, month, year: 4 July 2000 without leading zeros becomes 4.7.2000.
    const auto& parts = orders[settings.dateOrder];
    dateText = *parts[0];
    dateText.AppendChar('.');
    dateText.Append(*parts[1]);
    dateText.AppendChar('.');
    dateText.Append(*parts[2]);
}

void SpaceUniversalTimeMarker(LPascalString& timeText)
{
    const LPascalString255 marker(kTimeTexts, kUniversalTimeText);
    const std::string_view text = timeText.Text();
    const std::string_view ending = marker.Text();
    // Every text ends with an empty marker, so that case is ruled out first. The length test keeps
    // the index of the character before the marker from going below zero, and the test for a space
    // there means a repeated call adds no second one.
    if (ending.empty() || text.size() <= ending.size() || !text.ends_with(ending)
        || text[text.size() - ending.size() - 1] == ' ') {
        return;
    }
    // Built in a separate string because the view still refers to the text being replaced.
    LPascalString255 spaced(text.data(), static_cast<std::int32_t>(text.size() - ending.size()));
    spaced.AppendChar(' ');
    spaced.Append(marker);
    timeText = spaced;
}
