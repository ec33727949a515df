#pragma once

#include <filesystem>

// The "gsc-regions" subcommand: counts the faint stars of the packaged star
// files per large region and writes the region table (data/gsc-regions.csv)
// made from those counts.
void BuildGSCRegionTable(const std::filesystem::path& root, const std::filesystem::path& stringsFile,
                         const std::filesystem::path& table);
