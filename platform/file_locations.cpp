/*
 * Works out where the program's files lie: its own data and modules, the user's settings, the
 * cache and scratch files. Program files are looked for beside the executable first and under the
 * install prefix otherwise. User folders hang from a base directory taken from the environment or,
 * failing that, from the home folder, and are created on demand; FindUserSubFolder is the lookup
 * that creates nothing. Output paths are set only on success.
 */
#include "platform/file_locations.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_errors.h"
#include "platform/text_encoding.h"

namespace platform {

namespace {

constexpr char kDataFolderName[] = "Orvanta Data";
constexpr char kOwnFolderName[] = "orvanta";
constexpr mode_t kPrivateMode = 0700;
// The base directory of the user's own files and its default under home.
constexpr char kConfigVariable[] = "XDG_CONFIG_HOME";
constexpr char kConfigHomeDefault[] = ".config";

// An environment variable that holds an absolute path; relative values are
// ignored, as the base-directory convention asks.
std::filesystem::path AbsoluteFromEnvironment(const char* variable)
{
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    return value;
}

} // namespace

// HOME wins when it holds an absolute path; otherwise the user database is asked by user id. An
// empty path means that neither knew a home.
std::filesystem::path HomeFolder()
{
    std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) {
        return home;
    }
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may answer -1 for no fixed limit, hence the fallback size. The strings of the entry
    // live in this buffer, so the result must be copied into a path before it goes.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

namespace {

// Creates every missing folder of the path with mode 0700; existing ones are
// left as they are.
ErrorCode MakePrivateFolders(const std::filesystem::path& folder)
{
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder) {
        // Grows the path part by part: "/", "/home", "/home/u" and so on, so each parent exists
        // before its child is made.
        partial /= part;
        struct stat info {};
        if (::stat(partial.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                return kErrFolderNotFound;
            }
            continue;
        }
        // Only a missing entry may be created; a folder that can't be looked at, for example, ends
        // the walk with its own error.
        if (errno != ENOENT) {
            return ErrorFromSystem(errno);
        }
        // EEXIST is no failure, since another process may have made the folder after the stat
        // above.
        if (::mkdir(partial.c_str(), kPrivateMode) != 0 && errno != EEXIST) {
            return ErrorFromSystem(errno);
        }
        // The umask may have taken bits away from the owner.
        if (::chmod(partial.c_str(), kPrivateMode) != 0) {
            return ErrorFromSystem(errno);
        }
    }
    return kNoError;
}

// Where the program's own folder under the base directory lies, made or not.
ErrorCode OwnFolderPath(const char* variable, const char* homeDefault, std::filesystem::path& own)
{
    std::filesystem::path base = AbsoluteFromEnvironment(variable);
    if (base.empty()) {
        const std::filesystem::path home = HomeFolder();
        if (home.empty()) {
            return kErrFolderNotFound;
        }
        base = home / homeDefault;
    }
    own = base / kOwnFolderName;
    return kNoError;
}

// The relative path of a user sub-folder by its system name; kErrBadName for
// empty, absolute or "." and ".." parts.
ErrorCode UserSubFolderName(std::string_view name, std::filesystem::path& relative)
{
    relative = std::filesystem::path(Win1252ToUtf8(name));
    // A zero byte has to be refused because system calls would end the path there and reach
    // another folder than the one named.
    if (name.empty() || name.find('\0') != std::string_view::npos || relative.is_absolute()) {
        return kErrBadName;
    }
    // Checked part by part, so "a/../b" is refused while "a..b" passes. This keeps the name from
    // stepping out of the user's folder.
    for (const std::filesystem::path& part : relative) {
        if (part == "." || part == "..") {
            return kErrBadName;
        }
    }
    return kNoError;
}

ErrorCode OwnFolder(const char* variable, const char* homeDefault, std::filesystem::path& folder)
{
    std::filesystem::path own;
    if (const ErrorCode error = OwnFolderPath(variable, homeDefault, own); error != kNoError) {
        return error;
    }
    const ErrorCode made = MakePrivateFolders(own);
    if (made == kNoError) {
        folder = own;
    }
    return made;
}

} // namespace

