#pragma once

#include <array>
#include <cstdint>

namespace platform {

// Drawing coordinates come in two systems.
//
// Local (toolbox) coordinates: 16-bit points and rectangles in a port's own
// system. A rectangle covers the pixels [left, right) x [top, bottom).
//
// Device coordinates: 32-bit pixel positions in the drawing target, (0, 0)
// being its top-left pixel. Local coordinates become device coordinates by
// subtracting the port's origin (the top-left of its port rectangle).

struct ToolboxPoint {
    std::int16_t v = 0;   // vertical
    std::int16_t h = 0;   // horizontal

    friend bool operator==(const ToolboxPoint&, const ToolboxPoint&) = default;
};

struct ToolboxRect {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;

    friend bool operator==(const ToolboxRect&, const ToolboxRect&) = default;
};

struct DevicePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

struct DeviceRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

// An 8x8 one-bit pattern: one byte per row from the top, the most
// significant bit leftmost.
using Pattern = std::array<std::uint8_t, 8>;

// A device colour: red in bits 0-7, green in 8-15, blue in 16-23; the top
// byte is 0.
using DeviceColour = std::uint32_t;

constexpr DeviceColour MakeDeviceColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return static_cast<DeviceColour>(red) | (static_cast<DeviceColour>(green) << 8) | (static_cast<DeviceColour>(blue) << 16);
}
constexpr std::uint8_t RedOf(DeviceColour colour) { return static_cast<std::uint8_t>(colour & 0xFF); }
constexpr std::uint8_t GreenOf(DeviceColour colour) { return static_cast<std::uint8_t>((colour >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(DeviceColour colour) { return static_cast<std::uint8_t>((colour >> 16) & 0xFF); }

} // namespace platform
