/*
 * Turns Windows-1252 text or native paths into absolute file specifications and compares them. The
 * text and the folder-with-name forms check their input, convert it to UTF-8 and pass it to the
 * path form, which fills the specification and then asks the disk whether the file exists.
 */
#include "platform/file_spec.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/file_errors.h"
#include "platform/text_encoding.h"

namespace platform {

namespace {

constexpr std::size_t kMaxNameBytes = 255;

bool HoldsNul(std::string_view text)
{
    return text.find('\0') != std::string_view::npos;
}

// "folder/" names the folder itself.
std::filesystem::path WithoutTrailingSeparators(std::filesystem::path path)
{
    // "/a/b/" becomes "/a/b". The root has no relative part, so "/" ends the loop unchanged.
    while (!path.has_filename() && path.has_relative_path()) {
        path = path.parent_path();
    }
    return path;
}

} // namespace

ErrorCode MakeFileSpec(std::string_view pathText, FileSpec& spec)
{
    if (pathText.empty() || HoldsNul(pathText)) {
        spec = FileSpec{};
        return kErrBadName;
    }
    return MakeFileSpec(std::filesystem::path(Win1252ToUtf8(pathText)), spec);
}

ErrorCode MakeFileSpec(const std::filesystem::path& path, FileSpec& spec)
{
    spec = FileSpec{};
    if (path.empty() || HoldsNul(path.native())) {
        return kErrBadName;
    }
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error) {
        return ErrorFromSystem(error.value());
    }
    full = WithoutTrailingSeparators(full);
    const std::string ownName = full.has_filename() ? full.filename().native() : full.native();
    spec.path = full;
    spec.name = Utf8ToWin1252(ownName);
    // Both lengths count, as UTF-8 may be longer: 200 letters "é" take 200 bytes in Windows-1252
    // but 400 in the path, which is refused.
    if (ownName.size() > kMaxNameBytes || spec.name.size() > kMaxNameBytes) {
        spec.name.resize(std::min(spec.name.size(), kMaxNameBytes));
        return kErrBadName;
    }
    // The specification is already filled here, so a caller told that the file is missing can
    // still create it from spec.path.
    struct stat info {};
    if (::stat(full.c_str(), &info) != 0) {
        return ErrorForPath(errno, full);
    }
    return kNoError;
}

ErrorCode MakeFileSpec(const std::filesystem::path& folder, std::string_view name, FileSpec& spec)
{
    // A name is one entry of the folder: nothing that walks elsewhere.
    if (name.empty() || HoldsNul(name) || name.find('/') != std::string_view::npos || name == "." || name == "..") {
        spec = FileSpec{};
        return kErrBadName;
    }
    const std::filesystem::path base = folder.empty() ? std::filesystem::path(".") : folder;
    return MakeFileSpec(base / Win1252ToUtf8(name), spec);
}

bool IsSameFile(const FileSpec& a, const FileSpec& b)
{
    std::error_code error;
    const bool same = std::filesystem::equivalent(a.path, b.path, error);
    if (!error) {
        return same;
    }
    // Without an answer from the disk only the text is compared, links unresolved: "/a/./b/../c"
    // equals "/a/c".
    const std::filesystem::path first = std::filesystem::absolute(a.path, error).lexically_normal();
    const std::filesystem::path second = std::filesystem::absolute(b.path, error).lexically_normal();
    return !error && first == second;
}

} // namespace platform
