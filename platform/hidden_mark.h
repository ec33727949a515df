#pragma once

#include <filesystem>

namespace platform {

// The hidden mark of a file, kept as an extended attribute. Folder listings
// skip marked files. Setting answers false when the file is missing or its file
// system cannot store the mark; a file without a readable mark is not hidden.
bool SetHiddenMark(const std::filesystem::path& path);
bool HasHiddenMark(const std::filesystem::path& path);

} // namespace platform
