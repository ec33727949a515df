#pragma once

#include "astro/core/fixed_vector.h"

// The light frame of a body: its third axis o the viewing direction
// (observer to body), its second a = s x o normalised (s the Sun-to-body
// direction), its first -b with b = a x o; columns -b, a, o. When the Sun
// and the observer lie on one line through the body, s x o vanishes and a
// fixed substitute Sun direction takes s's place.
FixedMatrix3 BuildLightFrame(const FixedVector3& sunToBody, const FixedVector3& observerToBody);

// The substitute Sun direction (0.35355339, -0.35355339, 0.17677670).
inline constexpr FixedVector3 kSubstituteSunDirection {0x2D413CCC, static_cast<Fract31>(0xD2BEC333), 0x16A09E66};
