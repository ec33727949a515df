#pragma once

#include <cstdint>

#include "framework/io/stream.h"

// A window on another stream that ends early: it reads the source's bytes
// from the source's marker up to a given end, and any read that asks for a
// byte past that end (typed reads included) throws the stream-data error
// without reading. Positions are the source's own. Record readers hand it to
// code that must stay inside one record. It does not write.
class LBoundedStream : public LStream {
public:
    // The window ends at end, or at the source's length when that comes
    // first; the marker starts at the source's marker.
    LBoundedStream(LStream& source, std::int32_t end);

    // The end may move back, never past where it was set: a longer or a
    // negative length is refused with the bad-parameter error.
    void SetLength(std::int32_t length) override;
    platform::ErrorCode GetBytes(void* buffer, std::int32_t& count) override;

private:
    LStream& source_;
    std::int32_t limit_;
};
