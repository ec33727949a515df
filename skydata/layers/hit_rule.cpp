/*
 * Decides which of several objects near a click is meant, weighing distance against brightness.
 * PreferredLayerHit reduces a layer's objects to plain distance and magnitude pairs,
 * PreferredCandidate runs through them in order with the pairwise test WithinHitRadius, and the
 * winning index then selects the object to hand out.
 */
#include "skydata/layers/hit_rule.h"

#include <cmath>

#include "astro/sky_projection.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_object_selection.h"

namespace {

constexpr double kBrightestHitMagnitude = -32767.0;

} // namespace

bool WithinHitRadius(std::int32_t bestDistance, std::int16_t bestMagnitude100, std::int32_t candidateDistance,
                     std::int16_t candidateMagnitude100, std::int64_t hitRadius)
{
    const std::int64_t best = bestDistance;
    const std::int64_t candidate = candidateDistance;
    // With a best distance of 100 and a radius of 20, a candidate at 120 always loses, one from 80
    // to 119 must be brighter, and one at 79 wins even if fainter.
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
    const double hundredths = std::round(magnitude * 100.0);
    // The limits are applied before the cast, because converting a double outside the 16-bit range
    // is undefined. 1.234 gives 123, and 400.0 gives 32767.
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

std::size_t PreferredCandidate(std::span<const THitCandidate> candidates, std::int64_t hitRadius)
{
    std::size_t best = candidates.size();
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        const THitCandidate& candidate = candidates[index];
        // Each candidate meets only the current best, so order matters: with a radius of 20, ever
        // brighter candidates at 100, 115 and 130 end with the last, which could not have beaten
        // the first directly.
        if (best == candidates.size() || WithinHitRadius(candidates[best].distance, candidates[best].magnitude,
                                                         candidate.distance, candidate.magnitude, hitRadius)) {
            best = index;
        }
    }
    return best;
}

std::unique_ptr<TSkyObjectSelection> PreferredLayerHit(THitCandidates& candidates, TSkyStateLayersInterface& state,
                                                       std::int64_t hitRadius, std::int32_t& distance)
{
    std::vector<THitCandidate> hits;
    hits.reserve(candidates.size());
    for (const THitObject& candidate : candidates) {
        hits.push_back(THitCandidate{candidate.distance, HitMagnitude(candidate.object->GetMagnitude(state))});
    }
    const std::size_t winner = PreferredCandidate(hits, hitRadius);
    if (winner == hits.size()) {
        distance = kNoHitDistance;
        return nullptr;
    }
    distance = hits[winner].distance;
    // Moves the object out, so the winner's entry in the caller's list is left null.
    return std::move(candidates[winner].object);
}
