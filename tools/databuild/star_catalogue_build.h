#pragma once

#include <filesystem>
#include <string>

#include "tools/databuild/star_bright_join.h"

// The "stars" subcommand: read the packaged star files under the root,
// write "Stars.ssd" and the 48 faint-star files into the folder, and print
// the figures and checks.

// The packaged files the star steps read, relative to the root.
StarSources ReadStarSources(const std::filesystem::path& root, const std::filesystem::path& stringsFile);

// Writes the star files and prints the report; a failed check throws
// std::runtime_error.
void BuildStarCatalogues(const std::filesystem::path& root, const std::filesystem::path& stringsFile,
                         const std::filesystem::path& folder);
