/*
 * Limits reads to a window of another stream by checking each request against its own marker and
 * length before touching the source.
 */
#include "framework/io/bounded_stream.h"

#include <algorithm>

#include "platform/code_exception.h"

LBoundedStream::LBoundedStream(LStream& source, std::int32_t end) :
    source_(source), limit_(std::max(source.GetMarker(), std::min(end, source.GetLength())))
{
    marker_ = source.GetMarker();
    length_ = limit_;
}

void LBoundedStream::SetLength(std::int32_t length)
{
    if (length < 0 || length > limit_) {
        platform::ThrowCode(platform::kErrBadParameter);
    }
    LStream::SetLength(length);
    marker_ = std::min(marker_, length);
}

platform::ErrorCode LBoundedStream::GetBytes(void* buffer, std::int32_t& count)
{
    // Comparing with the bytes left avoids the overflow that marker plus count could cause.
    if (count < 0 || count > length_ - marker_) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    // The source's marker may have been moved since the last read, so it is set each time.
    source_.SetMarker(marker_, platform::PositionMode::FromStart);
    const platform::ErrorCode error = source_.GetBytes(buffer, count);
    marker_ += count;
    return error;
}
