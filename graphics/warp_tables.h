#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "astro/core/numerics.h"

// The node tables of the warped-picture mesh: latitude rows every 3 degrees
// from the north pole (row i at 90 - 3i degrees) and longitude columns every
// 3 degrees from 180 degrees of the body (column 0, the picture's left edge)
// eastward. Row values are scaled by 0.1, the length of a surface point in a
// body's frame; column values are not.

inline constexpr std::int16_t kWarpTableRows = 60;
inline constexpr std::int16_t kWarpTableColumns = 120;
// Mesh steps: every step-th table row and column is a mesh node.
inline constexpr std::int16_t kWarpFinestStep = 1;
inline constexpr std::int16_t kWarpCoarsestStep = 6;

// 0.1 x cos(latitude) and 0.1 x sin(latitude) of rows 0 ... 60.
extern std::array<Fract31, kWarpTableRows + 1> gWarpRowRadius;
extern std::array<Fract31, kWarpTableRows + 1> gWarpRowHeight;
// cos and sin of the longitude of columns 0 ... 120.
extern std::array<Fract31, kWarpTableColumns + 1> gWarpColumnCos;
extern std::array<Fract31, kWarpTableColumns + 1> gWarpColumnSin;

// Fills the tables and the row heights of every mesh step; once at start.
void InitWarpTables();
// The descending row heights of a mesh step (1 ... 6): every step-th value
// of gWarpRowHeight, 60 / step + 1 of them. Other steps throw 'asrt'.
std::span<const Fract31> WarpRowHeights(std::int16_t step);
