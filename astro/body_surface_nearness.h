#pragma once

#include "astro/core/constants.h"

// How near an observer is to a body's surface. Heights are in au above the
// surface, relative heights in the body's radii.
inline constexpr double kNearSurfaceHeight = 0.0033;                  // radii above the surface
inline constexpr double kNearSurfaceDistance = 6.684587124055791e-11; // 10 m
inline constexpr double kInsideBodyDepth = -3.3e-05;                  // radii below the surface
inline constexpr double kSmallestNearBody = 3.342293562027895e-08;    // 5 km radius

// Near: within 0.0033 radii of the surface, or less than 10 m above it.
inline bool IsNearSurface(double height, double relative)
{
    return relative <= kNearSurfaceHeight || height < kNearSurfaceDistance;
}

// The observer stands on the body: near its surface at the elevation
// (metres), not inside it, on a body larger than 5 km.
inline bool StandsOnBody(double radius, double elevationMetres)
{
    const double height = elevationMetres * kAuPerMetre;
    const double relative = height / radius;
    return IsNearSurface(height, relative) && relative > kInsideBodyDepth && radius > kSmallestNearBody;
}
