#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error_codes.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "platform/four_cc.h"
#include "platform/memory.h"

namespace platform {

// The chain of open resource files. Opening a file makes it the newest and
// the current file; look-ups run from the current file back to older ones.
// Every call sets the last resource error: 0 after success, else an error
// number (file errors such as kErrFileNotFound pass through unchanged).
//
// A resource file is read whole and validated when it is opened; its
// resources are handed out as handles marked as resources. One resource
// always gives the same handle until it is released, detached or removed.

// Opens the resource file that belongs to spec: the file itself when it is a
// valid resource file, else its companion "<name>.qtr", else "<name>.#RES".
// Answers the reference number, or -1 with the error (kErrFileNotFound when
// none exists, kErrResourceFileDamaged when the one found is damaged).
// Permission is 0-3 as for data files. A file already open answers its number
// and becomes current, upgraded to read and write when that is asked and
// allowed.
FileRef OpenResourceFile(const FileSpec& spec, std::int8_t permission);

// Creates an empty resource file: the companion "<name>.qtr", or the file
// itself when its name already marks a companion (".qtr", ".#RES", any case).
// kErrDuplicateName when it exists. The file is not opened.
ErrorCode CreateResourceFile(const FileSpec& spec);

// The path a name's resources live in when created (see CreateResourceFile).
std::filesystem::path ResourceCompanionPath(const std::filesystem::path& path);
// Whether a file name marks a resource companion (".qtr", ".#RES", any case).
bool IsResourceCompanionName(const std::filesystem::path& path);

// Writes pending changes, disposes of the file's remaining resource handles
// and forgets the reference number. The newest file still open becomes
// current when the current file closes.
void CloseResourceFile(FileRef ref);

// The current file, or 0 when no resource file is open.
FileRef CurrentResourceFile();
// kErrResourceFileNotFound for a number that names no open resource file.
void UseResourceFile(FileRef ref);
// The path of an open resource file; null for an unknown number.
const std::filesystem::path* ResourceFilePath(FileRef ref);

// Look-up from the current file back to older ones; null when missing
// (kErrResourceNotFound).
Handle LookUpResource(FourCC type, std::int16_t id);
// Look-up in the current file alone.
Handle LookUpResourceInCurrentFile(FourCC type, std::int16_t id);
// Look-up by name (exact bytes) from the current file back; the first
// resource of that type and name found; null when missing.
Handle LookUpNamedResource(FourCC type, std::string_view name);

// With loading off, a look-up gives the handle without its data (size 0); a
// later look-up with loading on fills that same handle.
void SetResourceLoading(bool load);
bool ResourceLoading();

// Item `index` (from 1) of the 'STR#' list `listId`, found through the chain,
// as Windows-1252 bytes. Empty for a missing list, an index below 1 or past the
// list's count or past its actual bytes.
std::string IndexedString(std::int16_t listId, std::int16_t index);
// The same into a length-prefixed buffer of 256 bytes.
void IndexedString(unsigned char* buffer256, std::int16_t listId, std::int16_t index);

// Disposes of a resource handle; the resource stays in its file.
void ReleaseResource(Handle handle);
// Hands a resource handle to the caller, who owns it from then on; the
// resource stays in its file.
void DetachResource(Handle handle);
// Puts a caller's handle into the current file; it becomes a resource handle.
// kErrResourceNotAdded when the file is read-only, the handle already is a
// resource, the pair exists or the name is longer than 255 bytes.
void AddResource(Handle handle, FourCC type, std::int16_t id, std::optional<std::string_view> name);
// Takes the resource out of its file and hands the handle to the caller
// (kErrResourceNotRemoved when it is not a resource handle).
void RemoveResource(Handle handle);
// Writes the file through the atomic replacement when something changed:
// resources added since opening from their handles, every other resource's
// bytes as they are in the file (a handle resized in memory is not written).
void UpdateResourceFile(FileRef ref);

ErrorCode LastResourceError();

// A number that changes whenever look-ups may answer differently: a file
// opened, closed or made current, a resource added or removed, a file
// written. Caches of what was made from resources drop their contents when
// it differs from the number they were filled under. Bytes changed in memory
// through a resource handle do not change it.
std::uint64_t ResourceChainSerial();

// Whether a handle is a resource handle of an open file, and which.
struct ResourceIdentity {
    FileRef file = 0;
    FourCC type = 0;
    std::int16_t id = 0;
};
std::optional<ResourceIdentity> IdentifyResource(Handle handle);

// One resource of a file as listed by ListResources.
struct ResourceSummary {
    FourCC type = 0;
    std::int16_t id = 0;
    std::uint32_t size = 0;
    std::optional<std::string> name;
};
// The resources of an open file, types in unsigned order, then by id.
ErrorCode ListResources(FileRef ref, std::vector<ResourceSummary>& resources);

} // namespace platform
