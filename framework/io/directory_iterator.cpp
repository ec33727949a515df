/*
 * Hands out a folder's files one per call from a listing taken when the index is 1; on later calls
 * the folder argument is not consulted.
 */
#include "framework/io/directory_iterator.h"

bool LDirectoryIterator::Next(std::int32_t& index, const std::filesystem::path& folder, platform::FileSpec& spec)
{
    if (index == 1) {
        EndSearch();
        searching_ = platform::ListFolder(folder, entries_) == platform::kNoError;
    }
    if (!searching_) {
        return false;
    }
    while (nextEntry_ < entries_.size()) {
        const platform::FolderEntry& entry = entries_[nextEntry_++];
        if (!entry.skipped) {
            spec = entry.spec;
            return true;
        }
        // Keeps the index equal to the entry's place in the listing: if the second of three
        // entries is skipped, the call made with 2 returns the third and leaves 3.
        ++index;
    }
    EndSearch();
    return false;
}

void LDirectoryIterator::EndSearch()
{
    entries_.clear();
    nextEntry_ = 0;
    searching_ = false;
}
