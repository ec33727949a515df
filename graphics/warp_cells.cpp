/*
 * Settles, for one cell of a warped grid, which of its two triangles get drawn, in what order and
 * with what blit mode and light level. The functions keep no state and draw nothing: their answers
 * rest on the corner nodes' flags, whose high bits carry sunlight, and on the nodes' positions.
 */
#include "graphics/warp_cells.h"

#include <algorithm>

#include "astro/core/fixed_scalar.h"
#include "graphics/blitter.h"

namespace {

constexpr std::int32_t kEightBitPixels = 8;
constexpr std::int16_t kStylePlain = 1;
constexpr std::int16_t kStyleLitOnly = 3;
// The lit bits of a corner: the top seven bits of its sunlight.
constexpr std::uint32_t kLitBits = 0x7F000000;
constexpr Fixed16 kHalfWeight = 0x8000;
constexpr std::int32_t kDarkestLevel = 2048;
constexpr std::int32_t kFullLevel = 0x10000;

std::int32_t FacingCount(const WarpNode& p, const WarpNode& q, const WarpNode& r)
{
    return ((p.flags & WarpNode::kFacing) != 0 ? 1 : 0) + ((q.flags & WarpNode::kFacing) != 0 ? 1 : 0) +
           ((r.flags & WarpNode::kFacing) != 0 ? 1 : 0);
}

bool AnyNearVisible(const WarpNode& p, const WarpNode& q, const WarpNode& r)
{
    return ((p.flags | q.flags | r.flags) & WarpNode::kNearVisible) != 0;
}

} // namespace

WarpCellShading ChooseCellShading(std::int16_t style, std::int32_t pixelBits, std::uint32_t p, std::uint32_t q,
                                  std::uint32_t r, std::uint32_t s)
{
    if (pixelBits == kEightBitPixels) {
        if (style == 4 || style == 5) {
            style = kStyleLitOnly;
        } else if (style == 6) {
            style = kStylePlain;
        }
    }
    switch (style) {
    case 1:
        return {kBlitCopy, 0, true};
    case 2:
    case 3:
        // A triangle with no light at P, Q or R is dropped whole. S is not asked, as it lies
        // outside the triangle.
        return {kBlitCopy, 0, ((p | q | r) & kLitBits) != 0};
    case 4: {
        // P counts twice, so the weights are a half, a quarter and a quarter once the sum is
        // scaled. With P at 0x40000000 and Q and R dark, light is 0x8000 and level 0x4000, a
        // quarter of full. The floor of 2048 keeps unlit triangles at 1/32.
        const auto light = static_cast<Fixed16>(2 * (p >> 16) + (q >> 16) + (r >> 16));
        const std::int32_t level = std::max(FixedMultiply16(kHalfWeight, light), kDarkestLevel);
        if (level > kFullLevel) {
            return {kBlitCopy, kFullLevel, true};
        }
        return {kBlitShade, level, true};
    }
    case 5:
    case 6: {
        // One top byte per corner, P highest and S lowest. The level is then a bit pattern, not a
        // quantity, and may come out negative.
        const std::uint32_t packed = (p >> 24) << 24 | (q >> 24) << 16 | (r >> 24) << 8 | (s >> 24);
        return {kBlitShadeCorners, static_cast<std::int32_t>(packed), true};
    }
    default:
        return {};
    }
}

WarpCellPlan PlanWarpCell(const WarpNode& a, const WarpNode& b, const WarpNode& c, const WarpNode& d)
{
    WarpCellPlan plan;
    const std::int32_t upperLeft = FacingCount(a, b, c);
    const std::int32_t lowerRight = FacingCount(d, c, b);
    const std::int32_t corners = upperLeft + ((d.flags & WarpNode::kFacing) != 0 ? 1 : 0);
    if (corners <= 1) {
        return plan;
    }
    // The triangles share B and C, so only A and D can tip the count. With A and B facing it is 2
    // against 1 and the upper left goes first; a tie puts the lower right first.
    const bool upperLeftFirst = lowerRight < upperLeft;
    const WarpTriangle first = upperLeftFirst ? WarpTriangle::kUpperLeft : WarpTriangle::kLowerRight;
    const WarpTriangle second = upperLeftFirst ? WarpTriangle::kLowerRight : WarpTriangle::kUpperLeft;
    for (const WarpTriangle triangle : {first, second}) {
        const bool drawable = triangle == WarpTriangle::kUpperLeft ? AnyNearVisible(a, b, c) : AnyNearVisible(d, c, b);
        if (drawable) {
            plan.triangles[static_cast<std::size_t>(plan.count++)] = triangle;
        }
    }
    return plan;
}

bool IsDegenerateTriangle(const WarpNode& p, const WarpNode& q, const WarpNode& r)
{
    const auto same = [](const WarpNode& m, const WarpNode& n) { return m.x == n.x && m.y == n.y; };
    return same(p, q) || same(q, r) || same(p, r);
}
