#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/four_cc.h"

namespace platform {

// The big-endian 32-bit value at `bytes`, whose four bytes the caller has
// checked: for fields read in place, record by record, on drawing paths.
inline std::uint32_t BigEndian32At(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

// A cursor over a run of bytes that reads the big-endian numbers,
// four-character codes and byte runs of every stored format. Each read is
// checked against the end, and a read that does not fit is refused in one
// way, chosen when the reader is made:
// - with a refusal code, the read throws that code (ThrowCode);
// - without one, the read gives 0 (nothing for byte runs), the cursor stays,
//   and the reader has failed: every later read fails too.
class BigEndianReader {
public:
    BigEndianReader(const void* bytes, std::size_t size) noexcept;
    BigEndianReader(const void* bytes, std::size_t size, std::int32_t refusal) noexcept;
    BigEndianReader(const void* bytes, std::size_t size, FourCC refusal) noexcept;

    std::size_t Size() const noexcept { return size_; }
    std::size_t Position() const noexcept { return at_; }
    std::size_t Remaining() const noexcept { return size_ - at_; }
    bool AtEnd() const noexcept { return at_ == size_; }
    bool Failed() const noexcept { return failed_; }
    // Whether count more bytes can be read (false once the reader failed).
    bool Holds(std::size_t count) const noexcept { return !failed_ && size_ - at_ >= count; }

    // A number of width bytes, 1 to 8.
    std::uint64_t ReadUnsigned(std::size_t width);
    std::uint8_t Read8();
    std::uint16_t Read16();
    std::uint32_t Read24();
    std::uint32_t Read32();
    std::uint64_t Read64();
    std::int16_t ReadInt16() { return static_cast<std::int16_t>(Read16()); }
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(Read32()); }
    FourCC ReadFourCC() { return Read32(); }
    float ReadFloat() { return std::bit_cast<float>(Read32()); }
    double ReadDouble() { return std::bit_cast<double>(Read64()); }

    // Copies count bytes out; false when they do not fit.
    bool ReadBytes(void* out, std::size_t count);
    // The next count bytes as text; empty when they do not fit.
    std::string ReadText(std::size_t count);
    // Where the next count bytes lie, passing over them; null when they do
    // not fit.
    const std::uint8_t* Take(std::size_t count);
    bool Skip(std::size_t count) { return Take(count) != nullptr; }
    // Moves the cursor to a position from the start (the end is allowed).
    bool Seek(std::size_t position);

private:
    // False, after the refusal, when count bytes do not fit.
    bool Fits(std::size_t count);
    // Throws the refusal code, or marks the reader failed and answers false.
    bool Refuse();

    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
    std::optional<std::int32_t> refusal_;
    bool failed_ = false;
};

} // namespace platform
