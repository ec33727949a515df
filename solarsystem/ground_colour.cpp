/*
 * Chooses the colour of the ground under the observer and works out whether the Sun is down there.
 * SetGroundColour settles printing and chart views first; otherwise it tests the Sun's altitude
 * and, on the Earth by day, the Moon's shadow, then picks a colour by screen depth. The choice
 * also changes the drawing context's foreground, and on some paths its background and pen pattern.
 * SunEclipseFraction does the shadow geometry for any caster.
 */
#include "solarsystem/ground_colour.h"

#include <cmath>

#include "astro/core/vector3.h"
#include "astro/ports/sky_state.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/ports/program_values.h"
#include "skydata/horizon/scenery_set.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/scenery_drawing.h"

namespace {

// The sine of the refracted horizon (-34 arcminutes) and the Sun's radius
// (au) that lifts its upper edge above its centre.
constexpr double kRefractedHorizonSine = -0.009890780871052;
constexpr double kSunUpperEdgeRadius = 0.004652472636912;
// Positions for the shadow test without a projection: 0.05 degrees.
constexpr double kShadowPrecision = 0.0008726646259971648;
// Below this cosine the angle from the shadow axis is taken from its chord.
constexpr double kNearAxisCosine = -0.95;
// Outside the umbra the fraction falls to 0 at five umbra radii.
constexpr double kPenumbralReach = 5.0;

constexpr TRGBColour kPrintedGround {0x5000, 0x5000, 0x5000};
constexpr TRGBColour kChartGround {0x8000, 0x8000, 0x8000};
constexpr TRGBColour kBlack {0, 0, 0};
constexpr TRGBColour kWhite {0xFFFF, 0xFFFF, 0xFFFF};
constexpr std::int16_t kFullColourDepth = 8;
constexpr std::int16_t kFewColoursDepth = 4;

bool EarthInMoonUmbra(TSolarBody& earth, const TSkyProjection* projection)
{
    TSkyStateInterface* state = earth.GetSkyState();
    const TPlanetDisplayFlags* flags = state->GetPlanetOptions();
    TSolarBody* moon = state->FindBody(kMoonId);
    if (flags == nullptr || !flags->CastShadowsShown() || moon == nullptr) {
        return false;
    }
    Vector3 observer;
    state->GetViewingLocation()->GetPosition(
        observer, projection != nullptr ? projection->GetRadiansPerPixel() : kShadowPrecision);
    // The fraction is dropped; only an observer strictly inside the umbra counts as having the Sun
    // down.
    double fraction = 0.0;
    return SunEclipseFraction(*moon, fraction, observer, state->GetTimeFlow()->GetDynamicalCenturies(), projection);
}

// The colour by the screen's depth; the pen pattern and background for
// screens of few colours.
TRGBColour DepthGroundColour(const TSolarBody& body, bool sunDown)
{
    const bool earth = body.GetId() == kEarthId;
    const TRGBColour& own = body.GetRecord()->GetBodyColour();
    // From 8 bits up a scenery set's own colours win over the built-in ones, and no pattern is
    // set.
    if (gScreenDepth >= kFullColourDepth) {
        const TScenerySet* set = LocationScenerySet(body);
        if (set != nullptr && set->hasGroundColours) {
            return sunDown ? set->sunDownGroundColour : set->daylightGroundColour;
        }
        if (sunDown) {
            return earth ? kEarthSunDownGround : kOtherSunDownGround;
        }
        return earth ? kEarthDaylightGround : own;
    }
    const DrawingGlobals& patterns = CurrentDrawingGlobals();
    // With 4 to 7 bits the colour is the same by day and night, drawn through the grey pattern on
    // black.
    if (gScreenDepth >= kFewColoursDepth) {
        gDrawContext.SetBackColor(kBlack);
        gDrawContext.SetPenPattern(patterns.gray);
        return earth ? kEarthDaylightGround : own;
    }
    // Below 4 bits the ground is black on white, and only the density of the pattern tells night
    // from day.
    gDrawContext.SetBackColor(kWhite);
    gDrawContext.SetPenPattern(sunDown ? patterns.darkGray : patterns.gray);
    return kBlack;
}

} // namespace

