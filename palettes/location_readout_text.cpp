#include "palettes/location_readout_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "astro/core/constants.h"

namespace {

// A typed digit reads the angle moved this far from zero, so that an angle
// set from whole degrees truncates back to them.
constexpr double kDigitNudge = 0.00001;
constexpr int kFixedDecimals = 5;
// Room for the largest double in fixed form: sign, 309 digits, point and
// the decimals.
constexpr std::size_t kFixedTextCapacity = 320;
// The widest mantissa that can fit: one digit, the point and two decimals
// before an exponent of one digit.
constexpr int kMostMantissaDecimals = 2;

// "1.23e+06" as "1.23e6": the exponent without "+" and leading zeros.
std::string BareExponent(const char* scientific)
{
    const std::string text(scientific);
    const std::size_t mark = text.find('e');
    const int exponent = std::atoi(text.c_str() + mark + 1);
    return text.substr(0, mark) + "e" + std::to_string(exponent);
}

} // namespace

std::string FormatReadoutCoordinate(double au)
{
    if (!std::isfinite(au)) {
        return "?";
    }
    char text[kFixedTextCapacity];
    std::snprintf(text, sizeof text, "%.*f", kFixedDecimals, au);
    const std::string fixed(text);
    if (fixed.find('.') <= kReadoutCoordinateWidth) {
        return fixed.substr(0, kReadoutCoordinateWidth);
    }
    // Rounding may lengthen the exponent, so each width is formatted and
    // measured; without decimals it always fits ("-2e308").
    int decimals = kMostMantissaDecimals;
    std::string scientific;
    do {
        std::snprintf(text, sizeof text, "%.*e", decimals, au);
        scientific = BareExponent(text);
    } while (scientific.size() > kReadoutCoordinateWidth && decimals-- > 0);
    return scientific;
}

bool TypeDegreeKey(double& angle, std::uint8_t character, bool startNew, int limitDegrees, char negativeLetter,
                   char positiveLetter)
{
    if (character >= '0' && character <= '9') {
        const double digit = character - '0';
        const double degrees = angle * kDegreesPerRadian;
        double whole = std::trunc(degrees < 0.0 ? degrees - kDigitNudge : degrees + kDigitNudge);
        if (whole >= 0.0) {
            whole = startNew ? digit : whole * 10.0 + digit;
            if (whole > limitDegrees) {
                whole = digit;
            }
        } else {
            whole = startNew ? -digit : whole * 10.0 - digit;
            if (whole < -limitDegrees) {
                whole = -digit;
            }
        }
        angle = whole * kRadiansPerDegree;
        return true;
    }
    const char letter = static_cast<char>(std::toupper(character));
    if ((letter == positiveLetter && angle < 0.0) || (letter == negativeLetter && angle > 0.0)) {
        angle = -angle;
        return true;
    }
    return false;
}

ShownDegrees ShowDegrees(double angle)
{
    const double degrees = angle * kDegreesPerRadian;
    if (degrees < 0.0) {
        return {-static_cast<std::int32_t>(degrees - 0.5), -1};
    }
    if (degrees > 0.0) {
        return {static_cast<std::int32_t>(degrees + 0.5), 1};
    }
    return {};
}
