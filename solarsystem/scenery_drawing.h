#pragma once

#include <cstdint>

#include "astro/rect_geometry.h"
#include "platform/rgb_colour.h"

class TPicture;
class TSolarBody;
struct FixedVector3;

// The scenery objects of the viewing location's scenery set, scattered over
// the ground about an observer on the body's surface, with their shadows.

// Scenery is drawn: its option is on, it is not hidden while the view
// scrolls, and the view neither prints nor shows chart colours.
bool ShouldDrawScenery(const TSolarBody& body);

// The objects between the left and right horizon directions (local frame).
void DrawBodyScenery(TSolarBody& body, const FixedVector3& left, const FixedVector3& right, bool sunDown,
                     bool shadows, const TRGBColour& ground);
// One object standing on the screen point, as its picture or as a glyph.
void DrawBodySceneryObject(TSolarBody& body, Point16 point, std::int16_t size, std::int32_t type, bool sunDown);
void DrawBodySceneryGlyph(TSolarBody& body, Point16 point, std::int16_t size, std::int32_t type, bool sunDown);
// The picture of object type 0 to 4 of the location's set; null otherwise.
TPicture* BodySceneryPicture(TSolarBody& body, std::int32_t type);
// The object's shadow: the picture's shape sheared along the shadow and
// cross vectors, painted only over the ground pixel.
void DrawBodySceneryShadow(TSolarBody& body, Point16 point, std::int16_t size, std::int32_t type,
                           const LongPoint& shadow, const LongPoint& cross, std::uint32_t keyPixel,
                           std::uint32_t groundPixel, std::uint32_t shadowPixel);
// The shadow and cross vectors (v, h) of the Sun's light for the body's
// current view.
void BodyShadowVectors(TSolarBody& body, LongPoint& shadow, LongPoint& cross);
