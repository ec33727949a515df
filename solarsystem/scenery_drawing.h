#pragma once

#include <cstdint>

#include "astro/core/numerics.h"
#include "astro/rect_geometry.h"
#include "platform/rgb_colour.h"

class TPicture;
class TScenerySet;
class TSkyProjection;
class TSolarBody;
struct FixedVector3;

// The scenery objects of the viewing location's scenery set, scattered over
// the ground about an observer on the body's surface, with their shadows.
// The body is being drawn: its drawing view and gBodyDrawState's image are
// the ones drawn into.

// The scenery set of the viewing location's scenery id in the installed
// scenery library; null without a surface location, a library or a set of
// that id.
TScenerySet* LocationScenerySet(const TSolarBody& body);

// The observer's elevation over the body's surface in au; 0 away from a
// surface location.
double ObserverElevation(const TSolarBody& body);

// The nominal scenery object's height, 0.17 radian in 1.31; the horizon
// test also reaches this far above the horizon.
constexpr Fract31 kSceneryAngularSize = 365072219;

// The height in pixels of the nominal scenery object, 0.17 radian at the
// projection's integer scale; shadows are measured in it.
std::int32_t SceneryNominalSize(const TSkyProjection& projection);

// Scenery is drawn: its option is on, it is not hidden while the view
// scrolls, and the view neither prints nor shows chart colours.
bool ShouldDrawScenery(const TSolarBody& body);

// The objects between the left and right horizon directions (local frame),
// farthest first, each after the shadows of all of them when shadows are
// asked for; ground is the colour the ground was painted in.
void DrawBodyScenery(TSolarBody& body, const FixedVector3& left, const FixedVector3& right, bool sunDown,
                     bool shadows, const TRGBColour& ground);
// One object's picture standing on the screen point, size pixels high.
// Pixel access to the image must be on.
void DrawBodySceneryObject(TSolarBody& body, Point16 point, std::int16_t size, std::int32_t type, bool sunDown);
// The same object drawn as a vector glyph: a trunk and a crown, darker
// with the Sun down.
void DrawBodySceneryGlyph(TSolarBody& body, Point16 point, std::int16_t size, std::int32_t type, bool sunDown);
// The picture of object type 0 to 4 of the location's set; null otherwise.
TPicture* BodySceneryPicture(TSolarBody& body, std::int32_t type);
// The object's shadow: the picture's shape laid from the point along the
// shadow vector, the cross vector giving half its width, painted in the
// shadow pixel only where the image shows the ground pixel. Pixel access
// to the image must be on.
void DrawBodySceneryShadow(TSolarBody& body, Point16 point, std::int16_t size, std::int32_t type,
                           const LongPoint& shadow, const LongPoint& cross, std::uint32_t keyPixel,
                           std::uint32_t groundPixel, std::uint32_t shadowPixel);
// The shadow vector of an object of the nominal size (0.17 radian at the
// view's scale), pointing away from the Sun and longer as the Sun is
// lower, and the cross vector of half its width, both on the screen.
void BodyShadowVectors(TSolarBody& body, LongPoint& shadow, LongPoint& cross);
