#include "solarsystem/spline_polyline.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "graphics/clipped_pen.h"

namespace {

// One coordinate of the segment's forward differences. The coefficients of
// 2 P(t) are kept in 64 bits: the outer corners may lie far off screen.
struct SplineAxis {
    std::int64_t value = 0;
    std::int64_t first = 0;
    std::int64_t second = 0;
    std::int64_t third = 0;
};

__extension__ using SplineWideInt = __int128;

// The product of a wide value and a 1.31 fraction, formed in 128 bits.
std::int64_t SplineTimesFraction(std::int64_t value, Fract31 fraction)
{
    return static_cast<std::int64_t>((static_cast<SplineWideInt>(value) * fraction) >> 31);
}

SplineAxis SplineAxisOf(std::int64_t p0, std::int64_t p1, std::int64_t p2, std::int64_t p3)
{
    constexpr Fract31 h = TSplinePolyline::kStep;
    const Fract31 h2 = MultiplyFract31(h, h);
    const Fract31 h3 = MultiplyFract31(h2, h);
    const std::int64_t a = (-p0 + 3 * p1 - 3 * p2 + p3) << TSplinePolyline::kUpShift;
    const std::int64_t b = (2 * p0 - 5 * p1 + 4 * p2 - p3) << TSplinePolyline::kUpShift;
    const std::int64_t c = (-p0 + p2) << TSplinePolyline::kUpShift;
    SplineAxis axis;
    axis.value = (2 * p1) << TSplinePolyline::kUpShift;
    axis.first = SplineTimesFraction(a, h3) + SplineTimesFraction(b, h2) + SplineTimesFraction(c, h);
    axis.second = SplineTimesFraction(6 * a, h3) + SplineTimesFraction(2 * b, h2);
    axis.third = SplineTimesFraction(6 * a, h3);
    return axis;
}

std::int32_t SplineStep(SplineAxis& axis)
{
    axis.value += axis.first;
    axis.first += axis.second;
    axis.second += axis.third;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(axis.value >> TSplinePolyline::kDownShift,
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

TSplinePolyline::SegmentSteps TSplinePolyline::SplineSteps(const SplinePoint& p0, const SplinePoint& p1,
                                                           const SplinePoint& p2, const SplinePoint& p3)
{
    SplineAxis v = SplineAxisOf(p0.v, p1.v, p2.v, p3.v);
    SplineAxis h = SplineAxisOf(p0.h, p1.h, p2.h, p3.h);
    SegmentSteps steps;
    for (SplinePoint& point : steps.points) {
        point.v = SplineStep(v);
        point.h = SplineStep(h);
        point.drawable = 1;
    }
    return steps;
}

void TSplinePolyline::DrawSplineSegment(const SplinePoint& p0, const SplinePoint& p1, const SplinePoint& p2,
                                        const SplinePoint& p3)
{
    for (const SplinePoint& point : SplineSteps(p0, p1, p2, p3).points) {
        LineTo(point);
    }
}

void TSplinePolyline::Draw(bool clamp, const SplinePoint* points, std::int32_t count)
{
    if (count <= 0) {
        return;
    }
    clamp_ = clamp;
    const auto at = [points, count](std::int32_t index) -> const SplinePoint& {
        return points[((index % count) + count) % count];
    };
    gSkyPen.SetCurrentPoint({points[0].v, points[0].h});
    for (std::int32_t i = 0; i < count; ++i) {
        const SplinePoint& p = at(i);
        const SplinePoint& q = at(i + 1);
        if ((p.drawable & 1) == 0 && (q.drawable & 1) == 0) {
            gSkyPen.SetCurrentPoint({q.v, q.h});
            continue;
        }
        // Differences in 64 bits: corners may lie anywhere in the 32-bit
        // range.
        const std::int64_t dv = static_cast<std::int64_t>(q.v) - p.v;
        const std::int64_t dh = static_cast<std::int64_t>(q.h) - p.h;
        const std::int64_t length = std::llabs(dv) + std::llabs(dh);
        bool turns = false;
        if (length > kMinLength && length < kMaxLength) {
            const SplinePoint& before = at(i - 1);
            const SplinePoint& after = at(i + 2);
            const std::int64_t av = static_cast<std::int64_t>(p.v) - before.v;
            const std::int64_t ah = static_cast<std::int64_t>(p.h) - before.h;
            const std::int64_t fv = static_cast<std::int64_t>(after.v) - q.v;
            const std::int64_t fh = static_cast<std::int64_t>(after.h) - q.h;
            turns = std::llabs(ah - dh) > kTurnLimit || std::llabs(dh - fh) > kTurnLimit ||
                    std::llabs(av - dv) > kTurnLimit || std::llabs(dv - fv) > kTurnLimit;
            if (turns) {
                DrawSplineSegment(before, p, q, after);
            }
        }
        if (!turns) {
            LineTo(q);
        }
    }
    if (clamp_) {
        LineTo(points[0]);
    }
}

void TSplinePolyline::LineTo(const SplinePoint& point)
{
    if (clamp_) {
        gSkyPen.LineToClamped({point.v, point.h});
    } else {
        gSkyPen.LineTo({point.v, point.h});
    }
}
