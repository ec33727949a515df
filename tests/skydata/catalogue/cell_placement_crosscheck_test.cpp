/*
 * Compares two computations of the grid cell of a direction: the data writer's, which takes
 * doubles, and the reader's, which takes fixed-point components. Random directions go through both
 * on several grid sizes, and any difference is a failure, because an object filed in one cell and
 * sought in another would not be found.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "graphics/sphere_grid.h"
#include "graphics/sphere_grid_tables.h"
#include "tools/datawriter/cell_placement.h"

namespace {

// The writer places objects with its own arithmetic; the reader's grid must
// find every object in the same cell, the polar caps holding theirs at
// column 0.
TEST(CellPlacementCrossCheck, TheWritersCellIsTheGridsCellOfTheDirection)
{
    const struct {
        std::int16_t rows;
        std::int16_t columns;
    } grids[] = {{72, 144}, {90, 180}, {8, 8}, {33, 7}, {2048, 4096}};
    // The fixed seed repeats the same directions in each run. Three normal values scaled to length
    // 1 give directions spread evenly over the sphere.
    std::mt19937 random(2024);
    std::normal_distribution<double> normal;
    for (const auto& size : grids) {
        SCOPED_TRACE(std::to_string(size.rows) + " x " + std::to_string(size.columns));
        // The tables and the grid take columns before rows, the writer's placement takes rows
        // before columns.
        const SphereGridTableSet tables(size.columns, size.rows);
        const TSphereGrid grid(4, size.columns, size.rows, &tables.Tables(), nullptr);
        const datawriter::CellPlacement placement(size.rows, size.columns);
        int mismatches = 0;
        for (int i = 0; i < 20000; ++i) {
            double x = normal(random);
            double y = normal(random);
            double z = normal(random);
            const double length = std::sqrt(x * x + y * y + z * z);
            x /= length;
            y /= length;
            z /= length;
            // Scaling by 2^31 - 1 keeps a component of 1.0 within a signed 32-bit number.
            const FixedVector3 direction{static_cast<Fract31>(x * 2147483647.0), static_cast<Fract31>(y * 2147483647.0),
                                         static_cast<Fract31>(z * 2147483647.0)};
            GridCell expected = grid.CellOfDirection(direction);
            if (expected.row == 0 || expected.row == size.rows - 1) {
                expected.column = 0;
            }
            const datawriter::CellPosition written = placement.CellOfDirection(x, y, z);
            if (written.column != expected.column || written.row != expected.row) {
                ++mismatches;
                ADD_FAILURE() << "(" << x << ", " << y << ", " << z << "): writer " << written.column << ","
                              << written.row << ", grid " << expected.column << "," << expected.row;
            }
            // The sixth mismatch on a grid ends the whole test, later grids included.
            if (mismatches > 5) {
                return;
            }
        }
    }
}

} // namespace
