#pragma once

#include <cstdint>

// The Sun-halo preference.
enum : std::uint8_t {
    kSunHaloNever = 1,
    kSunHaloAlways = 2,
    kSunHaloInDaylight = 3,
};

// Whether the Sun gets a halo: "Always" while its disc radius (pixels) is
// below 91, "In Daylight" in a daylit sky while it is at most 90.
bool SunHaloWanted(std::uint8_t preference, std::int32_t discRadius, bool daylitSky);
// The halo's radius in pixels: 25 times the Sun's angular diameter (radians)
// at the scale (pixels per radian), kept within 50 to 280.
std::int32_t SunHaloRadius(double scale, double angularDiameter);
