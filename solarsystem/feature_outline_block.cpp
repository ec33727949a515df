/*
 * Walks a block of outlines with one forward reader, checking that each piece is held whole before
 * reading it.
 */
#include "solarsystem/feature_outline_block.h"

#include "astro/fixed_vector_stream.h"

namespace {

constexpr std::size_t kOutlineCountBytes = 4;
constexpr std::size_t kOutlineHeadBytes = 8;

} // namespace

FeatureOutlineBlock::FeatureOutlineBlock(const std::uint8_t* block, std::size_t size)
    : reader_(block, block == nullptr ? 0 : size)
{
    if (reader_.Holds(kOutlineCountBytes)) {
        remaining_ = reader_.Read32();
    }
}

bool FeatureOutlineBlock::NextOutline(std::vector<FixedVector3>& points)
{
    points.clear();
    if (remaining_ == 0 || !reader_.Holds(kOutlineHeadBytes)) {
        return false;
    }
    reader_.Read32();
    const std::uint32_t count = reader_.Read32();
    if (count == 0 || !reader_.Holds(static_cast<std::size_t>(count) * kPaddedFixedVectorBytes)) {
        // The head is already consumed here, so the count is cleared to make later calls answer
        // false instead of reading points as a new head.
        remaining_ = 0;
        return false;
    }
    --remaining_;
    points.reserve(count);
    for (std::uint32_t point = 0; point < count; ++point) {
        points.push_back(ReadPaddedFixedVector(reader_));
    }
    return true;
}
