#include "solarsystem/body_dispatch_rules.h"

#include <cmath>

#include "astro/core/constants.h"

namespace {

constexpr double kNearHeight = 0.0033;                        // radii above the surface
constexpr double kNearDistance = 6.684587124055791e-11;       // 10 m
constexpr double kInsideDepth = -3.3e-05;                     // radii below the surface
constexpr double kSmallestDrawnRadius = 3.342293562027895e-08;   // 5 km
constexpr double kCrowdingRatio = 2.5;
constexpr double kCrowdedSpan = 35.0;

bool IsNear(double height, double relative)
{
    return relative <= kNearHeight || height < kNearDistance;
}

} // namespace

BodyDrawWay ChooseBodyDrawWay(const BodyDistanceScene& scene)
{
    const double height =
        scene.standsOnSurface ? scene.elevationMetres * kAuPerMetre : scene.distance - scene.radius;
    const double relative = height / scene.radius;
    if (!IsNear(height, relative)) {
        return BodyDrawWay::kFar;
    }
    if (scene.standsOnSurface && StandsOnBody(scene.radius, scene.elevationMetres)) {
        return BodyDrawWay::kHorizon;
    }
    if (relative < kInsideDepth) {
        return BodyDrawWay::kInside;
    }
    return scene.radius > kSmallestDrawnRadius ? BodyDrawWay::kFullDisc : BodyDrawWay::kNothing;
}

bool StandsOnBody(double radius, double elevationMetres)
{
    const double height = elevationMetres * kAuPerMetre;
    const double relative = height / radius;
    return IsNear(height, relative) && relative > kInsideDepth && radius > kSmallestDrawnRadius;
}

bool MoonLabelCrowded(double aphelion, double parentDistance, double scale)
{
    return parentDistance > kCrowdingRatio * aphelion && std::trunc(scale * aphelion / parentDistance) < kCrowdedSpan;
}
