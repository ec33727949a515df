#pragma once

#include <cstdint>

#include "platform/error_codes.h"
#include "platform/handle_owner.h"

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

// Throws the last memory error, or kErrOutOfMemory when none is recorded.
[[noreturn]] void ThrowMemoryError();

// Relocatable blocks. Sizes are signed 32-bit; a negative size, one above
// kMaxMemoryBlockSize, or one that cannot be had, fails with kErrOutOfMemory
// and changes nothing.
constexpr std::int32_t kMaxMemoryBlockSize = 1 << 30;
Handle AllocateHandle(std::int32_t size);            // zero-filled; null on failure
void FreeHandle(Handle handle);                      // null is allowed
using MemoryHandleOwner = HandleOwner<Handle, FreeHandle>;
std::int32_t HandleSize(Handle handle);              // 0 (and kErrNullHandle) for null
// Contents are kept up to the smaller size; new bytes are zero. A locked
// handle resizes only in place (shrinking, or growing within its reserve);
// otherwise it fails with kErrOutOfMemory and keeps its block. An emptied
// handle fails with kErrNullHandle (ReallocateHandle gives it a block).
bool ResizeHandle(Handle handle, std::int32_t size);
void LockHandle(Handle handle);
void UnlockHandle(Handle handle);
bool IsHandleLocked(Handle handle);
HandleState GetHandleState(Handle handle);
void SetHandleState(Handle handle, HandleState state);
void MarkPurgeable(Handle handle, bool purgeable);
bool IsHandlePurgeable(Handle handle);
void MarkResource(Handle handle, bool resource);
bool IsResourceHandle(Handle handle);
Handle DuplicateHandle(Handle handle);               // new, unlocked copy; null on failure (kErrNullHandle when emptied)

// Purging never happens on its own: a block is emptied only on request.
void EmptyHandle(Handle handle);                     // frees the block, keeps the handle
bool IsHandleEmpty(Handle handle);
// Gives the handle a new zero-filled block, replacing any old contents; fails
// with kErrOutOfMemory (changing nothing) when the handle holds a locked block.
bool ReallocateHandle(Handle handle, std::int32_t size);

// Plain, non-relocatable blocks under the same error rules.
char* AllocateBlock(std::int32_t size);              // zero-filled; null on failure
void FreeBlock(char* block);

// True in builds that move the block on every resize of an unlocked handle,
// so code keeping an item pointer across a resize is caught by the address
// sanitizer.
bool UnlockedResizeAlwaysMoves();

// Handles and plain blocks currently alive; tests use it to see what was freed.
std::int64_t LiveMemoryBlockCount();

} // namespace platform
