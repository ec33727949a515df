#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes of a planet data file in the making: every multi-byte value is
// written big-endian, the byte order of the stored formats.
class BigEndianWriter {
public:
    void Byte(std::uint8_t value);
    void Int16(std::int16_t value);
    void Int32(std::int32_t value);
    void Double(double value);
    void Bytes(const std::vector<unsigned char>& bytes);
    // Overwrites four bytes already written at offset.
    void PatchInt32(std::size_t offset, std::int32_t value);

    std::size_t Size() const { return bytes_.size(); }
    const std::vector<unsigned char>& GetBytes() const { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
};
