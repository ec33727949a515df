/*
 * Computes the next elevation from the current one and the modifier keys, with Alt overriding
 * Shift.
 */
#include "skyview/elevation_steps.h"

#include <algorithm>

#include "astro/space_location.h"

double SteppedElevation(double elevation, bool upward, bool alt, bool shift, double step, double stepRatio)
{
    if (alt) {
        return upward ? TSpaceLocation::kMaximumElevation : kLowestAltElevation;
    }
    // With step 0.5 and ratio 1/3, 100 m climbs to 150 m, and 150 m drops by 50 m to 100 m again.
    double change = elevation * (upward ? step : stepRatio);
    if (shift) {
        change *= 2.0;
    }
    // At elevation 0 the product is 0, so this minimum is what lets a climb start.
    change = std::max(change, kSmallestElevationStep);
    return upward ? elevation + change : elevation - change;
}
