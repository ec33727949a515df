#pragma once

#include <cmath>
#include <cstddef>
#include <string>

#include "astro/core/vector3.h"
#include "tests/astro/reference_table.h"

// One arcsecond in radians.
inline constexpr double kArcsecond = 4.84813681109536e-06;

// The matrix of a reference table's row, from its columns m11 to m33.
inline Matrix3 MatrixFromRow(const ReferenceTable& table, std::size_t row)
{
    Matrix3 m;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            m.m[i][j] = table.Number(row, "m" + std::to_string(i + 1) + std::to_string(j + 1));
        }
    }
    return m;
}

