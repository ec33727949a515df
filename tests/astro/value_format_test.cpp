/*
 * Checks the text formatters for angles and distances, the parser for typed angles and the stream
 * form of a double against fixed strings, values and bytes. The angle tables are written in
 * degrees and multiplied by kRadiansPerDegree at the call, because the formatters take radians.
 * The preference fixture installs an application object whose format codes steer the formatters
 * and removes it again afterwards, which the test of the defaults depends on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "astro/core/constants.h"
#include "astro/ports/sky_application.h"
#include "astro/angle_format.h"
#include "astro/core/angle_utilities.h"
#include "astro/distance_format.h"
#include "astro/double_stream.h"
#include "framework/io/memory_stream.h"
#include "framework/core/pascal_string.h"
#include "tests/support/program_resources.h"

namespace {

// One byte, 0xB0, rather than a UTF-8 pair, since the expected strings are compared byte by byte.
const std::string kDegree = "\xB0";

using Formatter = void (*)(double, LPascalString&);

// Runs the formatter on a fresh Pascal string and copies the result to std::string, so that a
// failed comparison prints the text. The angle is in radians.
std::string Formatted(Formatter format, double angle)
{
    LPascalString255 text;
    format(angle, text);
    return std::string(text.Text());
}

class ValueFormatting : public ::testing::Test {
protected:
    ProgramResources resources_;
};

TEST_F(ValueFormatting, AngleStyles)
{
    struct Case {
        const char* name;
        Formatter format;
        double degrees;
        std::string expected;
    };
    // 12.5 degrees is 12.5 / 15 = 0.8333 hours, or 50 minutes. A negative value keeps its sign
    // when the whole part is 0, as in -0. Just below a whole degree the text carries: 10.99999 is
    // 10 degrees 59.9994 minutes, which three decimals would show as 59.999, yet 11 and 0.000 is
    // expected. A larger gap is cut off, not rounded, so 59.9 seconds shows as 59s.
    const Case cases[] = {
        {"decimal degrees", FormatDecimalDegrees, 12.5, "12.5000" + kDegree},
        {"decimal degrees negative", FormatDecimalDegrees, -0.5, "-0.5000" + kDegree},
        {"decimal hours", FormatDecimalHours, 12.5, "0.8333h"},
        {"degrees decimal minutes", FormatDegreesDecimalMinutes, 12.5, "12" + kDegree + " 30.000'"},
        {"degrees decimal minutes below zero", FormatDegreesDecimalMinutes, -0.5, "-0" + kDegree + " 30.000'"},
        {"degrees decimal minutes negative", FormatDegreesDecimalMinutes, -12.5, "-12" + kDegree + " 30.000'"},
        {"degrees decimal minutes just below a whole degree", FormatDegreesDecimalMinutes, 10.99999, "11" + kDegree + " 0.000'"},
        {"degrees decimal minutes of a thirty-degree radian value", FormatDegreesDecimalMinutes, 29.999999999999996, "30" + kDegree + " 0.000'"},
        {"hours decimal minutes", FormatHoursDecimalMinutes, 12.5, "0h 50.000m"},
        {"hours decimal minutes below zero", FormatHoursDecimalMinutes, -7.5, "-0h 30.000m"},
        {"DMS", FormatDegreesMinutesSeconds, 12.5, "12" + kDegree + " 30' 00\""},
        {"DMS below zero", FormatDegreesMinutesSeconds, -0.5, "-0" + kDegree + " 30' 00\""},
        {"DMS seconds below zero", FormatDegreesMinutesSeconds, -5 / 3600.0, "-0" + kDegree + " 00' 05\""},
        {"DMS negative", FormatDegreesMinutesSeconds, -12.5, "-12" + kDegree + " 30' 00\""},
        {"DMS nudged", FormatDegreesMinutesSeconds, 10.9999995, "11" + kDegree + " 00' 00\""},
        {"HMS six hours", FormatHoursMinutesSeconds, 90, "6h 00m 00s"},
        {"HMS", FormatHoursMinutesSeconds, 15 * (23 + 59 / 60.0 + 59.9 / 3600), "23h 59m 59s"},
        {"HMS below zero", FormatHoursMinutesSeconds, -0.25, "-0h 01m 00s"},
        {"compact minutes", FormatAngleCompact, 0.5, "30'"},
        {"compact degrees", FormatAngleCompact, 2.5, "2" + kDegree},
        {"compact seconds", FormatAngleCompact, 45 / 3600.0, "45\""},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(Formatted(item.format, item.degrees * kRadiansPerDegree), item.expected) << item.name;
    }
}

TEST_F(ValueFormatting, ParseAngleTextReadsTheFirstMark)
{
    struct Case {
        std::string text;
        double radians;
        std::string left;
    };
    // A found mark gives the unit and the text is cut in front of it: 90' is 1.5 degrees, hence
    // kPi / 120, and leaves 90. Without a mark the result is 0 and the text stays whole, even for
    // a plain number such as 12.
    const Case cases[] = {
        {"90'", kPi / 120, "90"},
        {"12", 0.0, "12"},
        {"30\"", 30 / 3600.0 * kRadiansPerDegree, "30"},
        {"2" + kDegree, 2 * kRadiansPerDegree, "2"},
        {" 1.5" + kDegree + " N", 1.5 * kRadiansPerDegree, " 1.5"},
        {"-3'", -3 / 60.0 * kRadiansPerDegree, "-3"},
        {"1" + kDegree + " 30'", 0.0, "1" + kDegree + " 30"},   // minutes come first; "1° 30" is no number
        {"", 0.0, ""},
    };
    for (const Case& item : cases) {
        // Made anew for each case because the parser shortens the string it is given.
        LPascalString255 text(item.text.data(), static_cast<std::int32_t>(item.text.size()));
        EXPECT_DOUBLE_EQ(ParseAngleText(text), item.radians) << item.text;
        EXPECT_EQ(std::string(text.Text()), item.left) << item.text;
    }
}

TEST_F(ValueFormatting, Distances)
{
    struct Case {
        double metres;
        std::int16_t digits;
        const char* expected;
    };
    // Metres turn to kilometres at 10000, and both are cut off, so 0.9 gives 0 m. The change to au
    // depends on the digits: at 1e7 metres for 2 and 1e8 for 3. The au decimals are the digits
    // less one for each integer place after the first, but not below 0: with 3 digits 1.003, 10.03
    // and 100.3, with 1 digit 107.
    const Case cases[] = {
        {5e6, 3, "5000 km"},       {1.5e11, 3, "1.003 au"},   {1.5e12, 3, "10.03 au"},
        {1.5e13, 3, "100.3 au"},   {9999, 3, "9999 m"},       {10000, 3, "10 km"},
        {99999999, 3, "99999 km"}, {1e8, 3, "0.001 au"},      {1e7, 2, "0.00 au"},
        {9999999, 2, "9999 km"},   {5e8, 4, "500000 km"},     {1e9, 4, "0.0067 au"},
        {0.9, 3, "0 m"},           {1.6e13, 1, "107 au"},     {1.6e13, 0, "107 au"},     {1.6e12, 0, "11 au"},
    };
    for (const Case& item : cases) {
        LPascalString255 text;
        FormatDistance(item.metres, item.digits, text);
        EXPECT_EQ(std::string(text.Text()), item.expected) << item.metres << " digits " << item.digits;
    }
}

// Dispatches through the preference codes of a fake application object.
class PreferenceFormatting : public ValueFormatting {
protected:
    // The installed pointer refers to a member of the fixture, so TearDown has to clear it before
    // that member is destroyed.
    void SetUp() override { platform::Installed<TSkyApplicationInterface>::Install(&application_); }
    void TearDown() override { platform::Installed<TSkyApplicationInterface>::Install(nullptr); }

    TSkyApplicationInterface application_;
};

TEST_F(PreferenceFormatting, EveryCodeOfEveryPreference)
{
    const double angle = 12.5 * kRadiansPerDegree;
    const std::string hms = "0h 50m 00s";
    const std::string hdm = "0h 50.000m";
    const std::string dh = "0.8333h";
    const std::string dms = "12" + kDegree + " 30' 00\"";
    const std::string ddm = "12" + kDegree + " 30.000'";
    const std::string dd = "12.5000" + kDegree;
    // Put into the text before each call, so that it survives where a code makes the formatter
    // write nothing.
    const std::string none = "untouched";
    struct Preference {
        const char* name;
        // A pointer to member lets one loop set a different preference field for each row.
        std::int16_t TSkyApplicationInterface::*code;
        Formatter format;
        std::string expected[11];   // codes 0 to 10
    };
    // Azimuth codes 1 to 3 give hours, 5 and 6 degrees, and 8 and 9 the opposite direction, 12.5 +
    // 180 = 192.5 degrees. The other codes leave the text alone.
    const Preference preferences[] = {
        {"declination", &TSkyApplicationInterface::declinationFormat, FormatDegreesByPreferenceA,
         {none, dms, ddm, dd, none, none, none, none, none, none, none}},
        {"altitude", &TSkyApplicationInterface::altitudeFormat, FormatDegreesByPreferenceB,
         {none, dms, ddm, dd, none, none, none, none, none, none, none}},
        {"right ascension", &TSkyApplicationInterface::rightAscensionFormat, FormatHoursByPreference,
         {none, hms, hdm, dh, none, none, none, none, none, none, none}},
        {"azimuth", &TSkyApplicationInterface::azimuthFormat, FormatHoursOrDegreesByPreference,
         {none, hms, hdm, dh, none, ddm, dd, none, "192" + kDegree + " 30.000'", "192.5000" + kDegree, none}},
    };
    for (const Preference& preference : preferences) {
        for (std::int16_t code = 0; code <= 10; ++code) {
            application_.*preference.code = code;
            LPascalString255 text(none.c_str());
            preference.format(angle, text);
            EXPECT_EQ(std::string(text.Text()), preference.expected[code]) << preference.name << " code " << code;
        }
    }
    // The opposite direction of an angle beyond pi stays in [0, 2 pi).
    application_.azimuthFormat = 9;
    // 270 + 180 is 450, and one turn less is 90.
    EXPECT_EQ(Formatted(FormatHoursOrDegreesByPreference, 270 * kRadiansPerDegree), "90.0000" + kDegree);
}

TEST_F(ValueFormatting, PreferenceDefaultsWithoutAnApplication)
{
    // Stops the test here if an application is still installed, because its codes would then
    // decide the texts below.
    ASSERT_EQ(SkyApplication(), nullptr);
    const double angle = 12.5 * kRadiansPerDegree;
    EXPECT_EQ(Formatted(FormatDegreesByPreferenceA, angle), "12" + kDegree + " 30.000'");
    EXPECT_EQ(Formatted(FormatDegreesByPreferenceB, angle), "12" + kDegree + " 30.000'");
    EXPECT_EQ(Formatted(FormatHoursByPreference, angle), "0h 50.000m");
    // Without an application the azimuth falls back to degrees, although its lowest codes stand
    // for hours.
    EXPECT_EQ(Formatted(FormatHoursOrDegreesByPreference, angle), "12" + kDegree + " 30.000'");
}

TEST(DoubleStream, OneBigEndianDouble)
{
    // Room for exactly two doubles of 8 bytes.
    unsigned char bytes[16] = {};
    LMemoryStream stream(bytes, sizeof bytes);
    WriteDouble(stream, 1.0);
    WriteDouble(stream, -2451545.25);
    // 1.0 has sign 0, biased exponent 1023 (0x3FF) and an empty fraction, so the high bytes 3F F0
    // come first.
    const unsigned char one[8] = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(bytes[i], one[i]) << i;
    }
    // Writing left the marker at 16, so it must go back before reading. Both values are exact in
    // binary, which allows comparing for equality.
    stream.SetMarker(0, platform::PositionMode::FromStart);
    EXPECT_EQ(ReadDouble(stream), 1.0);
    EXPECT_EQ(ReadDouble(stream), -2451545.25);
}

} // namespace
