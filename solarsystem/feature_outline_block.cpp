#include "solarsystem/feature_outline_block.h"

namespace {

constexpr std::size_t kOutlineCountBytes = 4;
constexpr std::size_t kOutlineHeadBytes = 8;
constexpr std::size_t kOutlinePointBytes = 16;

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
    if (count == 0 || !reader_.Holds(static_cast<std::size_t>(count) * kOutlinePointBytes)) {
        remaining_ = 0;
        return false;
    }
    --remaining_;
    points.reserve(count);
    for (std::uint32_t point = 0; point < count; ++point) {
        FixedVector3 vector;
        vector.x = reader_.ReadInt32();
        vector.y = reader_.ReadInt32();
        vector.z = reader_.ReadInt32();
        reader_.Read32();
        points.push_back(vector);
    }
    return true;
}
