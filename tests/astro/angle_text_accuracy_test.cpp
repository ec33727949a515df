/*
 * Formats reference angles as text in several styles, reads the text back with parsers written
 * here, and compares the result with the angle. The readers share Numbers, which splits a text
 * into signed numbers, and each row of kStyles pairs a formatter with its reader and its permitted
 * error. The compact style is checked apart, through the program's own ParseAngleText, because it
 * truncates to a unit that varies with the angle.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "astro/angle_format.h"
#include "astro/core/angle_utilities.h"
#include "astro/core/constants.h"
#include "framework/core/pascal_string.h"
#include "tests/support/program_resources.h"
#include "tests/astro/reference_table.h"

namespace {

constexpr double kHour = 15.0 * kRadiansPerDegree;

// The numbers of a text in order, each with its own sign.
std::vector<double> Numbers(const std::string& text)
{
    std::vector<double> numbers;
    std::size_t at = 0;
    while (at < text.size()) {
        // A minus counts as a sign only directly before a digit; elsewhere it is skipped like
        // other punctuation. The cast matters because isdigit is undefined for negative char
        // values, which bytes above 127 can be.
        const bool minus = text[at] == '-' && at + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 1]));
        if (minus || std::isdigit(static_cast<unsigned char>(text[at]))) {
            std::size_t used = 0;
            numbers.push_back(std::stod(text.substr(at), &used));
            // Skips all that stod read, so the decimals of 12.5 are not taken as a second number.
            at += used;
        } else {
            ++at;
        }
    }
    return numbers;
}

// The sign is read from the text because "-0" parses to -0.0, which does not compare as less than
// zero.
bool StartsNegative(const std::string& text)
{
    return !text.empty() && text[0] == '-';
}

// Test-side readers, one for each style, giving radians.
double ReadDecimalUnits(const std::string& text, double unit)
{
    // at() throws when the text holds no number, so a bad text fails the test instead of reading
    // past the end.
    return Numbers(text).at(0) * unit;
}

double ReadSexagesimal(const std::string& text, double unit)
{
    const std::vector<double> n = Numbers(text);
    // The parts are added as a magnitude and the sign is applied last. The numbers -1, 30 and 36
    // give 1 + 0.5 + 0.01 = 1.51, hence -1.51 units.
    const double magnitude = std::fabs(n.at(0)) + n.at(1) / 60.0 + n.at(2) / 3600.0;
    return (StartsNegative(text) ? -magnitude : magnitude) * unit;
}

// Degrees and decimal minutes: the minutes are positive when the degrees
// are negative, and carry a small correction's sign otherwise.
double ReadDegreesDecimalMinutes(const std::string& text)
{
    const std::vector<double> n = Numbers(text);
    const double magnitude = std::fabs(n.at(0)) + n.at(1) / 60.0;
    return (StartsNegative(text) ? -magnitude : magnitude) * kRadiansPerDegree;
}

// Hours and decimal minutes: "-0" carries the sign of a fraction of an hour;
// otherwise hours and minutes each keep their own sign.
double ReadHoursDecimalMinutes(const std::string& text)
{
    const std::vector<double> n = Numbers(text);
    // Adding the parts would lose the sign here: -0.0 + 30 / 60 is +0.5, where "-0h" with 30
    // minutes means -0.5 hours.
    if (text.rfind("-0h", 0) == 0) {
        return -(n.at(1) / 60.0) * kHour;
    }
    return (n.at(0) + n.at(1) / 60.0) * kHour;
}

struct Style {
    const char* name;
    void (*format)(double, LPascalString&);
    double (*read)(const std::string&);
    // The value of one step in the last place shown. A whole step is allowed as error, so a style
    // may round or truncate.
    double lastDigit;      // radians
    bool hours;            // meant for angles from -1 h on
};

// The lambdas capture nothing, so they convert to the plain function pointers of Style while
// fixing the unit for the shared readers.
const Style kStyles[] = {
    {"degrees minutes seconds", FormatDegreesMinutesSeconds,
     [](const std::string& text) { return ReadSexagesimal(text, kRadiansPerDegree); }, kRadiansPerDegree / 3600, false},
    {"hours minutes seconds", FormatHoursMinutesSeconds,
     [](const std::string& text) { return ReadSexagesimal(text, kHour); }, kHour / 3600, true},
    {"degrees decimal minutes", FormatDegreesDecimalMinutes, ReadDegreesDecimalMinutes, kRadiansPerDegree / 60 * 0.001,
     false},
    {"hours decimal minutes", FormatHoursDecimalMinutes, ReadHoursDecimalMinutes, kHour / 60 * 0.001, true},
    {"decimal degrees", FormatDecimalDegrees,
     [](const std::string& text) { return ReadDecimalUnits(text, kRadiansPerDegree); }, kRadiansPerDegree * 0.0001, false},
    {"decimal hours", FormatDecimalHours, [](const std::string& text) { return ReadDecimalUnits(text, kHour); },
     kHour * 0.0001, true},
};

class AngleTextAccuracy : public ::testing::Test {
protected:
    AngleTextAccuracy() : table_("angles.csv") {}

    ProgramResources resources_;
    ReferenceTable table_;
};

TEST_F(AngleTextAccuracy, EachStyleReadsBackWithinItsLastDigit)
{
    // A table that loaded empty would otherwise pass without a single comparison.
    ASSERT_GT(table_.RowCount(), 20u);
    for (std::size_t row = 0; row < table_.RowCount(); ++row) {
        const std::string label = table_.Text(row, "label");
        const double angle = table_.Number(row, "radians");
        for (const Style& style : kStyles) {
            if (style.hours && angle <= -kHour) {
                continue;
            }
            LPascalString255 text;
            style.format(angle, text);
            const std::string shown(text.Text());
            const double read = style.read(shown);
            // The tiny factor leaves room for floating-point error when the text is off by exactly
            // one step.
            EXPECT_LE(std::fabs(read - angle), style.lastDigit * (1 + 1e-9))
                << label << " as " << style.name << ": " << shown;
            // A smaller angle may be shown as zero, which has no sign to compare.
            if (std::fabs(angle) > style.lastDigit) {
                EXPECT_EQ(read < 0, angle < 0) << label << " as " << style.name << ": " << shown;
            }
        }
    }
}

TEST_F(AngleTextAccuracy, CompactTextParsesToTheAngleTruncatedToItsUnit)
{
    for (std::size_t row = 0; row < table_.RowCount(); ++row) {
        const std::string label = table_.Text(row, "label");
        const double angle = table_.Number(row, "radians");
        if (angle < 0) {
            continue;   // the compact form is for fields of view
        }
        LPascalString255 text;
        FormatAngleCompact(angle, text);
        const std::string shown(text.Text());
        // Seconds are assumed unless the last character says otherwise: an apostrophe means whole
        // minutes, byte 176 whole degrees. Without the cast below, a signed char would hold -80
        // and never equal 176.
        double unit = kRadiansPerDegree / 3600;
        if (shown.back() == '\'') {
            unit = kRadiansPerDegree / 60;
        } else if (static_cast<unsigned char>(shown.back()) == 176) {
            unit = kRadiansPerDegree;
        }
        const double parsed = ParseAngleText(text);
        // Truncation, with the one-millionth nudge of the split towards the next unit.
        EXPECT_LE(parsed, angle + 1e-6 * unit) << label << ": " << shown;
        // Together with the check above this demands truncation: 12.7 units must parse to 12,
        // since 13 lies above the angle and 11 is more than a unit short.
        EXPECT_LT(angle - parsed, unit) << label << ": " << shown;
        // Tests for a whole number of units. The added half keeps 41.9999999999 near 0.5; without
        // it the remainder would be close to 1 instead of 0.
        EXPECT_NEAR(std::fmod(parsed / unit + 0.5, 1.0), 0.5, 1e-9) << label << ": " << shown;
    }
}

} // namespace
