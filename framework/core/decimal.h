#pragma once

#include <array>
#include <cstdint>

// How a number becomes decimal text: floating style gives `digits`
// significant digits with an exponent, fixed style `digits` digits after the
// point.
struct DecimalFormat {
    static constexpr std::uint8_t kFloating = 0;
    static constexpr std::uint8_t kFixed = 1;

    std::uint8_t style = kFloating;
    std::int16_t digits = 0;
};

// A number as decimal digits: the significand, read as an integer, times ten
// to the exponent. A significand beginning with 'N' is not a number, with 'I'
// infinite, and with '?' a value whose fixed-style text would need more
// digits than the significand holds. The single digit 0 is zero.
struct Decimal {
    static constexpr int kMaxDigits = 36;

    std::uint8_t sign = 0;      // 0 positive, 1 negative
    std::int16_t exponent = 0;
    std::uint8_t length = 1;    // 1 to kMaxDigits characters of significand
    std::array<char, kMaxDigits> significand{'0'};
};

// A length-prefixed text of at most 255 characters and a C text of the same.
using DecimalText = unsigned char[256];
using DecimalCString = char[256];

void NumberToDecimal(const DecimalFormat& format, double value, Decimal& decimal);
double DecimalToNumber(const Decimal& decimal);

// Text too long for the decimal text form is "?"; a value that is not a
// number gives "NAN", an infinite one "INF".
void DecimalToText(const DecimalFormat& format, const Decimal& decimal, DecimalText& text);
void DecimalToCString(const DecimalFormat& format, const Decimal& decimal, DecimalCString& text);

// Scans an optional '-', digits and at most one full stop from text[index].
// The index moves past what was used; valid tells whether the text held a
// number that ends at an unprintable character (its NUL, for instance).
// Nothing changes when the index lies outside the text.
void TextToDecimal(const char* text, std::int32_t& index, Decimal& decimal, bool& valid);

// Scans the whole text from the index, with leading and trailing spaces removed.
void ScanDecimalText(const char* text, std::int32_t index, Decimal& decimal, bool& valid);
