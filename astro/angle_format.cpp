/*
 * Turns angles in radians into display texts in degree or hour styles, and reads a number with a
 * unit mark back into radians. The preference formatters fetch a format code, and a switch on it
 * picks one of the fixed-style formatters. Those with minutes or seconds split the angle into
 * whole units and smaller parts, let a shared helper write the units with their sign, then append
 * the parts. In the degree styles the character conversion comes last, once the degree sign is in
 * the text.
 */
#include "astro/angle_format.h"

#include "astro/ports/sky_application.h"
#include "astro/core/angle_utilities.h"
#include "astro/astro_strings.h"
#include "astro/core/truncation.h"
#include "framework/core/decimal.h"
#include "framework/core/pascal_string.h"

namespace {

constexpr char kMinuteMark = '\'';
constexpr char kSecondMark = '"';
// The longest text that ParseAngleText removes from a mark on.
constexpr std::int32_t kLongestRemoval = 231;

// Preference codes of the angle formats.
constexpr std::int16_t kSexagesimal = 1;
constexpr std::int16_t kDecimalMinutes = 2;
constexpr std::int16_t kDecimalUnits = 3;
constexpr std::int16_t kDegreesDecimalMinutes = 5;
constexpr std::int16_t kDecimalDegrees = 6;
constexpr std::int16_t kOppositeDegreesDecimalMinutes = 8;
constexpr std::int16_t kOppositeDecimalDegrees = 9;

void AppendDegreeSign(LPascalString& text)
{
    text.Append(LPascalString255(kSymbolTexts, kDegreeSignText));
}

void AppendTwoDigits(LPascalString& text, std::int32_t value)
{
    // A negative value would also get the zero, so the sign has to be settled by StartSexagesimal
    // before the parts come here.
    if (value < 10) {
        text.AppendChar('0');
    }
    text.Append(LPascalString255(value));
}

void AppendFixed(LPascalString& text, double value, std::int16_t decimals)
{
    LPascalString255 number;
    number.AssignReal(value, DecimalFormat::kFixed, decimals);
    text.Append(number);
}

// The text of whole units and the sexagesimal parts: "-0" when only the
// parts carry the sign (which then are made positive), else the units.
void StartSexagesimal(LPascalString& text, std::int32_t units, std::int32_t& minutes, std::int32_t& seconds)
{
    // An integer 0 cannot carry a sign. Units 0, minutes -30 and seconds 0 therefore become the
    // text "-0" with minutes 30, where the plain number would lose the minus.
    if ((units == 0 && minutes < 0) || seconds < 0) {
        text = "-0";
        minutes = -minutes;
        seconds = -seconds;
    } else {
        text = LPascalString255(units);
    }
}

// The text of whole units and a fraction in minutes: "-0" when only the
// minutes carry the sign (which then are made positive), else the units.
void StartDecimalMinutes(LPascalString& text, std::int32_t units, double& minutes)
{
    // Half a degree below zero arrives as units 0 and minutes -30.0, and leaves as "-0" and 30.0.
    // With other units the sign is already part of their text.
    if (units == 0 && minutes < 0.0) {
        text = "-0";
        minutes = -minutes;
    } else {
        text = LPascalString255(units);
    }
}

// The angle measured from the opposite direction, in [0, 2 pi).
double OppositeAngle(double angle)
{
    // 270 degrees gives 90; 90 degrees gives -90, which the added turn makes 270. One added turn
    // is enough for angles from 0 up to a full turn.
    double opposite = angle - kPi;
    if (opposite < 0.0) {
        opposite += kTwoPi;
    }
    return opposite;
}

// Without an application object the default code is used, and the three getters below work the
// same way. The code is read again on each call, so a changed preference shows in the next text
// formatted.
std::int16_t AltitudeFormat()
{
    return SkyApplication() != nullptr ? SkyApplication()->altitudeFormat : kDefaultAltitudeFormat;
}

std::int16_t AzimuthFormat()
{
    return SkyApplication() != nullptr ? SkyApplication()->azimuthFormat : kDefaultAzimuthFormat;
}

std::int16_t RightAscensionFormat()
{
    return SkyApplication() != nullptr ? SkyApplication()->rightAscensionFormat : kDefaultRightAscensionFormat;
}

std::int16_t DeclinationFormat()
{
    return SkyApplication() != nullptr ? SkyApplication()->declinationFormat : kDefaultDeclinationFormat;
}

void FormatDegreesByCode(std::int16_t code, double angle, LPascalString& text)
{
    switch (code) {
    case kSexagesimal:
        FormatDegreesMinutesSeconds(angle, text);
        break;
    case kDecimalMinutes:
        FormatDegreesDecimalMinutes(angle, text);
        break;
    case kDecimalUnits:
        FormatDecimalDegrees(angle, text);
        break;
    default:
        break;
    }
}

// Reads the number before the mark at `position` and removes the mark and
// everything after it.
double NumberBeforeMark(LPascalString& text, std::int32_t position)
{
    // The cut is made in the caller's own string and comes first, so that the conversion sees only
    // what stood before the mark: 30' is read as 30.
    text.Remove(position, kLongestRemoval);
    return text.ToDouble();
}

} // namespace

