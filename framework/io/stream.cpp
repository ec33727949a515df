/*
 * Turns typed values into big-endian bytes and back on top of two transfers, PutBytes and
 * GetBytes, which the base class refuses and a derived stream overrides. The base keeps the marker
 * and the length, but moving the marker after a transfer is left to the overriding method. Typed
 * reads go through ReadBlock and throw when the stream runs short; numeric writes answer the
 * number of bytes taken, while strings are written through WriteBlock, which throws.
 */
#include "framework/io/stream.h"

#include <algorithm>
#include <bit>

#include "framework/core/pascal_string.h"
#include "platform/big_endian_reader.h"
#include "platform/big_endian_writer.h"
#include "platform/code_exception.h"

namespace {

template <typename U>
U FromBigEndianBytes(const unsigned char* bytes)
{
    return static_cast<U>(platform::BigEndianReader(bytes, sizeof(U)).ReadUnsigned(sizeof(U)));
}

template <typename U>
std::int32_t PutBigEndian(LStream& stream, U value)
{
    platform::BigEndianWriter writer;
    writer.PutUnsigned(value, sizeof(U));
    // PutBytes changes count to the bytes it took, so a short write shows as an answer below
    // sizeof(U); the error code itself is not passed on.
    std::int32_t count = sizeof(U);
    stream.PutBytes(writer.Bytes().data(), count);
    return count;
}

// A value the stream cannot supply whole is thrown as a block read is.
template <typename U>
U GetBigEndian(LStream& stream)
{
    std::array<unsigned char, sizeof(U)> bytes{};
    stream.ReadBlock(bytes.data(), sizeof(U));
    return FromBigEndianBytes<U>(bytes.data());
}

} // namespace

LStream::~LStream() = default;

void LStream::SetMarker(std::int32_t offset, platform::PositionMode mode)
{
    // The target is worked out in 64 bits, so a large offset cannot wrap before it is clamped to 0
    // .. length_.
    std::int64_t target = marker_;
    switch (mode) {
    case platform::PositionMode::FromStart:
        target = offset;
        break;
    case platform::PositionMode::FromEnd:
        // The offset counts backwards from the end: length 100 and offset 30 give 70, and a
        // negative offset is cut back to the end below.
        target = static_cast<std::int64_t>(length_) - offset;
        break;
    case platform::PositionMode::FromMark:
        target = static_cast<std::int64_t>(marker_) + offset;
        break;
    }
    target = std::min<std::int64_t>(target, length_);
    marker_ = static_cast<std::int32_t>(std::max<std::int64_t>(target, 0));
}

std::int32_t LStream::GetMarker() const
{
    return marker_;
}

// The marker is not pulled back, so after a shortening it may lie past the end; BytesThatFit then
// answers 0.
void LStream::SetLength(std::int32_t length)
{
    length_ = length;
}

std::int32_t LStream::GetLength() const
{
    return length_;
}

platform::ErrorCode LStream::PutBytes(const void*, std::int32_t& count)
{
    count = 0;
    return platform::kErrWriteFailed;
}

platform::ErrorCode LStream::GetBytes(void*, std::int32_t& count)
{
    count = 0;
    return platform::kErrReadFailed;
}

std::int32_t LStream::ReadData(void* buffer, std::int32_t count)
{
    // count is this method's own copy, which GetBytes cuts to what it delivered, so running short
    // shows as a smaller answer and not as an exception.
    GetBytes(buffer, count);
    return count;
}

void LStream::WriteBlock(const void* buffer, std::int32_t count)
{
    // A stream that took part of the block before failing keeps that part, and its moved marker,
    // when this throws.
    platform::ThrowIfError(PutBytes(buffer, count));
}

void LStream::ReadBlock(void* buffer, std::int32_t count)
{
    platform::ThrowIfError(GetBytes(buffer, count));
}

std::int32_t LStream::WriteInt8(std::int8_t value)
{
    return PutBigEndian(*this, static_cast<std::uint8_t>(value));
}

std::int32_t LStream::WriteChar(char value)
{
    return PutBigEndian(*this, static_cast<std::uint8_t>(value));
}

std::int32_t LStream::WriteBoolean(bool value)
{
    return PutBigEndian(*this, static_cast<std::uint8_t>(value ? 1 : 0));
}

std::int32_t LStream::WriteInt16(std::uint16_t value)
{
    return PutBigEndian(*this, value);
}

std::int32_t LStream::WriteSInt16(std::int16_t value)
{
    return PutBigEndian(*this, static_cast<std::uint16_t>(value));
}