bool SunIsDown(const Vector3& sunToBody, const Vector3& observerToCentre)
{
    const double sunDistance = VectorLength(sunToBody);
    const double depth = VectorLength(observerToCentre);
    // Both vectors point away from what the observer sees, one from the Sun and one from the
    // zenith, so their dot product over their lengths is the sine of the Sun's altitude. The
    // lengths are multiplied across instead of divided out. At 1 au the limit is -0.0099 - 0.0047
    // = -0.0145, an altitude of about -0.83 degrees.
    return DotProduct(sunToBody, observerToCentre) <=
           (kRefractedHorizonSine - kSunUpperEdgeRadius / sunDistance) * (depth * sunDistance);
}

bool SetGroundColour(TSolarBody& body, TRGBColour& colour)
{
    TSkyViewLayersInterface& view = BodyDrawingView(body);
    // Printing and chart views answer true without looking at the Sun, so callers treat them as
    // having the Sun down.
    if (view.IsPrinting()) {
        if (!view.IsColourPrinter()) {
            colour = kBlack;
            gDrawContext.SetBackColor(kWhite);
            gDrawContext.SetForeColor(colour);
            gDrawContext.SetPenPattern(CurrentDrawingGlobals().gray);
            return true;
        }
        colour = kPrintedGround;
        gDrawContext.SetForeColor(colour);
        return true;
    }
    if (view.IsChartView()) {
        colour = kChartGround;
        gDrawContext.SetForeColor(colour);
        return true;
    }
    Vector3 sunToBody;
    body.GetHeliocentricVector(sunToBody);
    bool sunDown = SunIsDown(sunToBody, body.GetObserverVector());
    // The shadow is computed only while the Sun is up, since below the horizon it could not change
    // the answer.
    if (!sunDown && body.GetId() == kEarthId) {
        sunDown = EarthInMoonUmbra(body, view.GetProjection());
    }
    colour = DepthGroundColour(body, sunDown);
    gDrawContext.SetForeColor(colour);
    return sunDown;
}

bool SunEclipseFraction(TSolarBody& caster, double& fraction, const Vector3& observer, double T,
                        const TSkyProjection* projection)
{
    // Set first, so that each early return leaves the observer outside the shadow.
    fraction = 0.0;
    const double precision = projection != nullptr ? projection->GetRadiansPerPixel() : kShadowPrecision;
    const std::uint32_t stamp = caster.GetSkyState()->GetEphemerisStamp();
    Vector3 toCaster;
    caster.ComputeObserverVector(precision, observer, T, toCaster);
    Vector3 sunToCaster;
    caster.GetHeliocentricPositionAt(sunToCaster, T, stamp, precision);
    const double distance = VectorLength(toCaster);
    const double sunDistance = VectorLength(sunToCaster);
    // Written as negated comparisons so that a NaN distance is turned away along with zero.
    if (!(distance > 0.0) || !(sunDistance > 0.0)) {
        return false;
    }
    const double cosine = DotProduct(sunToCaster, toCaster) / (distance * sunDistance);
    // With the caster between the Sun and the observer the two vectors are opposed and the cosine
    // is near -1; a positive one puts the caster on the far side, where it throws no shadow this
    // way.
    if (!(cosine <= 0.0)) {
        return false;
    }
    // Close to -1 an arc cosine loses digits, so the chord stands for the angle: a cosine of
    // -0.9998 gives sqrt(0.0004) = 0.02 radians.
    const double angle = cosine < kNearAxisCosine ? std::sqrt(std::abs(2.0 * cosine + 2.0)) : std::acos(cosine);
    const double separation = angle * distance;
    const double radius = caster.GetRecord()->GetRadius();
    // The umbra is a cone that narrows by this much per au behind the caster. Past its tip the
    // radius is negative, neither branch below is taken and the fraction stays 0.
    const double taper = (kSunRadiusAu - radius) / sunDistance;
    const double umbra = radius - taper * distance;
    if (umbra >= separation) {
        fraction = 1.0;
    } else if (separation < kPenumbralReach * umbra) {
        // With an umbra radius of 4 and a separation of 10 this is 1 - 10 / 20 = 0.5. Exactly on
        // the umbra's edge the fraction is 1 while the answer is still false.
        fraction = 1.0 - separation / (kPenumbralReach * umbra);
    }
    return umbra > separation;
}
