#pragma once

#include <cstdint>

#include "platform/rgb_colour.h"

class LWindow;

// The program's palette for screens of 8 bits or fewer. Screens here are
// always deeper: the palette is never built and selecting it does nothing.
class TAppPalette {
public:
    TAppPalette() = default;
    virtual ~TAppPalette() { Dispose(); }
    TAppPalette(const TAppPalette&) = delete;
    TAppPalette& operator=(const TAppPalette&) = delete;

    // Releases the palette's parts; there are none to release.
    void Dispose() { built_ = false; }
    bool IsBuilt() const { return built_; }

private:
    bool built_ = false;
};

extern TAppPalette gAppPalette;

// Rebuilds the palette from the palette resource; on deep screens it only
// disposes of the old parts.
void BuildAppPalette(TAppPalette& palette, std::int16_t resourceId);
// Answers false: deep screens have no palette to select.
bool SelectAppPalette(LWindow* window, bool background);
// A 24-bit colour value (red in bits 0-7) as 16-bit channels, each byte
// times 257.
TRGBColour PaletteEntryToRGB(std::uint32_t value);
