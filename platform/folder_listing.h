#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/error_codes.h"
#include "platform/file_spec.h"

namespace platform {

// One entry of a folder listing.
struct FolderEntry {
    // The entry's specification; for a symbolic link to a file, its final
    // target's.
    FileSpec spec;
    // The entry's own name as on disk, a link's too.
    std::string name;
    // Whether the entry itself is a symbolic link.
    bool symbolicLink = false;
    // Entries a folder scan passes over: sub-folders, names beginning with '.',
    // files with the hidden mark, anything that is not a regular file after
    // following links (devices, sockets, pipes), broken or looping links, and
    // names no specification can be made from.
    bool skipped = false;
};

// Every entry of the folder ("." and ".." aside), skipped ones included so that
// a caller counting positions counts them too. Sorted by the entry's own name
// upper-cased in Windows-1252, ties by the name's bytes on disk.
ErrorCode ListFolder(const std::filesystem::path& folder, std::vector<FolderEntry>& entries);

} // namespace platform
