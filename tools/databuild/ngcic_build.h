#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/datawriter/custom_catalogue_writer.h"

// The NGC and IC step: every object of the packaged OpenNGC catalogue whose
// identifier is NGC... or IC..., written as the custom catalogue "NGC and IC
// Objects.ssd" with symbols by object type, the common name, type, size and
// other names of each in the name table. Failures throw std::runtime_error
// naming the object.

inline constexpr std::int32_t kNgcIcLayerId = 7600;
inline constexpr const char* kNgcIcFileName = "NGC and IC Objects.ssd";

// One row of OpenNGC's table, its texts in UTF-8.
struct OpenNgcRow {
    std::string identifier;   // "NGC0224", "IC0186A", "IC0080 NED01"
    std::string name;         // "M 31", "IC 1860"
    std::string otherNames;   // comma-separated
    std::int32_t type = 0;
    double rightAscension = 0.0;   // degrees, J2000
    double declination = 0.0;
    std::optional<double> magnitude;
    std::optional<double> majorAxis;   // arcmin
    std::optional<double> minorAxis;
};

// The NGC and IC rows, by identifier.
std::vector<OpenNgcRow> ReadOpenNgcNgcIc(const std::filesystem::path& file);

// The catalogue's header: layer id and sub-id 7600, prefixes "NGC " and
// "IC ", field titles, symbol names and colours.
datawriter::CustomCatalogueHeader NgcIcHeader();

// The object of a row: category 0 (NGC) or 1 (IC) and the identifier's
// number, the symbol of its type, magnitude x 100 (none: -9999), and its
// entry (Windows-1252): common name (or the full designation when it has a
// suffix), type, size ("9.9' x 9.3'") and other names, within 255 bytes.
datawriter::CustomObjectInput NgcIcObjectOf(const OpenNgcRow& row);

struct NgcIcCatalogue {
    datawriter::CustomCatalogueHeader header;
    std::vector<datawriter::CustomObjectInput> objects;
    std::set<std::int8_t> symbols;   // the symbols the objects use
    std::int32_t named = 0;          // objects whose first field is not empty
    std::int32_t withoutMagnitude = 0;
};

// The catalogue of the packages installed under root.
NgcIcCatalogue ReadNgcIcCatalogue(const std::filesystem::path& root);

// Writes the catalogue and its companion with the legend under outFolder.
void WriteNgcIcCatalogue(const NgcIcCatalogue& catalogue, datawriter::CompanionPicture legend,
                         const std::filesystem::path& outFolder);
