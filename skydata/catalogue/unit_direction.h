#pragma once

#include "astro/core/fixed_vector.h"

class LStream;

// Reads a direction of three signed 32-bit 1.31 components from a data file.
// One whose length strays more than 1 % from one is refused with the
// stream-data error ('asrt'): drawing divides by such lengths and their
// products would overflow.
FixedVector3 ReadUnitDirection(LStream& stream);
