/*
 * Picks the column and row steps of grid lines from a fixed table, after lowering fine spacings to
 * suit the projection's scale.
 */
#include "graphics/grid_line_steps.h"

#include <array>

#include "astro/sky_projection.h"
#include "graphics/sky_grid.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace {

// The spacing constants index this table, so its order must match theirs.
constexpr std::array<GridLineStepSet, 6> kGridLineSteps {{
    {12, 8, 12, 12, 1},   // coarse
    {6, 4, 12, 6, 1},     // medium
    {2, 2, 12, 6, 1},     // fine
    {1, 1, 36, 6, 4},     // extra fine
    {6, 4, 12, 12, 1},    // planet disc
    {1, 1, 1, 1, 0},      // every line
}};

// Integer scales below which the finer spacings give way.
constexpr std::int32_t kMediumBelowScale = 700;
constexpr std::int32_t kFineBelowScale = 1200;

} // namespace

bool GridLineSteps(const TSkyGrid& grid, std::uint8_t spacing, GridLineStepSet& steps)
{
    if (spacing != kGridSpacingPlanetDisc) {
        platform::ThrowIfNull(grid.GetProjection(), platform::kCodeNilObject);
        const std::int32_t scale = grid.GetProjection()->GetIntegerScale();
        // The stricter limit is tested first: extra fine becomes medium at scale 500, fine at 900,
        // and stays as it is at 1200. The planet disc's spacing skips this block and so needs no
        // projection.
        if (spacing > kGridSpacingMedium && scale < kMediumBelowScale) {
            spacing = kGridSpacingMedium;
        } else if (spacing > kGridSpacingFine && scale < kFineBelowScale) {
            spacing = kGridSpacingFine;
        }
    }
    if (spacing >= kGridLineSteps.size()) {
        return false;
    }
    steps = kGridLineSteps[spacing];
    return true;
}
