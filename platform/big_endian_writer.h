#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/four_cc.h"

namespace platform {

// Collects the bytes of a stored record or file, numbers big-endian (the
// byte order of every stored format).
class BigEndianWriter {
public:
    void Put8(std::uint32_t value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
    // The low width bytes of value, 1 to 8.
    void PutUnsigned(std::uint64_t value, std::size_t width)
    {
        for (std::size_t shift = width * 8; shift > 0; shift -= 8) {
            Put8(static_cast<std::uint32_t>((value >> (shift - 8)) & 0xFF));
        }
    }
    void Put16(std::uint32_t value)
    {
        Put8(value >> 8);
        Put8(value);
    }
    void Put24(std::uint32_t value)
    {
        Put8(value >> 16);
        Put16(value);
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
    void PutFourCC(FourCC code) { Put32(code); }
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

    // Overwrites four bytes already written at offset (a count or length
    // known only later).
    void PatchPut32(std::size_t offset, std::uint32_t value)
    {
        if (offset > bytes_.size() || bytes_.size() - offset < 4) {
            throw std::out_of_range("patch past the end of the written bytes");
        }
        for (std::size_t i = 0; i < 4; ++i) {
            bytes_[offset + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
        }
    }

    std::size_t Size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace platform
