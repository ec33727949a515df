#pragma once

#include <filesystem>

namespace platform {

// Folders whose files are never written: the shipped program data. After a
// folder is registered, every create, delete, write opening and replacement of
// a file inside it fails with kErrWriteProtected; reading is unaffected.
void ProtectFolder(const std::filesystem::path& folder);
// Forgets every registration (for tools and tests that build data).
void UnprotectAllFolders();
// True when the entry itself, or the file it finally refers to, lies inside a
// protected folder: for openings and replacements, which write through links.
bool IsInProtectedFolder(const std::filesystem::path& path);
// True when the entry itself lies inside a protected folder, its own name not
// followed: for creating and deleting, which never go through a link.
bool IsEntryInProtectedFolder(const std::filesystem::path& path);

} // namespace platform
