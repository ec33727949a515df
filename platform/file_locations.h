#pragma once

#include <filesystem>
#include <string_view>

#include "platform/error_codes.h"
#include "platform/file_spec.h"

namespace platform {

// The folder of the running executable.
std::filesystem::path ProgramFolder();

// The shipped, read-only program data: "Orvanta Data" beside the executable
// when that folder exists (the build tree), else the one under the install
// prefix's share folder.
std::filesystem::path ProgramDataFolder();

// A module of the program's own, loaded when first needed: beside the
// executable when it is there (the build tree), else in the install
// prefix's lib/orvanta folder.
std::filesystem::path ProgramModulePath(std::string_view fileName);

// The user's home folder: $HOME when absolute, else the account's home;
// empty when neither is known.
std::filesystem::path HomeFolder();

// Everything the user writes lives under $XDG_CONFIG_HOME/orvanta/ (only an
// absolute value counts), else ~/.config/orvanta/. Folders are created on first
// use with mode 0700.
ErrorCode UserFolder(std::filesystem::path& folder);
// A sub-folder of the user folder by the name the system gives it
// (Windows-1252; "A/B" nests). Empty, absolute or "." and ".." parts: kErrBadName.
ErrorCode UserSubFolder(std::string_view name, std::filesystem::path& folder);
// The same sub-folder when it exists already; nothing is created, and a
// missing one answers kErrFolderNotFound.
ErrorCode FindUserSubFolder(std::string_view name, std::filesystem::path& folder);

// The user's own data folder, "Orvanta Data" in the user folder (user planet
// files and their pictures), made on demand.
ErrorCode UserDataFolder(std::filesystem::path& folder);

// The private cache: $XDG_CACHE_HOME/orvanta/ (absolute only), else
// ~/.cache/orvanta/, created with mode 0700.
ErrorCode CacheFolder(std::filesystem::path& folder);

// A new empty file of a unique name in the cache folder, mode 0600. The suffix
// (Windows-1252, no '/') ends the name.
ErrorCode MakeScratchFile(FileSpec& spec, std::string_view suffix = {});

} // namespace platform
