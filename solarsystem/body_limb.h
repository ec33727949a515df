#pragma once

#include <cstdint>

#include "astro/rect_geometry.h"

class TSkyProjection;
class TSolarBody;
struct Vector3;

// Where the observer's line of sight grazes a body: the distance (au) from
// an observer at distance d from the centre of a body of radius R to its
// limb. An observer just below the surface answers 0, never NaN; one at the
// Earth's surface (within 1.5e-10 au) a small fixed distance.
double LimbDistance(std::int32_t bodyId, double distance, double radius, double radiusSquared);

// Moves a screen point onto the square of half side r about the centre,
// keeping its direction; the centre itself goes to (v - r, h - r).
void ClampToDiscSquare(LongPoint& point, LongPoint centre, std::int32_t radius);

// The sine of the horizon's altitude, 1.31 (negative below the horizontal),
// for the observer of the body's sky state standing on it: the Earth's
// refraction dip on the Earth, 0 elsewhere, the geometric dip for an
// observer raised high enough; -1 when the eye sees no limb.
std::int32_t HorizonDip(const TSolarBody& body);

// The fraction of a disc of angular radius a covered by one of angular
// radius b whose centre lies s away (radians): 0 apart, 1 when hidden.
double DiscCoverage(double a, double b, double s);

// How much of the Sun's disc the body hides from the observer (heliocentric
// position, au) at T.
double SunCoverageByBody(TSolarBody& body, const Vector3& observer, double T, std::uint32_t stamp,
                         const TSkyProjection& projection);
