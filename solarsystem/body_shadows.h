#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "astro/core/vector3.h"
#include "astro/rect_geometry.h"
#include "framework/core/pascal_string.h"

class TPlanetsLayer;
class TSkyViewInterface;
class TSkyViewLayersInterface;
class TSolarBody;

// One shadow cast on a body: where its axis meets the body, on the screen,
// and the radii of its umbra and penumbra there.
struct BodyShadowEntry {
    TSolarBody* caster = nullptr;
    TSolarBody* receiver = nullptr;
    // Pixels, and 1/256 pixels.
    LongPoint centre;
    LongPoint fineCentre;
    // Pixels in 16.16; 0 when there is no umbra.
    std::int32_t umbraRadius = 0;
    std::int32_t penumbraRadius = 0;
    // The receiver is the Earth or the Moon: its circles are drawn as targets.
    bool targets = false;
    // The umbra covers the whole receiver.
    bool total = false;
};

using BodyShadowList = std::vector<BodyShadowEntry>;

// What one shadow depends on, distances in au.
struct ShadowCastGeometry {
    double casterRadius = 0.0;
    double receiverRadius = 0.0;
    // The moon's distance from its planet, and the planet's shadow range.
    double moonDistance = 0.0;
    double shadowRange = 0.0;
    // From the Sun to the caster and to the receiver, and from the observer
    // to the receiver.
    Vector3 casterFromSun;
    Vector3 receiverFromSun;
    Vector3 receiverFromObserver;
    // Pixels per radian.
    double scale = 0.0;
    // The receiver is the Earth or the Moon.
    bool earthOrMoonReceiver = false;
    // The shadow circles are drawn as targets (the outline pass).
    bool targetsOn = false;
    // The Earth's shadow at the Moon seen from the Earth's surface: drawn as
    // a target even when the Earth lies beyond the Moon from the Sun.
    bool earthMoonTargets = false;
};

// The shadow before it is placed on the screen.
struct ShadowCast {
    // The unit direction from the observer to the shadow's centre.
    Vector3 direction;
    std::int32_t umbraRadius = 0;
    std::int32_t penumbraRadius = 0;
    bool targets = false;
    bool total = false;
};

// The shadow that reaches the receiver, or none: a caster under 500 km, a
// moon beyond its planet's shadow range, a caster behind the receiver, a
// shadow that misses it (or, for the Earth and the Moon, whose penumbra
// misses it unless they are targets), an observer at the shadow's centre,
// a shadow facing away or radii that cannot be placed.
std::optional<ShadowCast> ComputeBodyShadow(const ShadowCastGeometry& geometry);

// Appends the shadow the caster throws on the receiver, placed through the
// receiver's drawing view, when there is one.
void AddBodyShadow(TSolarBody& receiver, TSolarBody& caster, bool casterIsParent, BodyShadowList& list, bool targets);
// The shadows of the receiver's planet (unless that is the Sun) and of its
// moons.
void CollectBodyShadows(TSolarBody& receiver, BodyShadowList& list, bool targets);

// The Moon's shadow circles follow the disc actually drawn where that
// differs by more than 2 pixels from its true size trueSize (pixels).
struct ShadowFitScene {
    std::uint32_t size = 0;
    std::uint32_t halfSize = 0;
    LongPoint centre;
    double trueSize = 0.0;
};
void FitShadowToDrawnMoon(BodyShadowEntry& entry, const ShadowFitScene& scene);
void FitShadowToDrawnMoon(BodyShadowEntry& entry, TSkyViewInterface& view);

// Fills (umbra, and the penumbra of targets) or outlines one shadow and
// labels it with the caster's name and " shadow".
void DrawBodyShadow(BodyShadowEntry& entry, TSkyViewLayersInterface& view, TPlanetsLayer& layer, bool fill,
                    bool outline);
// The label of a shadow: the caster's name followed by " shadow".
LPascalString255 ShadowLabelText(const std::string& casterName);
// Every shadow on the body being drawn; targets only in the outline pass.
void DrawBodyShadows(TSolarBody& body, bool fill, bool outline);

// The outline pass after the body at (v, h) is drawn; the disc's set-up is
// made again unless the body was just drawn as a disc.
void DrawSolarBodyCastShadows(TSolarBody& body, TSkyViewInterface& view, std::int32_t centreV, std::int32_t centreH,
                              double T, bool quick, bool drawnAsDisc);
