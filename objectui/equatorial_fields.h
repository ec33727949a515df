#pragma once

#include <cstdint>
#include <string_view>

// The four numbers of an equatorial position as the Go To dialog shows and
// reads them: right ascension in whole hours and minutes of time,
// declination in whole degrees and arc-minutes.
struct EquatorialFieldValues {
    std::int32_t hours = 0;
    double timeMinutes = 0.0;
    std::int32_t degrees = 0;
    double arcMinutes = 0.0;

    bool operator==(const EquatorialFieldValues&) const = default;
};

// A direction as right ascension and declination, in degrees.
struct EquatorialDegrees {
    double rightAscension = 0.0;
    double declination = 0.0;
};

// The field values of a direction (longitude and latitude in degrees; the
// longitude is brought into [0, 360)). Hours and degrees are the whole parts
// toward zero. The arc-minutes are shown positive, the degrees carrying the
// sign, except for a declination between 0 and -1 degree: its degrees are 0,
// so the minutes keep their minus sign there.
EquatorialFieldValues FieldValuesFromDirection(double longitude, double latitude);

// Whether a degrees text counts as negative: it begins with "-" once leading
// blanks are skipped, so "-0" is negative though its value is 0.
bool IsNegativeDegreesText(std::string_view text);

// Right ascension in degrees: (hours + minutes / 60) x 15. Hours may lie
// from -24 to 24 and the minutes beyond 60; either way they name a
// direction.
double RightAscensionFromFields(std::int32_t hours, double timeMinutes);

// Declination in degrees: degrees + minutes / 60, the minutes taking the
// minus sign when the degrees are negative (-10 and 30 give -10.5), the
// degrees text telling the sign of a degrees value of 0 ("-0" and 30 give
// -0.5).
double DeclinationFromFields(std::int32_t degrees, bool degreesNegative, double arcMinutes);

// The direction the four fields name, the degrees as typed.
EquatorialDegrees DirectionFromFields(std::int32_t hours, double timeMinutes, std::string_view degreesText,
                                      double arcMinutes);
