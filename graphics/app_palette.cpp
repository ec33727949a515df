/*
 * Covers the palette calls for deep screens: building merely disposes, and the colour conversion
 * does the real work.
 */
#include "graphics/app_palette.h"

TAppPalette gAppPalette;

void BuildAppPalette(TAppPalette& palette, std::int16_t)
{
    palette.Dispose();
}

bool SelectAppPalette(LWindow*, bool)
{
    return false;
}

TRGBColour PaletteEntryToRGB(std::uint32_t value)
{
    // 0x80 widens to 0x8080 and 0xFF to 0xFFFF.
    const auto channel = [value](int shift) { return static_cast<std::uint16_t>(((value >> shift) & 0xFFu) * 257u); };
    return {channel(0), channel(8), channel(16)};
}
