/*
 * Builds a resource's bytes by appending to one growing buffer. The wider writers split their
 * value and pass the high half down first, ending in Put8, which is what fixes the byte order on
 * any host.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace rescomp {

// Collects the bytes of one resource, numbers big-endian.
class ByteWriter {
public:
    // Keeps the low 8 bits only, which the wider writers rely on: Put16(0x1234) passes 0x12 and
    // then 0x1234, stored as 0x34.
    void Put8(std::uint32_t value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
    void Put16(std::uint32_t value)
    {
        Put8(value >> 8);
        Put8(value);
    }
    void Put32(std::uint32_t value)
    {
        Put16(value >> 16);
        Put16(value);
    }
    void Put64(std::uint64_t value)
    {
        Put32(static_cast<std::uint32_t>(value >> 32));
        Put32(static_cast<std::uint32_t>(value));
    }
    void PutFloat(float value) { Put32(std::bit_cast<std::uint32_t>(value)); }
    void PutDouble(double value) { Put64(std::bit_cast<std::uint64_t>(value)); }
    void PutBytes(const std::vector<std::uint8_t>& bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    void PutBytes(std::string_view bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    void PutZeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    // A length-prefixed string; the caller has checked that it fits 255 bytes.
    void PutPString(std::string_view text)
    {
        Put8(static_cast<std::uint32_t>(text.size()));
        PutBytes(text);
    }

    std::size_t Size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // Moves the buffer out, so the writer's contents should not be relied on afterwards.
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace rescomp
