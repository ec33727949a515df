#pragma once

#include <cstdint>
#include <memory>

#include "astro/ports/sky_object_selection.h"
#include "astro/rect_geometry.h"
#include "platform/rgb_colour.h"
#include "platform/installed.h"

class TPicture;
class TSkyProjection;
class TSkyStateInterface;
class TSkyViewInterface;
class TSolarBody;
class TSolarBodyRecord;
struct FixedVector3;
struct Vector3;

// The flags of the planets layer's option set that the bodies read; the
// option set implements it and the sky state answers it.
class TPlanetDisplayFlags {
public:
    virtual ~TPlanetDisplayFlags() = default;
    // "Show planets": planets of the Sun are always collected.
    virtual bool PlanetsShown() const = 0;
    // "Show cast shadows".
    virtual bool CastShadowsShown() const = 0;
    // "Earth/Moon targets".
    virtual bool EarthMoonTargetsShown() const = 0;
    // Trails do not grow while the view scrolls.
    virtual bool PathsHiddenWhileScrolling() const = 0;
};

// The path of a body across the sky: a ring buffer of directions with their
// Julian days that overwrites its oldest point once full.
class TBodyTrailInterface {
public:
    virtual ~TBodyTrailInterface() = default;
    virtual void AddPosition(const FixedVector3& direction, double julianDay) = 0;
    // Removes every point.
    virtual void Clear() = 0;
    // Draws the path in the view: the celestial path with local flag 0, the
    // local path with 1.
    virtual void Draw(TSkyViewInterface& view, std::int32_t localFlag) = 0;
};

// One entry of the planets layer's draw list, sorted by the key (distance)
// and drawn far to near.
struct TBodyDrawItem {
    std::int32_t screenX = 0;
    std::int32_t screenY = 0;
    std::int32_t sortKey = 0;
    bool forced = false;
    bool onScreen = false;
    bool eclipse = false;
    double emissionTime = 0.0;
    TSolarBody* body = nullptr;
};

// What the solar-system display does for the bodies of the astronomy
// engine. The display subsystem installs the real object; tests install
// fakes.
class TSolarSystemDisplayInterface {
public:
    static constexpr const char* kServiceName = "solar-system display";

    virtual ~TSolarSystemDisplayInterface() = default;

    // The orbit display option of the body's options and the body's own
    // show-orbit flag are both set.
    virtual bool ShowsOrbit(const TSolarBody& body) = 0;
    // The sine of the lowest visible altitude, 1.31, for the observer of the
    // body's sky state standing on the body.
    virtual std::int32_t GetHorizonDipSine(const TSolarBody& body) = 0;
    // The body's apparent magnitude in hundredths.
    virtual std::int16_t GetApparentMagnitude(TSolarBody& body) = 0;
    // Traces the body's outline against the Sun for the observer
    // (heliocentric, au) and answers how much of the Sun it covers, from 0
    // to 1.
    virtual double TraceBodyLimb(TSolarBody& body, const Vector3& observer, double T, std::uint32_t stamp,
                                 const TSkyProjection& projection) = 0;
    virtual std::unique_ptr<TBodyTrailInterface> MakeTrail(TSkyStateInterface* state, std::int32_t capacity) = 0;
    // A new selection record of the body.
    virtual std::unique_ptr<TSkyObjectSelectionInterface> MakeSelection(const TSolarBody& body) = 0;

    // The drawing of one body, while the body keeps the view it is drawn in
    // (TSolarBody::GetDrawingView): as a star-like point, as a full disc, and
    // the Sun's own forms of both.
    virtual void DrawAsStar(TSolarBody& body) = 0;
    virtual void DrawFullDisc(TSolarBody& body) = 0;
    virtual void DrawSunAsStar(TSolarBody& sun) = 0;
    virtual void DrawSunFullDisc(TSolarBody& sun) = 0;
    // The body's paths across the view.
    virtual void DrawTrails(TSolarBody& body, TSkyViewInterface& view) = 0;
    // The shadows the body casts and receives, drawn after it at its screen
    // point (v, h); drawnAsDisc tells whether its disc was just drawn.
    virtual void DrawCastShadows(TSolarBody& body, TSkyViewInterface& view, std::int32_t centreV,
                                 std::int32_t centreH, double T, bool quick, bool drawnAsDisc) = 0;
    // The ground of the body the observer stands on.
    virtual void DrawHorizon(TSolarBody& body) = 0;
    // The scenery on that ground (TSolarBody's scenery slots).
    virtual void DrawScenery(TSolarBody& body, const FixedVector3& left, const FixedVector3& right, bool sunDown,
                             bool shadows, const TRGBColour& ground) = 0;
    virtual void DrawSceneryObject(TSolarBody& body, Point16 point, std::int16_t size, std::int32_t type,
                                   bool sunDown) = 0;
    virtual void DrawSceneryGlyph(TSolarBody& body, Point16 point, std::int16_t size, std::int32_t type,
                                  bool sunDown) = 0;
    virtual TPicture* GetSceneryPicture(TSolarBody& body, std::int32_t type) = 0;
    virtual void DrawSceneryShadow(TSolarBody& body, Point16 point, std::int16_t size, std::int32_t type,
                                   const LongPoint& shadow, const LongPoint& cross, std::uint32_t keyPixel,
                                   std::uint32_t groundPixel, std::uint32_t shadowPixel) = 0;
    virtual void GetShadowVectors(TSolarBody& body, LongPoint& shadow, LongPoint& cross) = 0;
    // The rings of a ringed body about its full disc, drawn with the ring
    // lighting of the disc drawing: the part behind the disc, answering
    // whether that drew them completely, and the part in front of it.
    virtual bool DrawRingsBehind(TSolarBody& body) = 0;
    virtual void DrawRingsInFront(TSolarBody& body) = 0;
};

// The installed display; 'nilP' when none is.
inline TSolarSystemDisplayInterface& SolarSystemDisplay()
{
    return platform::Installed<TSolarSystemDisplayInterface>::Get();
}