void FormatDecimalDegrees(double angle, LPascalString& text)
{
    // Four decimals of a degree resolve 0.36 arc seconds.
    text.AssignReal(angle * kDegreesPerRadian, DecimalFormat::kFixed, 4);
    AppendDegreeSign(text);
    text.ConvertMacCharacters();
}

void FormatDecimalHours(double angle, LPascalString& text)
{
    // Fifteen degrees make one hour, so a quarter turn is 90 / 15 and prints as 6.0000h.
    text.AssignReal(angle * kDegreesPerRadian / 15.0, DecimalFormat::kFixed, 4);
    text.AppendChar('h');
}

void FormatDegreesDecimalMinutes(double angle, LPascalString& text)
{
    const double degrees = angle * kDegreesPerRadian;
    // Without the nudge, 11.999999 degrees would truncate to 11 and print its minutes as 60.000.
    // Minutes round up to 60.000 from about 0.0000083 degrees below a whole degree, and the nudge
    // of 0.00001 covers that span.
    const std::int32_t whole = TruncateToInt32(degrees + 1e-05);
    double minutes = (degrees - whole) * 60.0;
    // Truncation goes toward zero, so -12.5 splits into -12 and -30 minutes. The units already
    // show the minus, so the minutes are made positive. When the units are 0, negative minutes are
    // left alone for StartDecimalMinutes, which needs their sign to write "-0".
    if (whole < 0) {
        minutes = -minutes;
    } else if (whole > 0 && minutes < 0.0) {
        // The nudge rounded a value just below a whole degree up to it; its
        // minutes are zero, not a negative remainder.
        minutes = 0.0;
    }
    StartDecimalMinutes(text, whole, minutes);
    AppendDegreeSign(text);
    text.AppendChar(' ');
    AppendFixed(text, minutes, 3);
    text.AppendChar(kMinuteMark);
    text.ConvertMacCharacters();
}

void FormatHoursDecimalMinutes(double angle, LPascalString& text)
{
    const double hours = angle * kDegreesPerRadian / 15.0;
    // An angle of 12.5 degrees is 0.8333 hours: the whole part is 0 and the remainder times 60
    // gives 50.000 minutes.
    const std::int32_t whole = TruncateToInt32(hours);
    double minutes = (hours - whole) * 60.0;
    StartDecimalMinutes(text, whole, minutes);
    text.Append("h ", 2);
    AppendFixed(text, minutes, 3);
    text.AppendChar('m');
}

void FormatDegreesMinutesSeconds(double angle, LPascalString& text)
{
    DegreesMinutesSeconds parts = SplitDegrees(angle);
    // Has to run before the parts are appended, because it may change their signs in place; that
    // is why the split result is not const.
    StartSexagesimal(text, parts.degrees, parts.minutes, parts.seconds);
    AppendDegreeSign(text);
    text.AppendChar(' ');
    AppendTwoDigits(text, parts.minutes);
    text.Append("' ", 2);
    AppendTwoDigits(text, parts.seconds);
    text.AppendChar(kSecondMark);
    text.ConvertMacCharacters();
}

