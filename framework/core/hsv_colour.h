#pragma once

#include <cstdint>

#include "platform/rgb_colour.h"

// Hue, saturation and value as unsigned 16-bit values: hue 0 to 65535 stands
// for 0 to 360 degrees, saturation and value for 0 to 1. Value is the largest
// channel, saturation (largest - smallest) / largest.
struct HSVColour {
    std::uint16_t hue = 0;
    std::uint16_t saturation = 0;
    std::uint16_t value = 0;

    friend bool operator==(const HSVColour&, const HSVColour&) = default;
};

void RGBToHSV(const TRGBColour& rgb, HSVColour& hsv);
void HSVToRGB(const HSVColour& hsv, TRGBColour& rgb);

// The colour with its value v replaced by 65535 - v, hue and saturation
// kept: light becomes dark and dark light (grey 0xCCCC gives 0x3333, black
// gives white).
TRGBColour WithInvertedValue(const TRGBColour& rgb);
