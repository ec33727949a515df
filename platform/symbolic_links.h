#pragma once

#include <filesystem>

#include "platform/error_codes.h"

namespace platform {

// The file a symbolic link finally refers to, through every link on the way
// (a path that is no link answers its own real path). kErrFileNotFound for a
// broken link, kErrFolderNotFound when the link's own folder is missing,
// kErrIo for a loop.
ErrorCode ResolveLink(const std::filesystem::path& link, std::filesystem::path& target);

// True when the entry itself is a symbolic link (not followed).
bool IsSymbolicLink(const std::filesystem::path& path);

} // namespace platform
