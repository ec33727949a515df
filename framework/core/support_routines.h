#pragma once

#include <cstdint>

#include "platform/memory.h"

// The process-wide feature-flag word (initially 0).
constexpr std::uint32_t kFeatureColorDrawing = 1u << 1;   // the environment draws in colour

// Sets (on) or clears the given bits.
void SetFeatureFlag(std::uint32_t bits, bool on);
// True when every one of the given bits is set.
bool HasFeatureFlag(std::uint32_t bits);

// Owns one plain memory block (possibly null) and frees it when it goes.
class PointerHolder {
public:
    // When the allocation fails and throwOnFailure is set, throws the last
    // memory error, or -108 when that is 0; otherwise the block stays null.
    PointerHolder(std::int32_t size, bool throwOnFailure);
    ~PointerHolder();
    PointerHolder(const PointerHolder&) = delete;
    PointerHolder& operator=(const PointerHolder&) = delete;

    char* Get() const { return block_; }

private:
    char* block_;
};

// Locks a handle for its lifetime and then restores the state the handle had
// before, so a handle that was already locked stays locked.
class HandleLockGuard {
public:
    explicit HandleLockGuard(platform::Handle handle);
    ~HandleLockGuard();
    HandleLockGuard(const HandleLockGuard&) = delete;
    HandleLockGuard& operator=(const HandleLockGuard&) = delete;

private:
    platform::Handle handle_;
    platform::HandleState savedState_;
};

// Byte by byte over the shorter length: the difference of the first differing
// bytes (as unsigned), else lengthA - lengthB.
std::int32_t CompareByteStrings(const void* a, const void* b, std::int32_t lengthA, std::int32_t lengthB);
