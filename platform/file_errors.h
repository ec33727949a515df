#pragma once

#include <filesystem>

#include "platform/error_codes.h"

namespace platform {

// The file error number for a system error number (errno). A missing entry
// maps to kErrFileNotFound; callers that know the path use ErrorForPath, which
// tells a missing file from a missing folder.
ErrorCode ErrorFromSystem(int systemError);
ErrorCode ErrorForPath(int systemError, const std::filesystem::path& path);

} // namespace platform
