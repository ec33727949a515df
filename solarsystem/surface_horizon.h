#pragma once

#include <cstdint>

#include "astro/rect_geometry.h"

class TSkyProjection;
class TSolarBody;

// The ground under an observer standing on the body, drawn in the body's
// drawing view in the local orientation: filled, see-through or outlined
// below the horizon lowered by the dip, with its scenery and compass points.
void DrawBodyHorizon(TSolarBody& body);

// The horizon may show in the view: the middle of its lower edge (upper on
// a vertically flipped view) looks below the horizon of altitude sine dip
// (1.31), or does not lie on the sky, or the horizon is near enough above
// it for the scale and the gaze altitude (radians).
bool HorizonInView(TSkyProjection& projection, const Rect16& view, std::int32_t dip, double gazeAltitude);
// Both the top-left and the bottom-right corner of the view look below the
// horizon.
bool ViewBelowHorizon(TSkyProjection& projection, const Rect16& view, std::int32_t dip);
// Shadows are cast: asked for, not hidden while the view scrolls, the Sun
// up and the ground not drawn as an outline.
bool SceneryShadowsWanted(bool shadowsOption, bool hideScenery, bool sunDown, std::uint8_t horizonStyle);
