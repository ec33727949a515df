/*
 * Fills one shared table of fixed-point sines and cosines, at start-up or on the first request for
 * it.
 */
#include "solarsystem/orbit_outline_tables.h"

#include <numbers>

#include "astro/core/fixed_scalar.h"

namespace {

OrbitOutlineTables gOrbitOutlineTables;

} // namespace

void InitOrbitOutlineTables()
{
    // The end is inclusive: entry 40 is entry 0 a full turn on, so a step can read k + 1 without
    // wrapping.
    for (int k = 0; k <= kOrbitOutlineSteps; ++k) {
        const double angle = k * 2.0 * std::numbers::pi / kOrbitOutlineSteps;
        const auto index = static_cast<std::size_t>(k);
        FixedSinCos(angle, gOrbitOutlineTables.sines[index], gOrbitOutlineTables.cosines[index]);
    }
    gOrbitOutlineTables.made = true;
}

const OrbitOutlineTables& OrbitOutline()
{
    if (!gOrbitOutlineTables.made) {
        InitOrbitOutlineTables();
    }
    return gOrbitOutlineTables;
}
