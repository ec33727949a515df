#pragma once

#include <array>

#include "astro/core/numerics.h"

// The sines and cosines of a full circle in 40 steps of 9 degrees, entry i
// at i x 9 degrees (41 entries, the last one closing the circle), as
// fractions with 31 fraction bits (the value times 2147483647, truncated
// toward zero). The solar-system display draws its rings from them.
inline constexpr int kRingTableEntries = 41;

struct RingTrigTables {
    std::array<Fract31, kRingTableEntries> cosine {};
    std::array<Fract31, kRingTableEntries> sine {};
};

// The tables as computed: every entry from the double-precision function.
RingTrigTables MakeRingTrigTables();

// The program's ring tables; all zero until InitTrigTables.
const RingTrigTables& RingTables();

// Fills the ring tables at start. The sphere-grid tables are built by the
// pixel engine's start-up call.
void InitTrigTables();
