/*
 * Decodes big-endian numbers and byte runs from memory that it only points to, so the bytes must
 * outlive the reader. Number reads go through ReadUnsigned and byte reads through Take; both ask
 * Fits before they touch a byte and then move the one cursor, and Refuse decides between throwing
 * and marking the reader failed.
 */
#include "platform/big_endian_reader.h"

#include <cstring>

#include "platform/code_exception.h"

namespace platform {

namespace {

// Where a reader without bytes points, so that an empty run is still found.
constexpr std::uint8_t kNoBytes[1] = {0};

} // namespace

BigEndianReader::BigEndianReader(const void* bytes, std::size_t size) noexcept
    : bytes_(bytes != nullptr ? static_cast<const std::uint8_t*>(bytes) : kNoBytes),
      size_(bytes != nullptr ? size : 0)
{
}

BigEndianReader::BigEndianReader(const void* bytes, std::size_t size, std::int32_t refusal) noexcept
    : BigEndianReader(bytes, size)
{
    refusal_ = refusal;
}

BigEndianReader::BigEndianReader(const void* bytes, std::size_t size, FourCC refusal) noexcept
    : BigEndianReader(bytes, size, static_cast<std::int32_t>(refusal))
{
}

bool BigEndianReader::Fits(std::size_t count)
{
    // Holds compares count with size_ - at_, which cannot wrap because at_ never passes size_, so
    // even a huge count is refused correctly.
    return Holds(count) || Refuse();
}

bool BigEndianReader::Refuse()
{
    if (refusal_) {
        ThrowCode(*refusal_);
    }
    failed_ = true;
    return false;
}

std::uint64_t BigEndianReader::ReadUnsigned(std::size_t width)
{
    if (!Fits(width)) {
        return 0;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        // Earlier bytes move up by eight bits: 0x12 followed by 0x34 gives 0x12, then 0x1234.
        value = (value << 8) | bytes_[at_++];
    }
    return value;
}

std::uint8_t BigEndianReader::Read8()
{
    return static_cast<std::uint8_t>(ReadUnsigned(1));
}

std::uint16_t BigEndianReader::Read16()
{
    return static_cast<std::uint16_t>(ReadUnsigned(2));
}

std::uint32_t BigEndianReader::Read24()
{
    return static_cast<std::uint32_t>(ReadUnsigned(3));
}

std::uint32_t BigEndianReader::Read32()
{
    return static_cast<std::uint32_t>(ReadUnsigned(4));
}

std::uint64_t BigEndianReader::Read64()
{
    return ReadUnsigned(8);
}

bool BigEndianReader::ReadBytes(void* out, std::size_t count)
{
    const std::uint8_t* from = Take(count);
    if (from != nullptr && count > 0) {
        std::memcpy(out, from, count);
    }
    return from != nullptr;
}

std::string BigEndianReader::ReadText(std::size_t count)
{
    const std::uint8_t* from = Take(count);
    return from != nullptr ? std::string(reinterpret_cast<const char*>(from), count) : std::string();
}

const std::uint8_t* BigEndianReader::Take(std::size_t count)
{
    if (!Fits(count)) {
        return nullptr;
    }
    const std::uint8_t* from = bytes_ + at_;
    at_ += count;
    return from;
}

bool BigEndianReader::Seek(std::size_t position)
{
    // A failed reader stays failed: not even a seek back to 0 revives it.
    if (failed_ || position > size_) {
        return Refuse();
    }
    at_ = position;
    return true;
}

} // namespace platform
