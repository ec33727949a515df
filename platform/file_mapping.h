#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/error_codes.h"

namespace platform {

// A whole file mapped read-only and private. The descriptor is closed as soon
// as the mapping exists, so a mapping holds no open file; the bytes stay
// readable until the mapping goes. A file that is truncated while mapped
// faults on access to the lost pages, so only files that nothing writes are
// worth mapping.
class ReadOnlyFileMapping {
public:
    ReadOnlyFileMapping() = default;
    ReadOnlyFileMapping(const ReadOnlyFileMapping&) = delete;
    ReadOnlyFileMapping& operator=(const ReadOnlyFileMapping&) = delete;
    ~ReadOnlyFileMapping() { Unmap(); }

    // Maps the whole file, replacing any earlier mapping. An empty file, a
    // folder or a file that cannot be opened or mapped gives its error and
    // leaves nothing mapped.
    ErrorCode Map(const std::filesystem::path& path);
    void Unmap();

    bool IsMapped() const { return base_ != nullptr; }
    const std::uint8_t* Data() const { return base_; }
    std::size_t Size() const { return size_; }

private:
    const std::uint8_t* base_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace platform
