#pragma once

#include <array>
#include <cstdint>

#include "graphics/warp_mesh.h"

// How one triangle of a warp cell is blitted: its blit mode and level, and
// whether it is drawn at all.
struct WarpCellShading {
    std::int32_t mode = 0;
    std::int32_t level = 0;
    bool drawn = false;
};

// The shading of a triangle P, Q, R of a cell whose fourth corner is S, from
// the corners' flag words, for a shading style (the planet options' phase
// style) and the destination's bits per pixel:
// 1 a plain copy; 2 and 3 a copy of the triangles with a lit corner; 4 the
// map darkened by the corners' light toward the shade colour; 5 and 6 the
// light interpolated over the triangle from the four corners; others
// nothing. On 8-bit destinations 4 and 5 draw as 3, and 6 as 1.
WarpCellShading ChooseCellShading(std::int16_t style, std::int32_t pixelBits, std::uint32_t p, std::uint32_t q,
                                  std::uint32_t r, std::uint32_t s);

// The two triangles of a cell with corners A (top-left), B (top-right),
// C (bottom-left) and D (bottom-right): A, B, C and D, C, B.
enum class WarpTriangle : std::uint8_t { kUpperLeft, kLowerRight };

// Which triangles of a cell are drawn, in drawing order: none when at most
// one corner faces the viewer; otherwise those with a corner inside the
// near-visible rectangle, the triangle with more facing corners first.
struct WarpCellPlan {
    std::array<WarpTriangle, 2> triangles {};
    std::int32_t count = 0;
};
WarpCellPlan PlanWarpCell(const WarpNode& a, const WarpNode& b, const WarpNode& c, const WarpNode& d);

// Whether two corners of a triangle share a position (nothing to draw).
bool IsDegenerateTriangle(const WarpNode& p, const WarpNode& q, const WarpNode& r);
