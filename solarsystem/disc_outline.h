#pragma once

#include <cstdint>

#include "astro/core/fixed_vector.h"
#include "astro/rect_geometry.h"
#include "platform/rgb_colour.h"

class TOffscreenImage;

class TSolarBody;

// The outlines of the disc being drawn (gBodyDrawState and the body
// projection set up): its limb as a polygon or an oval, and the mappings
// the limb and the phase shape share.

// A far body's light-frame point (surface at length 0.1) to its pixel.
LongPoint FarLightPointToPixel(const FixedVector3& lightPoint);
// A near body's view-frame vector from the observer to its pixel, once
// made unit length; the far direction point when it cannot be projected.
LongPoint NearViewVectorToPixel(FixedVector3 view);

// The limb as a polygon of size / 8 points (32 to 72), painted or framed in
// the current colour; enlarge moves it 2 pixels outside the disc.
void DrawLimbPolygon(TSolarBody& body, bool enlarge, bool fill);
// The disc in the colour: an oval where the disc is small and distant in a
// narrow view, else the limb polygon.
void DrawPlainDisc(TSolarBody& body, bool enlarge, bool fill, const TRGBColour& colour);

// The sky pen clipped to the image for a body's drawing; the pen's own clip
// again afterwards.
class DiscPenClip {
public:
    explicit DiscPenClip(const TOffscreenImage* image);
    ~DiscPenClip();
    DiscPenClip(const DiscPenClip&) = delete;
    DiscPenClip& operator=(const DiscPenClip&) = delete;

private:
    LongRect saved_;
};
