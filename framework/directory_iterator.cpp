/*
 * Walks the files of one folder in sorted order, one file per call. Next reads and sorts the whole
 * folder when the index is 1, then hands out entries from that stored list until one passes
 * Yields. The list and the position in it stay in the object between calls, so a walk has to start
 * with index 1.
 */
#include "framework/directory_iterator.h"

#include <algorithm>
#include <system_error>
#include <tuple>

#include "framework/shortcut.h"
#include "platform/hidden_mark.h"
#include "platform/symbolic_links.h"
#include "platform/text_encoding.h"

bool LDirectoryIterator::Next(std::int32_t& index, const std::filesystem::path& folder, platform::FileSpec& spec)
{
    if (index == 1) {
        searching_ = ReadFolder(folder);
    }
    if (!searching_) {
        return false;
    }
    // An entry passed over raises index: with .x and A.ovf, a call with 1 returns A.ovf and leaves
    // index at 2. Passing 1 again would read the folder anew.
    while (nextEntry_ < entries_.size()) {
        const Entry& entry = entries_[nextEntry_++];
        if (Yields(entry, spec)) {
            return true;
        }
        ++index;
    }
    searching_ = false;
    entries_.clear();
    nextEntry_ = 0;
    return false;
}

bool LDirectoryIterator::ReadFolder(const std::filesystem::path& folder)
{
    entries_.clear();
    nextEntry_ = 0;
    std::error_code error;
    std::filesystem::directory_iterator listing(folder, error);
    if (error) {
        return false;
    }
    for (const std::filesystem::directory_entry& item : listing) {
        Entry entry;
        entry.path = item.path();
        entry.name = platform::Utf8ToWin1252(entry.path.filename().native());
        entry.sortKey = entry.name;
        platform::UpperCase1252(entry.sortKey.data(), entry.sortKey.size());
        entries_.push_back(std::move(entry));
    }
    // The upper-cased key puts A.ovf before b.ovf; name and path settle equal keys, so the
    // listing's own order never shows.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.sortKey, a.name, a.path.native()) < std::tie(b.sortKey, b.name, b.path.native());
    });
    return true;
}

// Hidden files, anything that is not a regular file once links are followed
// (sub-folders, devices, sockets, pipes), broken links and names that make no
// specification are passed over.
bool LDirectoryIterator::Yields(const Entry& entry, platform::FileSpec& spec)
{
    if (entry.path.filename().native().starts_with('.')) {
        return false;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(entry.path, error) || platform::HasHiddenMark(entry.path)) {
        return false;
    }
    // Built in a local, so a refused entry leaves the caller's spec as it was.
    platform::FileSpec found;
    if (platform::MakeFileSpec(entry.path, found) != platform::kNoError || !ResolveAliasSpec(found)) {
        return false;
    }
    spec = found;
    return true;
}
