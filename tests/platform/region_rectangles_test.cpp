#include <gtest/gtest.h>

#include <vector>

#include "platform/regions.h"

namespace {

// An L shape and a separate square come back as rectangles that cover each
// pixel once, and an empty region as none.
TEST(RegionRectangles, CoverTheRegionWithoutOverlap)
{
    const platform::RegionOwner region(platform::NewRegion());
    const platform::RegionOwner part(platform::NewRegion());
    platform::SetRectRegion(region.Get(), {0, 0, 10, 20});
    platform::SetRectRegion(part.Get(), {10, 0, 20, 5});
    platform::UnionRegions(region.Get(), part.Get(), region.Get());
    platform::SetRectRegion(part.Get(), {30, 30, 32, 32});
    platform::UnionRegions(region.Get(), part.Get(), region.Get());

    const std::vector<platform::ToolboxRect> rectangles = platform::RegionRectangles(region.Get());
    EXPECT_EQ(rectangles, (std::vector<platform::ToolboxRect>{{0, 0, 10, 20}, {10, 0, 20, 5}, {30, 30, 32, 32}}));
    int covered = 0;
    for (const platform::ToolboxRect& r : rectangles) {
        covered += (r.bottom - r.top) * (r.right - r.left);
    }
    EXPECT_EQ(covered, 200 + 50 + 4);

    platform::ClearRegion(region.Get());
    EXPECT_TRUE(platform::RegionRectangles(region.Get()).empty());
}

} // namespace
