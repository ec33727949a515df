#pragma once

#include <cstdint>

#include "astro/core/constants.h"

// Angle utilities: normalisation, quadrant-correct arc tangents, splitting
// into sexagesimal parts, multiple-angle series and polynomials. Angles are
// radians.


// The library atan2.
double ArcTan2(double y, double x);
// The angle of the point (x, y) in [0, 2 pi); 0 for the origin.
double PositiveAtan2(double y, double x);
// In [0, 2 pi).
double NormalizeAngle(double angle);
// In [-pi, pi); pi itself becomes -pi.
double NormalizeAngleSigned(double angle);
// 0 at or below lo, 1 at or above hi, linear in between.
double RampFraction(double lo, double hi, double x);

// Fills sines[1..count] and cosines[1..count] with sin(k a) and cos(k a),
// built up by the addition theorems (index 0 is not touched).
void SinCosMultiples(double angle, std::int16_t count, double* sines, double* cosines);
// c[0] + c[1] x + ... + c[degree] x^degree by Horner's rule.
double EvaluatePolynomial(const double* coefficients, std::int16_t degree, double x);

// Whole degrees, minutes and seconds of an angle, with a nudge of 1e-6 so
// that values just below a whole degree or minute round up. When the
// degrees are negative, minutes and seconds are made non-negative; an angle
// between -1 and 0 degrees keeps its sign in the minutes (or seconds).
struct DegreesMinutesSeconds {
    std::int32_t degrees = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;

    friend bool operator==(const DegreesMinutesSeconds&, const DegreesMinutesSeconds&) = default;
};
DegreesMinutesSeconds SplitDegrees(double angle);

// Hours as a double (angle x 24 / 2 pi) and its whole hours, minutes and
// seconds, each truncated (no nudge).
struct HoursMinutesSeconds {
    double decimalHours = 0.0;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
};
HoursMinutesSeconds SplitHours(double angle);
