/*
 * Keeps a growable byte stream in one memory block: writes past the end resize the block, reads
 * copy out of it, and both advance the inherited marker. The block's size and the recorded length
 * are changed together, so transfers are bounded by length_ alone. The bytes are reached through
 * *handle_ afresh at each copy, because a resize may move them.
 */
#include "framework/io/handle_stream.h"

#include <cstring>
#include <limits>

#include "platform/code_exception.h"

namespace {

platform::Handle NewEmptyHandle()
{
    platform::Handle handle = platform::AllocateHandle(0);
    if (handle == nullptr) {
        platform::ThrowMemoryError();
    }
    return handle;
}

} // namespace

LHandleStream::LHandleStream()
    : handle_(NewEmptyHandle())
{
}

LHandleStream::LHandleStream(platform::Handle handle)
    : handle_(handle)
{
    length_ = handle != nullptr ? platform::HandleSize(handle) : 0;
}

LHandleStream::~LHandleStream()
{
    platform::FreeHandle(handle_);
}

void LHandleStream::SetLength(std::int32_t length)
{
    // The length is recorded only once the resize has succeeded, so a failure leaves the old
    // length in force.
    if (!platform::ResizeHandle(handle_, length)) {
        platform::ThrowMemoryError();
    }
    LStream::SetLength(length);
}

platform::ErrorCode LHandleStream::PutBytes(const void* buffer, std::int32_t& count)
{
    if (count < 0) {
        count = 0;
        return platform::kErrWriteFailed;
    }
    platform::ErrorCode result = platform::kNoError;
    // The sum is taken in 64 bits because the marker plus count can pass the 32-bit limit; such an
    // end is answered as out of memory without trying to resize.
    const std::int64_t end = static_cast<std::int64_t>(marker_) + count;
    if (end > length_) {
        const std::int32_t oldLength = length_;
        if (end > std::numeric_limits<std::int32_t>::max()) {
            result = platform::kErrOutOfMemory;
        } else {
            try {
                SetLength(static_cast<std::int32_t>(end));
                // The marker can lie past the end after SetLength has shortened the stream. With
                // length 10, marker 15 and 5 bytes to write, the block grows to 20 and bytes 10 to
                // 14 are zeroed.
                if (marker_ > oldLength) {
                    std::memset(*handle_ + oldLength, 0, static_cast<std::size_t>(marker_ - oldLength));
                }
            } catch (const platform::CodeException& error) {
                result = static_cast<platform::ErrorCode>(error.Code());
            }
        }
    }
    // After a failed resize length_ is unchanged, so count is cut to the old room: length 10,
    // marker 8 and 5 bytes asked writes 2, with the error still in result.
    count = BytesThatFit(marker_, length_, count);
    if (count > 0) {
        std::memcpy(*handle_ + marker_, buffer, static_cast<std::size_t>(count));
        marker_ += count;
    }
    return result;
}

platform::ErrorCode LHandleStream::GetBytes(void* buffer, std::int32_t& count)
{
    const std::int32_t asked = count;
    count = BytesThatFit(marker_, length_, count);
    if (count > 0) {
        std::memcpy(buffer, *handle_ + marker_, static_cast<std::size_t>(count));
        marker_ += count;
    }
    return count == asked ? platform::kNoError : platform::kErrReadFailed;
}

void LHandleStream::SetDataHandle(platform::Handle handle)
{
    // Giving the block already held only takes its size afresh and rewinds; freeing it here would
    // leave the stream on a dead block.
    if (handle != handle_) {
        platform::FreeHandle(handle_);
        handle_ = handle;
    }
    length_ = handle != nullptr ? platform::HandleSize(handle) : 0;
    marker_ = 0;
}

platform::Handle LHandleStream::DetachDataHandle()
{
    platform::Handle fresh = NewEmptyHandle();
    platform::Handle detached = handle_;
    handle_ = fresh;
    marker_ = 0;
    length_ = 0;
    return detached;
}
