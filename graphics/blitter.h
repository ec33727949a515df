#pragma once

#include <cstdint>

#include "astro/core/fixed_scalar.h"
#include "graphics/offscreen_image.h"
#include "platform/toolbox_geometry.h"

// The software blitter: pictures put into offscreen images pixel by pixel,
// in 32-bit and 16-bit pixels, never converting between pixel sizes.
// Destinations are addressed in the destination image's local coordinates
// (its first pixel at OriginLeft, OriginTop). Levels are 16.16 fractions of
// full brightness (0x10000), used as 6-bit levels (level >> 10, capped at 64).

// A point and a rectangle in 16.16 fixed point.
struct FixedPoint {
    Fixed16 v = 0;
    Fixed16 h = 0;
};
struct FixedRect {
    Fixed16 top = 0;
    Fixed16 left = 0;
    Fixed16 bottom = 0;
    Fixed16 right = 0;
};

// Modes of BlitQuad.
enum BlitQuadMode : std::int32_t {
    kBlitCopy = 100,          // copy the source pixel
    kBlitKeyed = 200,         // copy unless it is the key colour
    kBlitPaintMatching = 300, // where the source is not the key and the destination is the match colour: paint
    kBlitBlend = 400,         // where the source is not the key: add it darkened to the level
    kBlitShade = 500,         // the source darkened to the level, or tinted toward the tint colour
    kBlitShadeCorners = 600,  // as 500, the level interpolated from four corner levels
};
// Modes of BlitStretched.
constexpr std::int32_t kStretchCopy = 0;
constexpr std::int32_t kStretchAdd = 100;

// Both images present with pixels, both addresses given, and the same pixel
// size.
bool CanBlit(const TOffscreenImage* destination, const TOffscreenImage* source, const void* destinationAddress,
             const void* sourceAddress);

// Maps the source rectangle onto the parallelogram q (its top-left), r (top-
// right), s (bottom-left), or with `triangle` onto the triangle q, r, s only.
// The source is read through its row table, counting from its first row and
// column. Every `step`-th row and pixel is drawn. False when CanBlit fails.
bool BlitQuad(TOffscreenImage* destination, std::uint8_t* destinationBase, FixedPoint q, FixedPoint r, FixedPoint s,
              TOffscreenImage* source, std::uint8_t* sourceBase, const FixedRect& sourceRect,
              std::uint8_t* const* sourceRows, std::int32_t step, std::uint32_t key, std::int32_t mode,
              std::int32_t level, std::uint32_t paint, std::uint32_t matchOrTint, bool triangle);

// Scales the source rectangle (clipped to the source in place) onto the
// destination rectangle: mode 0 copies, mode 100 adds with saturation, both
// skipping the key colour. False when nothing can be drawn.
bool BlitStretched(TOffscreenImage* destination, std::uint8_t* destinationBase, const platform::ToolboxRect& destinationRect,
                   TOffscreenImage* source, std::uint8_t* sourceBase, platform::ToolboxRect& sourceRect, std::uint32_t key,
                   std::int32_t mode);

// Copies the source rectangle (clipped to the source in place) moved by the
// offset, skipping the key colour; at a level up to 0x10000 each pixel is
// darkened to it first.
bool BlitRectKeyed(TOffscreenImage* destination, std::uint8_t* destinationBase, platform::ToolboxPoint offset,
                   TOffscreenImage* source, std::uint8_t* sourceBase, platform::ToolboxRect& sourceRect, std::uint32_t key,
                   std::int32_t level);
