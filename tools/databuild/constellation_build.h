#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datawriter/constellation_resources.h"

// The constellations step: the five 'CoD2' resources and the names list
// STR# 9500 from the project's constellation table and 1987 boundary table
// (data/constellations/) and the packaged label points (kstars-data) and
// stick figures (stellarium-data, ends from the Hipparcos star zones),
// written as resource sources for the resource compiler: constellations.json
// and the raw files it names. Every check that fails throws
// std::runtime_error naming the constellation or file.

struct ConstellationBuildReport {
    std::size_t ringVertices = 0;
    std::size_t tavSegments = 0;
    std::size_t astroSegments = 0;
    std::array<std::size_t, datawriter::kMaxCellCandidates> cellsByCandidates{};   // index: count - 1
    // Label points that the table's rule placed elsewhere, with their new
    // B1875.0 place (degrees).
    struct ReplacedLabel {
        std::size_t constellation = 0;
        double rightAscension = 0;
        double declination = 0;
    };
    std::vector<ReplacedLabel> replacedLabels;
};

// The tables of the five resources and the 178 names-list items (UTF-8),
// from the table folder and the packages installed under root.
struct ConstellationBuild {
    datawriter::ConstellationTables tables;
    std::vector<std::string> names;
    ConstellationBuildReport report;
};
ConstellationBuild BuildConstellationTables(const std::filesystem::path& root, const std::filesystem::path& tableFolder);

// Builds and writes constellations.json and its raw files into outFolder.
ConstellationBuildReport BuildConstellationResources(const std::filesystem::path& root,
                                                     const std::filesystem::path& tableFolder,
                                                     const std::filesystem::path& outFolder);
