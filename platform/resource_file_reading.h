#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "platform/error_codes.h"
#include "platform/file_mapping.h"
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

// The whole bytes of a resource file: the file mapped, when it lies in the
// shipped program data that nothing writes, so that only the resources a
// program uses are ever read from the disk; otherwise a copy in memory.
class ResourceFileBytes {
public:
    ResourceFileBytes() = default;
    explicit ResourceFileBytes(std::vector<std::uint8_t> copy) : copy_(std::move(copy)) {}
    explicit ResourceFileBytes(std::unique_ptr<ReadOnlyFileMapping> mapping) : mapping_(std::move(mapping)) {}

    const std::uint8_t* data() const { return mapping_ != nullptr ? mapping_->Data() : copy_.data(); }
    std::size_t size() const { return mapping_ != nullptr ? mapping_->Size() : copy_.size(); }

private:
    std::vector<std::uint8_t> copy_;
    std::unique_ptr<ReadOnlyFileMapping> mapping_;
};

struct ResourceFileRead {
    ResourceFileKind kind = ResourceFileKind::Missing;
    ErrorCode error = kNoError;
    ResourceFileBytes bytes;   // the whole file, only when Valid
    std::vector<ResourceLocation> locations;
};

// Reads and validates one file. Only the header is read from a file that does
// not claim to be a resource file, so probing a large data file stays cheap;
// a resource file in a protected folder is mapped, not read.
ResourceFileRead ReadResourceFileAt(const std::filesystem::path& path);

// Whether the file at path may be written (and replaced in its folder): 0, or
// the error a write would meet.
ErrorCode ResourceFileWriteAccess(const std::filesystem::path& path);

} // namespace platform
