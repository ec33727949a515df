#pragma once

#include <cstdint>

#include "astro/rect_geometry.h"

class TOffscreenImage;

// What the dither of one disc's terminator depends on besides its points.
struct TerminatorDitherScene {
    // The disc's diameter in pixels.
    std::uint32_t size = 0;
    // The cosine of the phase angle.
    double phaseCosine = 1.0;
    // The pixel value of the dots (the dark side's colour in the image).
    std::uint32_t pixel = 0;
};

// Softens a terminator of points (v, h) with dots of the dark side's colour
// scattered onto the lit side, denser toward the terminator, inside clip.
// The scatter starts from the same seed for every disc, so a disc dithers
// alike in every frame. Nothing for fewer than 24 points, a phase near new
// or full, or a terminator whose middle tangent has no length.
void DitherTerminator(const Point16* points, std::int32_t count, TOffscreenImage& image, const Rect16& clip,
                      const TerminatorDitherScene& scene);
