/*
 * Hands out file reference numbers, from 1 up to the highest FileRef, and takes them back, under
 * one lock. The search goes on from the last number given.
 */
#include <bitset>
#include <limits>
#include <mutex>

#include "platform/file_access.h"

namespace platform {

namespace {

constexpr int kHighest = std::numeric_limits<FileRef>::max();

std::mutex gNumberLock;
std::bitset<kHighest + 1> gInUse;
int gLast = 0;

} // namespace

FileRef NextReferenceNumber()
{
    const std::lock_guard<std::mutex> hold(gNumberLock);
    for (int tries = 0; tries < kHighest; ++tries) {
        // After kHighest comes 1, so 0 stays free to mean failure.
        gLast = gLast % kHighest + 1;
        if (!gInUse.test(static_cast<std::size_t>(gLast))) {
            gInUse.set(static_cast<std::size_t>(gLast));
            return static_cast<FileRef>(gLast);
        }
    }
    // Every number was tried once and is in use.
    return 0;
}

void ReleaseReferenceNumber(FileRef ref)
{
    if (ref <= 0) {
        return;
    }
    const std::lock_guard<std::mutex> hold(gNumberLock);
    gInUse.reset(static_cast<std::size_t>(ref));
}

} // namespace platform
