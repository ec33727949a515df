#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Makes a new, empty folder only this user may enter, named prefix followed
// by six random characters, in the system's folder of temporary files; an
// empty path when it cannot be made. The caller removes it.
std::filesystem::path MakeScratchFolder(const std::string& prefix);
// The same inside the given folder, which must exist.
std::filesystem::path MakeScratchFolderIn(const std::filesystem::path& base, const std::string& prefix);

} // namespace platform
