#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/error_codes.h"

namespace platform {

// A file specification: the real path, plus the file's own name in
// Windows-1252 (at most 255 bytes) for display and storage. Volume and
// folder numbers exist for the callers that carry them and are always 0.
struct FileSpec {
    std::int16_t volume = 0;
    std::int32_t folder = 0;
    std::string name;
    std::filesystem::path path;
};

// Fills the specification whether or not the file exists. Answers 0 when it
// exists, kErrFileNotFound when only the file is missing (it can then be
// created), kErrFolderNotFound when the folder is missing, kErrBadName for an
// empty text. A relative path counts from the current folder. The text is
// Windows-1252.
ErrorCode MakeFileSpec(std::string_view pathText, FileSpec& spec);
ErrorCode MakeFileSpec(const std::filesystem::path& path, FileSpec& spec);
// A name (Windows-1252) inside a folder.
ErrorCode MakeFileSpec(const std::filesystem::path& folder, std::string_view name, FileSpec& spec);

// Whether two specifications name one file: the same file on its disk when
// both exist (whatever links or relative folders lead to it), else the same
// path once made absolute and normal.
bool IsSameFile(const FileSpec& a, const FileSpec& b);

} // namespace platform
