/*
 * Checks the fixed-point sine and cosine tables behind a grid on the sphere, and the lookup that
 * turns a direction into a row and column. The tables must exist before a grid uses them: the two
 * shared sets come from BuildSharedSphereGridTables, others from a SphereGridTableSet that the
 * test keeps alive beside its grid. The lookup is tested at exact axes and edges, then with random
 * directions against ordinary spherical angles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "graphics/sphere_grid.h"
#include "graphics/sphere_grid_tables.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "tests/support/code_of.h"

namespace {

// The largest Fract31 stands for 1.0, so the negated value stands for -1.0 and still fits.
constexpr Fract31 kOne = 0x7FFFFFFF;

TEST(SphereGridTablesTest, SharedSetsHoldTruncatedSinesAndCosinesOfTheirSteps)
{
    BuildSharedSphereGridTables();
    const SphereGridTables& fine = FineSphereGridTables();
    // One entry more than there are steps, so the far side of the last cell has an entry: 144
    // columns of 2.5 degrees give 145, and 72 rows give 73.
    ASSERT_EQ(fine.columnCosine.size(), 145u);
    ASSERT_EQ(fine.columnSine.size(), 145u);
    ASSERT_EQ(fine.rowSine.size(), 73u);
    ASSERT_EQ(fine.rowCosine.size(), 73u);
    EXPECT_EQ(fine.columnCosine[0], kOne);
    // In doubles the cosine of a right angle is about 6e-17, not 0; scaled to fixed point it is
    // far below 1 and truncates to exactly 0.
    EXPECT_EQ(fine.columnCosine[36], 0) << "90 degrees";
    EXPECT_EQ(fine.columnSine[36], kOne);
    EXPECT_EQ(fine.columnCosine[72], -kOne) << "180 degrees";
    EXPECT_EQ(fine.rowSine[36], kOne) << "the equator: polar distance 90 degrees";
    EXPECT_EQ(fine.rowCosine[0], kOne) << "north pole";
    EXPECT_EQ(fine.rowCosine[72], -kOne) << "south pole";
    // 2.5 degrees, truncated toward zero from the value times 2147483647.
    EXPECT_EQ(fine.columnSine[1], static_cast<Fract31>(std::sin(std::numbers::pi / 72.0) * 2147483647.0));

    const SphereGridTables& coarse = CoarseSphereGridTables();
    ASSERT_EQ(coarse.columnCosine.size(), 73u);
    // 33 entries are 32 rows of 180 / 32 = 5.625 degrees, which puts the equator at entry 16.
    ASSERT_EQ(coarse.rowSine.size(), 33u);
    EXPECT_EQ(coarse.columnSine[18], kOne) << "5-degree columns";
    EXPECT_EQ(coarse.rowCosine[16], 0) << "5.625-degree rows";
    EXPECT_EQ(coarse.rowCosine[32], -kOne);

    BuildSharedSphereGridTables();
    // A second build must not move the tables, since references such as fine are still in use.
    EXPECT_EQ(FineSphereGridTables().columnCosine.data(), fine.columnCosine.data()) << "built once";
}

TEST(SphereGridTablesTest, SizesOutsideTheGridAreRefused)
{
    EXPECT_EQ(CodeOf([] { SphereGridTableSet(0, 8); }), platform::kCodeAssertion);
    EXPECT_EQ(CodeOf([] { SphereGridTableSet(8, -1); }), platform::kCodeAssertion);
    const SphereGridTableSet set(8, 4);
    // Four rows give five row entries, and five rows would need six.
    EXPECT_EQ(CodeOf([&] { TSphereGrid(4, 8, 5, &set.Tables(), nullptr); }), platform::kCodeAssertion)
        << "row tables too short for five rows";
    EXPECT_EQ(CodeOf([] { TSphereGrid(4, 0, 5, nullptr, nullptr); }), platform::kCodeAssertion);
    // A grid may be made without tables as long as its sizes are valid; the lack shows when a
    // direction is looked up.
    TSphereGrid bare(4, 8, 4, nullptr, nullptr);
    EXPECT_EQ(CodeOf([&] { bare.CellOfDirection({kOne, 0, 0}); }), platform::kCodeNilObject);
}

struct DirectionCase {
    const char* what;
    FixedVector3 direction;
    GridCell cell;   // row, column
};

TEST(SphereGridTest, CellOfDirectionOnTheAxesAndEdges)
{
    const SphereGridTableSet set(144, 72);
    const TSphereGrid grid(4, 144, 72, &set.Tables(), nullptr);
    // A direction on an edge belongs to the row south of it and to the column that begins there.
    // The south pole is the exception: 180 / 2.5 is 72, one past the last row, so it falls in row
    // 71. Both poles have no longitude and answer column 0.
    const std::vector<DirectionCase> cases {
        {"x axis: on the equator's edge, the row south of it", {kOne, 0, 0}, {36, 0}},
        {"y axis: a quarter turn", {0, kOne, 0}, {36, 36}},
        {"minus x", {-kOne, 0, 0}, {36, 72}},
        {"minus y", {0, -kOne, 0}, {36, 108}},
        {"just below 360 degrees", {kOne, -1, 0}, {36, 143}},
        {"north pole", {0, 0, kOne}, {0, 0}},
        {"south pole", {0, 0, -kOne}, {71, 0}},
        {"just north of the equator", {kOne, 0, 1}, {35, 0}},
    };
    for (const DirectionCase& c : cases) {
        EXPECT_EQ(grid.CellOfDirection(c.direction), c.cell) << c.what;
    }
}

TEST(SphereGridTest, CellOfDirectionAgreesWithSphericalAngles)
{
    // Away from the cell edges, the cell is the one whose longitude and
    // polar-distance bands hold the direction.
    for (const auto& [columns, rows] : {std::pair<std::int16_t, std::int16_t> {144, 72}, {180, 90}, {7, 3}}) {
        const SphereGridTableSet set(columns, rows);
        const TSphereGrid grid(4, columns, rows, &set.Tables(), nullptr);
        std::mt19937 random(columns);
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        const double columnWidth = 2.0 * std::numbers::pi / columns;
        const double rowHeight = std::numbers::pi / rows;
        int checked = 0;
        while (checked < 2000) {
            const double x = unit(random);
            const double y = unit(random);
            const double z = unit(random);
            const double length = std::sqrt(x * x + y * y + z * z);
            // Keeping only points inside the unit ball makes the directions even over the sphere;
            // very short vectors are dropped as well. Skipped draws do not count towards the 2000.
            if (length > 1.0 || length < 0.1) {
                continue;
            }
            double longitude = std::atan2(y, x);
            if (longitude < 0) {
                // Brings atan2's range of -pi to pi to the grid's 0 to 2 pi: minus a quarter turn
                // becomes 270 degrees, which is column 108 of 144.
                longitude += 2.0 * std::numbers::pi;
            }
            const double polar = std::acos(z / length);
            const double columnPlace = longitude / columnWidth;
            const double rowPlace = polar / rowHeight;
            // Within a millionth of a cell from an edge, truncating to fixed point could move the
            // direction into the neighbouring cell, so no single answer can be expected there.
            if (std::abs(columnPlace - std::round(columnPlace)) < 1e-6 || std::abs(rowPlace - std::round(rowPlace)) < 1e-6) {
                continue;
            }
            const FixedVector3 direction {static_cast<Fract31>(x / length * 2147483647.0),
                                          static_cast<Fract31>(y / length * 2147483647.0),
                                          static_cast<Fract31>(z / length * 2147483647.0)};
            // Both places are positive, so the casts round down. With 7 columns and 3 rows,
            // longitude 200 and polar distance 100 degrees give 3.89 and 1.67, hence row 1, column
            // 3.
            const GridCell expected {static_cast<std::int16_t>(rowPlace), static_cast<std::int16_t>(columnPlace)};
            ASSERT_EQ(grid.CellOfDirection(direction), expected) << x << " " << y << " " << z;
            ++checked;
        }
    }
}

} // namespace
