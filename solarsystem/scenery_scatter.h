#pragma once

#include <cstdint>
#include <vector>

#include "astro/core/fixed_scalar.h"
#include "astro/core/fixed_vector.h"

// A full turn in 16.16 radians: the azimuths of the scatter lie in [0, it).
inline constexpr Fixed16 kSceneryFullTurn = 411774;
// The object type that draws nothing.
inline constexpr std::int32_t kNoSceneryObject = 5;

// One place of a scenery object about the observer's foot, in the local
// frame (x north, y west, z up) in 1.31: its azimuth (16.16 radians, counted
// from north toward west), the point itself (lying 0.5667 degrees below the
// horizontal), the object type (0 to 4; 5 none) and the inverse of the
// horizontal distance.
struct SceneryPlace {
    Fixed16 azimuth = 0;
    FixedVector3 point;
    std::int32_t type = kNoSceneryObject;
    std::int32_t inverseRadius = 0;
};

// The places of the scenery objects, scattered once for the whole run so
// that objects stand at the same places about any observer. Distances lie
// between 0.0005 and 0.003 (in units of 100 km), beyond 0.00096 only half
// as densely as nearer; the places are kept farthest first, so nearer
// objects are drawn over farther ones.
class TSceneryScatter {
public:
    static constexpr std::int32_t kPlaceCount = 100;
    static constexpr std::int32_t kSeed = 670992;

    // The run's scatter of kPlaceCount places from kSeed, made on first use;
    // null when it cannot be allocated.
    static TSceneryScatter* Get();

    // Scatters `capacity` places with the generator started at the seed.
    TSceneryScatter(std::int32_t capacity, std::int32_t seed);

    // Restarts the walk over the azimuths from a to b (16.16 radians in
    // [0, kSceneryFullTurn)), widened by a small margin on both sides; the
    // range runs across north when b is less than a, and is the whole
    // circle when they are equal.
    void SetRange(Fixed16 a, Fixed16 b);
    // The next place of the range: its point, inverse radius and type;
    // false after the last.
    bool Next(FixedVector3& point, std::int32_t& inverseRadius, std::int32_t& type);

    // The place at the index; an index outside the places reads a default
    // place of type 5.
    const SceneryPlace& Place(std::int32_t index) const;
    std::int32_t Capacity() const { return static_cast<std::int32_t>(places_.size()); }

private:
    bool InRange(Fixed16 azimuth) const;

    std::vector<SceneryPlace> places_;
    std::int32_t index_ = 0;
    Fixed16 start_ = 0;
    Fixed16 end_ = kSceneryFullTurn;
};
