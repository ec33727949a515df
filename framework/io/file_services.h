#pragma once

#include <filesystem>
#include <string_view>

#include "platform/file_spec.h"

// Gives the file, and its ".qtr" companion when there is one, the hidden
// mark, which keeps them out of folder scans. False when the file system
// cannot store the mark or a file cannot be marked.
bool HideFileAndCompanion(const platform::FileSpec& spec);

// The mount point of the first mounted volume whose label equals the given
// one (Windows-1252), ignoring case. False when none has it.
bool FindVolumeByName(std::string_view label, std::filesystem::path& rootPath);
