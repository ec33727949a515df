/*
 * Turns four corners into a smoothed closed ring and draws it with a pen. The constructor clamps
 * the corners, measures the diagonal and runs CutCorners as often as PassesFor says; Trace then
 * only converts the finished points to pixels. The ring is stored without repeating its first
 * point, so both loops over it wrap round by index.
 */
#include "skydata/messier/messier_outline.h"

#include <algorithm>
#include <array>

#include "astro/core/fixed_scalar.h"
#include "graphics/clipped_pen.h"

namespace {

// 1 - 1/sqrt 2 in 16.16: the share of each edge a corner cut takes off.
constexpr Fixed16 kMessierCornerCut = 19195;
// A pass is made for each of these diagonals (pixels) that the outline
// exceeds, in order, stopping at the first it does not.
constexpr std::array<std::int32_t, 5> kMessierPassThresholds{20, 50, 100, 200, 500};
constexpr int kMessierFixed8Shift = 8;
// Points are held within this distance (24.8, about a million pixels).
constexpr std::int32_t kFarthestMessierPoint = 1 << 28;

} // namespace

MessierOutline::MessierOutline(const LongPoint& first, const LongPoint& second, const LongPoint& third,
                               const LongPoint& fourth)
    : points_{Clamped(first), Clamped(second), Clamped(third), Clamped(fourth)}
{
    const std::int32_t pixels =
        OctagonalDistance(points_[0].h, points_[0].v, points_[2].h, points_[2].v) >> kMessierFixed8Shift;
    for (int pass = PassesFor(pixels); pass > 0; --pass) {
        CutCorners();
    }
}

LongPoint MessierOutline::Clamped(const LongPoint& point)
{
    return LongPoint{std::clamp(point.v, -kFarthestMessierPoint, kFarthestMessierPoint),
                     std::clamp(point.h, -kFarthestMessierPoint, kFarthestMessierPoint)};
}

// A size equal to a threshold does not exceed it: 20 pixels gives no pass, 21 gives one, and 300
// gives four, which makes 64 points.
int MessierOutline::PassesFor(std::int32_t pixels)
{
    int passes = 0;
    for (const std::int32_t threshold : kMessierPassThresholds) {
        if (pixels <= threshold) {
            break;
        }
        ++passes;
    }
    return passes;
}

void MessierOutline::CutCorners()
{
    // Built apart from the old ring, whose points are still needed as neighbours until the last
    // edge is done.
    std::vector<LongPoint> cut;
    cut.reserve(points_.size() * 2);
    for (std::size_t index = 0; index < points_.size(); ++index) {
        const LongPoint& from = points_[index];
        const LongPoint& to = points_[(index + 1) % points_.size()];
        // Clamped points differ by at most 2^29, which fits in 32 bits; new points lie on the old
        // edges and so keep within the limit.
        const std::int32_t dv = to.v - from.v;
        const std::int32_t dh = to.h - from.h;
        const std::int32_t fv = FixedMultiply16(kMessierCornerCut, dv);
        const std::int32_t fh = FixedMultiply16(kMessierCornerCut, dh);
        // Each edge keeps its middle part and the old corner drops out. An edge of 25600 (100
        // pixels) loses 7498 at each end and keeps 10604, about the length of the cut across a
        // square corner.
        cut.push_back(LongPoint{from.v + fv, from.h + fh});
        cut.push_back(LongPoint{from.v + dv - fv, from.h + dh - fh});
    }
    points_ = std::move(cut);
}

void MessierOutline::Trace(TClippedPen& pen, bool clamped) const
{
    const auto pixel = [](const LongPoint& point) {
        // The shift rounds down for negative values too, so pixels keep an even width across zero.
        return PenPoint{point.v >> kMessierFixed8Shift, point.h >> kMessierFixed8Shift};
    };
    pen.SetCurrentPoint(pixel(points_.front()));
    // Runs one past the last index, so that the final line returns to the first point.
    for (std::size_t index = 1; index <= points_.size(); ++index) {
        const PenPoint next = pixel(points_[index % points_.size()]);
        if (clamped) {
            pen.LineToClamped(next);
        } else {
            pen.LineTo(next);
        }
    }
}
