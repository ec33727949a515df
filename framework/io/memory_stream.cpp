/*
 * Reads and writes inside a caller's fixed block through the inherited marker. capacity_ keeps the
 * size given with the block, while length_ may be set lower; both transfers stop at length_, so
 * the bytes beyond it are out of reach until SetLength raises it again.
 */
#include "framework/io/memory_stream.h"

#include <cstring>

#include "platform/code_exception.h"

LMemoryStream::LMemoryStream(void* buffer, std::int32_t length)
{
    SetBuffer(buffer, length);
}

void LMemoryStream::SetLength(std::int32_t length)
{
    if (length < 0 || length > capacity_) {
        platform::ThrowCode(platform::kErrBadParameter);
    }
    LStream::SetLength(length);
}

platform::ErrorCode LMemoryStream::PutBytes(const void* buffer, std::int32_t& count)
{
    const std::int32_t asked = count;
    count = BytesThatFit(marker_, length_, count);
    if (count > 0) {
        std::memcpy(buffer_ + marker_, buffer, static_cast<std::size_t>(count));
        marker_ += count;
    }
    // A negative count also ends as an error, since BytesThatFit turns it into 0.
    return count == asked ? platform::kNoError : platform::kErrWriteFailed;
}

platform::ErrorCode LMemoryStream::GetBytes(void* buffer, std::int32_t& count)
{
    const std::int32_t asked = count;
    count = BytesThatFit(marker_, length_, count);
    if (count > 0) {
        std::memcpy(buffer, buffer_ + marker_, static_cast<std::size_t>(count));
        marker_ += count;
    }
    return count == asked ? platform::kNoError : platform::kErrReadFailed;
}

void LMemoryStream::SetBuffer(void* buffer, std::int32_t length)
{
    if (length < 0 || (buffer == nullptr && length > 0)) {
        platform::ThrowCode(platform::kErrBadParameter);
    }
    buffer_ = static_cast<unsigned char*>(buffer);
    capacity_ = length;
    LStream::SetLength(length);
    // A marker kept from the former block may lie past the new one: marker 40 with a new length of
    // 16 becomes 16, the end.
    if (marker_ > length) {
        marker_ = length;
    }
}
