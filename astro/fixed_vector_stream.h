#pragma once

#include "astro/core/fixed_vector.h"

class LStream;

// The stream record of a fixed-point vector: three big-endian 32-bit
// values in x, y, z order.
FixedVector3 ReadFixedVector(LStream& stream);
void WriteFixedVector(LStream& stream, const FixedVector3& v);
