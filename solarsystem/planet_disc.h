#pragma once

#include <cstdint>

#include "astro/rect_geometry.h"

class TSolarBody;
class TSkyViewLayersInterface;

// The full disc of a body larger than a star-like point: the rings behind
// it, its surface (the warped map or a plain disc), the dark side cut off
// along the terminator and softened by a dither, the shadows cast on it,
// its planetographic grid, the axis stubs and the rings in front. Drawn for
// the body at gBodyDrawState in the view the body keeps for its drawing.
void DrawSolarBodyFullDisc(TSolarBody& body);

// The body's lighting, frames and projection for its drawing view.
void SetUpBodyDiscProjection(TSolarBody& body, TSkyViewLayersInterface& view);

// The surface inside bounds: the warped map when useTexture and it can be
// drawn, else a plain disc; answers whether it was textured.
bool DrawBodySurface(TSolarBody& body, const Rect16& bounds, bool useTexture);

// The disc's bounding rectangle, grown for an observer within ten radii.
Rect16 GetDiscBounds(const TSolarBody& body);