std::filesystem::path ProgramFolder()
{
    // Found once and kept, so a later change of the working directory doesn't alter the answer,
    // even where the link couldn't be read and the current directory was used.
    static const std::filesystem::path folder = [] {
        std::error_code error;
        const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::filesystem::current_path(error) : executable.parent_path();
    }();
    return folder;
}

std::filesystem::path ProgramDataFolder()
{
    const std::filesystem::path beside = ProgramFolder() / kDataFolderName;
    std::error_code error;
    // The error argument keeps this from throwing; a folder that can't be examined counts as
    // absent, and the installed path is returned without a check that it exists.
    if (std::filesystem::is_directory(beside, error)) {
        return beside;
    }
    return std::filesystem::path(ORVANTA_INSTALL_PREFIX) / "share" / kOwnFolderName / kDataFolderName;
}

std::filesystem::path ProgramModulePath(std::string_view fileName)
{
    const std::filesystem::path beside = ProgramFolder() / fileName;
    std::error_code error;
    if (std::filesystem::is_regular_file(beside, error)) {
        return beside;
    }
    return std::filesystem::path(ORVANTA_INSTALL_PREFIX) / "lib" / kOwnFolderName / fileName;
}

ErrorCode UserFolder(std::filesystem::path& folder)
{
    return OwnFolder(kConfigVariable, kConfigHomeDefault, folder);
}

// The name may have several parts, such as "a/b"; the missing ones are all made. The name is
// checked first, so a bad one creates nothing, not even the user folder.
ErrorCode UserSubFolder(std::string_view name, std::filesystem::path& folder)
{
    std::filesystem::path relative;
    if (const ErrorCode error = UserSubFolderName(name, relative); error != kNoError) {
        return error;
    }
    std::filesystem::path user;
    if (const ErrorCode error = UserFolder(user); error != kNoError) {
        return error;
    }
    const std::filesystem::path sub = user / relative;
    const ErrorCode made = MakePrivateFolders(sub);
    if (made == kNoError) {
        folder = sub;
    }
    return made;
}

ErrorCode FindUserSubFolder(std::string_view name, std::filesystem::path& folder)
{
    std::filesystem::path relative;
    if (const ErrorCode error = UserSubFolderName(name, relative); error != kNoError) {
        return error;
    }
    std::filesystem::path own;
    if (const ErrorCode error = OwnFolderPath(kConfigVariable, kConfigHomeDefault, own); error != kNoError) {
        return error;
    }
    const std::filesystem::path sub = own / relative;
    struct stat info {};
    // Something of that name that isn't a folder is answered like a missing one.
    if (::stat(sub.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return kErrFolderNotFound;
    }
    folder = sub;
    return kNoError;
}

ErrorCode UserDataFolder(std::filesystem::path& folder)
{
    return UserSubFolder(kDataFolderName, folder);
}

ErrorCode CacheFolder(std::filesystem::path& folder)
{
    return OwnFolder("XDG_CACHE_HOME", ".cache", folder);
}

ErrorCode MakeScratchFile(FileSpec& spec, std::string_view suffix)
{
    // A slash in the suffix would put the file in another folder than the cache.
    if (suffix.find('/') != std::string_view::npos || suffix.find('\0') != std::string_view::npos) {
        return kErrBadName;
    }
    std::filesystem::path cache;
    if (const ErrorCode error = CacheFolder(cache); error != kNoError) {
        return error;
    }
    // The length passed to mkostemps must be that of the converted text: an accented letter is one
    // byte in Windows-1252 but two in UTF-8. A wrong length would make it look for the six X's in
    // the wrong place.
    const std::string ending = Win1252ToUtf8(suffix);
    std::string pattern = (cache / ("scratch-XXXXXX" + ending)).native();
    // mkstemp makes the file with mode 0600 and a name nobody else holds.
    const int descriptor = ::mkostemps(pattern.data(), static_cast<int>(ending.size()), O_CLOEXEC);
    if (descriptor < 0) {
        return ErrorFromSystem(errno);
    }
    ::close(descriptor);
    // The empty file stays on disk to hold its name; removing it is left to the caller.
    return MakeFileSpec(std::filesystem::path(pattern), spec);
}

} // namespace platform
