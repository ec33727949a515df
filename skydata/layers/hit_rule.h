#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class TSkyObjectSelection;
class TSkyProjection;
class TSkyStateLayersInterface;

// The window, in pixels, within which the brighter of two hit candidates
// wins over the nearer one.
inline constexpr std::int32_t kHitRadiusPixels = 2;
// The magnitude (x 100) of an object without one: it never wins by
// brightness.
inline constexpr std::int16_t kNoHitMagnitude = 32767;

// Whether a candidate object replaces the best one found so far at a click.
// Distances are 1.31 angles from the click (the first best is
// kNoHitDistance), magnitudes hundredths of a magnitude (smaller is
// brighter), the radius a 1.31 angle. The candidate must lie within the
// radius beyond the best distance, and then wins when it is brighter or
// nearer by more than the radius. The sums are formed in 64 bits, so the
// first best distance cannot overflow them.
bool WithinHitRadius(std::int32_t bestDistance, std::int16_t bestMagnitude100, std::int32_t candidateDistance,
                     std::int16_t candidateMagnitude100, std::int64_t hitRadius);

// A selection's magnitude as the hit rule compares it: times 100, rounded,
// limited to -32767 ... 32767; an object without a magnitude (and a value
// that is not a number) gives kNoHitMagnitude.
std::int16_t HitMagnitude(double magnitude);

// The hit radius of a view: kHitRadiusPixels times the projection's size of
// one pixel as a 1.31 angle.
std::int64_t HitRadius(const TSkyProjection& projection);

// One object a click may hit: its distance from the click (1.31 angle) and
// its magnitude (x 100) as the hit rule compares them.
struct THitCandidate {
    std::int32_t distance = 0;
    std::int16_t magnitude = kNoHitMagnitude;
};

// One object a layer found under a click, never null, and its distance from
// the click (1.31 angle).
struct THitObject {
    std::unique_ptr<TSkyObjectSelection> object;
    std::int32_t distance = 0;
};

// A layer's hit candidates, one object per catalogue in the layer's order.
using THitCandidates = std::vector<THitObject>;

// The index of the candidate the hit rule prefers: the first is the first
// best, and each later one replaces the best when WithinHitRadius says so;
// candidates.size() when there are none. The one place the rule is applied.
std::size_t PreferredCandidate(std::span<const THitCandidate> candidates, std::int64_t hitRadius);

// A layer's hit and its distance (kNoHitDistance and null when none): the
// candidate the rule prefers by the objects' magnitudes (HitMagnitude).
std::unique_ptr<TSkyObjectSelection> PreferredLayerHit(THitCandidates& candidates, TSkyStateLayersInterface& state,
                                                       std::int64_t hitRadius, std::int32_t& distance);
