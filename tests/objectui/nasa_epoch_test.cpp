#include <gtest/gtest.h>

#include <cmath>

#include "astro/core/calendar.h"
#include "astro/core/constants.h"
#include "astro/sky_clock.h"
#include "objectui/nasa_epoch.h"

namespace {

double NasaTestNewYear(std::int16_t year)
{
    CalendarDate date;
    date.year = year;
    date.month = 1;
    date.day = 1;
    return JulianDayFromDate(date);
}

// The dynamical time of a sky clock set to a Julian day of Universal Time.
double NasaTestClockDynamicalDay(double universalJulianDay)
{
    TSkyClock clock;
    clock.SetJulianDay(universalJulianDay, false);
    return clock.GetDynamicalCenturies() * kDaysPerJulianCentury + kJulianDayJ2000;
}

// An epoch number is a date of Universal Time: its Julian day is the
// dynamical time of a sky clock set to that date.
TEST(NasaEpochTest, EpochNumbersAreUniversalTimeDatesOfTheirYear)
{
    struct Case {
        double epoch;
        std::int16_t year;
        double day;
    };
    const Case cases[] = {
        {98123.5, 1998, 123.5},    {49123.5, 2049, 123.5},       {50001.0, 1950, 1.0},
        {1998123.5, 1998, 123.5},  {4005.51955591, 2004, 5.51955591}, {57001.0, 1957, 1.0},
        {99365.75, 1999, 365.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.epoch);
        const double universal = NasaTestNewYear(c.year) + c.day - 1.0;
        EXPECT_NEAR(NasaEpochToJulianDay(c.epoch), NasaTestClockDynamicalDay(universal), 1e-9);
        EXPECT_NEAR(JulianDayToNasaEpoch(NasaEpochToJulianDay(c.epoch)), c.year * 1000.0 + c.day, 1e-8);
    }
}

// The offset is the clock's Delta T at the date, not a fixed 64 seconds.
TEST(NasaEpochTest, OffsetIsDeltaTOfTheDate)
{
    struct Case {
        double epoch;
        std::int16_t year;
        double seconds;
    };
    const Case cases[] = {{4001.0, 2004, 64.6}, {18020.54120315, 2018, 69.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.epoch);
        const double universal = NasaTestNewYear(c.year) + (c.epoch - std::trunc(c.epoch / 1000.0) * 1000.0) - 1.0;
        const double offset = (NasaEpochToJulianDay(c.epoch) - universal) * kSecondsPerDay;
        EXPECT_NEAR(offset, c.seconds, 0.1);
        EXPECT_GT(std::fabs(offset - 64.0), 0.5);
    }
}

TEST(NasaEpochTest, JulianDaysComeBackThroughTheEpoch)
{
    for (double julianDay = NasaTestNewYear(1960); julianDay < NasaTestNewYear(2091); julianDay += 97.123456789) {
        const NasaEpochDate epoch = NasaEpochDateFromJulianDay(julianDay);
        EXPECT_GE(epoch.day, 1.0);
        EXPECT_LT(epoch.day, 367.0);
        EXPECT_NEAR(JulianDayFromNasaEpochDate(epoch), julianDay, 1e-8) << julianDay;
        EXPECT_NEAR(NasaEpochToJulianDay(JulianDayToNasaEpoch(julianDay)), julianDay, 1e-8) << julianDay;
    }
}

// The last moment of a year stays in that year, though the calendar rounds
// it to the next second.
TEST(NasaEpochTest, TheLastMomentOfAYearStaysInIt)
{
    const double universal = NasaTestNewYear(2004) - 0.2 / kSecondsPerDay;
    const NasaEpochDate epoch = NasaEpochDateFromJulianDay(NasaTestClockDynamicalDay(universal));
    EXPECT_EQ(epoch.year, 2003);
    EXPECT_NEAR(epoch.day, 366.0 - 0.2 / kSecondsPerDay, 1e-9);
}

} // namespace
