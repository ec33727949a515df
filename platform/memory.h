#pragma once

#include <cstdint>

#include "platform/error_codes.h"

namespace platform {

// A relocatable block: the handle points at a master pointer that points at
// the block. The block may move whenever its size changes while it is
// unlocked, so item pointers taken from *handle are valid only while the
// handle is locked or until the next resize.
using Handle = char**;

// Opaque handle state, saved and restored whole (locked, purgeable and
// resource bits).
using HandleState = std::uint8_t;

// Every call sets the last memory error: 0 after success, an error number
// (kErrOutOfMemory, kErrNullHandle) after a failure.
ErrorCode LastMemoryError();

// Relocatable blocks. Sizes are signed 32-bit; a negative size, or one that
// cannot be had, fails with kErrOutOfMemory and changes nothing.
Handle AllocateHandle(std::int32_t size);            // zero-filled; null on failure
void FreeHandle(Handle handle);                      // null is allowed
std::int32_t HandleSize(Handle handle);              // 0 (and kErrNullHandle) for null
bool ResizeHandle(Handle handle, std::int32_t size); // contents kept up to the smaller size
void LockHandle(Handle handle);
void UnlockHandle(Handle handle);
bool IsHandleLocked(Handle handle);
HandleState GetHandleState(Handle handle);
void SetHandleState(Handle handle, HandleState state);
void MarkPurgeable(Handle handle, bool purgeable);
void MarkResource(Handle handle, bool resource);
Handle DuplicateHandle(Handle handle);               // new, unlocked copy; null on failure

// Purging never happens on its own: a block is emptied only on request.
void EmptyHandle(Handle handle);                     // frees the block, keeps the handle
bool IsHandleEmpty(Handle handle);
bool ReallocateHandle(Handle handle, std::int32_t size); // gives an emptied handle a new block

// Plain, non-relocatable blocks under the same error rules.
char* AllocateBlock(std::int32_t size);              // zero-filled; null on failure
void FreeBlock(char* block);

// Handles and plain blocks currently alive; tests use it to see what was freed.
std::int64_t LiveMemoryBlockCount();

} // namespace platform
