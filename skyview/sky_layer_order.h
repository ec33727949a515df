#pragma once

#include <functional>

#include "astro/rect_geometry.h"

class TOffscreenImage;
class TPlanetsLayer;
class TSkyStateLayersInterface;
class TSkyViewLayersInterface;

// The layer sub-id from which on layers lie over the body the observer
// stands on: that body is drawn before the first of them.
inline constexpr std::int32_t kFirstSubIdOverGround = 3000;

// Draws a sky's layers into the image in the order a sky view shows them,
// once the planets layer has made its bodies' draw list (DrawBodies): every
// layer in list order (the list is sorted by sub-id), with the ground body before the first layer from
// kFirstSubIdOverGround on and, before the first from the constellation
// names' threshold on, the constellation names and the first range of
// selected labels, the second range right after that layer. The busy
// cursor is told each layer's name. selectedLabels (may be empty) draws the
// labels of the selected objects: false for the first range, true for the
// second.
void DrawSkyLayersInOrder(TSkyViewLayersInterface& view, TSkyStateLayersInterface& state, TPlanetsLayer* planets,
                          TOffscreenImage& image, const Rect16& rect, bool fast,
                          const std::function<void(bool secondRange)>& selectedLabels);
