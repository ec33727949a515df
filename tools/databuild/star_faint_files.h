#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "skydata/stars/gsc_regions.h"
#include "tools/databuild/star_bright_join.h"

// The faint stars: every zone record the bright catalogue did not take,
// written as 48 files, one per declination band and source ("H" from the
// Hipparcos levels 0-2, "T" from the Tycho-2 level 3), each star numbered
// within its small region.

struct FaintStar {
    std::array<std::int32_t, 3> direction{};   // 1.31, as stored
    double rightAscension = 0;                 // of the stored direction
    double declination = 0;
    std::uint16_t magnitudeCode = 0;
    bool tycho = false;
    int region = 0;
    std::uint16_t number = 0;                  // within the region, from 1
};

// The faint stars with their stored directions, magnitude codes and regions.
std::vector<FaintStar> CollectFaintStars(const StarSources& sources, const std::vector<bool>& claimed);

// The magnitude code nearest to a magnitude: r + 128 with r = round(V x 100
// x 8 / 25), moved by one where a neighbouring code decodes nearer.
std::uint16_t FaintMagnitudeCode(double magnitude);

// The folder name of a declination band: "N0000" ... "N8230", "S0000" ...
// "S8230".
std::string FaintBandName(int band);

// The faint stars of each large region (element L - 1 for region L).
std::array<std::int64_t, kGSCLargeRegionCount> CountFaintStarsByLargeRegion(const std::vector<FaintStar>& stars);

struct FaintFilesReport {
    std::int64_t hipparcosStars = 0;
    std::int64_t tychoStars = 0;
    int files = 0;
};

// Sorts the stars by region, code and right ascension and numbers them
// within their small regions. A region of more than 16,383 stars stops the
// build.
void NumberFaintStars(std::vector<FaintStar>& stars);

// Numbers the stars and writes the 48 files into the folder.
FaintFilesReport WriteFaintStarFiles(std::vector<FaintStar> stars, const std::filesystem::path& folder);
