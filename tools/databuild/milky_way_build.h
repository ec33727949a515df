#pragma once

#include <filesystem>

// The milkyway step: "Milky Way.ssd" from the Milky Way outline of the
// kstars-data package and its two outlines of the Magellanic Clouds,
// written into the folder. Prints the polygon (and cloud polygon), piece
// and cell counts. Failures throw std::runtime_error with the reason.
void BuildMilkyWayFiles(const std::filesystem::path& root, const std::filesystem::path& folder);
