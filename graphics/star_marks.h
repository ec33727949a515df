#pragma once

#include <cstdint>

#include "graphics/offscreen_image.h"
#include "graphics/star_sprites.h"

// What one star leaves on an image: a square of pixels of one value (the
// dots), an anti-aliased disc (the sprites) or a star icon.
struct TStarMark {
    enum class EShape : std::uint8_t { kSquare, kDisc, kIcon };

    // Squares: the top row and the left column of the square; icons: the
    // centre pixel; discs: the centre in 24.8 fixed point.
    std::int32_t v = 0;
    std::int32_t h = 0;
    // Squares: the pixel value written; discs: the colour added (0 for
    // white).
    std::uint32_t colour = 0;
    // Squares: the side in pixels; discs: the diameter in 1/256 pixel;
    // icons: the star type.
    std::int16_t size = 0;
    EShape shape = EShape::kSquare;
};

inline TStarMark StarSquareMark(std::int32_t top, std::int32_t left, std::int32_t side, std::uint32_t value)
{
    return {top, left, value, static_cast<std::int16_t>(side), TStarMark::EShape::kSquare};
}

inline TStarMark StarDiscMark(std::int32_t v, std::int32_t h, std::int32_t diameter, std::uint32_t colour)
{
    return {v, h, colour, static_cast<std::int16_t>(diameter), TStarMark::EShape::kDisc};
}

inline TStarMark StarIconMark(std::int32_t v, std::int32_t h, std::int32_t type)
{
    return {v, h, 0, static_cast<std::int16_t>(type), TStarMark::EShape::kIcon};
}

// The rows a square or a disc may touch, in local coordinates; more rather
// than fewer. An icon's centre row.
ImageRows StarMarkRows(const TStarMark& mark);

// Writes a square or a disc into the rows given (the pixels outside them
// and outside the image stay as they are), straight into the image's
// memory; the image's star shades must be built. Icons draw through the
// current port: DrawStarIcon, on the thread that owns the port.
void DrawStarMark(TOffscreenImage& image, const TStarMark& mark, ImageRows rows);

// The address of the mark's first pixel, for fetching its memory ahead of
// the drawing; null when it lies outside the image.
const std::uint8_t* StarMarkAddress(TOffscreenImage& image, const TStarMark& mark);
