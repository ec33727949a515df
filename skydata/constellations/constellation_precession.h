#pragma once

#include "astro/core/fixed_vector.h"

// The constellation boundaries are drawn on the mean equator and equinox of
// B1875.0; everything else about the constellations (label points, figures,
// pictures) is in the J2000.0 catalogue frame. This rotation takes a B1875.0
// direction into J2000.0; its transpose takes it back.
inline constexpr FixedMatrix3 kPrecessionB1875ToJ2000{{
    {static_cast<Fract31>(0x7FF0CABE), static_cast<Fract31>(0xFC6C93C8), static_cast<Fract31>(0xFE71F383)},
    {static_cast<Fract31>(0x03936C37), static_cast<Fract31>(0x7FF335CD), static_cast<Fract31>(0xFFFA6FFF)},
    {static_cast<Fract31>(0x018E0C7F), static_cast<Fract31>(0xFFFA709B), static_cast<Fract31>(0x7FFD94EF)},
}};

