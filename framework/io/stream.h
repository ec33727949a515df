#pragma once

#include <array>
#include <cstdint>

#include "platform/error_codes.h"
#include "platform/file_access.h"

class LPascalString;

// The one serialisation interface: every multi-byte value is big-endian.
// Typed integer and real writes report no errors (a write writes what
// fits); typed reads, block and string transfers throw the error code, so a
// read that finds fewer bytes than its width throws the stream's
// end-of-data error and never answers a part value.
class LStream {
public:
    LStream() = default;
    LStream(const LStream&) = delete;
    LStream& operator=(const LStream&) = delete;
    virtual ~LStream();

    // FromStart: marker = offset; FromEnd: marker = length - offset;
    // FromMark: marker += offset; any other mode keeps the marker. The
    // result is clamped to 0 .. length.
    virtual void SetMarker(std::int32_t offset, platform::PositionMode mode);
    virtual std::int32_t GetMarker() const;
    // Records the length; the marker does not change.
    virtual void SetLength(std::int32_t length);
    virtual std::int32_t GetLength() const;
    // The bytes between the marker and the end.
    std::int32_t BytesLeft() const { return GetLength() - GetMarker(); }

    // count: bytes asked for in, bytes moved out. The base moves nothing and
    // answers the write or read error.
    virtual platform::ErrorCode PutBytes(const void* buffer, std::int32_t& count);
    virtual platform::ErrorCode GetBytes(void* buffer, std::int32_t& count);
    // The count actually read; the error code is dropped.
    virtual std::int32_t ReadData(void* buffer, std::int32_t count);

    // Throw the error code of PutBytes or GetBytes when it is not 0.
    void WriteBlock(const void* buffer, std::int32_t count);
    void ReadBlock(void* buffer, std::int32_t count);

    // Each answers the number of bytes written.
    std::int32_t WriteInt8(std::int8_t value);
    std::int32_t WriteChar(char value);
    std::int32_t WriteBoolean(bool value);
    std::int32_t WriteInt16(std::uint16_t value);
    std::int32_t WriteSInt16(std::int16_t value);
    std::int32_t WriteInt32(std::uint32_t value);
    std::int32_t WriteSInt32(std::int32_t value);
    std::int32_t WriteDouble(double value);
    // The length byte, then the characters, as a block (errors are thrown);
    // answers length + 1.
    std::int32_t WritePString(const unsigned char* rawString);
    std::int32_t WritePString(const LPascalString& text);

    std::int8_t ReadInt8();
    std::uint8_t ReadUInt8();
    char ReadChar();
    std::uint16_t ReadInt16();
    std::int16_t ReadSInt16();
    std::uint32_t ReadInt32();
    std::int32_t ReadSInt32();
    float ReadFloat();
    double ReadDouble();
    // Reads a length byte and that many characters into a 256-byte buffer
    // (length byte first) as blocks, so a short string is thrown; answers
    // length + 1. The buffer's length byte is set only once all characters
    // are in. The string object takes what fits its capacity.
    std::int32_t ReadPString(unsigned char* buffer256);
    std::int32_t ReadPString(LPascalString& text);

    // For readers of stored formats: throws the assertion code unless count
    // bytes remain between the marker and the end.
    void CheckBytesLeft(std::uint64_t count) const;

protected:
    // How many of count bytes fit between marker and length: 0 when the
    // marker is at or past the end or count is negative.
    static std::int32_t BytesThatFit(std::int32_t marker, std::int32_t length, std::int32_t count);

    std::int32_t marker_ = 0;
    std::int32_t length_ = 0;
};

// Byte order of reals, for code that reads big-endian tables straight from
// resources: the eight big-endian bytes of a double, and a double or float
// from its big-endian bytes.
std::array<unsigned char, 8> SwapDoubleToBig(double value);
double SwapDoubleFromBig(const unsigned char* bytes8);
float SwapFloatFromBig(const unsigned char* bytes4);
