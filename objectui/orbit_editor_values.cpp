#include "objectui/orbit_editor_values.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astro/core/angle_utilities.h"

namespace {

// The popup items of frame codes 0 to 5.
constexpr std::array<std::int16_t, 6> kPlaneItems = {3, 2, 7, 6, 1, 5};


double ClampRadius(double radius, double largest)
{
    return std::clamp(radius, kSmallestBodyRadius, std::max(kSmallestBodyRadius, largest));
}

} // namespace

std::int16_t ReferencePlaneItem(std::uint8_t frameCode)
{
    return frameCode < kPlaneItems.size() ? kPlaneItems[frameCode] : kPlaneItems[0];
}

std::uint8_t ReferencePlaneCode(std::int32_t item)
{
    for (std::size_t code = 0; code < kPlaneItems.size(); ++code) {
        if (kPlaneItems[code] == item) {
            return static_cast<std::uint8_t>(code);
        }
    }
    return 0;
}

std::int16_t StoredMagnitude(double shown)
{
    const double limited = std::isnan(shown) ? 0.0 : std::clamp(shown, kSmallestMagnitude, kLargestMagnitude);
    return static_cast<std::int16_t>(std::trunc(limited * 100.0));
}

std::int16_t SatelliteMagnitude(std::int16_t magnitude)
{
    return StoredMagnitude((magnitude + kSatelliteMagnitudeStep) / 100.0);
}

double RadiusOfDiameter(double kilometres)
{
    if (std::isnan(kilometres)) {
        return kSmallestBodyRadius;
    }
    return std::clamp(kilometres * kRadiusAuPerDiameterKm, kSmallestBodyRadius, kLargestBodyRadius);
}

PericentreBounds PericentreBoundsAround(double parentRadius)
{
    return {std::max(kLeastPericentreDistance, 1.01 * parentRadius), 50000.0 * parentRadius};
}

DiameterLimits DiameterLimitsFor(double radius, double pericentre, std::optional<double> parentRadius)
{
    DiameterLimits limits;
    limits.largestRadius = kLargestBodyRadius;
    if (parentRadius.has_value()) {
        limits.largestRadius =
            std::clamp((pericentre - *parentRadius) * 0.15, kSmallestBodyRadius, kLargestBodyRadius);
    }
    limits.radius = ClampRadius(radius, limits.largestRadius);
    limits.minimum = ClampRadius(0.1 * limits.radius, limits.largestRadius);
    limits.maximum = ClampRadius(6.0 * limits.radius, limits.largestRadius);
    return limits;
}

double OffsetKeepingOrientation(double offset, double oldRate, double newRate, double T)
{
    return NormalizeAngle(offset + oldRate * T - newRate * T);
}

RateRange RotationRateRange(double turnsPerDay)
{
    return {std::min(0.0, 6.0 * turnsPerDay), std::max(1.5, 6.0 * turnsPerDay)};
}
