#pragma once

#include <cstddef>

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
