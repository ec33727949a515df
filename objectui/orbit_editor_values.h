#pragma once

#include <cstdint>
#include <optional>

// The arithmetic of the orbit editor's controls, apart from its windows.

// The smallest and largest radius a body may be given: 12 m and 100,000 km
// in au.
inline constexpr double kSmallestBodyRadius = 8.021504548866948e-11;
inline constexpr double kLargestBodyRadius = 0.000668458712405579;
// The radius an artificial satellite takes when its kind is chosen: 30 m.
inline constexpr double kSatelliteRadius = 2.005376137216737e-10;
// Kilometres across per au of radius, and its reverse.
inline constexpr double kDiameterKmPerRadiusAu = 2.0 * 149597870.66;
inline constexpr double kRadiusAuPerDiameterKm = 3.342293562027895e-09;
// Radians per Julian century in one rotation per day: 2 pi x 36525.
inline constexpr double kRadiansPerCenturyPerTurnPerDay = 229493.3433447344;
// The pericentre may come no closer than 10 km to anything.
inline constexpr double kLeastPericentreDistance = 6.68458712405579e-08;

// The magnitude slider's range and the values it stores: hundredths, -10.00
// to 25.00; the Kind popup's artificial satellite adds 4.00.
inline constexpr double kSmallestMagnitudeShown = -5.0;
inline constexpr double kLargestMagnitude = 25.0;
inline constexpr double kSmallestMagnitude = -10.0;
inline constexpr std::int16_t kSatelliteMagnitudeStep = 400;
// The magnitude shown for a body without a record.
inline constexpr double kMagnitudeWithoutRecord = 3.0;

// The Ref plane popup's item of an element frame code (0 to 5), and the code
// an item stores: item 4 (the separator) and any item out of range store 0.
std::int16_t ReferencePlaneItem(std::uint8_t frameCode);
std::uint8_t ReferencePlaneCode(std::int32_t item);

// A typed or moved magnitude as it is stored, in hundredths.
std::int16_t StoredMagnitude(double shown);
// The magnitude after the kind became an artificial satellite.
std::int16_t SatelliteMagnitude(std::int16_t magnitude);

// The radius of a typed diameter (km), within 12 m ... 100,000 km.
double RadiusOfDiameter(double kilometres);

// The pericentre distances the element panes may set, from the parent's
// radius (au); none without a parent.
struct PericentreBounds {
    double least = 1.0;
    double greatest = 1.01;
};
PericentreBounds PericentreBoundsAround(double parentRadius);

// The radius a body may take and the Diameter slider's range around it,
// all in au: the largest radius keeps the body within 15% of the gap
// between its pericentre q and its parent's surface.
struct DiameterLimits {
    double radius = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    double largestRadius = 0.0;
};
DiameterLimits DiameterLimitsFor(double radius, double pericentre, std::optional<double> parentRadius);

// The meridian offset that keeps the body's orientation at T when its
// rotation rate changes (radians, radians per century, centuries).
double OffsetKeepingOrientation(double offset, double oldRate, double newRate, double T);

// The Rotation rate slider's range for a rate of v rotations per day: down
// to 0 (or 6v, for a retrograde rate), up to 1.5 or 6v.
struct RateRange {
    double minimum = 0.0;
    double maximum = 1.5;
};
RateRange RotationRateRange(double turnsPerDay);

