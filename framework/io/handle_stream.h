#pragma once

#include <cstdint>

#include "framework/io/stream.h"
#include "platform/memory.h"

// A stream over a relocatable block that it owns and grows as it is written;
// its length always equals the block's size. Used to build documents and
// records in memory.
class LHandleStream : public LStream {
public:
    // Allocates an empty block; a memory failure is thrown as its error
    // number (out of memory when the memory service names none).
    LHandleStream();
    // Takes over the block (null for none): length = its size, marker 0.
    explicit LHandleStream(platform::Handle handle);
    ~LHandleStream() override;

    // Resizes the block, throwing a memory failure, then records the length.
    void SetLength(std::int32_t length) override;
    // Grows the block when the bytes go past the end; when growing fails,
    // writes what fits and answers the memory error.
    platform::ErrorCode PutBytes(const void* buffer, std::int32_t& count) override;
    platform::ErrorCode GetBytes(void* buffer, std::int32_t& count) override;

    // Disposes of the block held (unless it is the one given), takes the new
    // one (or none), length = its size, marker 0.
    void SetDataHandle(platform::Handle handle);
    // Hands the block to the caller, who owns it from then on, and starts
    // over with a new empty block (allocated first, so a failure loses
    // nothing).
    platform::Handle DetachDataHandle();
    platform::Handle GetDataHandle() const { return handle_; }

private:
    platform::Handle handle_ = nullptr;
};
