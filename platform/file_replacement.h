#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/error_codes.h"

namespace platform {

// Writes a new version of a file beside it (".<name>.XXXXXX") and renames it
// over the target on Commit. Dropping it uncommitted removes the new file; any
// failure leaves the old file untouched. A symbolic-link target keeps its link:
// the link's final target is replaced (a broken link is refused, so nothing is
// created through it). Folders and devices are never replaced. The new file
// takes the old one's permission bits, or 0666 less the umask, and holds an
// exclusive advisory lock while it is written. New files of the same target
// that an ended process left behind (not locked, and older than the moment a
// live replacement takes to lock its own) are removed when a replacement
// starts.
class FileReplacement {
public:
    explicit FileReplacement(const std::filesystem::path& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    ErrorCode Status() const;                                  // first error so far
    ErrorCode Write(const void* bytes, std::int64_t size);     // at the mark, which it advances
    // Moves the mark to a byte offset from the start, for writers that go
    // back to fill in sizes; writing past the end extends the file.
    ErrorCode Seek(std::int64_t offset);
    ErrorCode Commit();                                        // refuses after any error
    // Commits and hands the new file over still open (read and write, mark at
    // its end) and holding an exclusive advisory lock, for a caller that keeps
    // working on the file. The caller closes the descriptor.
    ErrorCode CommitKeepingOpen(int& descriptor);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Tests stop a save between its replacements: when set, the check is asked
// with the target before each rename, and an error it answers fails that
// commit as a failed rename would (the old file stays). Empty checks nothing.
void SetCommitCheckForTesting(std::function<ErrorCode(const std::filesystem::path& target)> check);

// Removes the new files of the target that replacements killed part-way
// left behind and no process holds, as a replacement does when it starts;
// for the files a start opens before it saves them.
void RemoveLeftOverReplacements(const std::filesystem::path& target);

// Convenience: the whole new contents in one call.
ErrorCode ReplaceFileWith(const std::filesystem::path& target, const void* bytes, std::int64_t size);

} // namespace platform
