#pragma once

#include <cstdint>

namespace platform {

// A four-character code: class ids, resource types, file types, stream tags
// and exception codes. The first character is the most significant byte.
using FourCC = std::uint32_t;

constexpr FourCC MakeFourCC(const char (&text)[5])
{
    return (static_cast<FourCC>(static_cast<unsigned char>(text[0])) << 24)
        | (static_cast<FourCC>(static_cast<unsigned char>(text[1])) << 16)
        | (static_cast<FourCC>(static_cast<unsigned char>(text[2])) << 8)
        | static_cast<FourCC>(static_cast<unsigned char>(text[3]));
}

} // namespace platform
