/*
 * Checks which column and row steps the grid lines get for a spacing choice at a given projection
 * scale. Finer spacings fall back to wider steps as the scale drops, and an unknown spacing is
 * refused.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "astro/frame_codes.h"
#include "graphics/grid_line_steps.h"
#include "graphics/sphere_grid.h"
#include "graphics/sphere_grid_tables.h"
#include "sky_grid_fixture.h"

namespace {

TEST_F(SkyGridFixture, GridLineStepsFallBackWhenZoomedOut)
{
    const SphereGridTableSet set(144, 72);
    TSphereGrid grid(kFrameEquatorJ2000, 144, 72, &set.Tables(), nullptr);
    Look(kCmdOrientEquatorial, 0.0, 0.0, 60.0);
    grid.SetProjection(*view_);
    struct StepCase {
        double scale;
        std::uint8_t spacing;
        GridLineStepSet steps;   // column, row, polar, inner, zone
    };
    // A step of one is 2.5 degrees on this grid. Extra fine goes from 1 to 2 to 6 columns as the
    // scale falls from 2000 to 800 to 500, while coarse keeps 12.
    const StepCase cases[] = {
        {2000.0, kGridSpacingCoarse, {12, 8, 12, 12, 1}},
        {2000.0, kGridSpacingExtraFine, {1, 1, 36, 6, 4}},
        {2000.0, kGridSpacingEveryLine, {1, 1, 1, 1, 0}},
        {800.0, kGridSpacingExtraFine, {2, 2, 12, 6, 1}},
        {800.0, kGridSpacingFine, {2, 2, 12, 6, 1}},
        {500.0, kGridSpacingExtraFine, {6, 4, 12, 6, 1}},
        {500.0, kGridSpacingCoarse, {12, 8, 12, 12, 1}},
        {500.0, kGridSpacingPlanetDisc, {6, 4, 12, 12, 1}},
    };
    for (const StepCase& c : cases) {
        projection_->SetScale(c.scale);
        GridLineStepSet steps;
        ASSERT_TRUE(GridLineSteps(grid, c.spacing, steps));
        EXPECT_EQ(steps, c.steps) << "spacing " << int {c.spacing} << " at scale " << c.scale;
    }
    projection_->SetScale(2000.0);
    // Recognisable values show that a refused spacing leaves the output alone.
    GridLineStepSet untouched {7, 7, 7, 7, 7};
    EXPECT_FALSE(GridLineSteps(grid, 6, untouched));
    EXPECT_EQ(untouched, (GridLineStepSet {7, 7, 7, 7, 7}));
}

} // namespace
