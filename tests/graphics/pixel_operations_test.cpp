#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/pixel_operations.h"

namespace {

// The blend made once for a level gives BlendPixel32's pixel for every
// channel value, at every level (above 63 the source is added unchanged),
// whatever the top bytes hold, and caps each channel on its own.
TEST(PixelBlend32, MatchesBlendPixel32AtEveryLevelAndChannelValue)
{
    const std::uint32_t destinations[] = {0x00000000u, 0xFF010203u, 0x00808080u, 0x12FF00FEu, 0x00FFFFFFu};
    for (std::uint32_t level = 0; level <= 66; ++level) {
        const PixelBlend32 blend(level);
        for (std::uint32_t value = 0; value < 256; ++value) {
            const std::uint32_t source = 0xA5000000u | (value << 16) | ((255 - value) << 8) | ((value * 7) & 0xFFu);
            for (const std::uint32_t destination : destinations) {
                ASSERT_EQ(blend.Blend(source, destination), BlendPixel32(level, source, destination))
                    << "level " << level << ", source " << std::hex << source << ", destination " << destination;
            }
        }
    }
}

// Each set bit b of a level up to 63 adds the channel shifted right by
// 6 - b, channel by channel; the top byte is dropped; above 63 the pixel
// stays as it is.
TEST(DarkenPixel32, SumsTheChannelShiftsOfTheLevelsBitsAtEveryLevelAndValue)
{
    for (std::uint32_t level = 0; level <= 66; ++level) {
        for (std::uint32_t value = 0; value < 256; ++value) {
            std::uint32_t expected = value;
            if (level <= 63) {
                expected = 0;
                for (std::uint32_t bit = 0; bit < 6; ++bit) {
                    expected += (level >> bit & 1u) != 0 ? value >> (6 - bit) : 0;
                }
            }
            const std::uint32_t pixel = 0x5A000000u | value << 16 | (255 - value) << 8 | value;
            const std::uint32_t other = level <= 63 ? DarkenPixel32(level, (255 - value) * 0x010101u) & 0xFFu : 255 - value;
            const std::uint32_t top = level <= 63 ? 0u : 0x5A000000u;
            ASSERT_EQ(DarkenPixel32(level, pixel), top | expected << 16 | other << 8 | expected)
                << "level " << level << ", value " << value;
        }
    }
}

} // namespace
