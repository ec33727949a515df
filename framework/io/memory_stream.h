#pragma once

#include <cstdint>

#include "framework/io/stream.h"

// A stream over a block that somebody else owns and frees (resources, fixed
// buffers). It never grows: a write that does not fit writes what fits and
// answers the write error.
class LMemoryStream : public LStream {
public:
    // A negative length, or a null block with a positive length, is refused
    // with the bad-parameter error.
    LMemoryStream(void* buffer, std::int32_t length);

    // The length may shrink, never grow past the block given: a longer or a
    // negative length is refused with the bad-parameter error.
    void SetLength(std::int32_t length) override;
    platform::ErrorCode PutBytes(const void* buffer, std::int32_t& count) override;
    platform::ErrorCode GetBytes(void* buffer, std::int32_t& count) override;

    // Uses the caller's block from now on; length and capacity become length,
    // the marker is kept within it.
    virtual void SetBuffer(void* buffer, std::int32_t length);

private:
    unsigned char* buffer_ = nullptr;
    std::int32_t capacity_ = 0;
};