void FormatHoursMinutesSeconds(double angle, LPascalString& text)
{
    HoursMinutesSeconds parts = SplitHours(angle);
    StartSexagesimal(text, parts.hours, parts.minutes, parts.seconds);
    text.Append("h ", 2);
    AppendTwoDigits(text, parts.minutes);
    text.Append("m ", 2);
    AppendTwoDigits(text, parts.seconds);
    // Only plain letters, digits and spaces are added in this style, so no character conversion
    // follows as it does after a degree sign.
    text.AppendChar('s');
}

void FormatAngleCompact(double angle, LPascalString& text)
{
    const DegreesMinutesSeconds parts = SplitDegrees(angle);
    // The units are tried from the largest down and the smaller ones are dropped, not rounded: 2
    // degrees 59 minutes prints as 2 degrees. When all the parts are zero, the seconds branch
    // prints 0 with its mark.
    if (parts.degrees > 0) {
        text = LPascalString255(parts.degrees);
        AppendDegreeSign(text);
    } else if (parts.minutes <= 0) {
        text = LPascalString255(parts.seconds);
        text.AppendChar(kSecondMark);
    } else {
        text = LPascalString255(parts.minutes);
        text.AppendChar(kMinuteMark);
    }
    text.ConvertMacCharacters();
}

namespace {

// The hour styles shared by right ascension and the hour codes of azimuth;
// any other code leaves the text as it is.
void FormatHoursByCode(std::int16_t code, double angle, LPascalString& text)
{
    switch (code) {
    case kSexagesimal:
        FormatHoursMinutesSeconds(angle, text);
        break;
    case kDecimalMinutes:
        FormatHoursDecimalMinutes(angle, text);
        break;
    case kDecimalUnits:
        FormatDecimalHours(angle, text);
        break;
    default:
        break;
    }
}

} // namespace

void FormatDegreesByPreferenceA(double angle, LPascalString& text)
{
    FormatDegreesByCode(DeclinationFormat(), angle, text);
}

void FormatDegreesByPreferenceB(double angle, LPascalString& text)
{
    FormatDegreesByCode(AltitudeFormat(), angle, text);
}

void FormatHoursByPreference(double angle, LPascalString& text)
{
    FormatHoursByCode(RightAscensionFormat(), angle, text);
}

void FormatHoursOrDegreesByPreference(double angle, LPascalString& text)
{
    const std::int16_t code = AzimuthFormat();
    switch (code) {
    case kDegreesDecimalMinutes:
        FormatDegreesDecimalMinutes(angle, text);
        break;
    case kDecimalDegrees:
        FormatDecimalDegrees(angle, text);
        break;
    case kOppositeDegreesDecimalMinutes:
        // The angle is turned by half a circle first and then formatted as usual, so 180 degrees
        // prints as zero.
        FormatDegreesDecimalMinutes(OppositeAngle(angle), text);
        break;
    case kOppositeDecimalDegrees:
        FormatDecimalDegrees(OppositeAngle(angle), text);
        break;
    default:
        // Codes 1 to 3 reach the hour styles here. A code without a case there either leaves the
        // caller's old text standing.
        FormatHoursByCode(code, angle, text);
        break;
    }
}

double ParseAngleText(LPascalString& text)
{
    const std::int32_t minuteMark = text.Find(&kMinuteMark, 1);
    if (minuteMark > 0) {
        // For 30' this gives 30 / 60 = 0.5 degrees, or about 0.00873 radians.
        return NumberBeforeMark(text, minuteMark) / 60.0 * kRadiansPerDegree;
    }
    const std::int32_t secondMark = text.Find(&kSecondMark, 1);
    if (secondMark > 0) {
        return NumberBeforeMark(text, secondMark) / 3600.0 * kRadiansPerDegree;
    }
    const std::int32_t degreeSign = text.Find(&kDegreeSign, 1);
    if (degreeSign > 0) {
        return NumberBeforeMark(text, degreeSign) * kRadiansPerDegree;
    }
    // With no mark found the text stays uncut, unlike in the three cases above.
    return 0.0;
}
