#pragma once

#include <array>

#include "astro/core/numerics.h"

// The fast orbit outline: 40 steps around the ellipse, with the cosine and
// sine of each step's eccentric anomaly k x 2 pi / 40 (k = 0 to 40) kept as
// 1.31 fractions, so that drawing an orbit costs no trigonometry.
inline constexpr int kOrbitOutlineSteps = 40;

struct OrbitOutlineTables {
    std::array<Fract31, kOrbitOutlineSteps + 1> cosines{};
    std::array<Fract31, kOrbitOutlineSteps + 1> sines{};
    bool made = false;
};

// Fills the tables; the application calls it once at start. Calling it
// again changes nothing.
void InitOrbitOutlineTables();
// The tables, made first when the start-up call has not happened yet.
const OrbitOutlineTables& OrbitOutline();
