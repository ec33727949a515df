#include <gtest/gtest.h>

#include "platform/regions.h"

TEST(OvalRegion, CoversTheEllipseInscribedInTheRectangle)
{
    platform::RegionHandle region = platform::NewRegion();
    platform::SetOvalRegion(region, {10, 20, 30, 60});   // top, left, bottom, right
    EXPECT_TRUE(platform::RegionContainsPixel(region, 40, 20));
    EXPECT_TRUE(platform::RegionContainsPixel(region, 21, 20));
    EXPECT_TRUE(platform::RegionContainsPixel(region, 58, 20));
    EXPECT_FALSE(platform::RegionContainsPixel(region, 20, 10));   // corners lie outside
    EXPECT_FALSE(platform::RegionContainsPixel(region, 59, 29));
    EXPECT_FALSE(platform::RegionContainsPixel(region, 40, 30));   // below the rectangle
    // Nothing beyond the rectangle; the flat top and bottom rows may stay empty.
    const platform::ToolboxRect bounds = platform::RegionBounds(region);
    EXPECT_EQ(bounds.left, 20);
    EXPECT_EQ(bounds.right, 60);
    EXPECT_GE(bounds.top, 10);
    EXPECT_LE(bounds.top, 11);
    EXPECT_LE(bounds.bottom, 30);
    EXPECT_GE(bounds.bottom, 29);

    platform::SetOvalRegion(region, {10, 20, 10, 60});
    EXPECT_TRUE(platform::IsRegionEmpty(region));
    platform::SetOvalRegion(region, {10, 60, 30, 20});
    EXPECT_TRUE(platform::IsRegionEmpty(region));
    platform::DisposeRegion(region);
}
