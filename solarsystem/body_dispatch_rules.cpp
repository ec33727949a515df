/*
 * Pure geometry on the numbers it is given: one rule picks the way a body is drawn from its height
 * over the surface in radii, the other tells whether a moon's label is crowded out by its planet.
 */
#include "solarsystem/body_dispatch_rules.h"

#include <cmath>

#include "astro/core/constants.h"

namespace {

constexpr double kCrowdingRatio = 2.5;
constexpr double kCrowdedSpan = 35.0;

} // namespace

BodyDrawWay ChooseBodyDrawWay(const BodyDistanceScene& scene)
{
    const double height =
        scene.standsOnSurface ? scene.elevationMetres * kAuPerMetre : scene.distance - scene.radius;
    const double relative = height / scene.radius;
    if (!IsNearSurface(height, relative)) {
        return BodyDrawWay::kFar;
    }
    // Tested before the inside case, so an observer standing on the body keeps the horizon even
    // where a negative elevation would count as inside.
    if (scene.standsOnSurface && StandsOnBody(scene.radius, scene.elevationMetres)) {
        return BodyDrawWay::kHorizon;
    }
    if (relative < kInsideBodyDepth) {
        return BodyDrawWay::kInside;
    }
    return scene.radius > kSmallestNearBody ? BodyDrawWay::kFullDisc : BodyDrawWay::kNothing;
}

bool MoonLabelCrowded(double aphelion, double parentDistance, double scale)
{
    // With an aphelion of 0.01 au and the planet 1 au away, a scale of 3000 gives 30 pixels and
    // crowds the label, while 3600 gives 36 and does not.
    return parentDistance > kCrowdingRatio * aphelion && std::trunc(scale * aphelion / parentDistance) < kCrowdedSpan;
}
