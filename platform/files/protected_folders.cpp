/*
 * Keeps a process-wide list of folders and tells whether a path lies in one of them, the folder
 * itself included. Folders are stored resolved, and queries resolve their path before comparing,
 * so different spellings of one place match. The mutex guards only the list: paths are resolved
 * before it is taken, which keeps disk access outside the lock.
 */
#include "platform/protected_folders.h"

#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <system_error>
#include <vector>

namespace platform {

namespace {

std::mutex gProtectedLock;
std::vector<std::filesystem::path> gProtected;

// The real location of a path: links and "." or ".." in the existing part
// resolved, the missing rest kept as written.
std::filesystem::path RealLocation(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    // When resolving fails, the path is only made absolute and tidied as text, so links in it stay
    // unfollowed.
    return error ? std::filesystem::absolute(path, error).lexically_normal() : real;
}

// Where the entry itself lies: its folder resolved, its own name not followed.
std::filesystem::path EntryLocation(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error).lexically_normal();
    // "/" and "/a/link/" have no last name to set apart, so they are resolved whole, and here the
    // link is followed.
    if (!full.has_filename()) {
        return RealLocation(full);
    }
    return RealLocation(full.parent_path()) / full.filename();
}

// Compares whole components: "/a/b" holds "/a/b/c" but not "/a/bc".
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) {
            continue;   // the trailing separator of "folder/"
        }
        if (p == path.end() || *p != *f) {
            return false;
        }
    }
    return true;
}

bool AnyProtected()
{
    const std::lock_guard<std::mutex> hold(gProtectedLock);
    return !gProtected.empty();
}

bool InsideAny(std::initializer_list<std::filesystem::path> locations)
{
    const std::lock_guard<std::mutex> hold(gProtectedLock);
    return std::any_of(gProtected.begin(), gProtected.end(), [&](const std::filesystem::path& folder) {
        return std::any_of(locations.begin(), locations.end(), [&](const std::filesystem::path& location) { return IsInside(location, folder); });
    });
}

} // namespace

void ProtectFolder(const std::filesystem::path& folder)
{
    const std::filesystem::path real = RealLocation(folder);
    const std::lock_guard<std::mutex> hold(gProtectedLock);
    if (std::find(gProtected.begin(), gProtected.end(), real) == gProtected.end()) {
        gProtected.push_back(real);
    }
}

void UnprotectAllFolders()
{
    const std::lock_guard<std::mutex> hold(gProtectedLock);
    gProtected.clear();
}

bool IsInProtectedFolder(const std::filesystem::path& path)
{
    // With no folders listed, the answer comes without resolving the path.
    if (!AnyProtected()) {
        return false;
    }
    // A link counts by its own place and by its target's, so one lying outside but pointing in is
    // found too.
    return InsideAny({EntryLocation(path), RealLocation(path)});
}

bool IsEntryInProtectedFolder(const std::filesystem::path& path)
{
    if (!AnyProtected()) {
        return false;
    }
    return InsideAny({EntryLocation(path)});
}

} // namespace platform
