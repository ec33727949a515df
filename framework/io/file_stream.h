#pragma once

#include <cstdint>

#include "framework/io/file.h"
#include "framework/io/stream.h"
#include "platform/file_spec.h"

// A file that is also a stream over its data fork, which must be open.
// Positioning and length errors are thrown; byte transfers answer the file
// error (reading past the end answers the end-of-file error with the count
// of bytes actually read). Write errors are also remembered by the open
// reference, so closing the data fork reports a failed typed write.
class LFileStream : public LFile, public LStream {
public:
    LFileStream() = default;
    explicit LFileStream(const platform::FileSpec& spec);
    ~LFileStream() override;

    // The offset and mode go unchanged to the file positioning: from the end
    // moves the offset back from the end, as for every stream; past the end
    // throws the end-of-file error (the mark stays at the end), before the
    // start the position error.
    void SetMarker(std::int32_t offset, platform::PositionMode mode) override;
    std::int32_t GetMarker() const override;
    void SetLength(std::int32_t length) override;
    std::int32_t GetLength() const override;
    platform::ErrorCode PutBytes(const void* buffer, std::int32_t& count) override;
    platform::ErrorCode GetBytes(void* buffer, std::int32_t& count) override;
};
