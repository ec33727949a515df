#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "framework/core/pascal_string.h"
#include "framework/io/file_stream.h"
#include "platform/code_exception.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "skydata/stars/sao_catalogue.h"
#include "skydata/stars/sao_file_header.h"
#include "skydata/stars/star_name_fields.h"
#include "tools/datawriter/star_catalogue_writers.h"

// The grid of the fixture catalogues: 10-degree cells, caps of one row and
// chunks of 2 x 4 cells between them.
inline const datawriter::CatalogueLayout kSAOFixtureLayout{18, 36, 1, 2, 4};

// The table of the fixture's bright stars.
inline std::filesystem::path SAOFixtureTable()
{
    return std::filesystem::path(ORVANTA_SKYDATA_FIXTURES) / "sao-stars.tsv";
}

// The constellation character of an abbreviation (the program's texts must
// be loaded).
inline char SAOFixtureConstellationCode(const std::string& abbreviation)
{
    for (std::int16_t index = 1; index <= kConstellationCount; ++index) {
        if (LPascalString255(kConstellationAbbreviations, index).Text() == abbreviation) {
            return static_cast<char>(kConstellationCodeBase + index);
        }
    }
    throw std::runtime_error("no constellation " + abbreviation);
}

// The stars of a fixture table (see its head for the columns).
inline std::vector<datawriter::SAOStarInput> ReadSAOFixtureStars(const std::filesystem::path& table = SAOFixtureTable())
{
    std::ifstream in(table);
    if (!in) {
        throw std::runtime_error("cannot read " + table.string());
    }
    std::vector<datawriter::SAOStarInput> stars;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> columns;
        std::stringstream split(line);
        for (std::string column; std::getline(split, column, '\t');) {
            columns.push_back(column == "-" ? "" : column);
        }
        if (columns.size() != 11) {
            throw std::runtime_error("fixture line without 11 columns: " + line);
        }
        datawriter::SAOStarInput star;
        star.rightAscension = std::stod(columns[0]) * std::numbers::pi / 12.0;
        star.declination = std::stod(columns[1]) * kRadiansPerDegree;
        star.magnitude = static_cast<std::int16_t>(std::stoi(columns[2]));
        star.spectralCode = static_cast<std::uint8_t>(std::stoi(columns[3]));
        star.colourIndex = static_cast<std::int16_t>(std::stoi(columns[4]));
        star.saoNumber = std::stoi(columns[5]);
        star.distance = static_cast<std::uint16_t>(std::stoi(columns[6]));
        if (!(columns[7] + columns[8] + columns[9] + columns[10]).empty()) {
            const std::string constellation =
                columns[10].empty() ? std::string() : std::string(1, SAOFixtureConstellationCode(columns[10]));
            star.nameEntry = columns[7] + '\t' + columns[8] + '\t' + columns[9] + '\t' + constellation;
        }
        stars.push_back(star);
    }
    return stars;
}

// Opens a bright-star file as the loader does: its header, then the
// catalogue over the stream.
inline std::unique_ptr<TSAOCatalogue> OpenSAOCatalogue(const std::filesystem::path& file, ECatalogueAccess access)
{
    platform::FileSpec spec;
    platform::ThrowIfError(platform::MakeFileSpec(file, spec));
    auto stream = std::make_unique<LFileStream>(spec);
    stream->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    const SAOFileHeader header(*stream);
    return std::make_unique<TSAOCatalogue>(std::move(stream), header, access);
}

// Writes the stars as a bright-star file at the path and opens it.
inline std::unique_ptr<TSAOCatalogue> WriteSAOCatalogue(const std::filesystem::path& file,
                                                        const std::vector<datawriter::SAOStarInput>& stars,
                                                        ECatalogueAccess access = ECatalogueAccess::kMapped)
{
    datawriter::MakeSAOCatalogueWriter("Fixture bright stars", kSAOFixtureLayout, stars).WriteTo(file);
    return OpenSAOCatalogue(file, access);
}
