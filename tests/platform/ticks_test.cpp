#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

// Sixtieths of a second between two readings of the monotonic clock.
double SixtiethsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count() * 60.0;
}

TEST(Ticks, NeverDecreaseAndAdvanceSixtyPerSecondOfTheMonotonicClock)
{
    // Each tick reading is bracketed by clock readings, so the count is
    // checked against the time that really passed, however busy the machine.
    const auto beforeStart = std::chrono::steady_clock::now();
    const std::uint32_t start = platform::Ticks();
    const auto afterStart = std::chrono::steady_clock::now();
    std::uint32_t previous = start;
    while (std::chrono::steady_clock::now() - afterStart < std::chrono::milliseconds(100)) {
        const std::uint32_t now = platform::Ticks();
        ASSERT_GE(now, previous);
        previous = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto beforeEnd = std::chrono::steady_clock::now();
    const std::uint32_t end = platform::Ticks();
    const auto afterEnd = std::chrono::steady_clock::now();
    ASSERT_GE(end, previous);
    const double elapsed = end - start;
    EXPECT_GE(elapsed, SixtiethsBetween(afterStart, beforeEnd) - 1.0);
    EXPECT_LE(elapsed, SixtiethsBetween(beforeStart, afterEnd) + 1.0);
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
