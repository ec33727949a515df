#pragma once

#include <memory>

#include "astro/ports/solar_system_display.h"
#include "platform/installed.h"

// The solar-system display the bodies of the astronomy engine call on: their
// magnitudes, horizon dips and eclipses of the Sun, whether their orbits
// show, their paths and their selections.
class TSolarSystemDisplay : public TSolarSystemDisplayInterface {
public:
    bool ShowsOrbit(const TSolarBody& body) override;
    std::int32_t GetHorizonDipSine(const TSolarBody& body) override;
    std::int16_t GetApparentMagnitude(TSolarBody& body) override;
    double TraceBodyLimb(TSolarBody& body, const Vector3& observer, double T, std::uint32_t stamp,
                         const TSkyProjection& projection) override;
    // A TBodyTrail of the sky state keeping that many samples.
    std::unique_ptr<TBodyTrailInterface> MakeTrail(TSkyStateInterface* state, std::int32_t capacity) override;
    // A 'PSel' of the body.
    std::unique_ptr<TSkyObjectSelectionInterface> MakeSelection(const TSolarBody& body) override;

    void DrawAsStar(TSolarBody& body) override;
    void DrawFullDisc(TSolarBody& body) override;
    void DrawSunAsStar(TSolarBody& sun) override;
    void DrawSunFullDisc(TSolarBody& sun) override;
    // The celestial path, then the local one.
    void DrawTrails(TSolarBody& body, TSkyViewInterface& view) override;
    // The outlines and labels of the shadows cast on the body.
    void DrawCastShadows(TSolarBody& body, TSkyViewInterface& view, std::int32_t centreV, std::int32_t centreH,
                         double T, bool quick, bool drawnAsDisc) override;
    // The ground, its scenery and compass points under the observer.
    void DrawHorizon(TSolarBody& body) override;
    void DrawScenery(TSolarBody& body, const FixedVector3& left, const FixedVector3& right, bool sunDown,
                     bool shadows, const TRGBColour& ground) override;
    void DrawSceneryObject(TSolarBody& body, Point16 point, std::int16_t size, std::int32_t type,
                           bool sunDown) override;
    void DrawSceneryGlyph(TSolarBody& body, Point16 point, std::int16_t size, std::int32_t type,
                          bool sunDown) override;
    TPicture* GetSceneryPicture(TSolarBody& body, std::int32_t type) override;
    void DrawSceneryShadow(TSolarBody& body, Point16 point, std::int16_t size, std::int32_t type,
                           const LongPoint& shadow, const LongPoint& cross, std::uint32_t keyPixel,
                           std::uint32_t groundPixel, std::uint32_t shadowPixel) override;
    void GetShadowVectors(TSolarBody& body, LongPoint& shadow, LongPoint& cross) override;
    // Through the one ring renderer, with the prepared ring lighting.
    bool DrawRingsBehind(TSolarBody& body) override;
    void DrawRingsInFront(TSolarBody& body) override;
};
