#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/datawriter/catalogue_file_writer.h"

namespace datawriter {

// The writers of the two star catalogue kinds: the bright stars (kind 0:
// 36-byte records and a name table) and the faint stars (kind 7: 16-byte
// records). Values out of a field's range throw std::runtime_error.

inline constexpr std::uint8_t kBrightStarKind = 0;
inline constexpr std::uint8_t kFaintStarKind = 7;
inline constexpr std::size_t kSAORecordSize = 36;
inline constexpr std::size_t kGSCRecordSize = 16;
inline constexpr std::int32_t kNoStarField = -999;
// Where the bright-star header keeps the name table's offset and size.
inline constexpr std::size_t kNameTableOffsetField = 104;

// A direction in 1.31 fixed point: the unit vector x (2^31 - 1), rounded
// and clamped to the range of its components.
std::array<std::int32_t, 3> FixedUnitDirection(double rightAscension, double declination);

struct SAOStarInput {            // one bright star
    double rightAscension = 0;   // radians, J2000
    double declination = 0;      // radians
    std::int16_t magnitude = 0;  // V x 100
    std::uint8_t spectralCode = 200;
    std::int16_t colourIndex = 0;        // B-V x 100
    std::int32_t saoNumber = -999;
    std::uint16_t distance = 0;          // tenths of a parsec
    std::int16_t radialVelocity = -999;
    std::int16_t properMotionRA = -999;
    std::int16_t properMotionDec = -999;
    std::string nameEntry;               // tab-separated fields (Windows-1252); empty: no entry
};

// The 36-byte record of a star, with its name-table offset.
std::array<std::uint8_t, 36> EncodeSAOStarRecord(const SAOStarInput& star, std::int32_t nameOffset);

// A kind-0 writer holding every star and the name table (entries stored
// brightest star first, input order among equals; each entry's record
// offset = the star's index in its cell's run x 36).
CatalogueFileWriter MakeSAOCatalogueWriter(std::string_view name, const CatalogueLayout& layout,
                                           const std::vector<SAOStarInput>& stars);

struct GSCStarInput {
    double rightAscension = 0, declination = 0;   // radians
    std::uint16_t magnitudeCode = 128;            // 10 bits
    std::uint8_t objectClass = 0;                 // 4 bits
    std::uint16_t number = 1;                     // 14 bits, within the small region
};

std::array<std::uint8_t, 16> EncodeGSCStarRecord(const GSCStarInput& star);

// A kind-7 writer: the two header bytes and the stars (runs sorted by
// magnitude code; input order among equals).
CatalogueFileWriter MakeGSCCatalogueWriter(std::string_view name, const CatalogueLayout& layout,
                                           const std::vector<GSCStarInput>& stars);

// The magnitude x 100 that a code decodes to: r = code - 128; 3 r + (r >> 3).
std::int16_t GSCMagnitudeOfCode(std::uint16_t code);

} // namespace datawriter
