#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/error_codes.h"
#include "platform/resource_image.h"

namespace platform {

// What one file on disk turned out to be when read as a resource file.
enum class ResourceFileKind : std::uint8_t {
    Missing,        // no regular file there
    Unreadable,     // it exists but could not be read (error tells why)
    NotResources,   // its header does not describe a resource file
    Damaged,        // its header does, but the rest is inconsistent
    Valid,
};

struct ResourceFileRead {
    ResourceFileKind kind = ResourceFileKind::Missing;
    ErrorCode error = kNoError;
    std::vector<std::uint8_t> bytes;   // the whole file, only when Valid
    std::vector<ResourceLocation> locations;
};

// Reads and validates one file. Only the header is read from a file that does
// not claim to be a resource file, so probing a large data file stays cheap.
ResourceFileRead ReadResourceFileAt(const std::filesystem::path& path);

// Whether the file at path may be written (and replaced in its folder): 0, or
// the error a write would meet.
ErrorCode ResourceFileWriteAccess(const std::filesystem::path& path);

} // namespace platform
