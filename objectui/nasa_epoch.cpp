#include "objectui/nasa_epoch.h"

#include <algorithm>
#include <cmath>

#include "astro/core/calendar.h"
#include "astro/core/constants.h"
#include "astro/core/delta_t.h"

namespace {

// Delta T in days at a Julian day of Universal Time, as the sky clock
// computes it for that day.
double NasaEpochDeltaTDays(double universalJulianDay)
{
    return DeltaTSeconds((universalJulianDay - kJulianDayJ2000) * kCenturiesPerDay) / kSecondsPerDay;
}

// The years the calendar handles.
constexpr std::int32_t kNasaEpochFirstYear = 1;
constexpr std::int32_t kNasaEpochLastYear = 9999;

double NasaEpochNewYear(std::int32_t year)
{
    CalendarDate date;
    date.year = static_cast<std::int16_t>(std::clamp(year, kNasaEpochFirstYear, kNasaEpochLastYear));
    date.month = 1;
    date.day = 1;
    return JulianDayFromDate(date);
}

} // namespace

std::int32_t NasaEpochYear(std::int32_t writtenYear)
{
    if (writtenYear < 50) {
        return writtenYear + 2000;
    }
    if (writtenYear < 100) {
        return writtenYear + 1900;
    }
    return writtenYear;
}

double JulianDayFromNasaEpochDate(const NasaEpochDate& epoch)
{
    const double universal = NasaEpochNewYear(NasaEpochYear(epoch.year)) + epoch.day - 1.0;
    return universal + NasaEpochDeltaTDays(universal);
}

NasaEpochDate NasaEpochDateFromJulianDay(double julianDay)
{
    const double universal = julianDay - NasaEpochDeltaTDays(julianDay - NasaEpochDeltaTDays(julianDay));
    CalendarDate date;
    DateFromJulianDay(universal, date);
    // The calendar rounds to the second: a time in the last half second of
    // a year may come back as the next year.
    std::int32_t year = date.year;
    double newYear = NasaEpochNewYear(year);
    if (universal < newYear) {
        --year;
        newYear = NasaEpochNewYear(year);
    }
    return NasaEpochDate{year, universal - newYear + 1.0};
}

double NasaEpochToJulianDay(double nasaEpoch)
{
    // A value that is not a number counts as 0; the year stays within the
    // calendar's, the rest of the value being days.
    if (!std::isfinite(nasaEpoch)) {
        nasaEpoch = 0.0;
    }
    const double year = std::clamp(std::trunc(nasaEpoch / 1000.0), 0.0, static_cast<double>(kNasaEpochLastYear));
    return JulianDayFromNasaEpochDate(NasaEpochDate{static_cast<std::int32_t>(year), nasaEpoch - year * 1000.0});
}

double JulianDayToNasaEpoch(double julianDay)
{
    const NasaEpochDate epoch = NasaEpochDateFromJulianDay(julianDay);
    return epoch.year * 1000.0 + epoch.day;
}
