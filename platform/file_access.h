#pragma once

#include <cstdint>

#include "platform/error_codes.h"
#include "platform/file_spec.h"

namespace platform {

// Positive 16-bit reference numbers from one counter shared by open data
// forks and open resource files; not reused until the counter wraps.
using FileRef = std::int16_t;
FileRef NextReferenceNumber();

enum class FilePermission : std::int8_t { Any = 0, Read = 1, Write = 2, ReadWrite = 3 };
enum class PositionMode : std::int16_t { FromStart = 1, FromEnd = 2, FromMark = 3 };

// Exclusive creation; nothing is ever created through a planted link.
ErrorCode CreateFile(const FileSpec& spec);
ErrorCode DeleteFile(const FileSpec& spec);

// Permission is 0-3 (other values: kErrBadParameter). A write opening holds an
// exclusive advisory lock; a second one fails with kErrFileBusy.
ErrorCode OpenFile(const FileSpec& spec, std::int8_t permission, FileRef& ref);
// Closes the reference in every case and answers the first write error since
// it was opened (sticky), so a failed save is never reported as saved.
ErrorCode CloseFile(FileRef ref);

// count: bytes asked for in, bytes done out.
ErrorCode ReadFile(FileRef ref, std::int32_t& count, void* buffer);
ErrorCode WriteFile(FileRef ref, std::int32_t& count, const void* buffer);
ErrorCode GetFilePosition(FileRef ref, std::int32_t& position);
// FromEnd moves the offset back from the end.
ErrorCode SetFilePosition(FileRef ref, PositionMode mode, std::int32_t offset);
ErrorCode GetEndOfFile(FileRef ref, std::int32_t& length);
ErrorCode SetEndOfFile(FileRef ref, std::int32_t length);
// The first write error since the reference was opened, or 0.
ErrorCode StickyWriteError(FileRef ref);
// The specification an open reference was opened with.
const FileSpec* SpecOfReference(FileRef ref);

// Replaces the whole contents of an open file atomically (new file beside it,
// fsync, rename over); the reference then refers to the new file with the
// same permission and lock. The old file survives every failure.
ErrorCode ReplaceOpenFile(FileRef ref, const void* bytes, std::int32_t size);

} // namespace platform
