#include "framework/core/decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr int kMaxScannedDigits = 35;
constexpr std::size_t kMaxFixedTextLength = 80;
constexpr int kMaxFloatingDigits = 72;
constexpr std::size_t kMaxTextLength = 255;

void SetMarker(Decimal& decimal, char marker)
{
    decimal.length = 1;
    decimal.significand[0] = marker;
}

void SetZero(Decimal& decimal, int exponent)
{
    SetMarker(decimal, '0');
    decimal.exponent = static_cast<std::int16_t>(std::clamp<int>(exponent, std::numeric_limits<std::int16_t>::min(),
                                                                 std::numeric_limits<std::int16_t>::max()));
}

// x times ten to the power, in two steps where ten to the power alone would
// overflow although the product does not (subnormal values).
double ScaleByPowerOfTen(double x, int power)
{
    constexpr int kSafePower = 300;
    if (power > kSafePower) {
        // The product must be taken from the left: 5e-324 at 17 digits needs power 340, so it
        // becomes about 5e-24 and then about 5e16, while ten to the 340 alone is infinite.
        return x * std::pow(10.0, kSafePower) * std::pow(10.0, power - kSafePower);
    }
    return x * std::pow(10.0, power);
}

// Digits before the point: 123.4 gives 3, and 0.05 gives -1 because one zero follows the point.
// Zero is set apart since its logarithm is minus infinity.
int IntegerDigits(double x)
{
    return x == 0.0 ? 1 : static_cast<int>(std::floor(std::log10(x))) + 1;
}

std::string DecimalString(const DecimalFormat& format, const Decimal& decimal)
{
    const bool fixed = format.style == DecimalFormat::kFixed;
    const int digits = format.digits;
    const int realLength = std::min<int>(decimal.length, Decimal::kMaxDigits);
    const char first = realLength > 0 ? decimal.significand[0] : '0';
    const bool zero = first == '0';
    const int length = zero ? 1 : realLength;
    const int exponent = zero ? 0 : decimal.exponent;
    const int sign = decimal.sign == 1 ? 1 : 0;

    if (first == '?') {
        return "?";
    }
    std::string text;
    if (fixed) {
        if (realLength + exponent + digits + sign + (digits > 0 ? 1 : 0) > static_cast<int>(kMaxFixedTextLength)) {
            return "?";
        }
        if (sign == 1) {
            text += '-';
        }
    } else {
        if (digits > kMaxFloatingDigits) {
            return "?";
        }
        text += sign == 1 ? '-' : ' ';
    }
    if (first == 'N') {
        return text + "NAN";
    }
    if (first == 'I') {
        return text + "INF";
    }

    // Places outside the stored digits read as 0, which fills both ends: digit 5 with exponent -2
    // and two decimals has integerDigits -1, so places -1 and 0 give 0.05. Stored digits beyond
    // the format are cut, not rounded.
    const auto digitAt = [&](int index) { return index >= 0 && index < length ? decimal.significand[index] : '0'; };
    if (fixed) {
        const int integerDigits = exponent + length;
        const std::size_t textLength = static_cast<std::size_t>(sign + std::max(integerDigits, 1)) +
                                       (digits > 0 ? 1 + static_cast<std::size_t>(digits) : 0);
        // A very negative exponent can offset many decimals in the earlier test: one digit with
        // exponent -300 and 300 decimals sums to 2 there, yet needs 302 characters, more than a
        // length byte can count.
        if (textLength > kMaxTextLength) {
            return "?";
        }
        if (integerDigits <= 0) {
            text += '0';
        }
        for (int index = 0; index < integerDigits; ++index) {
            text += digitAt(index);
        }
        if (digits > 0) {
            text += '.';
            for (int index = 0; index < digits; ++index) {
                text += digitAt(integerDigits + index);
            }
        }
    } else {
        text += digitAt(0);
        if (digits > 1) {
            text += '.';
            for (int index = 1; index < digits; ++index) {
                text += digitAt(index);
            }
        }
        // The shown exponent belongs to a point after the first digit: 125 with exponent -2 gives
        // -2 + 3 - 1 = 0.
        const int shownExponent = exponent + length - 1;
        text += 'e';
        text += shownExponent >= 0 ? '+' : '-';
        text += std::to_string(std::abs(shownExponent));
    }
    return text;
}

