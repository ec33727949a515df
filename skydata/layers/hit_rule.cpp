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

THitCandidates SingleHit(std::unique_ptr<TSkyObjectSelection> object, std::int32_t distance)
{
    THitCandidates groups;
    if (!object) {
        return groups;
    }
    // The group is selected once at most, which hands its object over.
    auto held = std::make_shared<std::unique_ptr<TSkyObjectSelection>>(std::move(object));
    groups.push_back(THitGroup{{THitCandidate{distance, kNoHitMagnitude}},
                               [held](std::size_t) { return std::move(*held); }});
    return groups;
}

std::size_t PreferredCandidate(std::span<const THitCandidate> candidates, std::int64_t hitRadius)
{
    std::size_t best = candidates.size();
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        const THitCandidate& candidate = candidates[index];
        if (best == candidates.size() || WithinHitRadius(candidates[best].distance, candidates[best].magnitude,
                                                         candidate.distance, candidate.magnitude, hitRadius)) {
            best = index;
        }
    }
    return best;
}

std::unique_ptr<TSkyObjectSelection> PreferredLayerHit(THitCandidates& groups, TSkyStateLayersInterface& state,
                                                       std::int64_t hitRadius, std::int32_t& distance)
{
    std::vector<THitCandidate> hits;
    std::vector<std::unique_ptr<TSkyObjectSelection>> selections;
    for (THitGroup& group : groups) {
        const std::size_t preferred = PreferredCandidate(group.candidates, hitRadius);
        if (preferred == group.candidates.size()) {
            continue;
        }
        std::unique_ptr<TSkyObjectSelection> selection = group.select(preferred);
        if (!selection) {
            continue;
        }
        hits.push_back(THitCandidate{group.candidates[preferred].distance,
                                     HitMagnitude(selection->GetMagnitude(state))});
        selections.push_back(std::move(selection));
    }
    const std::size_t winner = PreferredCandidate(hits, hitRadius);
    if (winner == hits.size()) {
        distance = kNoHitDistance;
        return nullptr;
    }
    distance = hits[winner].distance;
    return std::move(selections[winner]);
}
