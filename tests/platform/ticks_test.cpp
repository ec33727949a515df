#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

TEST(Ticks, NeverDecreaseAndAdvanceAboutSixtyPerSecond)
{
    const std::uint32_t start = platform::Ticks();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    std::uint32_t previous = start;
    while (std::chrono::steady_clock::now() < until) {
        const std::uint32_t now = platform::Ticks();
        ASSERT_GE(now, previous);
        previous = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // 100 ms is 6 ticks; the bound is loose for busy machines.
    const std::uint32_t elapsed = platform::Ticks() - start;
    EXPECT_GE(elapsed, 3u);
    EXPECT_LE(elapsed, 30u);
}

TEST(Ticks, ManualSourceDrivesThemUntilRemoved)
{
    std::uint32_t manual = 1000;
    platform::SetTickSourceForTesting([&manual] { return manual; });
    EXPECT_EQ(platform::Ticks(), 1000u);
    manual += 60;
    EXPECT_EQ(platform::Ticks(), 1060u);
    platform::SetTickSourceForTesting({});
    const std::uint32_t real = platform::Ticks();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_GT(platform::Ticks(), real);
}

} // namespace
