/*
 * Implements a stream over a resizable memory block. Writes past the capacity go through
 * SetLength, which enlarges the block in whole grow steps, and reads stop at the logical length.
 * The marker, length and capacity are kept apart, so the block is usually larger than its
 * contents.
 */
#include "app/item_handle_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/code_exception.h"

THandleStream::THandleStream(std::int32_t growStep) :
    growStep_(std::clamp(growStep, kSmallestGrowStep, kLargestGrowStep)),
    handle_(platform::AllocateHandle(0))
{
    if (handle_.Get() == nullptr) {
        platform::ThrowMemoryError();
    }
    capacity_ = platform::HandleSize(handle_.Get());
}

THandleStream::~THandleStream() = default;

void THandleStream::SetLength(std::int32_t length)
{
    if (length < 0) {
        platform::ThrowCode(platform::kErrBadParameter);
    }
    // Rounds up to the next step strictly above the length: with a step of 500, length 499 needs
    // 500 bytes and length 500 needs 1000. A shorter length does not shrink the block.
    const std::int64_t needed = (std::int64_t{length} / growStep_ + 1) * growStep_;
    if (needed > capacity_) {
        if (needed > std::numeric_limits<std::int32_t>::max()) {
            platform::ThrowCode(platform::kErrOutOfMemory);
        }
        const bool resized = platform::ResizeHandle(handle_.Get(), static_cast<std::int32_t>(needed));
        // Read back even after a failed resize, so that capacity_ matches the block as it really
        // is.
        capacity_ = platform::HandleSize(handle_.Get());
        if (!resized) {
            platform::ThrowMemoryError();
        }
    }
    LStream::SetLength(length);
}

platform::ErrorCode THandleStream::PutBytes(const void* buffer, std::int32_t& count)
{
    count = std::max(count, 0);
    platform::ErrorCode result = platform::kNoError;
    const std::int64_t end = std::int64_t{marker_} + count;
    if (end > capacity_) {
        try {
            if (end > std::numeric_limits<std::int32_t>::max()) {
                platform::ThrowCode(platform::kErrOutOfMemory);
            }
            SetLength(static_cast<std::int32_t>(end));
        } catch (const platform::CodeException& failure) {
            // When growth fails, the part that fits is still written: with capacity 500, marker
            // 480 and 100 bytes to write, count becomes 20 and the error is returned.
            count = std::max(capacity_ - marker_, 0);
            result = failure.Code();
        }
    }
    length_ = std::max(length_, marker_ + count);
    if (count > 0) {
        // The handle is dereferenced only here, after any growth, because resizing may move the
        // block.
        std::memcpy(*handle_.Get() + marker_, buffer, static_cast<std::size_t>(count));
    }
    marker_ += count;
    return result;
}

platform::ErrorCode THandleStream::GetBytes(void* buffer, std::int32_t& count)
{
    const std::int32_t fit = BytesThatFit(marker_, length_, count);
    // A short read still delivers the bytes there are and moves the marker past them; the error
    // tells the caller that count was reduced.
    const platform::ErrorCode result = fit < count ? platform::kErrReadFailed : platform::kNoError;
    count = fit;
    if (count > 0) {
        std::memcpy(buffer, *handle_.Get() + marker_, static_cast<std::size_t>(count));
    }
    marker_ += count;
    return result;
}

std::int32_t THandleStream::ReadData(void* buffer, std::int32_t count)
{
    // The error is dropped: the returned count alone shows a short read.
    GetBytes(buffer, count);
    return count;
}
