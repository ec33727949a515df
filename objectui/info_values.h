#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "framework/core/pascal_string.h"
#include "objectui/position_section_texts.h"
#include "skydata/custom/custom_data_header.h"

class TCustomCatalogue;
class TSAOStarSelection;

// The texts of the information windows' values (STR# 10007) that the kinds
// show, by item; "<unknown>" is kUnknownValueItem.
inline constexpr std::int16_t kDaysSuffixItem = 18;
inline constexpr std::int16_t kHoursSuffixItem = 19;
inline constexpr std::int16_t kYearsSuffixItem = 20;
inline constexpr std::int16_t kNoneTextItem = 21;
inline constexpr std::int16_t kLightYearsSuffixItem = 23;
inline constexpr std::int16_t kKilometresPerSecondSuffixItem = 26;
inline constexpr std::int16_t kArcsecondsPerYearSuffixItem = 29;
inline constexpr std::int16_t kPercentSuffixItem = 30;
inline constexpr std::int16_t kFieldTitleSuffixItem = 31;
inline constexpr std::int16_t kMoonAgeLabelItem = 32;

// STR# 10061: the Moon's phase names (items 1-8) and age texts (9-16, "*"
// standing for the number of days).
inline constexpr std::int16_t kMoonPhaseTexts = 10061;

// Pixels the custom object's window grows by for each row it uses.
inline constexpr std::int16_t kCustomFieldRowHeight = 14;

// The rotation period of a rotation rate (radians per Julian century):
// hours with four decimals, or days above 100 hours; negative for a
// retrograde rotation; "<unknown>" for a rate of 0.
void FormatRotationPeriod(double ratePerCentury, LPascalString& text);

// The span (Julian centuries) around now over which the orbital period is
// measured: from half of it before now to half of it after.
inline constexpr double kOrbitSampleSpan = 0.01;
// The orbital period from the orbit's longitudes at evenly spaced times
// across that span, first to last. Each step's change is taken the short
// way round, so an orbit that passes longitude 0 keeps its rate, and steps
// short enough against the orbit add up to the whole turn a fast body makes.
// Days with four decimals up to two years, else years; "0.0000 days" for a
// longitude that does not grow.
void FormatOrbitalPeriod(std::span<const double> longitudes, LPascalString& text);

// The Moon's phase of its elongation from the Sun (radians, [0, 2 pi)):
// the item of STR# 10061 for its name, 1 new to 8 waning crescent.
std::int16_t MoonPhaseItem(double elongation);
// " (Full)" and the other phase names.
void FormatMoonPhase(double elongation, LPascalString& text);
// The Moon's age by eighths of the month: days past new, first quarter, full
// or last quarter in the eighth each begins, days before the next one in the
// other eighths (" 2.00 days past full").
void FormatMoonAge(double elongation, LPascalString& text);

// A magnitude with two decimals; "<unknown>" for the selections' value of
// none and a custom object's -9999.
void FormatMagnitude(double magnitude, LPascalString& text);
// The distance of a body from the observer (au) in metres, kilometres or au.
void FormatBodyDistance(double distanceAu, LPascalString& text);
// The lit part of a body's disc (0-100) as a whole percentage, truncated.
void FormatIllumination(double percent, LPascalString& text);
// An angular diameter (radians) in its largest whole unit.
void FormatAngularDiameter(double diameter, LPascalString& text);

// The fields of a bright star's record.
// The SAO number, "<none>" for -999.
void FormatSAONumber(std::int32_t number, LPascalString& text);
// B-V with two decimals, "<unknown>" for -9.99.
void FormatColourIndex(double colourIndex, LPascalString& text);
// The spectral text, "<unknown>" for two blanks.
void FormatSpectralType(const LPascalString& spectral, LPascalString& text);
// A proper motion in thousandths of an arcsecond a year as arcseconds a
// year, "<unknown>" for -999.
void FormatProperMotion(std::int16_t thousandths, LPascalString& text);
// Kilometres per second, "<unknown>" for -999.
void FormatRadialVelocity(std::int16_t velocity, LPascalString& text);
// A distance in tenths of a parsec as light years: one decimal under 10
// parsecs, none from 10 on; "<unknown>" for 0.
void FormatStarDistance(std::uint16_t tenthsOfParsec, LPascalString& text);

// The Bayer designation of a bright star: the field as it stands (drawn in
// the symbol font, so its letter shows as the Greek one) and the letter's
// name. Without a field both are empty; a letter outside the list of
// letter names, or on its empty slot, leaves the name empty.
struct BayerTexts {
    LPascalString255 symbol;
    LPascalString255 letterName;
};
BayerTexts BayerTextsOf(const TSAOStarSelection& star);

// The rows of a custom object's extra fields: how many the window uses,
// and for each used row the label (the catalogue's field title and ":")
// and the entry's value (empty where the entry has none). Rows are used
// only when the catalogue titles a field; then every row up to its last
// titled one is used. Entry fields after the eighth value are left out.
struct CustomFieldRows {
    std::int32_t used = 0;
    std::array<LPascalString255, kCustomFieldTitleCount> labels;
    std::array<LPascalString255, kCustomFieldTitleCount> values;
};
CustomFieldRows CustomFieldRowsOf(const TCustomCatalogue& catalogue, const LPascalString& entry);

// The possessive form of constellation 0-88 (the Latin genitive); both
// halves of Serpens give "Serpentis".
void FormatConstellationPossessive(std::int32_t constellation, LPascalString& text);

// A Messier object's angular size (radians) in degrees with five decimals
// and the degree sign.
void FormatMessierSize(double size, LPascalString& text);
// A Messier object's distance (light years) without decimals.
void FormatMessierDistance(double lightYears, LPascalString& text);
