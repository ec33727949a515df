#pragma once

#include <cstdint>

class TSkyViewLayersInterface;
class TSolarBody;

// The largest apparent size (pixels) at which a far body is drawn as a
// star-like point rather than a disc.
inline constexpr std::uint32_t kLargestStarLikeBody = 12;

// Draws one body of the planets layer's draw list at its screen point
// (v, h) and time T: as the ground the observer stands on, the inside
// view, a disc, a picture or a star-like point, by its distance, kind and
// size, then (when it is far) its symbol and name. Nothing when the option
// set of its kind is hidden. Answers whether the body was drawn as a full
// disc.
bool DrawSolarBodyDispatch(TSolarBody& body, TSkyViewLayersInterface& view, std::int32_t centreV,
                           std::int32_t centreH, double T, bool quick);
