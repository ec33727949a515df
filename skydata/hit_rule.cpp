/*
 * Decides which of two sky objects a click hits, weighing distance against brightness in
 * hundredths of a magnitude.
 */
#include "skydata/hit_rule.h"

#include <cmath>

#include "astro/sky_projection.h"
#include "skydata/sky_object_selection.h"

namespace {

constexpr double kBrightestHitMagnitude = -32767.0;

} // namespace

// With best 100 and radius 10, a brighter candidate wins up to 109, an equal or fainter one only
// below 90. The sums use 64 bits so that they cannot overflow.
bool WithinHitRadius(std::int32_t bestDistance, std::int16_t bestMagnitude100, std::int32_t candidateDistance,
                     std::int16_t candidateMagnitude100, std::int64_t hitRadius)
{
    const std::int64_t best = bestDistance;
    const std::int64_t candidate = candidateDistance;
    if (candidate >= best + hitRadius) {
        return false;
    }
    if (candidateMagnitude100 < bestMagnitude100) {
        return true;
    }
    return candidate < best - hitRadius;
}

std::int16_t HitMagnitude(double magnitude)
{
    if (magnitude == kNoSelectionValue || std::isnan(magnitude)) {
        return kNoHitMagnitude;
    }
    // Magnitude 1.23 becomes 123; both ends are clamped before the cast to 16 bits.
    const double hundredths = std::round(magnitude * 100.0);
    if (hundredths >= kNoHitMagnitude) {
        return kNoHitMagnitude;
    }
    if (hundredths <= kBrightestHitMagnitude) {
        return static_cast<std::int16_t>(kBrightestHitMagnitude);
    }
    return static_cast<std::int16_t>(hundredths);
}

std::int64_t HitRadius(const TSkyProjection& projection)
{
    return static_cast<std::int64_t>(kHitRadiusPixels) * projection.GetFixedRadiansPerPixel();
}
