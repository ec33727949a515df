#pragma once

#include "astro/core/vector3.h"

// Mean obliquity of the ecliptic in radians for T in Julian centuries since
// J2000.0: the IAU 1980 expression within two centuries, Laskar's beyond.
double MeanObliquity(double centuries);

// The precession matrix P, taking mean equatorial J2000.0 vectors to mean
// equatorial vectors of date: the IAU 1976 angles within two centuries,
// Laskar's ecliptic precession beyond (which needs the obliquity of date).
Matrix3 PrecessionMatrix(double centuries, double obliquityOfDate);
