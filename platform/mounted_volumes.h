#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace platform {

// The mount point of the first mounted volume whose label equals the given
// one (Windows-1252), ignoring case. False when none matches or the label is
// empty.
bool FindVolumeByLabel(std::string_view label, std::filesystem::path& mountPoint);

// Tests stand in for the mounted volumes: while a finder is set, it answers
// every look-up; an empty finder restores the system's volumes.
using VolumeFinder = std::function<bool(std::string_view label, std::filesystem::path& mountPoint)>;
void SetVolumeFinder(VolumeFinder finder);

} // namespace platform
