#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "astro/core/fixed_vector.h"
#include "platform/big_endian_reader.h"

// The outlines of one big-endian block of surface features, read in order:
// an unsigned 32-bit outline count, then per outline a 32-bit value not used
// here, an unsigned 32-bit point count n and n points of 16 bytes (x, y, z as
// 1.31 body-frame values, and a value not used here). Reading stops at the
// counted outlines, at an outline of no points and at the last outline the
// block holds whole.
class FeatureOutlineBlock {
public:
    FeatureOutlineBlock(const std::uint8_t* block, std::size_t size);

    // The next outline's points, at least one; false when there is none.
    bool NextOutline(std::vector<FixedVector3>& points);

private:
    platform::BigEndianReader reader_;
    std::uint32_t remaining_ = 0;
};
