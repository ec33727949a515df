#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/zoom_rects.h"
#include "platform/outline_overlay.h"
#include "platform/ticks.h"

namespace {

TEST(ZoomRectsTest, EachStyleTakesTwelveTicksAndLeavesNoOverlay)
{
    for (const std::int16_t style : {kZoomGrowing, kZoomShrinking, kZoomLinear}) {
        std::uint32_t now = 1000;
        int reads = 0;
        platform::SetTickSourceForTesting([&] {
            ++reads;
            return ++now;
        });
        const std::uint32_t start = now + 1;
        ZoomRects({100, 100, 110, 120}, {50, 40, 400, 600}, style);
        platform::SetTickSourceForTesting({});
        EXPECT_EQ(now - start, 12u) << style;
        EXPECT_EQ(reads, 13) << style;
        EXPECT_EQ(platform::LiveOutlineOverlays(), 0) << style;
    }
}

} // namespace
