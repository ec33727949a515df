/*
 * Draws lines and circles through gDrawContext, cut to a clip rectangle. Clip moves outside ends
 * onto a border, one per pass, until the segment lies inside or wholly beyond one side; in clamped
 * drawing the cut-off parts are drawn too, pressed onto the border. DrawCircle is a polygon made
 * of the same line calls. The clip rectangle and the current point persist between calls, so each
 * line depends on what was set or drawn before it.
 */
#include "graphics/clipped_pen.h"

#include <algorithm>
#include <array>
#include <limits>

#include "astro/core/numerics.h"
#include "framework/drawing/draw_context.h"

TClippedPen gSkyPen;

namespace {

// The difference of two 32-bit coordinates needs 33 bits, so the product of two differences can
// exceed 64.
__extension__ using WideInt = __int128;

constexpr std::int32_t kOneFract31 = 0x7FFFFFFF;
// The exact negative of the positive limit, so slopes of plus and minus one are symmetric.
constexpr std::int32_t kMinusOneFract31 = static_cast<std::int32_t>(0x80000001u);
constexpr int kFract30Shift = 30;
constexpr int kFract31Shift = 31;

// a / b rounded half away from zero; b is never 0.
WideInt RoundedQuotient(WideInt a, WideInt b)
{
    // Half the divisor is added away from zero before the truncating division: 7 / 2 becomes 8 / 2
    // = 4, and -7 / 2 becomes -8 / 2 = -4.
    const WideInt half = (b < 0 ? -b : b) / 2;
    return ((a < 0) != (b < 0)) ? (a - half) / b : (a + half) / b;
}

std::int32_t ClampTo32(WideInt value)
{
    return static_cast<std::int32_t>(std::clamp<WideInt>(value, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
}

std::int16_t ClampTo16(std::int32_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

// The product of a 1.31 fraction and a wide integer: bits 31 and up of the
// full product, as MultiplyFract31 takes them.
WideInt MultiplyFract31Wide(std::int32_t fraction, WideInt value)
{
    return (static_cast<WideInt>(fraction) * value) >> kFract31Shift;
}

// Beyond this distance from the border the 31-bit slope would put the
// crossing more than a small fraction of a pixel off; the exact ratio of the
// two differences is taken instead (the slope agrees with it closer in).
constexpr WideInt kSlopeReach = WideInt {1} << 20;

// The change along the other axis for a change `along` of the crossing axis:
// `slope` is (other / crossing) when `slopeIsOtherOverCrossing`, else its
// reciprocal.
WideInt OtherAxisChange(std::int32_t slope, bool slopeIsOtherOverCrossing, WideInt along, WideInt crossingDelta,
                        WideInt otherDelta)
{
    // Halving turns the 1.31 slope into a 1.30 one, the scale of the shifted numerator in the last
    // line. A half slope of 0 would be the divisor there, so that case takes the exact ratio.
    const std::int32_t halfSlope = slope / 2;
    if (along > kSlopeReach || along < -kSlopeReach || (!slopeIsOtherOverCrossing && halfSlope == 0)) {
        return RoundedQuotient(along * otherDelta, crossingDelta);
    }
    if (slopeIsOtherOverCrossing) {
        return MultiplyFract31Wide(slope, along);
    }
    // A change of 10 along the crossing axis with a slope of one half gives 20 along the other.
    return RoundedQuotient(along << kFract30Shift, halfSlope);
}

// The number of sides of a polygon, with the cosine and sine of the turn between its corners as
// 1.31 fractions.
struct CircleStep {
    std::int32_t sides;
    std::int32_t cosine;
    std::int32_t sine;
};

constexpr std::array<CircleStep, 3> kCircleSteps {{
    {12, 0x6ED9EBA0, 0x3FFFFFFF},   // 30 degrees
    {36, 0x7E0E2E31, 0x163A1A7D},   // 10 degrees
    {72, 0x7F834ECF, 0x0B27EB5C},   // 5 degrees
}};
// Both limits are inclusive: radius 5 gets 12 sides, 6 gets 36 and 37 gets 72.
constexpr std::int32_t kTwelveSidesUpTo = 5;
constexpr std::int32_t kThirtySixSidesUpTo = 36;

} // namespace

void TClippedPen::SetClipRect(const LongRect& rect)
{
    top_ = rect.Top();
    left_ = rect.Left();
    bottom_ = rect.Bottom();
    right_ = rect.Right();
}

// A point on a border counts as inside, so an end that MoveOntoBorder has placed there loses that
// side's bit and the loop in Clip moves on.
int TClippedPen::OutCode(const PenPoint& point) const
{
    int code = 0;
    if (point.v > bottom_) {
        code = kOutBelow;
    } else if (point.v < top_) {
        code = kOutAbove;
    }
    if (point.h > right_) {
        code |= kOutRight;
    } else if (point.h < left_) {
        code |= kOutLeft;
    }
    return code;
}

std::int32_t TClippedPen::ClippedLineSlope(const PenPoint& p0, const PenPoint& p1, bool& verticalOverHorizontal)
{
    const std::int64_t dv = static_cast<std::int64_t>(p1.v) - p0.v;
    const std::int64_t dh = static_cast<std::int64_t>(p1.h) - p0.h;
    const std::int64_t absV = dv < 0 ? -dv : dv;
    const std::int64_t absH = dh < 0 ? -dh : dh;
    // Also catches two equal points, whose differences are both 0 and could not be divided.
    if (absV == absH) {
        verticalOverHorizontal = true;
        return ((dv < 0) == (dh < 0)) ? kOneFract31 : kMinusOneFract31;
    }
    // The smaller difference is divided by the larger, so the slope stays within one and fits a
    // 1.31 fraction.
    verticalOverHorizontal = absH > absV;
    const WideInt numerator = verticalOverHorizontal ? dv : dh;
    const WideInt denominator = verticalOverHorizontal ? dh : dv;
    WideInt quotient = RoundedQuotient(numerator << kFract30Shift, denominator);
    // One unit toward zero leaves room for the doubling: a ratio just under one can round up to
    // 2^30, which doubled would be one more than a 32-bit value holds.
    if (quotient > 0) {
        --quotient;
    } else if (quotient < 0) {
        ++quotient;
    }
    return static_cast<std::int32_t>(quotient * 2);
}

PenPoint TClippedPen::MoveOntoBorder(const PenPoint& end, const PenPoint& other, int code) const
{
    bool verticalOverHorizontal = false;
    const std::int32_t slope = ClippedLineSlope(end, other, verticalOverHorizontal);
    const WideInt dv = static_cast<WideInt>(other.v) - end.v;
    const WideInt dh = static_cast<WideInt>(other.h) - end.h;
    // A vertical border goes first; a point that is also out sideways is cut again on the next
    // pass of Clip. Clip has already turned away segments with both ends beyond this border, so dv
    // is not 0. From v 120, h 50 toward v 20, h 0 with the bottom at 100, along is -20 and h moves
    // by -10 to 40.
    if ((code & (kOutBelow | kOutAbove)) != 0) {
        const std::int32_t border = (code & kOutBelow) != 0 ? bottom_ : top_;
        const WideInt along = static_cast<WideInt>(border) - end.v;
        return {border, ClampTo32(end.h + OtherAxisChange(slope, !verticalOverHorizontal, along, dv, dh))};
    }
    const std::int32_t border = (code & kOutRight) != 0 ? right_ : left_;
    const WideInt along = static_cast<WideInt>(border) - end.h;
    return {ClampTo32(end.v + OtherAxisChange(slope, verticalOverHorizontal, along, dh, dv)), border};
}

PenPoint TClippedPen::Clamped(const PenPoint& point) const
{
    // std::clamp needs its upper limit to be no less than its lower one, which the max ensures
    // when the rectangle is inverted.
    return {std::clamp(point.v, top_, std::max(top_, bottom_)), std::clamp(point.h, left_, std::max(left_, right_))};
}

void TClippedPen::DrawVisible(const PenPoint& p0, const PenPoint& p1)
{
    gDrawContext.MoveTo(ClampTo16(p0.h), ClampTo16(p0.v));
    gDrawContext.LineTo(ClampTo16(p1.h), ClampTo16(p1.v));
}

void TClippedPen::DrawClampedSegment(const PenPoint& p0, const PenPoint& p1)
{
    DrawVisible(Clamped(p0), Clamped(p1));
}

void TClippedPen::Clip(PenPoint p0, PenPoint p1, bool clamped)
{
    const PenPoint unclippedEnd = p1;
    bool endMoved = false;
    for (;;) {
        const int code0 = OutCode(p0);
        const int code1 = OutCode(p1);
        if (code0 == 0 && code1 == 0) {
            DrawVisible(p0, p1);
            // Continues from the crossing point to the original end pressed onto the border.
            if (clamped && endMoved) {
                DrawClampedSegment(p1, unclippedEnd);
            }
            return;
        }
        // Both ends lie beyond the same side, so no part can be visible; clamped drawing still
        // traces the remainder along the border.
        if ((code0 & code1) != 0) {
            if (clamped) {
                DrawClampedSegment(p0, unclippedEnd);
            }
            return;
        }
        // The start is brought in before the end, so clamped pieces come out in the order of
        // travel.
        if (code0 != 0) {
            const PenPoint moved = MoveOntoBorder(p0, p1, code0);
            if (clamped) {
                DrawClampedSegment(p0, moved);
            }
            p0 = moved;
        } else {
            p1 = MoveOntoBorder(p1, p0, code1);
            endMoved = true;
        }
    }
}

void TClippedPen::LineTo(const PenPoint& point)
{
    // Most lines lie wholly inside: they go straight to the drawing layer,
    // without the set-up of the clipping's wide arithmetic.
    if (IsInside(currentPoint_) && IsInside(point)) {
        DrawVisible(currentPoint_, point);
    } else {
        Clip(currentPoint_, point, false);
    }
    // The unclipped point is kept, so the next line starts from the true position and not from the
    // border.
    currentPoint_ = point;
}

void TClippedPen::LineToClamped(const PenPoint& point)
{
    Clip(currentPoint_, point, true);
    currentPoint_ = point;
}

void TClippedPen::SnapToNearestCorner(PenPoint& point)
{
    if (!IsInside(point)) {
        return;
    }
    point.v = point.v < (bottom_ - top_) / 2 ? top_ : bottom_;
    point.h = point.h >= (right_ - left_) / 2 ? right_ : left_;
}

void TClippedPen::DrawCircle(std::int32_t v, std::int32_t h, std::int32_t radius, bool clamped)
{
    const CircleStep& step = radius <= kTwelveSidesUpTo      ? kCircleSteps[0]
                             : radius <= kThirtySixSidesUpTo ? kCircleSteps[1]
                                                             : kCircleSteps[2];
    // An angle of zero puts the first corner at v + radius, straight below the centre.
    std::int32_t c = kOneFract31;
    std::int32_t s = 0;
    const auto vertex = [&] {
        return PenPoint {ClampTo32(static_cast<WideInt>(v) + MultiplyFract31(radius, c)),
                         ClampTo32(static_cast<WideInt>(h) + MultiplyFract31(radius, s))};
    };
    const PenPoint start = vertex();
    SetCurrentPoint(start);
    const auto side = [&](const PenPoint& to) {
        if (clamped) {
            LineToClamped(to);
        } else {
            LineTo(to);
        }
    };
    for (std::int32_t i = 1; i < step.sides; ++i) {
        // Turns the direction by one step with the angle-sum formulas. Both new values need the
        // old c and s, so neither is stored until both are worked out.
        const std::int32_t nextS = MultiplyFract31(c, step.sine) + MultiplyFract31(s, step.cosine);
        const std::int32_t nextC = MultiplyFract31(c, step.cosine) - MultiplyFract31(s, step.sine);
        c = nextC;
        s = nextS;
        side(vertex());
    }
    // The loop draws one side fewer than the polygon has; the last returns to the stored start, so
    // rounding gathered over the turns leaves no gap.
    side(start);
}
