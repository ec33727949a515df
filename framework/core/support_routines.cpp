/*
 * Holds the process-wide feature flags, two scope guards for platform memory and a byte
 * comparison. The guards acquire in the constructor and undo it in the destructor, so early
 * returns and exceptions are covered too.
 */
#include "framework/core/support_routines.h"

#include <algorithm>

#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

std::uint32_t gFeatureFlags = 0;

} // namespace

void SetFeatureFlag(std::uint32_t bits, bool on)
{
    gFeatureFlags = on ? (gFeatureFlags | bits) : (gFeatureFlags & ~bits);
}

bool HasFeatureFlag(std::uint32_t bits)
{
    // Asking for no bits at all answers true.
    return (gFeatureFlags & bits) == bits;
}

PointerHolder::PointerHolder(std::int32_t size, bool throwOnFailure)
    : block_(platform::AllocateBlock(size))
{
    if (block_ == nullptr && throwOnFailure) {
        // The destructor does not run after a throw here, but the block is null, so nothing is
        // left to free.
        platform::ThrowMemoryError();
    }
}

PointerHolder::~PointerHolder()
{
    platform::FreeBlock(block_);
}

HandleLockGuard::HandleLockGuard(platform::Handle handle)
    : handle_(handle)
    , savedState_(platform::GetHandleState(handle))
{
    // The state was read in the initializer list, before this call, so it does not include this
    // lock.
    platform::LockHandle(handle_);
}

HandleLockGuard::~HandleLockGuard()
{
    platform::SetHandleState(handle_, savedState_);
}

std::int32_t CompareByteStrings(const void* a, const void* b, std::int32_t lengthA, std::int32_t lengthB)
{
    const auto* bytesA = static_cast<const unsigned char*>(a);
    const auto* bytesB = static_cast<const unsigned char*>(b);
    // A negative length compares no bytes, and the lengths alone decide.
    const std::int32_t common = std::max<std::int32_t>(std::min(lengthA, lengthB), 0);
    for (std::int32_t i = 0; i < common; ++i) {
        if (bytesA[i] != bytesB[i]) {
            return static_cast<std::int32_t>(bytesA[i]) - static_cast<std::int32_t>(bytesB[i]);
        }
    }
    return lengthA - lengthB;
}
