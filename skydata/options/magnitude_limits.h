#pragma once

#include <cstdint>

class LStream;
class TSkyViewLayersInterface;

// How far the automatic magnitude limit of a view is shifted, for stars and
// for other objects, and the absolute cut-offs. Magnitudes in hundredths.
class MagnitudeLimits {
public:
    static constexpr bool kDefaultBasicMode = true;
    static constexpr std::int32_t kDefaultStarCutOff = 600;
    static constexpr std::int32_t kDefaultDeepSkyCutOff = 1200;

    MagnitudeLimits() = default;
    // The first three fields always, the cut-offs from version 6 on (older
    // streams leave their defaults).
    void Read(LStream& stream, std::int32_t version);
    void Write(LStream& stream, std::int32_t version) const;
    void CopyFrom(const MagnitudeLimits& other) { *this = other; }

    // The drawing limit of stars in the view; base is the projection's
    // automatic limit and scrolling the limit while the view moves.
    std::int16_t StarLimitsForView(const TSkyViewLayersInterface& view, std::int16_t& base,
                                   std::int16_t& scrolling) const;
    // The same for deep-sky and custom objects.
    std::int16_t DeepSkyLimitsForView(const TSkyViewLayersInterface& view, std::int16_t& base,
                                      std::int16_t& scrolling) const;

    bool basicMode = kDefaultBasicMode;
    std::int32_t starOffset = 0;
    std::int32_t deepSkyOffset = 0;
    bool cutOffOn = false;
    std::int32_t starCutOff = kDefaultStarCutOff;
    std::int32_t deepSkyCutOff = kDefaultDeepSkyCutOff;
};
