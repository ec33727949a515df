/*
 * Chooses how much of the ring circle a drawing pass covers and turns ring points along it in
 * fixed point. ChooseRingArc picks from a table of arcs built on first use, by pass, view and
 * observer position. The caller then walks the chosen arc with TurnRingPoint, one step at a time,
 * or takes it through MirrorArc to walk from the other end.
 */
#include "solarsystem/ring_arcs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "astro/core/constants.h"
#include "astro/core/truncation.h"

namespace {

Fract31 RingArcFraction(double value)
{
    return TruncateToInt32(value * 2147483647.0);
}

RingArc MakeRingArc(std::int32_t steps, double startDegrees, double stepDegrees)
{
    const double start = startDegrees * kRadiansPerDegree;
    const double step = stepDegrees * kRadiansPerDegree;
    return {steps, RingArcFraction(std::cos(start)), RingArcFraction(std::sin(start)), RingArcFraction(std::cos(step)),
            RingArcFraction(std::sin(step))};
}

// The table of arcs, made once.
struct RingArcTable {
    // The front pass measures from the opposite reference, so each pair must add up to a circle:
    // 30 x 8 = 240 degrees here and 16 x 7.5 = 120 in front, 300 + 60 near, 250 + 110 far.
    // Changing one arc alone leaves a gap or an overlap.
    RingArc behindParallel = MakeRingArc(30, 120.0, 8.0);
    RingArc behindFullCircle = MakeRingArc(70, 180.0, 360.0 / 70.0);
    RingArc behindNear = MakeRingArc(40, 150.0, 7.5);
    RingArc behindFar = MakeRingArc(32, 125.0, 7.8125);
    RingArc frontParallel = MakeRingArc(16, 60.0, 7.5);
    RingArc frontNear = MakeRingArc(34, 30.0, 60.0 / 34.0);
    RingArc frontFar = MakeRingArc(40, 55.0, 2.75);
};

const RingArcTable& RingArcs()
{
    static const RingArcTable table;
    return table;
}

// The range is symmetric, so a result can be negated without overflow. A sum of 1.414 becomes
// 0x7FFFFFFF instead of wrapping to a negative number.
Fract31 SaturatedFract31(std::int64_t value)
{
    return static_cast<Fract31>(std::clamp<std::int64_t>(value, -0x7FFFFFFF, 0x7FFFFFFF));
}

} // namespace

RingArcChoice ChooseRingArc(bool front, bool perspective, Fract31 distance, Fract31 height)
{
    const RingArcTable& arcs = RingArcs();
    RingArcChoice choice;
    choice.draw = true;
    if (!perspective) {
        choice.arc = front ? arcs.frontParallel : arcs.behindParallel;
        return choice;
    }
    if (front) {
        // The height is not considered here, so the caller must skip this pass once the behind
        // pass has reported complete.
        if (distance < kInsideRingsDistance) {
            choice.draw = false;
        } else {
            choice.arc = distance < kBeyondRingsDistance ? arcs.frontNear : arcs.frontFar;
        }
        return choice;
    }
    // At a distance of 1.5 R the height must exceed about 1.29 R for the full circle.
    const Fract31 highAbove = MultiplyFract31(kHighAboveRingsShare, distance);
    if (distance < kInsideRingsDistance) {
        choice.complete = true;
        choice.inside = true;
        choice.arc = arcs.behindFullCircle;
    } else if (distance < kHighAboveRingsDistance && std::abs(static_cast<std::int64_t>(height)) > highAbove) {
        choice.complete = true;
        choice.arc = arcs.behindFullCircle;
    } else {
        choice.arc = distance < kBeyondRingsDistance ? arcs.behindNear : arcs.behindFar;
    }
    return choice;
}

RingArc MirrorArc(const RingArc& arc)
{
    RingArc mirrored = arc;
    mirrored.startSin = -arc.startSin;
    mirrored.stepSin = -arc.stepSin;
    return mirrored;
}

FixedVector3 TurnRingPoint(const FixedVector3& point, Fract31 cosine, Fract31 sine)
{
    const std::int64_t x = std::int64_t {MultiplyFract31(point.x, cosine)} - MultiplyFract31(point.y, sine);
    const std::int64_t y = std::int64_t {MultiplyFract31(point.x, sine)} + MultiplyFract31(point.y, cosine);
    return {SaturatedFract31(x), SaturatedFract31(y), point.z};
}
