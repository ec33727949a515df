/*
 * Turns a distance in metres into text with a unit, choosing astronomical units, kilometres or
 * metres by size and testing the largest unit first. The number is written into the text before
 * the unit is appended.
 */
#include "astro/distance_format.h"

#include <algorithm>

#include "astro/astro_strings.h"
#include "astro/core/constants.h"
#include "astro/core/truncation.h"
#include "framework/core/decimal.h"
#include "framework/core/pascal_string.h"

namespace {


double AstronomicalUnitThreshold(std::int16_t digits)
{
    if (digits == 3) {
        return 1e8;
    }
    return digits >= 4 ? 1e9 : 1e7;
}

} // namespace

void FormatDistance(double metres, std::int16_t digits, LPascalString& text)
{
    if (metres >= AstronomicalUnitThreshold(digits)) {
        const double units = metres * kAuPerMetre;
        // With digits = 3, a value of 5 au keeps 3 decimals, 12 au keeps 2 and 150 au keeps 1.
        std::int16_t decimals = digits;
        if (units >= 100.0) {
            decimals = static_cast<std::int16_t>(digits - 2);
        } else if (units >= 10.0) {
            decimals = static_cast<std::int16_t>(digits - 1);
        }
        // Small codes would ask for fewer than no decimals, which the fixed
        // notation turns into rounding to tens or hundreds.
        text.AssignReal(units, DecimalFormat::kFixed, std::max<std::int16_t>(decimals, 0));
        text.Append(LPascalString255(kDistanceUnitTexts, kAstronomicalUnitText));
    } else if (metres >= 10000.0) {
        // Both steps drop the fraction: 12999.9 becomes 12999 and then 12. Values here are below
        // 1e9, so the 32-bit conversion does not saturate.
        text = LPascalString255(TruncateToInt32(metres) / 1000);
        text.Append(LPascalString255(kDistanceUnitTexts, kKilometreText));
    } else {
        // Negative values end up here, and so does NaN, which fails both comparisons and is
        // truncated to 0.
        text = LPascalString255(TruncateToInt32(metres));
        text.Append(LPascalString255(kDistanceUnitTexts, kMetreText));
    }
}
