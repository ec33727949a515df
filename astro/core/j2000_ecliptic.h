#pragma once

#include "astro/core/fixed_vector.h"

// The rotation about the x axis by the J2000.0 obliquity of 23.4393 degrees,
// rows (1, 0, 0), (0, 0.917482, -0.397777), (0, 0.397777, 0.917482), in 1.31.
inline constexpr FixedMatrix3 kJ2000EclipticMatrix{{{0x7FFFFFFF, 0, 0},
                                                    {0, 0x75700CB7, static_cast<Fract31>(0xCD15A1E0)},
                                                    {0, 0x32EA5E20, 0x75700CB7}}};
