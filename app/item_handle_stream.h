#pragma once

#include <cstdint>

#include "framework/io/stream.h"
#include "platform/memory.h"

// The memory stream an item file hands out for an item's new content: a
// stream over a handle it owns, whose handle grows in whole grow steps and
// always one step beyond the length, so that a record written value by value
// resizes it rarely. Unlike LHandleStream, its capacity runs ahead of its
// length.
class THandleStream : public LStream {
public:
    static constexpr std::int32_t kSmallestGrowStep = 20;
    static constexpr std::int32_t kLargestGrowStep = 1000000;

    // The grow step is clamped to kSmallestGrowStep..kLargestGrowStep. The
    // handle starts empty; a memory failure is thrown as its error number.
    explicit THandleStream(std::int32_t growStep);
    ~THandleStream() override;

    // Reserves (length div step + 1) steps when that is beyond the capacity,
    // throwing the memory error (out of memory for a capacity beyond 32 bits),
    // then records the length. A negative length is a bad parameter.
    void SetLength(std::int32_t length) override;
    // Grows as needed; when growing fails, writes the bytes that fit and
    // answers the memory error.
    platform::ErrorCode PutBytes(const void* buffer, std::int32_t& count) override;
    // Past the length: the bytes that are there and the read error.
    platform::ErrorCode GetBytes(void* buffer, std::int32_t& count) override;
    std::int32_t ReadData(void* buffer, std::int32_t count) override;

    std::int32_t GrowStep() const { return growStep_; }
    std::int32_t Capacity() const { return capacity_; }

private:
    std::int32_t growStep_;
    std::int32_t capacity_ = 0;
    platform::MemoryHandleOwner handle_;
};
