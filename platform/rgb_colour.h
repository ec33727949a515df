#pragma once

#include <cstdint>

// The toolbox colour record: three unsigned 16-bit channels.
struct TRGBColour {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;

    // The 24-bit device colour: each channel rounded to its high byte
    // (channel + 0x80, capped at 0xFFFF), red in bits 0-7, green in 8-15,
    // blue in 16-23.
    std::uint32_t ToPaletteRGB() const;
    // The reverse: each channel := its byte x 256.
    void FromColorRef(std::uint32_t colour);

    // Copies the three channels of source into destination; answers it.
    static TRGBColour& Assign(const TRGBColour& source, TRGBColour& destination)
    {
        destination = source;
        return destination;
    }

    friend bool operator==(const TRGBColour&, const TRGBColour&) = default;
};

// The plain colours every drawing layer shares.
inline constexpr TRGBColour kWhiteColour {0xFFFF, 0xFFFF, 0xFFFF};
inline constexpr TRGBColour kBlackColour {0, 0, 0};
