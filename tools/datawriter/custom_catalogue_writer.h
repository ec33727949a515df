#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rgb_colour.h"
#include "tools/datawriter/catalogue_file_writer.h"

namespace datawriter {

// The writer of custom object catalogues (kind 8): 24-byte records in cell
// runs sorted by magnitude (objects without one first), the name table of
// the named objects, and the header's description of the catalogue. Values
// out of a field's range throw std::runtime_error.

inline constexpr std::uint8_t kCustomCatalogueKind = 8;
inline constexpr std::size_t kCustomObjectRecordSize = 24;
inline constexpr std::int16_t kNoCustomMagnitude = -9999;
inline constexpr std::int32_t kNoCustomField = -999;
// Where the custom header keeps the name table's size (its offset follows).
inline constexpr std::size_t kCustomNameTableSizeField = 2262;
inline constexpr std::size_t kCustomNameTableOffsetField = 2266;

struct CustomCatalogueHeader {
    std::string name;                 // the layer's name, up to 63 characters
    bool flag = false;
    std::int32_t layerId = 0;
    std::int32_t layerSubId = 0;
    std::int16_t defaultMagnitude = 0;   // x 100
    std::string description;             // up to 255 characters
    std::array<std::string, 8> prefixes;       // per category, up to 31 characters
    std::array<std::string, 8> fieldTitles;    // of fields 2 to 9 of the entries
    std::array<TRGBColour, 9> colours{};       // of symbols 0 to 7; the ninth unused
    std::array<std::string, 41> symbolNames;
    double symbolScale = 0.0;                  // degrees
};

struct CustomObjectInput {
    double rightAscension = 0;   // radians, J2000
    double declination = 0;
    std::int16_t magnitude = kNoCustomMagnitude;   // x 100
    std::int32_t number = kNoCustomField;
    std::uint8_t category = 0;
    std::int8_t symbol = 0;
    std::string nameEntry;   // tab-separated fields (Windows-1252); empty: no entry
};

// Gives symbols 0 to 8 the colours and names of the deep-sky object types:
// open cluster, galaxy, globular cluster, nebula, galaxy cluster, supernova
// remnant, planetary nebula, other, and the star (drawn as a star sprite).
void SetDeepSkySymbols(CustomCatalogueHeader& header);

// The 24-byte record of an object with its name-table offset.
std::array<std::uint8_t, kCustomObjectRecordSize> EncodeCustomObjectRecord(const CustomObjectInput& object,
                                                                           std::int32_t nameOffset);

// A kind-8 writer holding every object and the name table (entries in the
// objects' order; each entry's record offset = the object's index in its
// cell's run x 24, which must stay within 16 bits).
CatalogueFileWriter MakeCustomCatalogueWriter(const CustomCatalogueHeader& header, const CatalogueLayout& layout,
                                              const std::vector<CustomObjectInput>& objects);

} // namespace datawriter
