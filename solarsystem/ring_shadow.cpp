/*
 * Computes how far the planet's shadow reaches on a ring circle, turns two screen points into a
 * shadow edge, and gathers the outline of the shaded part of a ring band. An outline needs Clear,
 * then SetEdges or DisableClipping, then StartShadow for the first point of a walk and TrackShadow
 * for each later one. inShadow_ carries the state of the last point between those calls; when it
 * changes, the crossing found by IntersectShadowEdge goes into the outline.
 */
#include "solarsystem/ring_shadow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "astro/core/truncation.h"

namespace {

constexpr std::int64_t kShadowFixedOne = 65536;
constexpr double kShadowFract31Scale = 2147483647.0;

std::int32_t SaturatedShadowValue(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// The signed distance of a pixel point from the edge line, 16.16 pixels.
std::int64_t DistanceFromEdge(const RingShadowEdge& edge, const LongPoint& point)
{
    const std::int64_t dv = point.v * kShadowFixedOne - edge.point.v;
    const std::int64_t dh = point.h * kShadowFixedOne - edge.point.h;
    const double distance = (static_cast<double>(dv) * edge.normalV + static_cast<double>(dh) * edge.normalH)
                            / kShadowFract31Scale;
    return TruncateToInt32(distance);
}

} // namespace

RingShadowReach ShadowReachOnCircle(Fract31 radius, Fract31 tableLimit, Fract31 sunHeight)
{
    constexpr double kPlanetRadius = 214748364.0;
    if (sunHeight == 0) {
        return {tableLimit, static_cast<Fract31>(kPlanetRadius), true};
    }
    const double e = sunHeight / kShadowFract31Scale;
    const double r = radius;
    const double across = (kPlanetRadius * kPlanetRadius - r * r * e * e) / (1.0 - e * e);
    // Written as a negation so that a NaN, from 0 / 0 at e = 1 and r = R, also counts as not
    // reaching.
    if (!(across > 0.0)) {
        return {radius, 0, false};
    }
    const double halfWidth = std::sqrt(across);
    return {TruncateToInt32(std::sqrt(std::max(0.0, r * r - across))), TruncateToInt32(halfWidth), true};
}

bool MakeRingShadowEdge(const LongPoint& first, const LongPoint& second, RingShadowEdge& edge)
{
    const std::int64_t dv = std::int64_t {second.v} - first.v;
    const std::int64_t dh = std::int64_t {second.h} - first.h;
    if (dv == 0 && dh == 0) {
        return false;
    }
    const double length = std::hypot(static_cast<double>(dv), static_cast<double>(dh));
    edge.point = {SaturatedShadowValue(first.v + 3 * dv), SaturatedShadowValue(first.h + 3 * dh)};
    edge.normalV = TruncateToInt32(static_cast<double>(-dh) / length * kShadowFract31Scale);
    edge.normalH = TruncateToInt32(static_cast<double>(dv) / length * kShadowFract31Scale);
    return true;
}

// The edges and the clipping switch survive, so the next outline uses the old ones unless they are
// set again.
void TRingShadowOutline::Clear()
{
    count_ = 0;
    inShadow_ = false;
}

void TRingShadowOutline::SetEdges(const RingShadowEdge& first, const RingShadowEdge& second)
{
    edges_[0] = first;
    edges_[1] = second;
    clipping_ = true;
}

void TRingShadowOutline::StartShadow(bool inShadow, const LongPoint& point)
{
    inShadow_ = inShadow;
    if (inShadow) {
        Add(point);
    }
}

// Both crossings are sought from the outside point to the inside one, so the fallback adds a
// shaded point. A walk of A outside, B and C inside and D outside adds the crossing on AB, then B,
// C and the crossing on DC.
void TRingShadowOutline::TrackShadow(bool inShadow, const LongPoint& point, const LongPoint& previous)
{
    if (inShadow) {
        if (!inShadow_) {
            AddShadowCrossing(previous, point);
        }
        inShadow_ = true;
        Add(point);
    } else if (inShadow_) {
        AddShadowCrossing(point, previous);
        inShadow_ = false;
    }
}

bool TRingShadowOutline::IntersectShadowEdge(const RingShadowEdge& edge, const LongPoint& start, const LongPoint& end,
                                             LongPoint& crossing) const
{
    if (!clipping_) {
        crossing = end;
        return true;
    }
    const std::int64_t d0 = DistanceFromEdge(edge, start);
    const std::int64_t d1 = DistanceFromEdge(edge, end);
    const std::int64_t extentV = std::int64_t {end.v} - start.v;
    const std::int64_t extentH = std::int64_t {end.h} - start.h;
    const std::int64_t span = (std::llabs(extentV) + std::llabs(extentH)) * kShadowFixedOne;
    // A segment that really crosses has distances adding up to no more than its length. A segment
    // of no length is turned away here too, its span being 0.
    if (std::llabs(d0) + std::llabs(d1) >= 2 * span) {
        return false;
    }
    const std::int64_t difference = d0 - d1;
    if (difference == 0) {
        return false;
    }
    // Distances of 1 and -3 pixels give 1/4, so a segment from v = 10 to v = 18 is cut at v = 12.
    const double quotient = static_cast<double>(d0) * (1 << 30) / static_cast<double>(difference);
    const Frac30 t = TruncateToInt32(quotient);
    if (t < kLowestCrossing || t > kHighestCrossing) {
        return false;
    }
    // The bounds accept a crossing slightly beyond either end; the clamp then puts it on that end.
    const std::int64_t along = std::clamp<std::int64_t>(t, 0, std::int64_t {1} << 30);
    crossing = {SaturatedShadowValue(start.v + ((extentV * along) >> 30)),
                SaturatedShadowValue(start.h + ((extentH * along) >> 30))};
    return true;
}

void TRingShadowOutline::AddShadowCrossing(const LongPoint& start, const LongPoint& end)
{
    LongPoint crossing;
    if (IntersectShadowEdge(edges_[0], start, end, crossing) || IntersectShadowEdge(edges_[1], start, end, crossing)) {
        Add(crossing);
    } else {
        Add(end);
    }
}

void TRingShadowOutline::Add(const LongPoint& point)
{
    if (count_ < kMaxPoints) {
        points_[static_cast<std::size_t>(count_)] = point;
        ++count_;
    }
}
