#pragma once

#include <cstdint>

// The NASA epoch of satellite element sets: a year and a day of that year
// in Universal Time, the day counting from 1.0 at January 1, 0:00. As one
// number it reads year x 1000 + day. Julian days on this side are the
// dynamical time the sky clock and the orbital elements count in: the
// conversions add or remove the clock's Delta T at the epoch.
struct NasaEpochDate {
    std::int32_t year = 2000;  // four digits
    double day = 1.0;
};

// A year as an epoch number carries it: below 50 it is 20yy, from 50 to 99
// it is 19yy, and any other value is the year itself.
std::int32_t NasaEpochYear(std::int32_t writtenYear);

// The Julian day (dynamical time) of an epoch: JD_UT of the date, plus
// Delta T at JD_UT, so that a sky clock set to JD_UT has exactly this
// dynamical time. The year is taken through NasaEpochYear.
double JulianDayFromNasaEpochDate(const NasaEpochDate& epoch);
// The reverse: Delta T is removed in two passes (taken at JD - Delta T(JD)),
// then the calendar year and day of the Universal Time.
NasaEpochDate NasaEpochDateFromJulianDay(double julianDay);

// The same conversions on the single number year x 1000 + day: a value
// below 100,000 carries a two-digit year.
double NasaEpochToJulianDay(double nasaEpoch);
// Four-digit year x 1000 + day.
double JulianDayToNasaEpoch(double julianDay);
