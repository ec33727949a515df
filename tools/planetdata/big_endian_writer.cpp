/*
 * Collects bytes in a growing buffer, highest byte first, and lets a caller come back to fill in a
 * 32-bit value that was not known when its place was written.
 */
#include "tools/planetdata/big_endian_writer.h"

#include <bit>
#include <stdexcept>

void BigEndianWriter::Byte(std::uint8_t value)
{
    bytes_.push_back(value);
}

void BigEndianWriter::Int16(std::int16_t value)
{
    // Going through unsigned makes the shift work on the two's complement bits: -2 becomes FF FE.
    const auto bits = static_cast<std::uint16_t>(value);
    bytes_.push_back(static_cast<unsigned char>(bits >> 8));
    bytes_.push_back(static_cast<unsigned char>(bits & 0xFF));
}

void BigEndianWriter::Int32(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes_.push_back(static_cast<unsigned char>((bits >> shift) & 0xFF));
    }
}

void BigEndianWriter::Double(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int shift = 56; shift >= 0; shift -= 8) {
        bytes_.push_back(static_cast<unsigned char>((bits >> shift) & 0xFF));
    }
}

void BigEndianWriter::Bytes(const std::vector<unsigned char>& bytes)
{
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void BigEndianWriter::PatchInt32(std::size_t offset, std::int32_t value)
{
    // The offset is compared first because the unsigned subtraction would otherwise wrap. With 10
    // bytes written, offset 6 is the last one accepted.
    if (offset > bytes_.size() || bytes_.size() - offset < 4) {
        throw std::out_of_range("patch past the end of the written bytes");
    }
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes_[offset + i] = static_cast<unsigned char>((bits >> (24 - 8 * i)) & 0xFF);
    }
}
