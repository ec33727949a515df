#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "graphics/pixel_format.h"

// Per-pixel operations of the blitter and the star sprites. Levels are 6-bit
// brightnesses in 64ths; any value above 63 leaves a pixel unchanged. 16-bit
// pixels are 5-6-5 for 'L565' and 5-5-5 for every other format. 32-bit
// results have a zero top byte.

// Each channel scaled by level/64, bit by bit (bit i adds the channel >> (6 - i)).
std::uint32_t DarkenPixel32(std::uint32_t level, std::uint32_t pixel);
std::uint16_t DarkenPixel16(std::uint32_t level, std::uint16_t pixel, PixelFormat format);
// Darkened, then each channel max(a, t) + min(a, t) / 4, capped.
std::uint32_t TintPixel32(std::uint32_t level, std::uint32_t pixel, std::uint32_t tint);
std::uint16_t TintPixel16(std::uint32_t level, std::uint16_t pixel, std::uint16_t tint, PixelFormat format);
// The source darkened and added to the destination, each channel capped.
std::uint32_t BlendPixel32(std::uint32_t level, std::uint32_t source, std::uint32_t destination);
std::uint16_t BlendPixel16(std::uint32_t level, std::uint16_t source, std::uint16_t destination, PixelFormat format);
// Channel by channel with saturation, without darkening.
std::uint32_t AddPixels32(std::uint32_t a, std::uint32_t b);
std::uint16_t AddPixels16(std::uint16_t a, std::uint16_t b, PixelFormat format);

// BlendPixel32 at one level for many pixels: the level's darkening of every
// 8-bit channel value is worked out once and looked up per channel.
class PixelBlend32 {
public:
    explicit PixelBlend32(std::uint32_t level);

    std::uint32_t Blend(std::uint32_t source, std::uint32_t destination) const
    {
        std::uint32_t result = 0;
        for (const std::uint32_t shift : {16u, 8u, 0u}) {
            const std::uint32_t sum = darkened_[(source >> shift) & 0xFFu] + ((destination >> shift) & 0xFFu);
            result |= std::min(sum, 0xFFu) << shift;
        }
        return result;
    }

private:
    std::array<std::uint8_t, 256> darkened_{};
};
