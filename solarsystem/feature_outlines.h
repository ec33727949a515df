#pragma once

#include <cstddef>
#include <cstdint>

class TSolarBody;

// Fills the surface-feature outlines of one big-endian block on the disc of
// the body being drawn, in the current colour: an unsigned 32-bit outline
// count, then per outline a 32-bit value not used here, an unsigned 32-bit
// point count n and n points of 16 bytes (x, y, z as 1.31 body-frame values
// on the sphere of length 0.1, and a value not used here). Points behind the
// limb land on the disc's bounding square, so an outline reaching beyond
// the limb fills up to the disc's edge; an outline wholly behind is not
// filled. A block that ends early stops at its last whole outline. Answers
// how many outlines were filled.
std::int32_t DrawFeatureOutlines(TSolarBody& body, const std::uint8_t* block, std::size_t size);

// The Earth's surface features from the Earth-extras catalogue, filled over
// its disc in brown (black through the grey pattern on screens below 8
// bits), every cell of their grid visited; nothing for other bodies or
// without the catalogue and its grid.
void DrawBodySurfaceFeatures(TSolarBody& body);
