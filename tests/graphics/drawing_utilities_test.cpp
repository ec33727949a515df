/*
 * Checks small drawing helpers against worked values: fixed-point rounding, point and distance
 * tests, colour changes that stop at the channel limits, and a millisecond stopwatch driven by a
 * fake microsecond clock.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/drawing_utilities.h"
#include "platform/ticks.h"

namespace {

TEST(DrawingUtilitiesTest, RoundingGeometryAndDistances)
{
    // 16.16 fixed point: 0x7FFF8000 is 32767.5, where adding a half first would overflow, and
    // 0x18000 is 1.5.
    EXPECT_EQ(RoundFixedToInt(0x7FFF8000), 0x7FFF) << "no overflow";
    EXPECT_EQ(RoundFixedToInt(-0x8000), 0);
    EXPECT_EQ(RoundFixedToInt(0x18000), 2);
    EXPECT_EQ(RoundFixedToInt(-0x18001), -2);

    const platform::ToolboxRect rect {10, 20, 30, 40};   // top, left, bottom, right
    // Vertical goes in the low half, horizontal in the high half. The 16-bit unsigned casts keep
    // the sign bits of a negative vertical, such as -5, out of the horizontal half.
    const auto packed = [](std::int16_t v, std::int16_t h) {
        return static_cast<std::uint32_t>(static_cast<std::uint16_t>(v)) | (static_cast<std::uint32_t>(static_cast<std::uint16_t>(h)) << 16);
    };
    EXPECT_TRUE(PointInRect32(packed(10, 20), rect)) << "top-left corner";
    EXPECT_FALSE(PointInRect32(packed(30, 25), rect)) << "bottom edge";
    EXPECT_FALSE(PointInRect32(packed(15, 40), rect)) << "right edge";
    EXPECT_TRUE(PointInRect32(packed(29, 39), rect));
    EXPECT_FALSE(PointInRect32(packed(-5, 25), rect));

    EXPECT_EQ(MaxOfThree16(0xFFFF, 1, 2), 0xFFFF) << "unsigned comparison";
    // The larger difference plus half the smaller, rounded up here: 4 + 1.5 gives 6, where the
    // true distance is 5.
    EXPECT_EQ(OctagonalDistance(0, 0, 3, 4), 6);
    EXPECT_EQ(OctagonalDistance(0, 0, 10, 0), 10);
    EXPECT_EQ(OctagonalDistance(0, 0, 10, 10), 15);
    EXPECT_EQ(OctagonalDistance(10, 10, 0, 0), 15);
    EXPECT_DOUBLE_EQ(PointDistance({0, 0}, {3, 4}), 5.0);
}

TEST(DrawingUtilitiesTest, ColourValueTweaksSaturate)
{
    const TRGBColour grey {0xCCCC, 0xCCCC, 0xCCCC};
    EXPECT_EQ(InvertColourValue(grey), (TRGBColour {0x3333, 0x3333, 0x3333}));
    EXPECT_EQ(LightenColour(grey, 0x8000), (TRGBColour {0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(DarkenColour(grey, 0xD000), (TRGBColour {0, 0, 0}));
    EXPECT_EQ(DarkenColour(grey, 0x1111), (TRGBColour {0xBBBB, 0xBBBB, 0xBBBB}));
    EXPECT_EQ(ScaleColourValue(grey, 0x8000), (TRGBColour {0x6666, 0x6666, 0x6666}));
    const TRGBColour red {0xFFFF, 0, 0};
    EXPECT_EQ(DarkenColour(red, 0x7FFF), (TRGBColour {0x8000, 0, 0})) << "hue and saturation kept";
}

TEST(DrawingUtilitiesTest, TheStopwatchCountsFromTheLow32BitsOfTheClock)
{
    std::uint64_t now = 5'000'000;
    platform::SetMicrosecondSourceForTesting([&] { return now; });
    TStopwatch watch;
    now += 2'500'999;
    // 2500.999 milliseconds are cut, not rounded.
    EXPECT_EQ(watch.ElapsedMs(), 2500u);
    now = 0xFFFF'FFFFull - 999;
    watch.Start();
    now += 3000;   // past 2^32 microseconds: the low bits wrap
    EXPECT_EQ(watch.ElapsedMs(), 3u);
    // A full turn of 2^32 microseconds is lost, leaving only the 5000 beyond it.
    now = 0xFFFF'FFFFull - 999 + 0x1'0000'0000ull + 5000;   // more than 71.6 minutes later
    EXPECT_EQ(watch.ElapsedMs(), 5u);
    // The source refers to the local `now`, so it must be removed before the test returns.
    platform::SetMicrosecondSourceForTesting({});
}

} // namespace
