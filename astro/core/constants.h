#pragma once

// The astronomical constants of the program, each defined here only.

// Angles.
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
// 1 / (2 pi): the turns in one radian.
inline constexpr double kTurnsPerRadian = 0.15915494309189535;
inline constexpr double kDegreesPerRadian = 57.29577951308232;
inline constexpr double kRadiansPerDegree = 0.017453292519943295;
inline constexpr double kRadiansPerArcsecond = 4.84813681109536e-06;
inline constexpr double kArcsecondsPerRadian = 206264.80624709636;

// Time: Julian days, and Julian centuries of 36525 days since J2000.0.
inline constexpr double kJulianDayJ2000 = 2451545.0;
inline constexpr double kDaysPerJulianCentury = 36525.0;
// 1 / 36525, the factor that turns days into centuries.
inline constexpr double kCenturiesPerDay = 2.7378507871321012e-05;
inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr double kHoursPerDay = 24.0;
inline constexpr double kDaysPerJulianYear = 365.25;

// The astronomical unit. The factors of each direction are used as they
// are: they are not exact reciprocals of one another.
inline constexpr double kMetresPerAu = 149597870660.0;
inline constexpr double kAuPerMetre = 6.684587124055793e-12;
// The Moon's series gives its distance in kilometres.
inline constexpr double kAuPerKilometre = 6.68458712405579e-09;
// Centuries of light time per au.
inline constexpr double kLightTimePerAu = 1.581250732e-07;
