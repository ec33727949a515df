#include "framework/core/hsv_colour.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

TEST(HsvColours, GreysPrimariesAndSecondariesConvertExactlyBothWays)
{
    constexpr std::uint16_t kF = 65535;
    const struct {
        TRGBColour rgb;
        HSVColour hsv;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0xCCCC, 0xCCCC, 0xCCCC}, {0, 0, 0xCCCC}},
        {{kF, kF, kF}, {0, 0, kF}},
        {{kF, 0, 0}, {0, kF, kF}},
        {{kF, kF, 0}, {10923, kF, kF}},
        {{0, kF, 0}, {21845, kF, kF}},
        {{0, kF, kF}, {32768, kF, kF}},
        {{0, 0, kF}, {43690, kF, kF}},
        {{kF, 0, kF}, {54613, kF, kF}},
        {{0x8000, 0, 0}, {0, kF, 0x8000}},
    };
    for (const auto& c : cases) {
        HSVColour hsv;
        RGBToHSV(c.rgb, hsv);
        EXPECT_EQ(hsv, c.hsv) << c.rgb.red << ' ' << c.rgb.green << ' ' << c.rgb.blue;
        TRGBColour rgb;
        HSVToRGB(c.hsv, rgb);
        EXPECT_EQ(rgb, c.rgb) << c.hsv.hue;
    }
}

TEST(HsvColours, InvertingTheValueOfAGreyGivesItsComplement)
{
    HSVColour hsv;
    RGBToHSV({0xCCCC, 0xCCCC, 0xCCCC}, hsv);
    hsv.value = static_cast<std::uint16_t>(65535 - hsv.value);
    TRGBColour rgb;
    HSVToRGB(hsv, rgb);
    EXPECT_EQ(rgb, (TRGBColour{0x3333, 0x3333, 0x3333}));
}

// A 16-bit hue resolves a sixth of the circle into 10922.5 steps, so the
// channel between the largest and the smallest can move by up to three units
// of a full-range colour; the largest and smallest channels come back within
// one.
TEST(HsvColours, RandomColoursRoundTripWithinTheHueResolution)
{
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> channel(0, 65535);
    for (int i = 0; i < 20000; ++i) {
        const TRGBColour original{static_cast<std::uint16_t>(channel(random)),
                                  static_cast<std::uint16_t>(channel(random)),
                                  static_cast<std::uint16_t>(channel(random))};
        HSVColour hsv;
        RGBToHSV(original, hsv);
        TRGBColour back;
        HSVToRGB(hsv, back);
        EXPECT_LE(std::abs(back.red - original.red), 3) << i;
        EXPECT_LE(std::abs(back.green - original.green), 3) << i;
        EXPECT_LE(std::abs(back.blue - original.blue), 3) << i;
    }
}

} // namespace
