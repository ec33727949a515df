#pragma once

#include "astro/core/fixed_vector.h"
#include "graphics/warp_body.h"

// 1.0 in 1.31, as a double: the factor between body-frame values and reals.
inline constexpr double kBodyFrameUnit = 2147483647.0;

// The light frame of a body: its third axis o the viewing direction
// (observer to body), its second a = s x o normalised (s the Sun-to-body
// direction), its first -b with b = a x o; columns -b, a, o. When the Sun
// and the observer lie on one line through the body (within about
// 100 arcseconds), s x o vanishes or is too small to normalise, and a fixed
// substitute Sun direction takes s's place.
FixedMatrix3 BuildLightFrame(const FixedVector3& sunToBody, const FixedVector3& observerToBody);

// The substitute Sun direction (0.35355339, -0.35355339, 0.17677670).
inline constexpr FixedVector3 kSubstituteSunDirection {0x2D413CCC, static_cast<Fract31>(0xD2BEC333), 0x16A09E66};

// A unit direction near the view centre for a far body's offset (x, y) in
// its light frame, k being the 1.31 scale of the body's angular radius:
// x' = 2 k x, y' = 2 k y, z' = sqrt(1 - x'^2 - y'^2) (0 when negative).
FixedVector3 SkyOffsetToDirection(Fract31 k, Fract31 x, Fract31 y);

// The light-frame point (surface at length 0.1) under a far body's screen
// offset (ux, uy) (1.31 units of the body's scale), through the upper-left
// 2 x 2 of the light-to-view matrix. Near the disc centre, and where that
// system is singular, the point facing the observer (0, 0, -0.1).
FixedVector3 FarWarpLightPoint(const FixedMatrix3& lightToView, std::int32_t ux, std::int32_t uy);
