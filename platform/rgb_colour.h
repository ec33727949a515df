#pragma once

#include <cstdint>

// The toolbox colour record: three unsigned 16-bit channels.
struct TRGBColour {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;

    friend bool operator==(const TRGBColour&, const TRGBColour&) = default;
};
