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

} // namespace
