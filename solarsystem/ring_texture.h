#pragma once

#include <cstdint>

#include "astro/core/fixed_vector.h"
#include "astro/core/fixed_scalar.h"
#include "graphics/blitter.h"
#include "solarsystem/ring_shadow.h"

class TOffscreenImage;

// The ring pictures: each row runs once around the ring, its left edge at
// the angle -pi and its middle at 0 (the angle of a ring point's (x, y) in
// the body's frame), the top row the ring's outer edge and the bottom row
// its inner edge. Black is transparent.

// The pixels of one ring picture, reached through its row table.
struct RingTexturePixels {
    std::uint8_t* const* rows = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t pixelBytes = 0;
};

// The texture column (16.16) of an angle (16.16 radians) in a picture of
// the width: angle x (width x 10430 / 65536) + width / 2.
Fixed16 RingTextureColumn(Fixed16 angle, std::int32_t width);

// The columns (16.16) where the two edges of the planet's shadow cross the
// ring's outer and inner circles: at the shadow's limits along the Sun's
// direction s in the ring plane, its half width either side of s.
struct RingShadowColumns {
    Fixed16 firstOuter = 0;
    Fixed16 firstInner = 0;
    Fixed16 secondOuter = 0;
    Fixed16 secondInner = 0;
    // The shadow reaches the ring at all.
    bool present = true;
};
RingShadowColumns RingShadowColumnsFor(const RingShadowReach& inner, const RingShadowReach& outer,
                                       const FixedVector3& sunInRingPlane, std::int32_t width);

// Copies the lit or unlit picture into the working texture and paints the
// shadow band from the shadow picture over it, row by row between the two
// edges. The three pictures have the same size and pixel size (1, 2 or 4
// bytes).
void BakeRingTexture(const RingTexturePixels& working, const RingTexturePixels& variant,
                     const RingTexturePixels& shadow, const RingShadowColumns& columns);

// One piece of a textured segment: its texture columns (16.16) and its
// screen corners (16.16).
struct RingSegmentPiece {
    Fixed16 left = 0;
    Fixed16 right = 0;
    FixedPoint outer0;
    FixedPoint outer1;
    FixedPoint inner0;
    FixedPoint inner1;
};

// The pieces of the segment between the angles (16.16 radians) with its
// outer and inner screen corners: one, or two where it crosses the
// texture's seam at angle pi, split at the crossing. Answers the count (0
// for a step of a whole turn, which cannot be placed).
std::int32_t SplitRingSegment(Fixed16 angle0, Fixed16 angle1, const FixedPoint& outer0, const FixedPoint& outer1,
                              const FixedPoint& inner0, const FixedPoint& inner1, std::int32_t width,
                              RingSegmentPiece (&pieces)[2]);

// Blits the pieces of a segment from the texture onto the sky image as two
// triangles each, skipping the image's black; nothing on 8-bit images. A
// segment thinner than a pixel is drawn as a line one pixel thick.
void DrawRingSegment(TOffscreenImage& sky, TOffscreenImage& texture, Fixed16 angle0, Fixed16 angle1,
                     FixedPoint outer0, FixedPoint outer1, FixedPoint inner0, FixedPoint inner1);
