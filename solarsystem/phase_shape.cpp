/*
 * Traces the outline of a disc's unlit part by turning a point in small equal rotations about the
 * light frame's z axis, first along the terminator and then back along the limb. A distant body
 * uses a half circle for both; a near one works out how much of the terminator is visible from its
 * limb circle. Each terminator point goes both to the sky pen and to the shared list that the
 * dither reads later. gBodyProjection and gBodyDrawState must already describe the body, as the
 * geometry is read from them.
 */
#include "solarsystem/phase_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astro/core/angle_utilities.h"
#include "astro/core/fixed_scalar.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/drawing/polygon.h"
#include "graphics/clipped_pen.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/body_frames.h"
#include "solarsystem/body_projection.h"
#include "solarsystem/disc_outline.h"

namespace {

// The near limb arc is traced this many pixels (over the size) outside the
// disc.
constexpr double kNearLimbMargin = 4.0;

// Callers double in 64 bits first, so 2^30 becomes 2^31 and is held at 2147483647 instead of
// wrapping to a negative value.
Fract31 SaturatePhase31(std::int64_t value)
{
    return static_cast<Fract31>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// The phase angle from its cosine.
double PhaseAngle()
{
    // Rounding can leave the cosine just beyond 1, where acos would give a NaN; hence the clamp.
    return std::acos(std::clamp(gBodyProjection.phaseCosine, -1.0, 1.0));
}

// Starts the pen, and the terminator list, at the point.
void StartTerminator(LongPoint point)
{
    gTerminatorPoints.Reset();
    gTerminatorPoints.Append(point);
    gSkyPen.SetCurrentPoint(point);
}

void ContinueTerminator(LongPoint point)
{
    // The pen gets the unreduced point, while the list keeps a 16-bit copy. A trace of n steps
    // lists n + 1 points, so 72 steps fill the list exactly; beyond that, points are still drawn
    // but no longer listed.
    gSkyPen.LineToClamped(point);
    gTerminatorPoints.Append(point);
}

void CloseShape(PhaseShape& shape, LongPoint first)
{
    gSkyPen.LineToClamped(first);
    shape.polygon->Close();
}

// The near regime's terminator point of the light-frame point p (length
// 0.1) turned by the phase angle: the body's centre plus that offset, as
// seen from the observer.
LongPoint NearTerminatorPixel(const FixedMatrix3& lightToViewTurned, const FixedVector3& p)
{
    return NearViewVectorToPixel(
        FixedAddVectors(FixedMatrixTimesVector(lightToViewTurned, p), gBodyProjection.viewCentre));
}

// The light-frame direction of a pixel's view-frame direction, as reals.
Vector3 LightDirectionOfView(const FixedVector3& viewDirection)
{
    return FixedToVector(FixedTransposedMatrixTimesVector(gBodyProjection.lightToView, viewDirection));
}

// The unit view-frame direction of the near terminator point p.
FixedVector3 NearTerminatorDirection(const FixedMatrix3& lightToViewTurned, const FixedVector3& p)
{
    FixedVector3 view = FixedAddVectors(FixedMatrixTimesVector(lightToViewTurned, p), gBodyProjection.viewCentre);
    FixedNormalizeVector(view);
    return view;
}

} // namespace

void TerminatorPoints::Append(LongPoint point)
{
    if (count >= kCapacity) {
        return;
    }
    points[static_cast<std::size_t>(count)] = ClampPointTo16(point);
    ++count;
}

PhaseShape BuildPhaseShape(TSolarBody& body)
{
    return gBodyProjection.near ? BuildPhaseShapeNear(body) : BuildPhaseShapeFar(body);
}

// Walks p through a half circle from one horn to the other and tilts each point about y by the
// phase angle. The horns lie on the y axis, which the tilt leaves in place, so the limb can start
// from the last tilted point and retrace the untilted half circle backwards. At phase angle 0 the
// two arcs differ only by the limb's margin.
PhaseShape BuildPhaseShapeFar(TSolarBody& /*body*/)
{
    const std::uint32_t size = gBodyDrawState.size;
    const std::int32_t steps = DiscOutlineSteps(size);
    FixedMatrix3 turn;
    FixedRotationMatrix(PhaseAngle(), kAxisY, turn);
    FixedMatrix3 step;
    FixedRotationMatrix(std::numbers::pi / steps, kAxisZ, step);

    PhaseShape shape;
    shape.phase = DiscPhase::kPartlyLit;
    shape.polygon = std::make_unique<LPolygon>(true);
    FixedVector3 p {0, -kBodySurfaceLength, 0};
    const LongPoint first = FarLightPointToPixel(FixedMatrixTimesVector(turn, p));
    StartTerminator(first);
    FixedVector3 turned;
    for (std::int32_t i = 0; i < steps; ++i) {
        p = FixedTransposedMatrixTimesVector(step, p);
        turned = FixedMatrixTimesVector(turn, p);
        ContinueTerminator(FarLightPointToPixel(turned));
    }

    // The limb, traced 2 pixels outside the disc's edge.
    std::int32_t half = FracDivide(static_cast<std::int32_t>(gBodyDrawState.halfSize + 2), static_cast<std::int32_t>(std::max<std::uint32_t>(size, 1)));
    half += half > 0 ? -1 : (half < 0 ? 1 : 0);
    const Fract31 twiceHalf = SaturatePhase31(2 * std::int64_t {half});
    // x and y grow by twice (halfSize + 2) / size: a size of 100 with half size 50 gives 1.04,
    // which puts the limb 52 pixels out.
    FixedVector3 q {MultiplyFract31(SaturatePhase31(2 * std::int64_t {turned.x}), twiceHalf),
                    MultiplyFract31(SaturatePhase31(2 * std::int64_t {turned.y}), twiceHalf), turned.z};
    for (std::int32_t i = 0; i < steps; ++i) {
        q = FixedMatrixTimesVector(step, q);
        gSkyPen.LineToClamped(FarLightPointToPixel(q));
    }
    CloseShape(shape, first);
    return shape;
}

PhaseShape BuildPhaseShapeNear(TSolarBody& body)
{
    const double radius = body.GetRecord()->GetRadius();
    const double cosine = gBodyProjection.phaseCosine;
    const double limbRadius = gBodyProjection.limbRadius;
    PhaseShape shape;
    shape.phase = NearPhaseForCosine(cosine, limbRadius, radius);
    gTerminatorPoints.Reset();
    // The list was emptied above, so a body without a polygon leaves no points of an earlier disc
    // behind. The divisions and roots below rely on the terminator crossing the limb.
    if (shape.phase != DiscPhase::kPartlyLit) {
        return shape;
    }
    const double a = cosine * cosine;
    // e is half the chord between the horns and g its distance from the body's centre. For radius
    // 1, limb radius 0.8 and cosine 0 they are 0.8 and 0.6, so about 106 degrees of terminator are
    // visible instead of 180.
    const double e = std::sqrt((limbRadius * limbRadius - a * radius * radius) / (1.0 - a));
    const double g = std::sqrt(std::max(radius * radius - e * e, 0.0));
    const double arc = 2.0 * std::atan2(e, g);
    const std::uint32_t size = gBodyDrawState.size;
    const std::int32_t steps = DiscOutlineSteps(size);
    FixedMatrix3 turn;
    FixedRotationMatrix(PhaseAngle(), kAxisY, turn);
    FixedMatrix3 step;
    FixedRotationMatrix(arc / steps, kAxisZ, step);
    const FixedMatrix3 lightToViewTurned = FixedMultiplyMatrices(gBodyProjection.lightToView, turn);

    shape.polygon = std::make_unique<LPolygon>(true);
    const double tenRadii = 10.0 * radius;
    FixedVector3 p = VectorToFixed(Vector3 {g / tenRadii, -e / tenRadii, 0.0});
    const FixedVector3 firstDirection = NearTerminatorDirection(lightToViewTurned, p);
    const LongPoint first = NearTerminatorPixel(lightToViewTurned, p);
    StartTerminator(first);
    for (std::int32_t i = 0; i < steps; ++i) {
        p = FixedTransposedMatrixTimesVector(step, p);
        ContinueTerminator(NearTerminatorPixel(lightToViewTurned, p));
    }
    const FixedVector3 lastDirection = NearTerminatorDirection(lightToViewTurned, p);

    // The limb arc from the last terminator point back to the first, just
    // outside the disc.
    const Vector3 start = LightDirectionOfView(firstDirection);
    const Vector3 end = LightDirectionOfView(lastDirection);
    const double across = end.y * end.y + end.x * end.x;
    // h and i are the cosine and sine of the turn from end back to start. For end (0.6, 0.8) and
    // start (0.6, -0.8) they are -0.28 and 0.96, again about 106 degrees.
    const double h = across > 0.0 ? (end.y * start.y + end.x * start.x) / across : 0.0;
    const double i = end.x != 0.0 ? (end.y * h - start.y) / end.x : 0.0;
    double j = PositiveAtan2(i, h);
    if (!std::isfinite(j)) {
        j = 0.0;
    }
    FixedMatrix3 limbStep;
    FixedRotationMatrix(j / steps, kAxisZ, limbStep);
    const double k = (size + kNearLimbMargin) / std::max<std::uint32_t>(size, 1);
    const double x = k * end.x;
    const double y = k * end.y;
    // The enlarged x and y can pass unit length: a squared length of 0.95 times 1.04 squared is
    // about 1.03. The absolute value keeps the root real.
    FixedVector3 limb = VectorToFixed(Vector3 {x, y, std::sqrt(std::abs(1.0 - x * x - y * y))});
    for (std::int32_t n = 0; n < steps; ++n) {
        limb = FixedMatrixTimesVector(limbStep, limb);
        gSkyPen.LineToClamped(NearViewVectorToPixel(FixedMatrixTimesVector(gBodyProjection.lightToView, limb)));
    }
    CloseShape(shape, first);
    return shape;
}
