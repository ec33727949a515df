#include "graphics/pixel_operations.h"

#include <algorithm>
#include <array>

namespace {

using ChannelMasks = std::array<std::uint32_t, 3>;

constexpr ChannelMasks kChannels32 {0xFF0000u, 0xFF00u, 0xFFu};
constexpr ChannelMasks kChannels565 {0xF800u, 0x07E0u, 0x001Fu};
constexpr ChannelMasks kChannels555 {0x7C00u, 0x03E0u, 0x001Fu};
constexpr std::uint32_t kLevelBits = 6;
constexpr std::uint32_t kHighestDarkeningLevel = 63;

const ChannelMasks& MasksOf(PixelFormat format)
{
    return format == kPixelFormatL565 ? kChannels565 : kChannels555;
}

// Each set bit i of the level adds every channel shifted right by 6 - i;
// the bits a shift moves out of a channel into the next are masked off, so
// the channels are summed side by side and never carry into each other.
constexpr std::uint32_t Darken(std::uint32_t level, std::uint32_t pixel, const ChannelMasks& masks)
{
    if (level > kHighestDarkeningLevel) {
        return pixel;
    }
    const std::uint32_t channels = masks[0] | masks[1] | masks[2];
    pixel &= channels;
    std::uint32_t sum = 0;
    for (std::uint32_t bit = 0; bit < kLevelBits; ++bit) {
        if ((level & (1u << bit)) != 0) {
            const std::uint32_t shift = kLevelBits - bit;
            const std::uint32_t kept = (masks[0] & (masks[0] >> shift)) | (masks[1] & (masks[1] >> shift))
                | (masks[2] & (masks[2] >> shift));
            sum += (pixel >> shift) & kept;
        }
    }
    return sum;
}

std::uint32_t Tint(std::uint32_t level, std::uint32_t pixel, std::uint32_t tint, const ChannelMasks& masks)
{
    const std::uint32_t darkened = Darken(level, pixel, masks);
    std::uint32_t result = 0;
    for (const std::uint32_t mask : masks) {
        const std::uint32_t a = darkened & mask;
        const std::uint32_t t = tint & mask;
        result |= std::min(std::max(a, t) + ((std::min(a, t) >> 2) & mask), mask);
    }
    return result;
}

std::uint32_t Add(std::uint32_t a, std::uint32_t b, const ChannelMasks& masks)
{
    std::uint32_t result = 0;
    for (const std::uint32_t mask : masks) {
        result |= std::min((a & mask) + (b & mask), mask);
    }
    return result;
}

// The darkened value of every 8-bit channel value at every level: the
// channels of a 32-bit pixel never carry into each other, so a pixel is
// darkened one channel at a time through this table.
using ChannelDarkeningTable = std::array<std::array<std::uint8_t, 256>, kHighestDarkeningLevel + 1>;

// A lone channel loses no bits to its neighbours, so its darkening at a level
// is the darkening at that level without its highest bit plus the value
// shifted right by 6 - that bit. Each row is built from an earlier one with a
// single addition per value, cheap enough for every compiler to evaluate.
constexpr ChannelDarkeningTable MakeChannelDarkeningTable()
{
    ChannelDarkeningTable table {};
    for (std::uint32_t level = 1; level <= kHighestDarkeningLevel; ++level) {
        std::uint32_t highest_bit = kLevelBits - 1;
        while ((level & (1u << highest_bit)) == 0) {
            --highest_bit;
        }
        const std::array<std::uint8_t, 256>& lower = table[level & ~(1u << highest_bit)];
        const std::uint32_t shift = kLevelBits - highest_bit;
        for (std::uint32_t value = 0; value < 256; ++value) {
            table[level][value] = static_cast<std::uint8_t>(lower[value] + (value >> shift));
        }
    }
    return table;
}

constexpr ChannelDarkeningTable kChannelDarkening = MakeChannelDarkeningTable();

} // namespace

std::uint32_t DarkenPixel32(std::uint32_t level, std::uint32_t pixel)
{
    if (level > kHighestDarkeningLevel) {
        return pixel;
    }
    const std::array<std::uint8_t, 256>& darkened = kChannelDarkening[level];
    return std::uint32_t {darkened[(pixel >> 16) & 0xFFu]} << 16 | std::uint32_t {darkened[(pixel >> 8) & 0xFFu]} << 8
        | darkened[pixel & 0xFFu];
}

std::uint16_t DarkenPixel16(std::uint32_t level, std::uint16_t pixel, PixelFormat format)
{
    return static_cast<std::uint16_t>(Darken(level, pixel, MasksOf(format)));
}

std::uint32_t TintPixel32(std::uint32_t level, std::uint32_t pixel, std::uint32_t tint)
{
    return Tint(level, pixel, tint, kChannels32);
}

std::uint16_t TintPixel16(std::uint32_t level, std::uint16_t pixel, std::uint16_t tint, PixelFormat format)
{
    return static_cast<std::uint16_t>(Tint(level, pixel, tint, MasksOf(format)));
}

std::uint32_t BlendPixel32(std::uint32_t level, std::uint32_t source, std::uint32_t destination)
{
    return Add(Darken(level, source, kChannels32), destination, kChannels32);
}

std::uint16_t BlendPixel16(std::uint32_t level, std::uint16_t source, std::uint16_t destination, PixelFormat format)
{
    const ChannelMasks& masks = MasksOf(format);
    return static_cast<std::uint16_t>(Add(Darken(level, source, masks), destination, masks));
}

std::uint32_t AddPixels32(std::uint32_t a, std::uint32_t b)
{
    return Add(a, b, kChannels32);
}

std::uint16_t AddPixels16(std::uint16_t a, std::uint16_t b, PixelFormat format)
{
    return static_cast<std::uint16_t>(Add(a, b, MasksOf(format)));
}

PixelBlend32::PixelBlend32(std::uint32_t level)
{
    for (std::uint32_t value = 0; value < darkened_.size(); ++value) {
        darkened_[value] = static_cast<std::uint8_t>(DarkenPixel32(level, value));
    }
}
