#pragma once

#include <cstddef>
#include <cstdint>

#include "astro/core/fixed_vector.h"
#include "astro/rect_geometry.h"

// What the standard projection of one run needs, by value so that the block
// loops keep it in registers: the view matrix, the projection centre and the
// integer scale.
struct ProjectionRunFrame {
    FixedMatrix3 view{};
    LongPoint centre{};
    std::int32_t integerScale = 0;
};

// Below this integer scale the subpixel projection multiplies the scale by
// 256 within 32 bits; from it on by 16, with x and y taken 16 times larger.
inline constexpr std::int32_t kSubpixelScaleLimit = 0x7FFFF6;

// The stars of a run projected together: a whole number of vector
// registers, so that each loop over a block vectorises without a remainder.
inline constexpr std::size_t kProjectionBlock = 16;

// The standard projection of whole blocks (blocks x kProjectionBlock
// vectors), each point and in-front flag exactly as the per-vector
// projection gives it, the arithmetic laid out as separate coordinate
// arrays that the compiler turns into vector instructions where the
// processor has them.
void ProjectShortBlocks(ProjectionRunFrame frame, const FixedVector3* vectors, std::size_t blocks, Point16* points,
                        std::uint8_t* inFront);
// The 32-bit form of the same points.
void ProjectLongBlocks(ProjectionRunFrame frame, const FixedVector3* vectors, std::size_t blocks, LongPoint* points,
                       std::uint8_t* inFront);
// The 1/256-pixel form; only for integer scales from 0 to below
// kSubpixelScaleLimit.
void ProjectSubpixelBlocks(ProjectionRunFrame frame, const FixedVector3* vectors, std::size_t blocks,
                           LongPoint* points, std::uint8_t* inFront);
