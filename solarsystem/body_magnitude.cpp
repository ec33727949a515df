/*
 * Computes magnitudes in hundredths from the distances Sun to body and body to observer, an
 * absolute magnitude and a dimming for phase. A body is first gathered into a scene, or sent to
 * the Sun's own formula, and the scene then chooses between the comet law, the per-body phase laws
 * for an observer near the Earth, and a law by illuminated fraction. Results pass through one
 * conversion that turns unusable values into the marker.
 */
#include "solarsystem/body_magnitude.h"

#include <algorithm>
#include <cmath>

#include "astro/core/constants.h"
#include "astro/ports/sky_state.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/viewing_location.h"

namespace {

constexpr std::int16_t kCannotBeComputed = 0x7FFF;
// Seen from the Earth's surface region, below 10,000 km.
constexpr double kEarthSurfaceRegionMetres = 10000000.0;
// An illuminated fraction below this counts as this: 2.5 log10(1 / 0.02).
constexpr double kThinCrescentFraction = 0.02;
constexpr double kThinCrescentDimming = 424.742;

// The phase term of a planet seen from the Earth, magnitudes, for x the
// phase angle in degrees / 100.
double PhaseTerm(std::int32_t bodyId, double x)
{
    // At 100 degrees x is 1, so the first law gives 3.8 - 2.73 + 2.0 = 3.07 magnitudes and the
    // default 0.16.
    switch (bodyId) {
    case 2: return 3.8 * x - 2.73 * x * x + 2.0 * x * x * x;
    case 3: return 0.09 * x + 2.39 * x * x - 0.65 * x * x * x;
    case 6: return 1.6 * x;
    case 9: return 0.5 * x;
    case 17: return 4.4 * x - 0.5;
    case 28: return 0.28 * x;
    case 34: return 0.0;
    case 37: return 4.1 * x;
    default: return 0.16 * x;
    }
}

std::int16_t StoredMagnitude(double m)
{
    // The upper bound excludes 32767 itself, so a computed value can't be mistaken for the marker.
    // Infinities from a logarithm of zero end here too.
    if (!std::isfinite(m) || m <= -32768.0 || m >= 32767.0) {
        return kCannotBeComputed;
    }
    return static_cast<std::int16_t>(std::trunc(m));
}

} // namespace

std::int16_t ApparentMagnitude(const MagnitudeScene& scene)
{
    const double r = VectorLength(scene.sunToBody);
    const double d = VectorLength(scene.observerToBody);
    const double q = r * d;
    // Guards the division and the logarithms below; a NaN product fails the test as well.
    if (!(q > 0.0)) {
        return kCannotBeComputed;
    }
    const double h = scene.absoluteMagnitude;
    // Comets fade faster with distance from the Sun and take no phase term: r = 2, d = 1 and h =
    // 500 give 725.
    if (scene.bodyType == kBodyComet) {
        return StoredMagnitude(750.0 * std::log10(r) + 500.0 * std::log10(d) + h);
    }
    // The cosine of the phase angle: 1 when the Sun and the observer are on the same side of the
    // body, which is then fully lit. The clamp absorbs rounding that would make the arccosine NaN.
    const double cosine = std::clamp(DotProduct(scene.sunToBody, scene.observerToBody) / q, -1.0, 1.0);
    if (scene.fromEarthSurface) {
        const double x = std::acos(cosine) * kDegreesPerRadian / 100.0;
        return StoredMagnitude(500.0 * std::log10(q) + h + 100.0 * PhaseTerm(scene.bodyId, x));
    }
    // The lit share of the disc: 1 at full phase, 0.5 at 90 degrees.
    const double fraction = (cosine + 1.0) * 0.5;
    if (fraction < kThinCrescentFraction) {
        return StoredMagnitude(500.0 * std::log10(q) + h + kThinCrescentDimming);
    }
    // The same as 500 log10(q) plus 250 log10(1 / fraction), so a half-lit disc is about 75
    // hundredths fainter than a full one.
    return StoredMagnitude(250.0 * std::log10(q * q / fraction) + h);
}

std::int16_t SunApparentMagnitude(double distance, double absoluteMagnitude)
{
    if (!(distance > 0.0)) {
        return kCannotBeComputed;
    }
    return StoredMagnitude(500.0 * std::log10(distance) + absoluteMagnitude);
}

std::int16_t BodyApparentMagnitude(TSolarBody& body)
{
    const TSolarBodyRecord& record = *body.GetRecord();
    // Draw value 0 serves as the absolute magnitude, in hundredths.
    const double h = record.GetDrawValue(0);
    if (body.GetId() == kSunId) {
        return SunApparentMagnitude(body.GetDistance(), h);
    }
    MagnitudeScene scene;
    scene.bodyId = body.GetId();
    scene.bodyType = record.GetBodyType();
    scene.absoluteMagnitude = h;
    body.GetHeliocentricVector(scene.sunToBody);
    scene.observerToBody = body.GetObserverVector();
    const TViewingLocation* location = body.GetSkyState() != nullptr ? body.GetSkyState()->GetViewingLocation() : nullptr;
    // Without a viewing location this is false, and the law by illuminated fraction applies.
    scene.fromEarthSurface =
        location != nullptr && location->IsOnEarth() && location->GetElevation() < kEarthSurfaceRegionMetres;
    return ApparentMagnitude(scene);
}
