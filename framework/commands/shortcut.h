#pragma once

#include <filesystem>

#include "platform/error_codes.h"
#include "platform/file_spec.h"

// Shortcuts are symbolic links here.

// Resolves a link (or a chain of links) to its final target. The owner window
// is not used: resolving never asks the user. Answers kErrFileNotFound for a
// broken link and another file error for a loop or an unreadable link; the
// target is set only on success. A path that is not a link answers itself.
platform::ErrorCode ResolveShortcut(const void* owner, const std::filesystem::path& shortcut,
                                    std::filesystem::path& target);

// Replaces a specification whose path is a symbolic link by its target's
// specification. A specification that is no link stays as it is. False for
// a broken or looping link, and then the specification is unchanged.
bool ResolveAliasSpec(platform::FileSpec& spec);
