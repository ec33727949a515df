/*
 * Reads a folder through readdir, lets Examine classify each entry, and returns the entries in a
 * stable order. The sort keys live in Listed only while the list is built; afterwards just the
 * FolderEntry part moves to the caller. The result is cleared first and filled last, so a failed
 * call leaves it empty.
 */
#include "platform/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>

#include "platform/file_errors.h"
#include "platform/hidden_mark.h"
#include "platform/symbolic_links.h"
#include "platform/text_encoding.h"

namespace platform {

namespace {

struct Listed {
    std::string sortKey;    // the name in Windows-1252, upper-cased
    std::string diskName;   // the name's bytes on disk
    FolderEntry entry;
};

struct FolderCloser {
    void operator()(DIR* stream) const { ::closedir(stream); }
};

bool IsRegularFile(const std::filesystem::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

FolderEntry Examine(const std::filesystem::path& path, const std::string& diskName)
{
    FolderEntry entry;
    entry.name = diskName;
    entry.symbolicLink = IsSymbolicLink(path);
    // The specification is tried before the dot test, so a dot name is skipped but may still carry
    // one.
    if (MakeFileSpec(path, entry.spec) != kNoError || diskName.front() == '.') {
        entry.skipped = true;
        return entry;
    }
    if (entry.symbolicLink) {
        std::filesystem::path target;
        // The target's specification replaces the link's, so the tests below look at the target
        // while the name stays the link's.
        if (ResolveLink(path, target) != kNoError || MakeFileSpec(target, entry.spec) != kNoError) {
            entry.skipped = true;
            return entry;
        }
    }
    entry.skipped = !IsRegularFile(entry.spec.path) || HasHiddenMark(entry.spec.path);
    return entry;
}

} // namespace

ErrorCode ListFolder(const std::filesystem::path& folder, std::vector<FolderEntry>& entries)
{
    entries.clear();
    if (folder.empty()) {
        return kErrBadName;
    }
    const std::unique_ptr<DIR, FolderCloser> stream(::opendir(folder.c_str()));
    if (stream == nullptr) {
        return errno == ENOENT ? kErrFolderNotFound : ErrorFromSystem(errno);
    }
    std::vector<Listed> listed;
    // readdir returns null both at the end and on failure; only errno tells them apart, so it must
    // be zero before the call.
    errno = 0;
    while (const dirent* item = ::readdir(stream.get())) {
        std::string diskName = item->d_name;
        if (diskName == "." || diskName == "..") {
            continue;
        }
        std::string key = Utf8ToWin1252(diskName);
        UpperCase1252(key.data(), key.size());
        FolderEntry entry = Examine(folder / diskName, diskName);
        listed.push_back(Listed{std::move(key), std::move(diskName), std::move(entry)});
        // Examine's system calls may have set errno.
        errno = 0;
    }
    if (errno != 0) {
        return ErrorFromSystem(errno);
    }
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        const int order = a.sortKey.compare(b.sortKey);
        // "a" and "A" share the key "A"; the bytes then put "A" (0x41) before "a" (0x61).
        return order != 0 ? order < 0 : a.diskName < b.diskName;
    });
    entries.reserve(listed.size());
    for (Listed& item : listed) {
        entries.push_back(std::move(item.entry));
    }
    return kNoError;
}

} // namespace platform
