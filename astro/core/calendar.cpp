/*
 * Converts between civil dates and Julian days, which begin at noon. Both directions work on a
 * whole day number plus whole seconds since noon, and move to the neighbouring day when the civil
 * time lies on the other side of noon. The clock helper is separate and only reshapes an hour.
 */
#include "astro/core/calendar.h"

#include <cmath>

#include "astro/core/constants.h"

namespace {

// Counting 31 days to every month leaves gaps but keeps dates in order, so one comparison picks
// the calendar.
constexpr std::int32_t kFirstGregorianDayKey = 588829;   // (1582 x 12 + 10) x 31 + 15
constexpr std::int32_t kFirstGregorianJulianDay = 2299161;
constexpr std::int32_t kSecondsPerHalfDay = 43200;

} // namespace

double JulianDayFromDate(const CalendarDate& date)
{
    std::int32_t y = date.year < 0 ? date.year + 1 : date.year;
    std::int32_t m = 0;
    // January and February count as months 14 and 15 of the year before, which puts the leap day
    // at the end of the counted year.
    if (date.month > 2) {
        m = date.month + 1;
    } else {
        y -= 1;
        m = date.month + 13;
    }
    std::int32_t day = static_cast<std::int32_t>(std::floor(30.6001 * m) + std::floor(365.25 * y) + date.day +
                                                 1720995.0);
    if ((std::int32_t{date.year} * 12 + date.month) * 31 + date.day >= kFirstGregorianDayKey) {
        const std::int32_t a = static_cast<std::int32_t>(0.01 * y);
        day += 2 - a + static_cast<std::int32_t>(0.25 * a);
    }
    std::int32_t seconds = date.hour * 3600 + date.minute * 60 + date.second;
    if (seconds < kSecondsPerHalfDay) {
        day -= 1;
        seconds += kSecondsPerHalfDay;
    } else {
        seconds -= kSecondsPerHalfDay;
    }
    return day + seconds * (1.0 / kSecondsPerDay);
}

void DateFromJulianDay(double julianDay, CalendarDate& date)
{
    // The negated test also catches NaN, whose conversion to an integer would be undefined.
    if (!(julianDay >= kFirstSupportedJulianDay)) {
        julianDay = kFirstSupportedJulianDay;
    } else if (julianDay > kLastSupportedJulianDay) {
        julianDay = kLastSupportedJulianDay;
    }
    std::int32_t z = static_cast<std::int32_t>(julianDay);
    // Rounding can reach 86400, which the next branch turns into noon of the following day.
    std::int32_t seconds = static_cast<std::int32_t>((julianDay - z) * kSecondsPerDay + 0.5);
    if (seconds >= kSecondsPerHalfDay) {
        z += 1;
        seconds -= kSecondsPerHalfDay;
    } else {
        seconds += kSecondsPerHalfDay;
    }
    std::int32_t a = 0;
    if (z < kFirstGregorianJulianDay) {
        a = z + 1524;
    } else {
        // For 2451545, alpha is 15 and a is 2453082; then c is 6715, d is 2452653 and e is 14,
        // giving day 1, month 1, year 2000.
        const std::int32_t alpha = (4 * (z - 1867216) - 1) / 146097;
        a = z + alpha - alpha / 4 + 1525;
    }
    const std::int32_t c = (100 * a - 12210) / 36525;
    const std::int32_t d = 365 * c + c / 4;
    const std::int32_t e = (a - d) * 10000 / 306001;
    const std::int32_t day = a - d - e * 306001 / 10000;
    const std::int32_t month = e - 1 - (e / 14) * 12;
    std::int32_t year = c - 4715 - (month + 7) / 10;
    // Year 0 of the arithmetic is 1 BC, stored as -1.
    if (year <= 0) {
        year -= 1;
    }
    date.year = static_cast<std::int16_t>(year);
    date.month = static_cast<std::int16_t>(month);
    date.day = static_cast<std::int16_t>(day);
    date.hour = static_cast<std::int16_t>(seconds / 3600);
    date.minute = static_cast<std::int16_t>((seconds % 3600) / 60);
    date.second = static_cast<std::int16_t>(seconds % 60);
}

std::int16_t To12HourClock(std::int16_t hour, std::int16_t clockStyle, bool& isAM)
{
    if (clockStyle == 0) {
        return hour;
    }
    // Taken before 12 is subtracted, or 15 would become 3 and count as morning.
    isAM = hour < 12;
    if (hour > 12) {
        hour = static_cast<std::int16_t>(hour - 12);
    }
    if (clockStyle == 1 && hour == 12) {
        hour = 0;
    } else if (clockStyle == -1 && hour == 0) {
        hour = 12;
    }
    return hour;
}