bool IsPrintable(char c)
{
    const auto code = static_cast<unsigned char>(c);
    return code >= 32 && code != 127;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

void NumberToDecimal(const DecimalFormat& format, double value, Decimal& decimal)
{
    decimal.significand.fill('0');
    if (std::isnan(value)) {
        SetMarker(decimal, 'N');
        return;
    }
    decimal.sign = value < 0.0 ? 1 : 0;
    const double x = std::fabs(value);
    if (std::isinf(x)) {
        SetMarker(decimal, 'I');
        return;
    }

    const bool fixed = format.style == DecimalFormat::kFixed;
    const int digits = format.digits;
    const int integerDigits = IntegerDigits(x);
    // Fixed style counts digits from the point, floating style from the first digit: 123.456 with
    // two fixed decimals takes 2 + 3 = 5 digits and exponent -2, so v becomes 12346.
    int count = fixed ? digits + integerDigits : digits;
    if (fixed && count > Decimal::kMaxDigits) {
        // Taking 36 digits would drop the number's leading digits.
        SetMarker(decimal, '?');
        return;
    }
    count = std::clamp(count, 1, Decimal::kMaxDigits);
    int exponent = fixed ? -digits : integerDigits - count;

    double v = std::floor(ScaleByPowerOfTen(x, -exponent) + 0.5);
    if (v == 0.0) {
        SetZero(decimal, exponent);
        return;
    }
    // Rounding up can carry into a new place: 9.996 at three digits becomes v = 1000. Fixed style
    // with two decimals keeps all four digits, 10.00, while floating style must hold to its digit
    // count and stores 100 with exponent -1.
    const int roundedDigits = static_cast<int>(std::floor(std::log10(v))) + 1 + exponent;
    if (roundedDigits != integerDigits) {
        if (fixed) {
            count = roundedDigits + digits;
            if (count > Decimal::kMaxDigits) {
                SetMarker(decimal, '?');
                return;
            }
            count = std::clamp(count, 1, Decimal::kMaxDigits);
        } else {
            exponent += 1;
            v /= 10.0;
        }
    }
    for (int index = count - 1; index >= 0; --index) {
        decimal.significand[index] = static_cast<char>('0' + static_cast<int>(std::fmod(v, 10.0)));
        v = std::floor(v / 10.0);
    }
    decimal.length = static_cast<std::uint8_t>(count);
    decimal.exponent = static_cast<std::int16_t>(exponent);
}

double DecimalToNumber(const Decimal& decimal)
{
    const int length = std::min<int>(decimal.length, Decimal::kMaxDigits);
    const char first = length > 0 ? decimal.significand[0] : '0';
    if (first == 'I') {
        return decimal.sign == 1 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (first == 'N' || first == '?') {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double sum = 0.0;
    for (int index = 0; index < length; ++index) {
        sum = sum * 10.0 + (decimal.significand[index] - '0');
    }
    const double value = sum * std::pow(10.0, decimal.exponent);
    return decimal.sign == 1 ? -value : value;
}

void DecimalToText(const DecimalFormat& format, const Decimal& decimal, DecimalText& text)
{
    const std::string result = DecimalString(format, decimal);
    text[0] = static_cast<unsigned char>(result.size());
    std::memcpy(text + 1, result.data(), result.size());
}

void DecimalToCString(const DecimalFormat& format, const Decimal& decimal, DecimalCString& text)
{
    const std::string result = DecimalString(format, decimal);
    std::memcpy(text, result.data(), result.size());
    text[result.size()] = '\0';
}

void TextToDecimal(const char* text, std::int32_t& index, Decimal& decimal, bool& valid)
{
    const std::size_t size = std::strlen(text);
    // An index at the terminator is allowed and finds no digits; one outside the text leaves every
    // output as it was.
    if (index < 0 || static_cast<std::size_t>(index) > size) {
        return;
    }
    const char* p = text + index;
    Decimal result;
    if (*p == '-') {
        result.sign = 1;
        ++p;
    }
    int count = 0;
    int exponent = 0;
    bool point = false;
    bool integerOverflow = false;
    for (;; ++p) {
        if (IsDigit(*p)) {
            if (count < kMaxScannedDigits) {
                result.significand[count++] = *p;
                if (point) {
                    --exponent;
                } else if (count == kMaxScannedDigits) {
                    integerOverflow = true;
                    ++p;
                    break;
                }
            }
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (integerOverflow) {
        // Integer digits beyond the 35 stored only raise the exponent: 40 of them give 35 digits
        // and exponent 5.
        for (; IsDigit(*p); ++p) {
            ++exponent;
        }
    }
    result.length = static_cast<std::uint8_t>(std::max(count, 1));
    // Only the upper side needs a bound, since each step down goes with one of at most 35 stored
    // digits.
    result.exponent = static_cast<std::int16_t>(std::min<int>(exponent, std::numeric_limits<std::int16_t>::max()));
    decimal = result;
    valid = integerOverflow || (count > 0 && !IsPrintable(*p));
    index = static_cast<std::int32_t>(p - text);
}

void ScanDecimalText(const char* text, std::int32_t index, Decimal& decimal, bool& valid)
{
    valid = false;
    decimal = Decimal{};
    const std::size_t size = std::strlen(text);
    if (index < 0 || static_cast<std::size_t>(index) > size) {
        return;
    }
    // The scan counts a blank as printable and would refuse one after the number, so blanks at
    // both ends are cut from a copy first. Text of blanks alone becomes empty and is answered as
    // invalid.
    std::string copy(text + index);
    const std::size_t first = copy.find_first_not_of(' ');
    if (first == std::string::npos) {
        copy.clear();
    } else {
        copy = copy.substr(first, copy.find_last_not_of(' ') - first + 1);
    }
    std::int32_t start = 0;
    TextToDecimal(copy.c_str(), start, decimal, valid);
}
