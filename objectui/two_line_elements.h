#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "astro/core/constants.h"

class TOrbitElements;

// A NASA two-line element set: two lines of 69 characters, columns counted
// from 1, each ending with a checksum digit. Only the fields an orbit holds
// are read and written; the international designator and the second
// derivative and drag terms are written as "xxxxxxxx" and never read.
inline constexpr std::size_t kTwoLineLength = 69;

// Satellite units against the elements' units: a mean motion of one
// revolution per day in radians per Julian century, and a decay rate of one
// revolution per day squared in radians per Julian century squared.
inline constexpr double kRadiansPerCenturyPerRevolutionPerDay = kTwoPi * kDaysPerJulianCentury;
inline constexpr double kDecayRateUnit = kRadiansPerCenturyPerRevolutionPerDay * kDaysPerJulianCentury;

// The element tolerance (Julian centuries) for a decay rate: a rate other
// than 0 keeps it at most 0.01 day, so that a decaying orbit is evaluated
// often enough; a rate of 0 leaves it as it is.
double ElementToleranceForDecayRate(double decayRate, double tolerance);

// The values of one set in the units of the text.
struct TwoLineElementFields {
    std::int32_t catalogueNumber = 0;
    std::int32_t epochYear = 2000;     // four digits
    double epochDay = 1.0;             // day of the year in UTC, 1.0 at January 1, 0:00
    double decayTerm = 0.0;            // first derivative of the mean motion, revolutions per day squared
    std::int32_t elementSetNumber = 0;
    double inclination = 0.0;          // degrees
    double node = 0.0;                 // right ascension of the ascending node, degrees
    double eccentricity = 0.0;
    double argumentOfPerigee = 0.0;    // degrees
    double meanAnomaly = 0.0;          // degrees
    double meanMotion = 0.0;           // revolutions per day
    std::int32_t revolutionNumber = 0;

    friend bool operator==(const TwoLineElementFields&, const TwoLineElementFields&) = default;
};

// Reads a pair of lines. Refused (no value) unless both are exactly 69
// characters, line one starting "1" and line two "2", and every field but
// the catalogue, element set and revolution numbers reads as a number (a
// mean motion above 0). Those three give 0 when they do not read; the decay
// term is read only when column 63 reads as 0, and text there that is not a
// number counts as 0. Checksums are not tested.
std::optional<TwoLineElementFields> ParseTwoLineElements(std::string_view lineOne, std::string_view lineTwo);

// Writes both lines, each with its checksum; every real is rounded to its
// field, and a value too wide for its field keeps its first characters.
void FormatTwoLineElements(const TwoLineElementFields& fields, std::string& lineOne, std::string& lineTwo);

// Writes into column 69 of a line of 69 characters the sum of its first 68
// modulo 10: each digit counts its value, each "-" 1, anything else 0.
void TwoLineChecksum(std::string& line);

// What the orbit editor gives the elements when a set is put into them.
struct TwoLineSettingBounds {
    double centralMass = 1.0;                 // the parent's mass, solar masses
    double leastPericentreDistance = 0.0;     // au
    double greatestPericentreDistance = 0.0;  // au
};

// Puts a set into editable elements, setter by setter: catalogue number,
// epoch (through the clock's Delta T), decay rate (its absolute value),
// element set, inclination, node, eccentricity, argument of perigee, mean
// anomaly, mean motion and revolution number; then the eccentricity and the
// mean motion once more, so that the eccentricity is not limited by the
// semi-major axis the elements held before. A non-zero decay term tightens
// elementTolerance (Julian centuries) to at most 0.01 day.
void SetTwoLineElements(const TwoLineElementFields& fields, TOrbitElements& elements,
                        const TwoLineSettingBounds& bounds, double& elementTolerance);

// The fields of elements evaluated at their own epoch.
TwoLineElementFields TwoLineFieldsFromElements(const TOrbitElements& elements);

// "Set Elements": reads both texts into the elements and writes them again
// from the elements, normalised. A refused pair beeps once and changes
// neither the texts nor the elements; the answer says whether it was taken.
bool ApplyTwoLineElements(std::string& lineOne, std::string& lineTwo, TOrbitElements& elements,
                          const TwoLineSettingBounds& bounds, double& elementTolerance);
