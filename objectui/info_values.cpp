#include "objectui/info_values.h"

#include <cmath>

#include "astro/angle_format.h"
#include "astro/astro_strings.h"
#include "astro/core/angle_utilities.h"
#include "astro/core/constants.h"
#include "astro/distance_format.h"
#include "skydata/custom/custom_catalogue.h"
#include "skydata/custom/custom_object_record.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/stars/sao_star_record.h"
#include "skydata/stars/sao_star_selection.h"
#include "skydata/stars/star_name_fields.h"

namespace {

constexpr std::uint8_t kValueFixedNotation = 1;
// Rotation periods longer than this are shown in days.
constexpr double kValueLongestRotationInHours = 100.0;
// One turn a year, in radians per Julian century.
constexpr double kValueTurnPerYearRate = kTwoPi * kDaysPerJulianCentury / kDaysPerJulianYear;
// Orbital periods up to this many years are shown in days.
constexpr double kValueYearsShownInDays = 2.0;
constexpr std::int16_t kValuePeriodDecimals = 4;

// The ends of the Moon's phases in elongation (radians): new, waxing
// crescent, first quarter, waxing gibbous, full, waning gibbous, last
// quarter, waning crescent; beyond the last it is new again.
constexpr std::array<double, 8> kValueMoonPhaseEnds = {
    0.10638435519278985, 1.4644119716021067, 1.6771806819876864, 3.0352082983970035,
    3.2479770087825828,  4.6060046251919,    4.81877333557748,   6.176800951986796};
constexpr std::int16_t kValueNewMoonItem = 1;
constexpr double kValueSynodicMonthDays = 29.530588853;
constexpr int kValueMoonAgeEighths = 8;
// The age texts of the eighths of the month: the even ones count the days
// past the phase they begin with, the odd ones the days before the next.
constexpr std::array<std::int16_t, kValueMoonAgeEighths> kValueMoonAgeItems = {9, 14, 10, 15, 11, 16, 12, 13};

// A custom object's magnitude of none, as GetMagnitude answers it.
constexpr double kValueNoCustomMagnitude = kNoCustomMagnitude;
constexpr std::int32_t kValueNoColourIndex = -999;
constexpr double kValueLightYearsPerParsec = 3.261633;
constexpr double kValueTenthsPerParsec = 10.0;
// Star distances below this many parsecs keep one decimal.
constexpr double kValueNearStarParsecs = 10.0;
constexpr double kValueThousandths = 1000.0;

// The last constellation whose possessive form is item number + 1 of the
// genitives; the second half of Serpens and those after it take item
// number, as the two halves share one genitive.
constexpr std::int32_t kValueSerpensCaput = 75;

void InfoValueUnknown(LPascalString& text)
{
    text.AssignFromResource(kInfoWindowTexts, kUnknownValueItem);
}

void InfoValueWithSuffix(double value, std::int16_t decimals, std::int16_t suffixItem, LPascalString& text)
{
    text.AssignReal(value, kValueFixedNotation, decimals);
    text.Append(LPascalString255(kInfoWindowTexts, suffixItem));
}

} // namespace

void FormatRotationPeriod(double ratePerCentury, LPascalString& text)
{
    if (ratePerCentury == 0.0 || !std::isfinite(ratePerCentury)) {
        InfoValueUnknown(text);
        return;
    }
    const double turnsPerDay = ratePerCentury / kTwoPi / kDaysPerJulianCentury;
    const double hours = kHoursPerDay / turnsPerDay;
    if (hours > kValueLongestRotationInHours) {
        InfoValueWithSuffix(hours / kHoursPerDay, kValuePeriodDecimals, kDaysSuffixItem, text);
    } else {
        InfoValueWithSuffix(hours, kValuePeriodDecimals, kHoursSuffixItem, text);
    }
}

void FormatOrbitalPeriod(std::span<const double> longitudes, LPascalString& text)
{
    double change = 0.0;
    for (std::size_t step = 1; step < longitudes.size(); ++step) {
        double stepChange = NormalizeAngleSigned(longitudes[step] - longitudes[step - 1]);
        if (stepChange == -kPi) {
            stepChange = kPi;
        }
        change += stepChange;
    }
    const double rate = change / kOrbitSampleSpan;
    const double years = rate > 0.0 ? kValueTurnPerYearRate / rate : 0.0;
    if (years <= kValueYearsShownInDays) {
        InfoValueWithSuffix(years * kDaysPerJulianYear, kValuePeriodDecimals, kDaysSuffixItem, text);
    } else {
        InfoValueWithSuffix(years, kValuePeriodDecimals, kYearsSuffixItem, text);
    }
}

std::int16_t MoonPhaseItem(double elongation)
{
    for (std::size_t phase = 0; phase < kValueMoonPhaseEnds.size(); ++phase) {
        if (elongation < kValueMoonPhaseEnds[phase]) {
            return static_cast<std::int16_t>(phase + 1);
        }
    }
    return kValueNewMoonItem;
}

void FormatMoonPhase(double elongation, LPascalString& text)
{
    text.AssignFromResource(kMoonPhaseTexts, MoonPhaseItem(elongation));
}

