/*
 * Converts between 16-bit channels and packed 24-bit colours with red lowest.
 */
#include "platform/rgb_colour.h"

namespace {

// 0x127F gives 0x12 and 0x1280 gives 0x13; without the cap 0xFFFF would give 0x100 and spill into
// the next channel.
std::uint32_t HighByteRounded(std::uint16_t channel)
{
    std::uint32_t rounded = static_cast<std::uint32_t>(channel) + 0x80;
    if (rounded > 0xFFFF) {
        rounded = 0xFFFF;
    }
    return rounded >> 8;
}

} // namespace

std::uint32_t TRGBColour::ToPaletteRGB() const
{
    return HighByteRounded(red) | (HighByteRounded(green) << 8) | (HighByteRounded(blue) << 16);
}

void TRGBColour::FromColorRef(std::uint32_t colour)
{
    red = static_cast<std::uint16_t>((colour & 0xFF) << 8);
    green = static_cast<std::uint16_t>(((colour >> 8) & 0xFF) << 8);
    blue = static_cast<std::uint16_t>(((colour >> 16) & 0xFF) << 8);
}
