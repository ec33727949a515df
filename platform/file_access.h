#pragma once

#include <cstdint>

#include "platform/error_codes.h"
#include "platform/file_spec.h"

namespace platform {

// Positive 16-bit reference numbers from one counter shared by open data
// forks and open resource files; not reused until the counter wraps.
// A number still in use is skipped after the wrap; 0 when all are in use.
// Whoever takes a number gives it back with ReleaseReferenceNumber when the
// file closes.
using FileRef = std::int16_t;
FileRef NextReferenceNumber();
void ReleaseReferenceNumber(FileRef ref);

enum class FilePermission : std::int8_t { Any = 0, Read = 1, Write = 2, ReadWrite = 3 };
enum class PositionMode : std::int16_t { FromStart = 1, FromEnd = 2, FromMark = 3 };

// Exclusive creation; nothing is ever created through a planted link.
ErrorCode CreateFile(const FileSpec& spec);
ErrorCode DeleteFile(const FileSpec& spec);

// Permission is 0-3 (other values: kErrBadParameter): 1 reads, 2 writes, 3
// reads and writes, 0 reads and writes when the file allows it (not write
// protected, not locked by another writer) and else reads. A write opening of a
// regular file holds an exclusive advisory lock; a second one fails with
// kErrFileBusy. ref is set only on success.
ErrorCode OpenFile(const FileSpec& spec, std::int8_t permission, FileRef& ref);
// Closes the reference in every case and answers the first write error since
// it was opened (sticky), so a failed save is never reported as saved.
ErrorCode CloseFile(FileRef ref);

// count: bytes asked for in, bytes done out. A read that reaches the end
// answers kErrEndOfFile with the bytes it got; a failed write is remembered
// (StickyWriteError).
ErrorCode ReadFile(FileRef ref, std::int32_t& count, void* buffer);
ErrorCode WriteFile(FileRef ref, std::int32_t& count, const void* buffer);
ErrorCode GetFilePosition(FileRef ref, std::int32_t& position);
// FromEnd moves the offset back from the end. Past the end: kErrEndOfFile with
// the mark at the end; before the start: kErrPositionBeforeStart, mark kept.
ErrorCode SetFilePosition(FileRef ref, PositionMode mode, std::int32_t offset);
ErrorCode GetEndOfFile(FileRef ref, std::int32_t& length);
ErrorCode SetEndOfFile(FileRef ref, std::int32_t length);
// The first write error since the reference was opened, or 0.
ErrorCode StickyWriteError(FileRef ref);
// The specification an open reference was opened with; null for an unknown
// reference. Valid until the reference is closed.
const FileSpec* SpecOfReference(FileRef ref);

// Replaces the whole contents of an open file atomically (new file beside it,
// fsync, rename over); the reference then refers to the new file with the
// same permission and lock, its mark at the end. The old file survives every
// failure, which is also remembered as a write error.
ErrorCode ReplaceOpenFile(FileRef ref, const void* bytes, std::int32_t size);

} // namespace platform
