/*
 * Works out where a body's edge lies for an observer and what follows from it: the tangent
 * distance to the limb, the dip of the horizon and the share of the Sun's disc that a body covers.
 * The horizon dip is built on the limb distance, and the Sun's coverage reduces to the overlap of
 * two flat discs given by angular radii and separation. Nothing is kept between calls.
 */
#include "solarsystem/body_limb.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/truncation.h"
#include "astro/core/vector3.h"
#include "astro/ports/sky_state.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/viewing_location.h"

namespace {

// Within this of the Earth's surface the limb is taken as this near.
constexpr double kEarthSurfaceMargin = 1.5e-10;
// Small but above zero, for an observer at or under the Earth's surface.
constexpr double kEarthSurfaceLimb = 6e-11;
// Refraction and the observer's eye lower the Earth's horizon to about
// -0.5667 degrees.
constexpr std::int32_t kEarthHorizonDipSine = -21239943;
// Above this height over the radius the geometric dip takes over.
constexpr double kGeometricDipHeight = 5.220957834102105e-05;

} // namespace

double LimbDistance(std::int32_t bodyId, double distance, double radius, double radiusSquared)
{
    if (bodyId == kEarthId && distance < radius + kEarthSurfaceMargin) {
        return kEarthSurfaceLimb;
    }
    // The line of sight meets the radius at a right angle on the limb, so d = 5 and R = 3 give 4.
    // Below the surface the difference is negative and is cut to 0 before the root.
    return std::sqrt(std::max(0.0, distance * distance - radiusSquared));
}

void ClampToDiscSquare(LongPoint& point, LongPoint centre, std::int32_t radius)
{
    const std::int64_t dv = static_cast<std::int64_t>(point.v) - centre.v;
    const std::int64_t dh = static_cast<std::int64_t>(point.h) - centre.h;
    const auto at = [](std::int64_t value) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); };
    // A zero offset has no direction to keep and would make the division below divide by zero.
    if (dv == 0 && dh == 0) {
        point = {at(static_cast<std::int64_t>(centre.v) - radius), at(static_cast<std::int64_t>(centre.h) - radius)};
        return;
    }
    const std::int64_t larger = std::max(std::llabs(dv), std::llabs(dh));
    // The larger offset becomes exactly the radius and the other keeps its proportion: offsets
    // (50, -20) with radius 100 become (100, -40). The product of a 32-bit difference and the
    // radius still fits in 64 bits.
    const auto scaled = [&](std::int64_t offset) { return offset * radius / larger; };
    point = {at(centre.v + scaled(dv)), at(centre.h + scaled(dh))};
}

std::int32_t HorizonDip(const TSolarBody& body)
{
    const std::int32_t base = body.GetId() == kEarthId ? kEarthHorizonDipSine : 0;
    const TViewingLocation* location = body.GetSkyState() != nullptr ? body.GetSkyState()->GetViewingLocation() : nullptr;
    const double radius = body.GetRecord()->GetRadius();
    // Written as a negated comparison so that a NaN radius also falls back to the base value.
    if (location == nullptr || location->GetKind() != kSurfaceLocationKind || !(radius > 0.0)) {
        return base;
    }
    const double height = location->GetElevation() * kAuPerMetre;
    // For a radius of 6378 km the geometric dip begins at about 333 m; lower observers keep the
    // base value, which on the Earth is the refraction dip.
    if (!(height / radius > kGeometricDipHeight)) {
        return base;
    }
    // The horizon lies where the line of sight grazes the limb: the cosine
    // rule in the triangle of the centre, the eye and the grazing point.
    const double distance = radius + height;
    const double limb = LimbDistance(body.GetId(), distance, radius, body.GetRecord()->GetRadiusSquared());
    // Since limb² = d² - R², this comes to -limb / d: for R = 3, d = 5 and limb = 4 it is -32 / 40
    // = -0.8.
    const double sine = (limb * limb - radius * radius + distance * distance) * -0.5 / (distance * limb);
    if (sine < -1.0) {
        return kFract31MinusOne;
    }
    return TruncateToInt32(sine * static_cast<double>(kFract31One));
}

double DiscCoverage(double a, double b, double s)
{
    // The negated tests also turn away NaN radii. Discs that only touch count as apart.
    if (!(a > 0.0) || !(b > 0.0) || s >= a + b) {
        return 0.0;
    }
    // The covering disc is at least as large and close enough to hide the other whole.
    if (s <= b - a) {
        return 1.0;
    }
    // The covering disc lies wholly within the other, so the answer is the ratio of areas: a = 2
    // and b = 1 give 0.25.
    if (s <= a - b) {
        return (b * b) / (a * a);
    }
    // The lens where the two discs meet.
    const double alpha = std::acos(std::clamp((s * s + a * a - b * b) / (2.0 * s * a), -1.0, 1.0));
    // The cases above have taken concentric discs, so s is above zero in both divisions.
    const double beta = std::acos(std::clamp((s * s + b * b - a * a) / (2.0 * s * b), -1.0, 1.0));
    // Each disc adds the circular segment cut off by the common chord. For a = b = s = 1 both
    // angles are 60 degrees, the lens is 1.228 and the covered share 0.391.
    const double lens = a * a * (alpha - std::sin(2.0 * alpha) / 2.0) + b * b * (beta - std::sin(2.0 * beta) / 2.0);
    return std::clamp(lens / (std::numbers::pi * a * a), 0.0, 1.0);
}

double SunCoverageByBody(TSolarBody& body, const Vector3& observer, double T, std::uint32_t stamp,
                         const TSkyProjection& projection)
{
    Vector3 position;
    body.GetHeliocentricPositionAt(position, T, stamp, projection.GetRadiansPerPixel());
    const Vector3 toBody = SubtractVectors(position, observer);
    // The Sun is the origin of heliocentric positions, so the way to it is the observer's position
    // reversed.
    const Vector3 toSun = NegateVector(observer);
    const double bodyDistance = VectorLength(toBody);
    const double sunDistance = VectorLength(toSun);
    const double radius = body.GetRecord()->GetRadius();
    // An observer inside the body, or on its surface, sees nothing of the Sun.
    if (!(bodyDistance > radius)) {
        return 1.0;
    }
    // A body whose centre is farther than the Sun's cannot hide it. With the test above, this also
    // keeps both arcsine arguments below 1.
    if (!(sunDistance > kSunRadiusAu) || bodyDistance > sunDistance) {
        return 0.0;
    }
    const double sunRadius = std::asin(kSunRadiusAu / sunDistance);
    const double bodyRadius = std::asin(radius / bodyDistance);
    const double cosine = std::clamp(DotProduct(toBody, toSun) / (bodyDistance * sunDistance), -1.0, 1.0);
    return DiscCoverage(sunRadius, bodyRadius, std::acos(cosine));
}
