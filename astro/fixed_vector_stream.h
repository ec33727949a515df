#pragma once

#include <cstddef>
#include <cstdint>

#include "astro/core/fixed_vector.h"
#include "platform/big_endian_reader.h"

class LStream;

// The stream record of a fixed-point vector: three big-endian 32-bit
// values in x, y, z order.
FixedVector3 ReadFixedVector(LStream& stream);
void WriteFixedVector(LStream& stream, const FixedVector3& v);
// The 16-byte vertex record of the outline blocks of data files: x, y and
// z as big-endian 32-bit values, then 32 bits that are not used.
inline constexpr std::size_t kPaddedFixedVectorBytes = 16;
FixedVector3 ReadPaddedFixedVector(platform::BigEndianReader& reader);
// The stream record's three values at `bytes`, whose 12 bytes the caller
// has checked, read in place: for records read by the thousand on drawing
// paths (stars' directions, the Milky Way's vertices).
inline FixedVector3 FixedVectorAt(const std::uint8_t* bytes)
{
    return {static_cast<std::int32_t>(platform::BigEndian32At(bytes)),
            static_cast<std::int32_t>(platform::BigEndian32At(bytes + 4)),
            static_cast<std::int32_t>(platform::BigEndian32At(bytes + 8))};
}
