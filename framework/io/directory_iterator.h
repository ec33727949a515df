#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/file_spec.h"
#include "platform/folder_listing.h"

// Walks the files of one folder in name order (upper-cased, then by bytes),
// so every folder scan sees the same order on every machine. Sub-folders,
// hidden files (a leading '.' or the hidden mark), anything that is not a
// regular file and broken links are skipped; a link to a file gives the
// target's specification.
class LDirectoryIterator {
public:
    LDirectoryIterator() = default;
    LDirectoryIterator(const LDirectoryIterator&) = delete;
    LDirectoryIterator& operator=(const LDirectoryIterator&) = delete;
    ~LDirectoryIterator() = default;

    // Index 1 reads the folder afresh; any other index fetches the entry
    // after the last one given. Each skipped entry raises the index by 1, and
    // the caller raises it by 1 before the next call. False when the folder
    // is exhausted or cannot be read.
    bool Next(std::int32_t& index, const std::filesystem::path& folder, platform::FileSpec& spec);

private:
    void EndSearch();

    std::vector<platform::FolderEntry> entries_;   // sorted by name
    std::size_t nextEntry_ = 0;
    bool searching_ = false;
};
