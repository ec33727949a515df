#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/error_codes.h"

namespace platform {

// Writes a new version of a file beside it (".<name>.XXXXXX") and renames it
// over the target on Commit. Dropping it uncommitted removes the new file; any
// failure leaves the old file untouched. A symbolic-link target keeps its link:
// the link's final target is replaced.
class FileReplacement {
public:
    explicit FileReplacement(const std::filesystem::path& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    ErrorCode Status() const;                                  // first error so far
    ErrorCode Write(const void* bytes, std::int64_t size);     // appends
    ErrorCode Commit();                                        // refuses after any error

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Convenience: the whole new contents in one call.
ErrorCode ReplaceFileWith(const std::filesystem::path& target, const void* bytes, std::int64_t size);

} // namespace platform
