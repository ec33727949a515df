#include "solarsystem/solar_system_display.h"

#include "astro/ports/sky_state.h"
#include "astro/solar_body.h"
#include "solarsystem/body_limb.h"
#include "solarsystem/body_shadows.h"
#include "solarsystem/body_star.h"
#include "solarsystem/body_magnitude.h"
#include "solarsystem/orbit_parents.h"
#include "solarsystem/planet_disc.h"
#include "solarsystem/body_trail.h"
#include "solarsystem/ring_lighting.h"
#include "solarsystem/ring_renderer.h"
#include "solarsystem/scenery_drawing.h"
#include "solarsystem/solar_body_selection.h"
#include "solarsystem/sun_halo.h"
#include "solarsystem/surface_horizon.h"

bool TSolarSystemDisplay::ShowsOrbit(const TSolarBody& body)
{
    return ::ShowsOrbit(body);
}

std::int32_t TSolarSystemDisplay::GetHorizonDipSine(const TSolarBody& body)
{
    return HorizonDip(body);
}

std::int16_t TSolarSystemDisplay::GetApparentMagnitude(TSolarBody& body)
{
    return BodyApparentMagnitude(body);
}

double TSolarSystemDisplay::TraceBodyLimb(TSolarBody& body, const Vector3& observer, double T, std::uint32_t stamp,
                                          const TSkyProjection& projection)
{
    return SunCoverageByBody(body, observer, T, stamp, projection);
}

std::unique_ptr<TBodyTrailInterface> TSolarSystemDisplay::MakeTrail(TSkyStateInterface* state, std::int32_t capacity)
{
    return std::make_unique<TBodyTrail>(state, capacity);
}

std::unique_ptr<TSkyObjectSelectionInterface> TSolarSystemDisplay::MakeSelection(const TSolarBody& body)
{
    return MakeSolarBodySelection(body);
}

void TSolarSystemDisplay::DrawAsStar(TSolarBody& body)
{
    DrawBodyAsStar(body);
}

void TSolarSystemDisplay::DrawFullDisc(TSolarBody& body)
{
    DrawSolarBodyFullDisc(body);
}

void TSolarSystemDisplay::DrawSunAsStar(TSolarBody& sun)
{
    ::DrawSunAsStar(sun);
}

void TSolarSystemDisplay::DrawSunFullDisc(TSolarBody& sun)
{
    ::DrawSunFullDisc(sun);
}

void TSolarSystemDisplay::DrawTrails(TSolarBody& body, TSkyViewInterface& view)
{
    constexpr std::int32_t kCelestialPath = 0;
    constexpr std::int32_t kLocalPath = 1;
    if (TBodyTrailInterface* trail = body.GetTrailA()) {
        trail->Draw(view, kCelestialPath);
    }
    if (TBodyTrailInterface* trail = body.GetTrailB()) {
        trail->Draw(view, kLocalPath);
    }
}

void TSolarSystemDisplay::DrawCastShadows(TSolarBody& body, TSkyViewInterface& view, std::int32_t centreV,
                                          std::int32_t centreH, double T, bool quick, bool drawnAsDisc)
{
    DrawSolarBodyCastShadows(body, view, centreV, centreH, T, quick, drawnAsDisc);
}

void TSolarSystemDisplay::DrawHorizon(TSolarBody& body)
{
    DrawBodyHorizon(body);
}

void TSolarSystemDisplay::DrawScenery(TSolarBody& body, const FixedVector3& left, const FixedVector3& right,
                                      bool sunDown, bool shadows, const TRGBColour& ground)
{
    DrawBodyScenery(body, left, right, sunDown, shadows, ground);
}

void TSolarSystemDisplay::DrawSceneryObject(TSolarBody& body, Point16 point, std::int16_t size, std::int32_t type,
                                            bool sunDown)
{
    DrawBodySceneryObject(body, point, size, type, sunDown);
}

void TSolarSystemDisplay::DrawSceneryGlyph(TSolarBody& body, Point16 point, std::int16_t size, std::int32_t type,
                                           bool sunDown)
{
    DrawBodySceneryGlyph(body, point, size, type, sunDown);
}

TPicture* TSolarSystemDisplay::GetSceneryPicture(TSolarBody& body, std::int32_t type)
{
    return BodySceneryPicture(body, type);
}

void TSolarSystemDisplay::DrawSceneryShadow(TSolarBody& body, Point16 point, std::int16_t size, std::int32_t type,
                                            const LongPoint& shadow, const LongPoint& cross,
                                            std::uint32_t keyPixel, std::uint32_t groundPixel,
                                            std::uint32_t shadowPixel)
{
    DrawBodySceneryShadow(body, point, size, type, shadow, cross, keyPixel, groundPixel, shadowPixel);
}

void TSolarSystemDisplay::GetShadowVectors(TSolarBody& body, LongPoint& shadow, LongPoint& cross)
{
    BodyShadowVectors(body, shadow, cross);
}

bool TSolarSystemDisplay::DrawRingsBehind(TSolarBody& body)
{
    TRingRenderer* renderer = TRingRenderer::Get();
    return renderer == nullptr || renderer->Draw(body, gRingLighting.viewDirection);
}

void TSolarSystemDisplay::DrawRingsInFront(TSolarBody& body)
{
    if (TRingRenderer* renderer = TRingRenderer::Get()) {
        renderer->DrawFront(body, gRingLighting.viewDirection);
    }
}