void FormatMoonAge(double elongation, LPascalString& text)
{
    const double eighth = kTwoPi / kValueMoonAgeEighths;
    const double phase = NormalizeAngle(elongation);
    int part = static_cast<int>(phase / eighth);
    if (part >= kValueMoonAgeEighths) {
        part = kValueMoonAgeEighths - 1;
    }
    const double radians = part % 2 == 0 ? phase - part * eighth : (part + 1) * eighth - phase;
    const double days = radians / kTwoPi * kValueSynodicMonthDays;
    text.AssignFromResource(kMoonPhaseTexts, kValueMoonAgeItems[static_cast<std::size_t>(part)]);
    LPascalString255 number;
    number.AssignReal(days, kValueFixedNotation, 2);
    const char star = '*';
    const std::int32_t at = text.Find(&star, 1);
    if (at > 0) {
        text.Replace(at, 1, number.TextPtr(), number.Length());
    }
}

void FormatMagnitude(double magnitude, LPascalString& text)
{
    if (magnitude == kNoSelectionValue || magnitude == kValueNoCustomMagnitude || !std::isfinite(magnitude)) {
        InfoValueUnknown(text);
        return;
    }
    text.AssignReal(magnitude, kValueFixedNotation, 2);
}

void FormatBodyDistance(double distanceAu, LPascalString& text)
{
    constexpr std::int16_t kDistanceDigits = 6;
    FormatDistance(distanceAu * kMetresPerAu, kDistanceDigits, text);
}

void FormatIllumination(double percent, LPascalString& text)
{
    text.AssignNumber(static_cast<std::int32_t>(std::trunc(percent)));
    text.Append(LPascalString255(kInfoWindowTexts, kPercentSuffixItem));
}

void FormatAngularDiameter(double diameter, LPascalString& text)
{
    FormatAngleCompact(diameter, text);
}

void FormatSAONumber(std::int32_t number, LPascalString& text)
{
    if (number == kNoStarValue) {
        text.AssignFromResource(kInfoWindowTexts, kNoneTextItem);
        return;
    }
    text.AssignNumber(number);
}

void FormatColourIndex(double colourIndex, LPascalString& text)
{
    if (std::lround(colourIndex * 100.0) == kValueNoColourIndex) {
        InfoValueUnknown(text);
        return;
    }
    text.AssignReal(colourIndex, kValueFixedNotation, 2);
}

void FormatSpectralType(const LPascalString& spectral, LPascalString& text)
{
    if (spectral.Text() == "  ") {
        InfoValueUnknown(text);
        return;
    }
    text = spectral;
}

void FormatProperMotion(std::int16_t thousandths, LPascalString& text)
{
    if (thousandths == kNoStarValue) {
        InfoValueUnknown(text);
        return;
    }
    InfoValueWithSuffix(thousandths / kValueThousandths, 2, kArcsecondsPerYearSuffixItem, text);
}

void FormatRadialVelocity(std::int16_t velocity, LPascalString& text)
{
    if (velocity == kNoStarValue) {
        InfoValueUnknown(text);
        return;
    }
    text.AssignNumber(velocity);
    text.Append(LPascalString255(kInfoWindowTexts, kKilometresPerSecondSuffixItem));
}

void FormatStarDistance(std::uint16_t tenthsOfParsec, LPascalString& text)
{
    if (tenthsOfParsec == 0) {
        InfoValueUnknown(text);
        return;
    }
    const double parsecs = tenthsOfParsec / kValueTenthsPerParsec;
    const std::int16_t decimals = parsecs < kValueNearStarParsecs ? 1 : 0;
    InfoValueWithSuffix(parsecs * kValueLightYearsPerParsec, decimals, kLightYearsSuffixItem, text);
}

BayerTexts BayerTextsOf(const TSAOStarSelection& star)
{
    BayerTexts texts;
    texts.symbol = StarNameFields(star.EntryText()).bayer;
    star.GetBayerName(texts.letterName);
    return texts;
}

CustomFieldRows CustomFieldRowsOf(const TCustomCatalogue& catalogue, const LPascalString& entry)
{
    CustomFieldRows rows;
    bool titled = false;
    for (std::size_t i = 0; i < kCustomFieldTitleCount; ++i) {
        titled = titled || catalogue.FieldTitle(i).Length() != 0;
    }
    if (!titled) {
        return rows;
    }
    rows.used = catalogue.LastTitleIndex() + 1;
    const LPascalString255 titleSuffix(kInfoWindowTexts, kFieldTitleSuffixItem);
    // The entry's first field is the name; the values follow it.
    LPascalString255 field;
    std::int32_t position = ExtractTabField(entry, 1, field);
    for (std::int32_t row = 0; row < rows.used; ++row) {
        const auto index = static_cast<std::size_t>(row);
        rows.labels[index] = ConcatStrings(catalogue.FieldTitle(index), titleSuffix);
        position = ExtractTabField(entry, position, rows.values[index]);
    }
    return rows;
}

void FormatConstellationPossessive(std::int32_t constellation, LPascalString& text)
{
    const std::int32_t item = constellation <= kValueSerpensCaput ? constellation + 1 : constellation;
    text.AssignFromResource(kConstellationGenitives, static_cast<std::int16_t>(item));
}

void FormatMessierSize(double size, LPascalString& text)
{
    constexpr std::int16_t kSizeDecimals = 5;
    text.AssignReal(size * kDegreesPerRadian, kValueFixedNotation, kSizeDecimals);
    text.Append(LPascalString255(kSymbolTexts, kDegreeSignText));
}

void FormatMessierDistance(double lightYears, LPascalString& text)
{
    InfoValueWithSuffix(lightYears, 0, kLightYearsSuffixItem, text);
}
