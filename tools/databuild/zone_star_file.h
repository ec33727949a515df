#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/databuild/zone_geometry.h"

// The packaged star zone files: a little-endian header (magic, record type,
// version, level, the magnitude scale), one star count per zone, then each
// zone's records. Type 0 records (28 bytes) carry a Hipparcos number,
// colour, magnitude, spectral line and parallax; type 1 records (10 bytes,
// one 80-bit word) carry position, colour and magnitude only.

inline constexpr std::uint32_t kZoneFileMagic = 0x835f040a;
inline constexpr std::size_t kZoneFileHeaderSize = 32;
inline constexpr std::size_t kZoneStar1Size = 28;
inline constexpr std::size_t kZoneStar2Size = 10;
// The packaged zone files whose records carry Hipparcos numbers.
inline constexpr const char* kHipparcosZoneFiles[] = {"stars_0_0v0_8.cat", "stars_1_0v0_8.cat",
                                                       "stars_2_0v0_8.cat"};

struct ZoneStar {
    std::int32_t hip = 0;            // 0: none
    std::uint8_t component = 0;
    ZoneVector direction{};          // unit, J2000 at epoch 2000.0
    double magnitude = 0;            // V
    std::int32_t colourIndex = 0;    // B-V x 100, rounded
    std::uint16_t spectralLine = 0;  // line of the spectral-type file; 0 none
    std::int32_t parallax = 0;       // 0.01 mas
    std::int32_t zone = 0;
};

struct ZoneStarFile {
    int level = 0;
    std::vector<ZoneStar> stars;
};

// Decodes a zone file; a damaged one (wrong magic, unknown type or level,
// counts that do not match the records) throws std::runtime_error naming it.
ZoneStarFile DecodeZoneStarFile(std::string_view bytes, const std::string& name);

// The raw position coordinates' largest magnitude in each record type.
std::int32_t ZoneCoordinateUnits(std::uint32_t type);
