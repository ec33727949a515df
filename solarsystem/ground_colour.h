#pragma once

#include <cstdint>

#include "platform/rgb_colour.h"

class TSkyProjection;
class TSolarBody;
struct Vector3;

// The ground's colours without a scenery set that gives them: a green
// Earth, the body's own colour elsewhere by day, a dark grey with the Sun
// down.
inline constexpr TRGBColour kEarthDaylightGround {0, 0x4444, 0};
inline constexpr TRGBColour kEarthSunDownGround {0, 0x1111, 0};
inline constexpr TRGBColour kOtherSunDownGround {0x1111, 0x1111, 0x1111};

// The Sun's upper edge is below the refracted horizon: S runs from the Sun
// to the observer's body, D from the observer to the body's centre (au).
bool SunIsDown(const Vector3& sunToBody, const Vector3& observerToCentre);

// Sets the foreground colour (and for few colours the pen pattern) of the
// ground under the observer standing on the body, giving its colour, and
// answers whether the Sun is down there: below the horizon or, on the
// Earth with cast shadows shown, hidden by the Moon's umbra. Printing and
// chart views take their greys.
bool SetGroundColour(TSolarBody& body, TRGBColour& colour);

// The caster's shadow at the observer (heliocentric, au) at T: fraction
// runs from 0 outside to 1 inside the umbra, and the answer says whether
// the observer is inside it. Without a projection the positions are
// found to 0.05 degrees.
bool SunEclipseFraction(TSolarBody& caster, double& fraction, const Vector3& observer, double T,
                        const TSkyProjection* projection);
