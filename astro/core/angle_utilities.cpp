/*
 * Stateless calculations on radians in double precision: bringing angles into one turn, finding
 * them from coordinates, splitting them into parts and evaluating series. The functions here do
 * not call one another, so they can be used in any order.
 */
#include "astro/core/angle_utilities.h"

#include <cmath>

#include "astro/core/truncation.h"

namespace {


} // namespace

double ArcTan2(double y, double x)
{
    return std::atan2(y, x);
}

double PositiveAtan2(double y, double x)
{
    if (x == 0.0) {
        if (y > 0.0) {
            return kPi / 2.0;
        }
        if (y < 0.0) {
            return 3.0 * kPi / 2.0;
        }
        return 0.0;
    }
    // atan covers only -pi/2 to pi/2, so the quadrant is restored from the signs: for the point
    // (-1, -1) it gives pi/4, and adding pi makes 5 pi/4.
    double angle = std::atan(y / x);
    if (x < 0.0) {
        angle += kPi;
    } else if (y < 0.0) {
        angle += kTwoPi;
    }
    return angle;
}

double NormalizeAngle(double angle)
{
    // floor rounds down for negative angles too: -pi/2 is -0.25 turns, floor gives -1, and one
    // turn is added to make 3 pi/2.
    return angle - std::floor(angle * kTurnsPerRadian) * kTwoPi;
}

double NormalizeAngleSigned(double angle)
{
    return angle - std::floor(angle * kTurnsPerRadian + 0.5) * kTwoPi;
}

double RampFraction(double lo, double hi, double x)
{
    // When lo equals hi, one of the two tests returns for every number x, so the division by zero
    // is not reached.
    if (lo >= x) {
        return 0.0;
    }
    if (x >= hi) {
        return 1.0;
    }
    return (x - lo) / (hi - lo);
}

void SinCosMultiples(double angle, std::int16_t count, double* sines, double* cosines)
{
    if (count < 1) {
        return;
    }
    const double sine = std::sin(angle);
    const double cosine = std::cos(angle);
    sines[1] = sine;
    cosines[1] = cosine;
    // Each step adds one angle to the multiple before it, so k must rise, and both arrays need
    // count + 1 elements.
    for (int k = 2; k <= count; ++k) {
        sines[k] = cosines[k - 1] * sine + sines[k - 1] * cosine;
        cosines[k] = cosines[k - 1] * cosine - sines[k - 1] * sine;
    }
}

double EvaluatePolynomial(const double* coefficients, std::int16_t degree, double x)
{
    if (degree < 0) {
        return 0.0;
    }
    double sum = coefficients[degree];
    for (int k = degree - 1; k >= 0; --k) {
        sum = sum * x + coefficients[k];
    }
    return sum;
}

DegreesMinutesSeconds SplitDegrees(double angle)
{
    const double degrees = angle * kDegreesPerRadian;
    const double nudge = angle < 0.0 ? -1e-6 : 1e-6;
    DegreesMinutesSeconds parts;
    parts.degrees = TruncateToInt16(degrees + nudge);
    parts.minutes = TruncateToInt16((degrees - parts.degrees) * 60.0 + nudge);
    parts.seconds = TruncateToInt16((degrees - (parts.minutes / 60.0 + parts.degrees)) * 3600.0);
    if (parts.degrees < 0) {
        // -10.5 degrees splits into -10, -30 and 0, which the flip turns into -10, 30 and 0.
        parts.minutes = -parts.minutes;
        parts.seconds = -parts.seconds;
    }
    return parts;
}

HoursMinutesSeconds SplitHours(double angle)
{
    HoursMinutesSeconds parts;
    parts.decimalHours = angle * 24.0 / kTwoPi;
    const double hours = parts.decimalHours;
    parts.hours = TruncateToInt16(hours);
    parts.minutes = TruncateToInt16((hours - parts.hours) * 60.0);
    parts.seconds = TruncateToInt16(((hours - parts.hours) - parts.minutes / 60.0) * 3600.0);
    return parts;
}
