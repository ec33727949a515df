#include "solarsystem/scenery_scatter.h"

#include <algorithm>
#include <memory>
#include <new>

#include "astro/core/numerics.h"
#include "astro/core/truncation.h"

namespace {

// The farthest distance, 0.003, and the nearest, 0.0005, in 1.31; beyond
// the middle distance 0.00096 half the places are thrown away.
constexpr Fract31 kFarthestPlace = 6442450;
constexpr Fract31 kNearestPlace = 1073741;
constexpr Fract31 kThinnedBeyond = 2061584;
// Tries per place; the last one is kept whatever it gives.
constexpr int kPlaceTries = 31;
// z = -0.00989078 r: every place lies 0.5667 degrees below the horizontal.
constexpr Fract31 kPlaceDropPerDistance = static_cast<Fract31>(0xFEBBE61Eu);
// Margin of SetRange on both sides: 0.0425 radians.
constexpr Fixed16 kRangeMargin = 2785;
constexpr SceneryPlace kDefaultPlace {0, {0, kFarthestPlace, 0}, kNoSceneryObject, 333};

// The linear congruential generator, computed without signed overflow.
class PlaceGenerator {
public:
    explicit PlaceGenerator(std::int32_t seed) : value_(static_cast<std::uint32_t>(seed)) {}

    std::int32_t Next()
    {
        value_ = value_ * 1664525u + 1013904223u;
        return static_cast<std::int32_t>(value_);
    }
    std::uint32_t NextUnsigned()
    {
        Next();
        return value_;
    }

private:
    std::uint32_t value_;
};

Fract31 Square(Fract31 value)
{
    return MultiplyFract31(value, value);
}

SceneryPlace ScatterOnePlace(PlaceGenerator& generator)
{
    Fract31 x = 0;
    Fract31 y = 0;
    Fract31 t = 0;
    for (int attempt = 1; attempt <= kPlaceTries; ++attempt) {
        x = MultiplyFract31(kFarthestPlace, generator.Next());
        y = MultiplyFract31(kFarthestPlace, generator.Next());
        t = Square(x) + Square(y);
        const std::int32_t thinning = generator.Next();
        const bool thinnedOut = t > Square(kThinnedBeyond) && thinning >= 1;
        if (!(thinnedOut || t < Square(kNearestPlace) || t > Square(kFarthestPlace))) {
            break;
        }
    }
    SceneryPlace place;
    const Fract31 r = FixedSqrt131(t);
    place.point = {x, y, MultiplyFract31(kPlaceDropPerDistance, r)};
    place.azimuth = FixedAtan2(x, y);
    if (place.azimuth < 0) {
        place.azimuth += kSceneryFullTurn;
    }
    place.inverseRadius = r > 0 ? kFract31One / r : kFract31One;
    place.type = TruncateToInt32(generator.NextUnsigned() * 5.0 / 4294967295.0);
    return place;
}

} // namespace

TSceneryScatter* TSceneryScatter::Get()
{
    static const std::unique_ptr<TSceneryScatter> scatter(new (std::nothrow) TSceneryScatter(kPlaceCount, kSeed));
    return scatter.get();
}

TSceneryScatter::TSceneryScatter(std::int32_t capacity, std::int32_t seed)
{
    PlaceGenerator generator(seed);
    places_.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
    for (std::int32_t i = 0; i < capacity; ++i) {
        places_.push_back(ScatterOnePlace(generator));
    }
    std::stable_sort(places_.begin(), places_.end(), [](const SceneryPlace& a, const SceneryPlace& b) {
        return a.inverseRadius < b.inverseRadius;
    });
}

void TSceneryScatter::SetRange(Fixed16 a, Fixed16 b)
{
    index_ = 0;
    start_ = a;
    end_ = b;
    if (a == b) {
        start_ = 0;
        end_ = kSceneryFullTurn;
    } else if (b < a) {
        start_ = a - kSceneryFullTurn;
    }
    start_ -= kRangeMargin;
    end_ += kRangeMargin;
}

bool TSceneryScatter::InRange(Fixed16 azimuth) const
{
    if (azimuth > end_) {
        azimuth -= kSceneryFullTurn;
    }
    return start_ < azimuth && azimuth < end_;
}

bool TSceneryScatter::Next(FixedVector3& point, std::int32_t& inverseRadius, std::int32_t& type)
{
    while (index_ >= 0 && index_ < Capacity()) {
        const SceneryPlace& place = places_[static_cast<std::size_t>(index_)];
        ++index_;
        if (InRange(place.azimuth)) {
            point = place.point;
            inverseRadius = place.inverseRadius;
            type = place.type;
            return true;
        }
    }
    return false;
}

const SceneryPlace& TSceneryScatter::Place(std::int32_t index) const
{
    if (index < 0 || index >= Capacity()) {
        return kDefaultPlace;
    }
    return places_[static_cast<std::size_t>(index)];
}
