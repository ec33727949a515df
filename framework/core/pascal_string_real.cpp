/*
 * Converts between strings and real numbers through an intermediate Decimal, in both directions.
 */
#include "framework/core/decimal.h"
#include "framework/core/pascal_string.h"

#include <string>

LPascalString& LPascalString::AssignReal(double value, std::uint8_t style, std::int16_t digits)
{
    DecimalFormat format;
    format.style = style;
    format.digits = digits;
    Decimal decimal;
    NumberToDecimal(format, value, decimal);
    DecimalText text;
    DecimalToText(format, decimal, text);
    return CopyChars(text + 1, text[0]);
}

double LPascalString::ToDouble() const
{
    double value = 0.0;
    // ScanReal stores a value even for text it rejects, so its result decides whether that value
    // counts.
    return ScanReal(value) ? value : 0.0;
}

bool LPascalString::ScanReal(double& value) const
{
    // The copy supplies the terminating NUL that the counted storage does not guarantee.
    const std::string copy(Text());
    Decimal decimal;
    bool valid = false;
    ScanDecimalText(copy.c_str(), 0, decimal, valid);
    value = DecimalToNumber(decimal);
    return valid;
}
