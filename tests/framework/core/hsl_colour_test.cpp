#include "framework/core/hsl_colour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Colours, HSLToRGB)
{
    const struct {
        HSLColour hsl;
        TRGBColour rgb;
    } cases[] = {
        // Lightness 32768 is just above one half, which leaves one unit in
        // the weaker channels.
        {{0, 65535, 32768}, {65535, 1, 1}},
        {{21845, 65535, 32768}, {1, 65535, 1}},
        {{43690, 65535, 32768}, {1, 1, 65535}},
        {{0, 65535, 32767}, {65534, 0, 0}},
        {{0, 0, 12345}, {12345, 12345, 12345}},
        {{0, 0, 65535}, {65535, 65535, 65535}},
        {{21845, 65535, 16384}, {0, 32768, 0}},       // 120 degrees at a quarter lightness
        {{65535, 65535, 32768}, {65535, 1, 1}},       // 360 degrees is 0
    };
    for (const auto& c : cases) {
        TRGBColour rgb;
        HSLToRGB(c.hsl, rgb);
        EXPECT_EQ(rgb, c.rgb) << c.hsl.hue << ' ' << c.hsl.saturation << ' ' << c.hsl.lightness;
    }
}

TEST(Colours, RGBToHSL)
{
    const struct {
        TRGBColour rgb;
        HSLColour hsl;
    } cases[] = {
        {{65535, 65535, 65535}, {0, 0, 65535}},
        {{0, 0, 0}, {0, 0, 0}},
        {{65535, 0, 0}, {0, 65535, 32768}},
        {{0, 65535, 0}, {21845, 65535, 32768}},
        {{0, 0, 65535}, {43690, 65535, 32768}},
        {{65535, 0, 65535}, {54613, 65535, 32768}},   // magenta: red maximum, negative hue wraps
        {{65535, 65535, 0}, {10923, 65535, 32768}},   // red and green tie: red's formula
        {{49151, 16384, 16384}, {0, 32767, 32768}},
    };
    for (const auto& c : cases) {
        HSLColour hsl;
        RGBToHSL(c.rgb, hsl);
        EXPECT_EQ(hsl, c.hsl) << c.rgb.red << ' ' << c.rgb.green << ' ' << c.rgb.blue;
    }
}

// Quantising the hue to 16 bits moves a channel by up to about three
// units, saturation and lightness by one each.
TEST(Colours, RoundTripStaysClose)
{
    for (std::uint32_t red = 0; red <= 65535; red += 8191) {
        for (std::uint32_t green = 0; green <= 65535; green += 13107) {
            for (std::uint32_t blue = 0; blue <= 65535; blue += 21845) {
                const TRGBColour rgb{static_cast<std::uint16_t>(red), static_cast<std::uint16_t>(green),
                                     static_cast<std::uint16_t>(blue)};
                HSLColour hsl;
                RGBToHSL(rgb, hsl);
                TRGBColour back;
                HSLToRGB(hsl, back);
                EXPECT_NEAR(back.red, rgb.red, 6) << red << ' ' << green << ' ' << blue;
                EXPECT_NEAR(back.green, rgb.green, 6) << red << ' ' << green << ' ' << blue;
                EXPECT_NEAR(back.blue, rgb.blue, 6) << red << ' ' << green << ' ' << blue;
            }
        }
    }
}

} // namespace
