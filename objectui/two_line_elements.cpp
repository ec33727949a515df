#include "objectui/two_line_elements.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "astro/orbit_elements.h"
#include "objectui/nasa_epoch.h"
#include "platform/beep.h"

namespace {

// Which characters a field may hold once trimmed.
enum class TwoLineNumberForm { kInteger, kReal, kDigits };

constexpr double kTwoLineEccentricityScale = 1e7;
constexpr double kTwoLineDegreesPerTurn = 360.0;
// The tightest element tolerance a decaying orbit asks for: 0.01 day.
constexpr double kDecayingElementTolerance = 0.01 * kCenturiesPerDay;

// The text of columns first to last (from 1) of a line of full length.
std::string_view TwoLineColumns(std::string_view line, std::size_t first, std::size_t last)
{
    return line.substr(first - 1, last - first + 1);
}

std::string_view TwoLineTrimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// Whether the trimmed text is wholly a number of the form: integers an
// optional sign and digits, reals the same with at most one point, the
// eccentricity digits alone. At least one digit in each.
bool TwoLineIsNumber(std::string_view text, TwoLineNumberForm form)
{
    if (form != TwoLineNumberForm::kDigits && !text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    bool point = false;
    bool digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && form == TwoLineNumberForm::kReal && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// The value of the trimmed columns, or none when they do not read.
std::optional<double> TwoLineReal(std::string_view line, std::size_t first, std::size_t last,
                                  TwoLineNumberForm form = TwoLineNumberForm::kReal)
{
    std::string_view text = TwoLineTrimmed(TwoLineColumns(line, first, last));
    if (!TwoLineIsNumber(text, form)) {
        return std::nullopt;
    }
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Integer fields are at most five columns wide, so their value fits.
std::optional<std::int32_t> TwoLineInteger(std::string_view line, std::size_t first, std::size_t last,
                                           TwoLineNumberForm form = TwoLineNumberForm::kInteger)
{
    const std::optional<double> value = TwoLineReal(line, first, last, form);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

// Puts a text into columns first to last: right-aligned when it is shorter
// than the field, else its first characters.
void TwoLinePlace(std::string& line, std::size_t first, std::size_t last, std::string_view text)
{
    const std::size_t width = last - first + 1;
    if (text.size() >= width) {
        line.replace(first - 1, width, text.substr(0, width));
    } else {
        line.replace(last - text.size(), text.size(), text);
    }
}

void TwoLinePlaceInteger(std::string& line, std::size_t first, std::size_t last, std::int64_t value)
{
    TwoLinePlace(line, first, last, std::to_string(value));
}

// A real in fixed notation with the given decimals.
std::string TwoLineFixed(double value, int decimals)
{
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// An angle in degrees as "%8.4f" within [0, 360): 360.0000 is written 0.0000.
std::string TwoLineAngle(double degrees)
{
    double turned = std::fmod(degrees, kTwoLineDegreesPerTurn);
    if (turned < 0.0) {
        turned += kTwoLineDegreesPerTurn;
    }
    std::string text = TwoLineFixed(turned, 4);
    if (text == "360.0000") {
        text = "0.0000";
    }
    return text;
}

// The eccentricity's seven digits after an implied "0.".
std::string TwoLineEccentricity(double eccentricity)
{
    // A value that is not a number writes zeros.
    const double rounded = std::round(eccentricity * kTwoLineEccentricityScale);
    const double scaled = std::isnan(rounded) ? 0.0 : std::clamp(rounded, 0.0, kTwoLineEccentricityScale - 1.0);
    char text[16];
    std::snprintf(text, sizeof text, "%07d", static_cast<int>(scaled));
    return text;
}

std::string TwoLineBlankLine(char number)
{
    std::string line(kTwoLineLength, ' ');
    line.front() = number;
    return line;
}

} // namespace

double ElementToleranceForDecayRate(double decayRate, double tolerance)
{
    return decayRate != 0.0 ? std::min(tolerance, kDecayingElementTolerance) : tolerance;
}

std::optional<TwoLineElementFields> ParseTwoLineElements(std::string_view lineOne, std::string_view lineTwo)
{
    if (lineOne.size() != kTwoLineLength || lineTwo.size() != kTwoLineLength || lineOne.front() != '1' ||
        lineTwo.front() != '2') {
        return std::nullopt;
    }
    const std::optional<std::int32_t> year = TwoLineInteger(lineOne, 19, 20, TwoLineNumberForm::kDigits);
    const std::optional<double> day = TwoLineReal(lineOne, 21, 32);
    const std::optional<double> inclination = TwoLineReal(lineTwo, 9, 16);
    const std::optional<double> node = TwoLineReal(lineTwo, 18, 25);
    const std::optional<double> eccentricity = TwoLineReal(lineTwo, 27, 33, TwoLineNumberForm::kDigits);
    const std::optional<double> argument = TwoLineReal(lineTwo, 35, 42);
    const std::optional<double> anomaly = TwoLineReal(lineTwo, 44, 51);
    const std::optional<double> meanMotion = TwoLineReal(lineTwo, 53, 63);
    if (!year || !day || !inclination || !node || !eccentricity || !argument || !anomaly || !meanMotion ||
        !(*meanMotion > 0.0)) {
        return std::nullopt;
    }

    TwoLineElementFields fields;
    fields.catalogueNumber = TwoLineInteger(lineOne, 3, 7).value_or(0);
    fields.epochYear = NasaEpochYear(*year);
    fields.epochDay = *day;
    // The decay term counts only for ephemeris type 0; a type that is not a
    // number counts as 0, and so does a decay term that is not one.
    if (TwoLineInteger(lineOne, 63, 63).value_or(0) == 0) {
        fields.decayTerm = TwoLineReal(lineOne, 34, 43).value_or(0.0);
    }
    fields.elementSetNumber = TwoLineInteger(lineOne, 65, 68).value_or(0);
    fields.inclination = *inclination;
    fields.node = *node;
    // Dividing by the exact power of ten gives the nearest double to the
    // decimal text.
    fields.eccentricity = *eccentricity / kTwoLineEccentricityScale;
    fields.argumentOfPerigee = *argument;
    fields.meanAnomaly = *anomaly;
    fields.meanMotion = *meanMotion;
    fields.revolutionNumber = TwoLineInteger(lineTwo, 64, 68).value_or(0);
    return fields;
}

void FormatTwoLineElements(const TwoLineElementFields& fields, std::string& lineOne, std::string& lineTwo)
{
    constexpr std::string_view kPlaceholder = "xxxxxxxx";
    lineOne = TwoLineBlankLine('1');
    TwoLinePlaceInteger(lineOne, 3, 7, fields.catalogueNumber);
    TwoLinePlace(lineOne, 10, 17, kPlaceholder);
    TwoLinePlaceInteger(lineOne, 19, 20, (fields.epochYear % 100 + 100) % 100);
    TwoLinePlace(lineOne, 21, 32, TwoLineFixed(fields.epochDay, 8));
    TwoLinePlace(lineOne, 34, 43, TwoLineFixed(fields.decayTerm, 8));
    TwoLinePlace(lineOne, 45, 52, kPlaceholder);
    TwoLinePlace(lineOne, 54, 61, kPlaceholder);
    TwoLinePlace(lineOne, 63, 63, "0");
    TwoLinePlaceInteger(lineOne, 65, 68, fields.elementSetNumber);
    TwoLineChecksum(lineOne);

    lineTwo = TwoLineBlankLine('2');
    TwoLinePlaceInteger(lineTwo, 3, 7, fields.catalogueNumber);
    TwoLinePlace(lineTwo, 9, 16, TwoLineAngle(fields.inclination));
    TwoLinePlace(lineTwo, 18, 25, TwoLineAngle(fields.node));
    TwoLinePlace(lineTwo, 27, 33, TwoLineEccentricity(fields.eccentricity));
    TwoLinePlace(lineTwo, 35, 42, TwoLineAngle(fields.argumentOfPerigee));
    TwoLinePlace(lineTwo, 44, 51, TwoLineAngle(fields.meanAnomaly));
    TwoLinePlace(lineTwo, 53, 63, TwoLineFixed(fields.meanMotion, 8));
    TwoLinePlaceInteger(lineTwo, 64, 68, fields.revolutionNumber);
    TwoLineChecksum(lineTwo);
}

void TwoLineChecksum(std::string& line)
{
    line.resize(kTwoLineLength, ' ');
    int sum = 0;
    for (std::size_t column = 0; column + 1 < kTwoLineLength; ++column) {
        const char c = line[column];
        if (c >= '0' && c <= '9') {
            sum += c - '0';
        } else if (c == '-') {
            sum += 1;
        }
    }
    line.back() = static_cast<char>('0' + sum % 10);
}

void SetTwoLineElements(const TwoLineElementFields& fields, TOrbitElements& elements,
                        const TwoLineSettingBounds& bounds, double& elementTolerance)
{
    const auto setEccentricity = [&] {
        elements.SetEccentricityLimited(fields.eccentricity, bounds.leastPericentreDistance);
    };
    const auto setMeanMotion = [&] {
        elements.SetMeanMotion(fields.meanMotion * kRadiansPerCenturyPerRevolutionPerDay, bounds.centralMass,
                               bounds.leastPericentreDistance, bounds.greatestPericentreDistance);
    };

    elements.SetCatalogueNumber(fields.catalogueNumber);
    elements.SetEpochJulianDay(JulianDayFromNasaEpochDate(NasaEpochDate{fields.epochYear, fields.epochDay}));
    const double decayRate = std::fabs(fields.decayTerm) * kDecayRateUnit;
    elements.SetMeanMotionRate(decayRate);
    elementTolerance = ElementToleranceForDecayRate(decayRate, elementTolerance);
    elements.SetElementSetNumber(fields.elementSetNumber);
    elements.SetInclination(fields.inclination * kRadiansPerDegree);
    elements.SetNode(fields.node * kRadiansPerDegree);
    setEccentricity();
    elements.SetArgumentOfPerihelion(fields.argumentOfPerigee * kRadiansPerDegree);
    elements.SetMeanAnomalyAtEpoch(fields.meanAnomaly * kRadiansPerDegree);
    setMeanMotion();
    elements.SetRevolutionNumber(fields.revolutionNumber);
    // The eccentricity was limited by the semi-major axis the elements held
    // before the mean motion: set both again against the new one.
    setEccentricity();
    setMeanMotion();
}

TwoLineElementFields TwoLineFieldsFromElements(const TOrbitElements& elements)
{
    const double T = elements.GetEpoch();
    const NasaEpochDate epoch = NasaEpochDateFromJulianDay(elements.GetEpochJulianDay());
    TwoLineElementFields fields;
    fields.catalogueNumber = elements.GetCatalogueNumber();
    fields.epochYear = epoch.year;
    fields.epochDay = epoch.day;
    fields.decayTerm = elements.GetMeanMotionRate() / kDecayRateUnit;
    fields.elementSetNumber = elements.GetElementSetNumber();
    fields.inclination = elements.GetInclination(T) * kDegreesPerRadian;
    fields.node = elements.GetNode(T) * kDegreesPerRadian;
    fields.eccentricity = elements.GetEccentricity(T);
    fields.argumentOfPerigee = elements.GetArgumentOfPerihelion(T) * kDegreesPerRadian;
    fields.meanAnomaly = elements.GetMeanAnomalyAtEpoch(T) * kDegreesPerRadian;
    fields.meanMotion = elements.GetMeanMotion(T) / kRadiansPerCenturyPerRevolutionPerDay;
    fields.revolutionNumber = elements.GetRevolutionNumber();
    return fields;
}

bool ApplyTwoLineElements(std::string& lineOne, std::string& lineTwo, TOrbitElements& elements,
                          const TwoLineSettingBounds& bounds, double& elementTolerance)
{
    const std::optional<TwoLineElementFields> fields = ParseTwoLineElements(lineOne, lineTwo);
    if (!fields) {
        platform::SysBeep(1);
        return false;
    }
    SetTwoLineElements(*fields, elements, bounds, elementTolerance);
    FormatTwoLineElements(TwoLineFieldsFromElements(elements), lineOne, lineTwo);
    return true;
}
