#pragma once

class LPascalString;

// Angles (radians) as the texts the user reads. Each formatter replaces the
// target text. Texts with the degree sign hold it as byte 176.
inline constexpr unsigned char kDegreeSign = 176;

// 12.5000 and the degree sign.
void FormatDecimalDegrees(double angle, LPascalString& text);
// Hours with four decimals: 0.8333h.
void FormatDecimalHours(double angle, LPascalString& text);
// 12° 30.000'
void FormatDegreesDecimalMinutes(double angle, LPascalString& text);
// 0h 50.000m
void FormatHoursDecimalMinutes(double angle, LPascalString& text);
// 12° 30' 00" (an angle between -1 and 0 degrees starts "-0").
void FormatDegreesMinutesSeconds(double angle, LPascalString& text);
// 6h 00m 00s, for angles in [0, 2 pi) and small negative ones.
void FormatHoursMinutesSeconds(double angle, LPascalString& text);
// The largest non-zero unit only: whole degrees, else whole minutes, else
// whole seconds, with its mark.
void FormatAngleCompact(double angle, LPascalString& text);

// The same texts in the styles the user chose in the preferences; a code
// that the preference does not list leaves the text as it was.
// Declinations (declination format).
void FormatDegreesByPreferenceA(double angle, LPascalString& text);
// Altitudes and latitudes (altitude format).
void FormatDegreesByPreferenceB(double angle, LPascalString& text);
// Right ascensions (right-ascension format).
void FormatHoursByPreference(double angle, LPascalString& text);
// Azimuths and longitudes (azimuth format), in hours or degrees.
void FormatHoursOrDegreesByPreference(double angle, LPascalString& text);

// Reads a number followed by one unit mark: ' (minutes), then " (seconds),
// then the degree sign, whichever is found first in that order; the text is
// cut at the mark. A text without a mark gives 0.
double ParseAngleText(LPascalString& text);
