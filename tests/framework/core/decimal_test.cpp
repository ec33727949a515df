/*
 * Checks conversion between doubles, decimal records and text in both directions. Going out,
 * NumberToDecimal rounds a double into a record of sign, digits and exponent, and DecimalToText
 * lays that record out. Coming in, TextToDecimal or ScanDecimalText fills a record from text and
 * DecimalToNumber turns it into a double. The helpers build formats and records by hand so that
 * each step can also be tested alone. The last tests run the same conversions through the Pascal
 * string class.
 */
#include "framework/core/decimal.h"
#include "framework/core/pascal_string.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr std::uint8_t kFloating = DecimalFormat::kFloating;
constexpr std::uint8_t kFixed = DecimalFormat::kFixed;

DecimalFormat Format(std::uint8_t style, std::int16_t digits)
{
    DecimalFormat format;
    format.style = style;
    format.digits = digits;
    return format;
}

// The first byte of a DecimalText is its length and the characters start at the second.
std::string TextOf(const DecimalFormat& format, const Decimal& decimal)
{
    DecimalText text;
    DecimalToText(format, decimal, text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Takes the full path through both steps, so rounding and layout are tested together.
std::string Convert(double value, std::uint8_t style, std::int16_t digits)
{
    const DecimalFormat format = Format(style, digits);
    Decimal decimal;
    NumberToDecimal(format, value, decimal);
    return TextOf(format, decimal);
}

// The value is the significand times ten to the exponent, negative when sign is 1: "1234" with -2
// is 12.34. Nothing checks the length, so the significand must fit the record's array.
Decimal MakeDecimal(const char* significand, std::int16_t exponent, std::uint8_t sign = 0)
{
    Decimal decimal;
    decimal.sign = sign;
    decimal.exponent = exponent;
    decimal.length = static_cast<std::uint8_t>(std::strlen(significand));
    std::memcpy(decimal.significand.data(), significand, decimal.length);
    return decimal;
}

struct ConversionCase {
    double value;
    std::uint8_t style;
    std::int16_t digits;
    const char* text;
};

TEST(DecimalConversion, NumbersBecomeText)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // In fixed style digits counts decimals, and a negative count rounds to the left of the point:
    // 12345 with -2 gives 12300. In floating style it counts significant digits, and a value
    // without a minus sign gets a leading space. Rounding can add a digit, as when 9.996 becomes
    // 10.00. A value that rounds to zero keeps its sign.
    const ConversionCase cases[] = {
        {2.5, kFixed, 1, "2.5"},
        {0.004, kFixed, 2, "0.00"},
        {9.996, kFixed, 2, "10.00"},
        {0.0996, kFixed, 2, "0.10"},
        {0.006, kFixed, 2, "0.01"},
        {2.5, kFixed, 0, "3"},
        {0.0, kFixed, 2, "0.00"},
        {-12.345, kFixed, 2, "-12.35"},
        {12345.0, kFixed, -2, "12300"},
        {-0.0004, kFixed, 3, "-0.000"},
        {1234.5, kFloating, 3, " 1.23e+3"},
        {-2.5, kFloating, 3, "-2.50e+0"},
        {9.996, kFloating, 3, " 1.00e+1"},
        {0.00123456, kFloating, 3, " 1.23e-3"},
        {5.0, kFloating, 1, " 5e+0"},
        {0.0, kFloating, 3, " 0.00e+0"},
        {1e300, kFloating, 2, " 1.0e+300"},
        {5e-324, kFloating, 3, " 4.94e-324"},
        {1.0, kFloating, 73, "?"},
        {nan, kFixed, 2, "NAN"},
        {nan, kFloating, 2, " NAN"},
        {inf, kFixed, 2, "INF"},
        {-inf, kFloating, 2, "-INF"},
        // A fixed-style text whose digits do not fit the significand.
        {2.5, kFixed, 75, "?"},
        {1e40, kFixed, 2, "?"},
        {0.004, kFixed, 75, "?"},
        {1e300, kFixed, 0, "?"},
        {0.0, kFixed, 40, "?"},
        {9.999999999999998, kFixed, 35, "?"},   // rounding makes it 37 digits
    };
    for (const ConversionCase& c : cases) {
        EXPECT_EQ(Convert(c.value, c.style, c.digits), c.text)
            << c.value << " style " << int(c.style) << " digits " << c.digits;
    }
}

TEST(DecimalConversion, ThirtySixDigitsInFixedStyleStillFit)
{
    // Digits beyond a double's precision are whatever the arithmetic gives;
    // only the length and the leading digits are certain.
    const std::string text = Convert(1.0, kFixed, 35);
    // One integer digit, the point and 35 decimals make 37 characters, 36 of them digits.
    EXPECT_EQ(text.size(), 37u);
    EXPECT_EQ(text.substr(0, 17), "1.000000000000000");
}

TEST(DecimalConversion, NumberToDecimalFillsTheRecord)
{
    Decimal decimal;
    // 9.996 to two decimals is 1000 hundredths, so the significand is "1000" and the exponent -2.
    NumberToDecimal(Format(kFixed, 2), 9.996, decimal);
    EXPECT_EQ(decimal.sign, 0);
    EXPECT_EQ(decimal.exponent, -2);
    EXPECT_EQ(std::string(decimal.significand.data(), decimal.length), "1000");

    // Three significant digits of 1234.5 are 123, and the exponent 1 makes up for the dropped
    // place: 123 times 10 is 1230.
    NumberToDecimal(Format(kFloating, 3), -1234.5, decimal);
    EXPECT_EQ(decimal.sign, 1);
    EXPECT_EQ(decimal.exponent, 1);
    EXPECT_EQ(std::string(decimal.significand.data(), decimal.length), "123");
}

TEST(DecimalConversion, FixedTextUpToEightyCharacters)
{
    // A 1 followed by 79 zeros is exactly 80 characters; one more zero gives "?".
    EXPECT_EQ(TextOf(Format(kFixed, 0), MakeDecimal("1", 79)), "1" + std::string(79, '0'));
    EXPECT_EQ(TextOf(Format(kFixed, 0), MakeDecimal("1", 80)), "?");
    // Digits beyond the requested ones are cut, not rounded: rounding is
    // NumberToDecimal's work.
    EXPECT_EQ(TextOf(Format(kFixed, 2), MakeDecimal("12345", -3)), "12.34");
    // Zeros are filled in on both sides of the significand: 5 hundredths with four decimals is
    // 0.0500.
    EXPECT_EQ(TextOf(Format(kFixed, 4), MakeDecimal("5", -2)), "0.0500");
}

// A small value with many decimals passes the length rule, which counts the
// significand rather than the leading zeros; it is written while it fits a
// length-prefixed text and is "?" beyond.
TEST(DecimalConversion, FixedTextNeverExceedsALengthPrefixedText)
{
    // Two characters for "0." and 248 decimals make 250, which a length byte can still hold.
    const std::string fits = Convert(1e-240, kFixed, 248);
    EXPECT_EQ(fits, "0." + std::string(239, '0') + "1" + std::string(8, '0'));

    // 300 decimals would need 302 characters, more than the 255 a length byte can count. The two
    // lines below reach the limit with handmade records, from a small value and from a large one.
    EXPECT_EQ(Convert(1e-290, kFixed, 300), "?");
    EXPECT_EQ(TextOf(Format(kFixed, 300), MakeDecimal("5", -300)), "?");
    EXPECT_EQ(TextOf(Format(kFixed, -300), MakeDecimal("5", 300)), "?");
}

TEST(DecimalConversion, CStringHoldsTheSameText)
{
    DecimalCString text;
    DecimalToCString(Format(kFloating, 3), MakeDecimal("123", 1), text);
    // EXPECT_STREQ reads up to a terminating zero, so this form must end with one and carry no
    // length byte.
    EXPECT_STREQ(text, " 1.23e+3");
}

TEST(DecimalConversion, DecimalToNumber)
{
    EXPECT_DOUBLE_EQ(DecimalToNumber(MakeDecimal("1234", -2)), 12.34);
    EXPECT_DOUBLE_EQ(DecimalToNumber(MakeDecimal("1234", -2, 1)), -12.34);
    EXPECT_DOUBLE_EQ(DecimalToNumber(MakeDecimal("5", 3)), 5000.0);
    EXPECT_EQ(DecimalToNumber(MakeDecimal("0", -7)), 0.0);
}

// Records for values that are not finite read back as such, never as the
// character codes of their markers.
TEST(DecimalConversion, MarkedRecordsReadBackAsNonFinite)
{
    const DecimalFormat fixed = Format(kFixed, 2);
    Decimal decimal;
    NumberToDecimal(fixed, std::numeric_limits<double>::quiet_NaN(), decimal);
    EXPECT_TRUE(std::isnan(DecimalToNumber(decimal)));
    NumberToDecimal(fixed, -std::numeric_limits<double>::infinity(), decimal);
    EXPECT_EQ(DecimalToNumber(decimal), -std::numeric_limits<double>::infinity());
    // Too many digits for the record in fixed style, so it is marked as unrepresentable and reads
    // back as NaN.
    NumberToDecimal(fixed, 1e40, decimal);
    EXPECT_TRUE(std::isnan(DecimalToNumber(decimal)));
}

// end is the index at which the scan must stop, counted from the beginning of the text and not
// from start.
struct ScanCase {
    const char* text;
    std::int32_t start;
    bool valid;
    std::int32_t end;
    double value;
};

TEST(DecimalScanning, TextToDecimal)
{
    // A scan is valid if it stops at the terminator or at a control character such as a tab; a
    // space or a letter makes it invalid. Digits read before the stop are kept either way, so
    // "12abc" still yields 12. A leading plus and an exponent part are not accepted.
    const ScanCase cases[] = {
        {"12.5", 0, true, 4, 12.5},
        {"-7.25", 0, true, 5, -7.25},
        {".5", 0, true, 2, 0.5},
        {"5.", 0, true, 2, 5.0},
        {"ab3.5", 2, true, 5, 3.5},
        {"12\t", 0, true, 2, 12.0},
        {"12\x7f", 0, true, 2, 12.0},
        {"12.5e3", 0, false, 4, 12.5},
        {"12abc", 0, false, 2, 12.0},
        {"12 ", 0, false, 2, 12.0},
        {"12\xe9", 0, false, 2, 12.0},
        {"1.2.3", 0, false, 3, 1.2},
        {"+3", 0, false, 0, 0.0},
        {"-", 0, false, 1, 0.0},
        {".", 0, false, 1, 0.0},
        {"", 0, false, 0, 0.0},
    };
    for (const ScanCase& c : cases) {
        std::int32_t index = c.start;
        Decimal decimal;
        // Starts as the opposite of the expected answer, so a call that fails to set it is caught.
        bool valid = !c.valid;
        TextToDecimal(c.text, index, decimal, valid);
        EXPECT_EQ(valid, c.valid) << '"' << c.text << '"';
        EXPECT_EQ(index, c.end) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(DecimalToNumber(decimal), c.value) << '"' << c.text << '"';
    }
}

TEST(DecimalScanning, IndexOutsideTheTextChangesNothing)
{
    // The text "12" has its terminator at index 2, so 3 is past the end and -1 before the start.
    // Index, record and flag must all keep their earlier values.
    for (const std::int32_t start : {3, -1}) {
        std::int32_t index = start;
        Decimal decimal = MakeDecimal("42", 0);
        bool valid = true;
        TextToDecimal("12", index, decimal, valid);
        EXPECT_EQ(index, start);
        EXPECT_TRUE(valid);
        EXPECT_EQ(DecimalToNumber(decimal), 42.0);
    }
}

TEST(DecimalScanning, ThirtyFiveDigitsAtMost)
{
    // Integer digits beyond 35 raise the exponent and end the scan as valid.
    const std::string longInteger = std::string(40, '1') + "abc";
    std::int32_t index = 0;
    Decimal decimal;
    bool valid = false;
    TextToDecimal(longInteger.c_str(), index, decimal, valid);
    EXPECT_TRUE(valid);
    EXPECT_EQ(index, 40);
    // Of the 40 ones 35 are kept, and the 5 dropped ones become the exponent.
    EXPECT_EQ(decimal.length, 35);
    EXPECT_EQ(decimal.exponent, 5);

    // Fraction digits beyond 35 are passed over.
    const std::string longFraction = std::string(30, '2') + "." + std::string(10, '3');
    index = 0;
    TextToDecimal(longFraction.c_str(), index, decimal, valid);
    EXPECT_TRUE(valid);
    // The index passes all 30 + 1 + 10 characters, though only 5 of the 10 fraction digits are
    // kept; hence the exponent -5.
    EXPECT_EQ(index, 41);
    EXPECT_EQ(decimal.length, 35);
    EXPECT_EQ(decimal.exponent, -5);
}

TEST(DecimalScanning, ScanDecimalTextTrimsSpaces)
{
    // The end column is unused here, since this call reports no position. Spaces around the number
    // are allowed, unlike in TextToDecimal, and a start beyond the text gives invalid instead of
    // leaving the flag alone.
    const ScanCase cases[] = {
        {"  3.5  ", 0, true, 0, 3.5},
        {"x -2", 1, true, 0, -2.0},
        {"abc", 0, false, 0, 0.0},
        {"1e3", 0, false, 0, 0.0},
        {"   ", 0, false, 0, 0.0},
        {"12", 5, false, 0, 0.0},
    };
    for (const ScanCase& c : cases) {
        Decimal decimal;
        bool valid = !c.valid;
        ScanDecimalText(c.text, c.start, decimal, valid);
        EXPECT_EQ(valid, c.valid) << '"' << c.text << '"';
        // For invalid text only the flag is checked, not the record.
        if (c.valid) {
            EXPECT_DOUBLE_EQ(DecimalToNumber(decimal), c.value) << '"' << c.text << '"';
        }
    }
}

// Text that is not wholly a number gives 0: "1e3" yields neither 1 nor 1000. Spaces before or
// after the number do no harm.
TEST(PascalStringReal, ToDouble)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"abc", 0.0}, {"  3.5", 3.5}, {"1e3", 0.0}, {"-0.25 ", -0.25}, {"", 0.0}, {"7", 7.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(LPascalString255(c.text).ToDouble(), c.value) << '"' << c.text << '"';
    }
}

TEST(PascalStringReal, ToDoubleOfAFullString)
{
    // 255 characters is the most a length byte can count, so the number runs to the very end of
    // the string's storage.
    const std::string text = "1" + std::string(254, '0');
    const LPascalString255 full(text.c_str());
    ASSERT_EQ(full.Length(), 255);
    EXPECT_DOUBLE_EQ(full.ToDouble(), 1e254);
}

TEST(PascalStringReal, AssignReal)
{
    LPascalString255 text;
    text.AssignReal(2.5, kFixed, 1);
    EXPECT_EQ(text.Text(), "2.5");
    text.AssignReal(1234.5, kFloating, 3);
    EXPECT_EQ(text.Text(), " 1.23e+3");
    text.AssignReal(1e40, kFixed, 2);
    EXPECT_EQ(text.Text(), "?");

    // Four bytes hold the length and three characters, so "10.00" is cut to "10." and nothing is
    // written past the storage.
    unsigned char storage[4] = {};
    LPascalString small(sizeof storage, storage);
    small.AssignReal(9.996, kFixed, 2);
    EXPECT_EQ(small.Text(), "10.");
}

} // namespace
