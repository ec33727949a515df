#pragma once

#include <cstdint>
#include <span>

// The eight pixel symbols of custom objects, as offsets from the object's
// pixel (dx to the right, dy downward).
struct CustomSymbolPixel {
    std::int8_t dx;
    std::int8_t dy;
};

inline constexpr std::int32_t kCustomPixelSymbolCount = 8;
// The print icons of the pixel symbols: 'cicn' 1000 + symbol.
inline constexpr std::int16_t kCustomSymbolIconBase = 1000;

// The pixels of symbol 0 to 7.
std::span<const CustomSymbolPixel> CustomSymbolPixels(std::int32_t symbol);
