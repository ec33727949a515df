#pragma once

#include <cstdint>

// A civil date and time. Years are historical: -1 is 1 BC and there is no
// year 0. Dates before 1582 October 15 are Julian, later ones Gregorian.
struct CalendarDate {
    std::int16_t year = 0;
    std::int16_t month = 0;       // 1 to 12
    std::int16_t day = 0;         // 1 to 31
    std::int16_t hour = 0;        // 0 to 23
    std::int16_t minute = 0;      // 0 to 59
    std::int16_t second = 0;      // 0 to 59
    std::int16_t dayOfWeek = 0;   // 1 = Sunday to 7; only DateFromSystemTime fills it

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// The Julian days the conversions support: 4713 BC January 1, 12:00 to
// 10000 January 1, 00:00.
inline constexpr double kFirstSupportedJulianDay = 0.0;
inline constexpr double kLastSupportedJulianDay = 5373484.5;

// The Julian day of the date and time (the day of week is not read).
double JulianDayFromDate(const CalendarDate& date);
// Year to second of the Julian day, the time rounded to the nearest second
// (the day of week is not written). A Julian day outside the supported
// range, or one that is not a number, is first brought to the nearer end.
void DateFromJulianDay(double julianDay, CalendarDate& date);
// The hour to show for a clock style: 0 a 24-hour clock (isAM untouched);
// otherwise isAM = hour < 12, hours above 12 lose 12, then style 1 shows
// 12 as 0 and style -1 shows 0 as 12.
std::int16_t To12HourClock(std::int16_t hour, std::int16_t clockStyle, bool& isAM);
