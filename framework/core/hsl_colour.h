#pragma once

#include <cstdint>

#include "platform/rgb_colour.h"

// Hue, saturation and lightness as unsigned 16-bit values: hue 0 to 65535
// stands for 0 to 360 degrees, saturation and lightness for 0 to 1.
struct HSLColour {
    std::uint16_t hue = 0;
    std::uint16_t saturation = 0;
    std::uint16_t lightness = 0;

    friend bool operator==(const HSLColour&, const HSLColour&) = default;
};

void HSLToRGB(const HSLColour& hsl, TRGBColour& rgb);
void RGBToHSL(const TRGBColour& rgb, HSLColour& hsl);
