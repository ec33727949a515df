/*
 * Breaks up the edge of a disc's terminator by setting single pixels along its polyline of points.
 * The tangent at the middle point gives one perpendicular that serves the whole curve, and a table
 * of 256 offsets is made along it. The segments are then walked in order, a seeded generator
 * picking the offset of each dot. Pixel access begins after the early returns, so its begin and
 * end calls stay paired.
 */
#include "solarsystem/terminator_dither.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "astro/core/numerics.h"
#include "astro/core/truncation.h"
#include "graphics/offscreen_image.h"

namespace {

constexpr std::int32_t kFewestDitheredPoints = 24;
constexpr double kLargestDitheredCosine = 0.98;
constexpr std::uint32_t kDitherSeed = 123456789;
constexpr std::uint32_t kDitherMultiplier = 1664525;
constexpr std::uint32_t kDitherIncrement = 1013904223;
// The depth of the dither across the terminator, over the size, at a
// quarter phase.
constexpr double kDitherDepth = 0.09;
// Matches the top eight bits of the generator, which index the table without a range check.
constexpr std::size_t kOffsetEntries = 256;
// 1/256 in 1.31, the step of the offset table.
constexpr std::int64_t kOffsetStep = 0x7FFFFF;
// 0.6 and 0.4 in 1.31: the weights of the steep and the gentle fall-off.
constexpr Fract31 kSteepWeight = 1288490188;
constexpr Fract31 kGentleWeight = 858993459;
constexpr std::int32_t kMostDotsPerSegment = 400;
// Segments closer than this to either end of the terminator get fewer dots.
constexpr std::int32_t kTaperedSegments = 13;

struct DitherOffset {
    std::int16_t v = 0;
    std::int16_t h = 0;
};

using DitherOffsets = std::array<DitherOffset, kOffsetEntries>;

// The offsets of the dots from the terminator, along the perpendicular
// (pv, ph): mostly near it, a few reaching far.
DitherOffsets MakeDitherOffsets(std::int32_t pv, std::int32_t ph)
{
    DitherOffsets offsets;
    for (std::size_t u = 0; u < kOffsetEntries; ++u) {
        // For u = 127, t is about 0.5 and f about 0.4 * 0.25 = 0.1, so half of the entries lie
        // within a tenth of the depth, while the last reaches nearly all of it.
        const auto t = static_cast<Fract31>((static_cast<std::int64_t>(u) + 1) * kOffsetStep);
        const Fract31 t2 = std::abs(MultiplyFract31(t, t));
        const Fract31 t4 = MultiplyFract31(t2, t2);
        const Fract31 t8 = MultiplyFract31(t4, t4);
        const Fract31 t12 = MultiplyFract31(t8, t4);
        const Fract31 f = MultiplyFract31(kSteepWeight, t12) + MultiplyFract31(kGentleWeight, t2);
        offsets[u] = {static_cast<std::int16_t>(MultiplyFract31(f, pv) + (pv < 0 ? 1 : 0)),
                      static_cast<std::int16_t>(MultiplyFract31(f, ph) + (ph < 0 ? 1 : 0))};
    }
    return offsets;
}

bool InsideRect(std::int64_t v, std::int64_t h, const Rect16& rect)
{
    return v >= rect.top && v < rect.bottom && h >= rect.left && h < rect.right;
}

} // namespace

void DitherTerminator(const Point16* points, std::int32_t count, TOffscreenImage& image, const Rect16& clip,
                      const TerminatorDitherScene& scene)
{
    // The lower bound on count also keeps the two points around the middle inside the array and
    // the later division by count away from zero.
    if (count < kFewestDitheredPoints || std::abs(scene.phaseCosine) > kLargestDitheredCosine) {
        return;
    }
    const Point16& before = points[count / 2 - 1];
    const Point16& after = points[count / 2 + 1];
    const double tv = before.v - after.v;
    const double th = before.h - after.h;
    const double tangent = std::sqrt(tv * tv + th * th);
    if (!(tangent > 0.0)) {
        return;
    }
    const double depth = scene.size * kDitherDepth * std::sqrt(std::max(1.0 - scene.phaseCosine * scene.phaseCosine, 0.0));
    // The tangent turned by a right angle, so the order of the points decides the side: for points
    // running from top to bottom ph is negative, and subtracting the offsets moves the dots to
    // larger h.
    const std::int32_t pv = TruncateToInt32(depth * -th / tangent);
    const std::int32_t ph = TruncateToInt32(depth * tv / tangent);
    const DitherOffsets offsets = MakeDitherOffsets(pv, ph);
    const std::int64_t wholeDepth = TruncateToInt32(depth);

    const std::int64_t margin = 2 * (static_cast<std::int64_t>(scene.size / static_cast<std::uint32_t>(count)) + wholeDepth);
    const auto grown = [&](std::int64_t value, std::int64_t by) {
        return static_cast<std::int16_t>(std::clamp<std::int64_t>(value + by, INT16_MIN, INT16_MAX));
    };
    const Rect16 wide {grown(clip.top, -margin), grown(clip.left, -margin), grown(clip.bottom, margin),
                       grown(clip.right, margin)};
    // Stays zero when no segment comes near the clip, and the drawing loop then makes no pass.
    std::int32_t last = 0;
    for (std::int32_t i = 1; i <= count - 2; ++i) {
        if (InsideRect(points[i].v, points[i].h, wide) || InsideRect(points[i + 1].v, points[i + 1].h, wide)) {
            last = i;
        }
    }

    image.BeginPixelAccess();
    std::uint32_t generator = kDitherSeed;
    std::size_t entry = 0;
    for (std::int32_t i = 1; i < last; ++i) {
        const std::int64_t dv = points[i + 1].v - points[i].v;
        const std::int64_t dh = points[i + 1].h - points[i].h;
        // With a depth of 14, a segment of dv 3 and dh 4 gets 7 * 14 / 2 = 49 dots; at fromEnd 5
        // the taper leaves 5 * 49 / 13 = 18.
        std::int64_t dots = std::min<std::int64_t>(((std::llabs(dv) + std::llabs(dh)) * wholeDepth) >> 1, kMostDotsPerSegment);
        const std::int64_t fromEnd = std::min(i - 1, last - i);
        if (fromEnd < kTaperedSegments) {
            dots = fromEnd * dots / kTaperedSegments;
        }
        // A segment tapered to zero dots skips the loop, so the divisions by dots are never by
        // zero.
        for (std::int64_t j = 0; j < dots; ++j) {
            const std::int64_t v = points[i].v + j * dv / dots - offsets[entry].v;
            const std::int64_t h = points[i].h + j * dh / dots - offsets[entry].h;
            if (InsideRect(v, h, clip)) {
                image.PutPixel(static_cast<std::int32_t>(h), static_cast<std::int32_t>(v), scene.pixel);
            }
            // Stepped for clipped dots too, so that a dot outside the clip does not shift the
            // offsets of those after it.
            generator = generator * kDitherMultiplier + kDitherIncrement;
            entry = generator >> 24;
        }
    }
    image.EndPixelAccess();
}
