#pragma once

#include <cstddef>
#include <cstdint>

#include "astro/core/fixed_vector.h"

class LStream;

namespace platform {
class BigEndianReader;
}

// The stream record of a fixed-point vector: three big-endian 32-bit
// values in x, y, z order.
FixedVector3 ReadFixedVector(LStream& stream);
void WriteFixedVector(LStream& stream, const FixedVector3& v);
// The 16-byte vertex record of the outline blocks of data files: x, y and
// z as big-endian 32-bit values, then 32 bits that are not used.
inline constexpr std::size_t kPaddedFixedVectorBytes = 16;
FixedVector3 ReadPaddedFixedVector(platform::BigEndianReader& reader);
// The vertex record at `record`, whose 16 bytes the caller has checked;
// inline, as it is read for each vertex of the Milky Way's outlines.
inline FixedVector3 PaddedFixedVectorAt(const std::uint8_t* record)
{
    const auto int32At = [record](int offset) {
        const std::uint8_t* bytes = record + offset;
        return static_cast<std::int32_t>((std::uint32_t {bytes[0]} << 24) | (std::uint32_t {bytes[1]} << 16) |
                                         (std::uint32_t {bytes[2]} << 8) | std::uint32_t {bytes[3]});
    };
    FixedVector3 v;
    v.x = int32At(0);
    v.y = int32At(4);
    v.z = int32At(8);
    return v;
}