std::int32_t LStream::WriteInt32(std::uint32_t value)
{
    return PutBigEndian(*this, value);
}

std::int32_t LStream::WriteSInt32(std::int32_t value)
{
    return PutBigEndian(*this, static_cast<std::uint32_t>(value));
}

std::int32_t LStream::WriteDouble(double value)
{
    // The bits travel as a 64-bit integer, so doubles share the integers' byte order and nothing
    // is rounded.
    return PutBigEndian(*this, std::bit_cast<std::uint64_t>(value));
}

std::int32_t LStream::WritePString(const unsigned char* rawString)
{
    // A null string is written as a single zero length byte, which reads back as an empty string.
    static const unsigned char kEmpty[1] = {0};
    const unsigned char* text = rawString != nullptr ? rawString : kEmpty;
    // The length byte counts too: a string of 3 characters writes 4 bytes.
    const std::int32_t count = text[0] + 1;
    WriteBlock(text, count);
    return count;
}

std::int32_t LStream::WritePString(const LPascalString& text)
{
    return WritePString(text.RawString());
}

std::int8_t LStream::ReadInt8()
{
    return static_cast<std::int8_t>(GetBigEndian<std::uint8_t>(*this));
}

std::uint8_t LStream::ReadUInt8()
{
    return GetBigEndian<std::uint8_t>(*this);
}

char LStream::ReadChar()
{
    return static_cast<char>(GetBigEndian<std::uint8_t>(*this));
}

std::uint16_t LStream::ReadInt16()
{
    return GetBigEndian<std::uint16_t>(*this);
}

std::int16_t LStream::ReadSInt16()
{
    return static_cast<std::int16_t>(GetBigEndian<std::uint16_t>(*this));
}

std::uint32_t LStream::ReadInt32()
{
    return GetBigEndian<std::uint32_t>(*this);
}

std::int32_t LStream::ReadSInt32()
{
    return static_cast<std::int32_t>(GetBigEndian<std::uint32_t>(*this));
}

float LStream::ReadFloat()
{
    return std::bit_cast<float>(GetBigEndian<std::uint32_t>(*this));
}

double LStream::ReadDouble()
{
    return std::bit_cast<double>(GetBigEndian<std::uint64_t>(*this));
}

std::int32_t LStream::ReadPString(unsigned char* buffer256)
{
    unsigned char length = 0;
    ReadBlock(&length, 1);
    // The buffer needs 256 bytes, for the length byte and up to 255 characters. The length is
    // stored only after the characters have arrived, so a throw here leaves the old length byte in
    // place.
    ReadBlock(buffer256 + 1, length);
    buffer256[0] = length;
    return length + 1;
}

std::int32_t LStream::ReadPString(LPascalString& text)
{
    unsigned char buffer[256];
    const std::int32_t count = ReadPString(buffer);
    // Assigned only after the whole string has been read, so a failed read leaves text as it was.
    text = buffer;
    return count;
}

void LStream::CheckBytesLeft(std::uint64_t count) const
{
    const std::int64_t left = static_cast<std::int64_t>(GetLength()) - GetMarker();
    // A marker past a shortened end makes left negative. That is tested first, because cast to
    // unsigned it would become a huge number and let almost any count pass.
    if (left < 0 || count > static_cast<std::uint64_t>(left)) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
}

std::int32_t LStream::BytesThatFit(std::int32_t marker, std::int32_t length, std::int32_t count)
{
    // Length 10, marker 8 and count 5 give 2; a count of 0 or less, or a marker at or past the
    // end, gives 0.
    const std::int64_t left = static_cast<std::int64_t>(length) - marker;
    if (count <= 0 || left <= 0) {
        return 0;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(count, left));
}

std::array<unsigned char, 8> SwapDoubleToBig(double value)
{
    platform::BigEndianWriter writer;
    writer.PutDouble(value);
    std::array<unsigned char, 8> bytes{};
    // The writer and its bytes go when this function ends, so they are copied into an array
    // returned by value.
    std::copy(writer.Bytes().begin(), writer.Bytes().end(), bytes.begin());
    return bytes;
}

// The caller must supply eight readable bytes, since no length comes with the pointer to check
// against.
double SwapDoubleFromBig(const unsigned char* bytes8)
{
    return platform::BigEndianReader(bytes8, 8).ReadDouble();
}

float SwapFloatFromBig(const unsigned char* bytes4)
{
    return platform::BigEndianReader(bytes4, 4).ReadFloat();
}
