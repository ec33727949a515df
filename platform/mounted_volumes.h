#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The mount point of the first mounted volume whose label equals the given
// one (Windows-1252), ignoring case. False when none matches or the label is
// empty.
bool FindVolumeByLabel(std::string_view label, std::filesystem::path& mountPoint);

} // namespace platform
