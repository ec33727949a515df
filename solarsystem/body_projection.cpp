/*
 * Maps points between a body's own frame and the screen, both ways, in 1.31 fixed point.
 * PrepareBodyLighting must run first, since it stores the drawing's input and decides near or far;
 * BuildBodyFrames and SetUpBodyProjection then add the matrices and scales, and only after that
 * can the mapping functions be used. A near body is treated in true perspective from the observer;
 * a far one is projected as if it lay at the view centre and then shifted to its place. All of
 * them share one global record.
 */
#include "solarsystem/body_projection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "astro/core/fixed_scalar.h"
#include "astro/core/numerics.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "solarsystem/body_limb.h"
#include "solarsystem/body_view_direction.h"
#include "solarsystem/planet_options.h"

// Describes the body prepared last; the mapping functions read it and not the body passed to them.
BodyProjectionState gBodyProjection;

namespace {

// Closer than this many radii a body is drawn in true perspective.
constexpr double kNearBodyRadii = 7.734999999999999;
// The Sun's light on itself: a tiny vector along z.
constexpr double kSunSelfDistance = 1e-9;
// The far direction point lies about this many pixels out.
constexpr std::int64_t kFarDirectionReach = 1000000;
// 0.01, the square of the surface's 0.1, in 1.31.
constexpr std::int64_t kSurfaceLengthSquared = 21474836;

Fract31 SaturateBodyFract31(std::int64_t value)
{
    return static_cast<Fract31>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

std::int32_t SaturateBodyInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Truncates toward zero within the 32-bit range; a value that is not a
// number gives 0.
std::int32_t TruncateBodyValue(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<std::int32_t>(std::trunc(std::clamp(value, -2147483648.0, 2147483647.0)));
}

std::int64_t BodyFixedDot(const FixedVector3& a, const FixedVector3& b)
{
    // Each product is already back in 1.31, and the sum is kept in 64 bits so that it can pass 1.0
    // without wrapping.
    return static_cast<std::int64_t>(MultiplyFract31(a.x, b.x)) + MultiplyFract31(a.y, b.y) +
           MultiplyFract31(a.z, b.z);
}

// The vector scaled to unit length as a 1.31 vector; the zero vector (or
// one that is not finite) stays zero.
FixedVector3 UnitBodyVector(const Vector3& v)
{
    const double length = VectorLength(v);
    if (!(length > 0.0) || !std::isfinite(length)) {
        return {};
    }
    return VectorToFixed(Vector3 {v.x / length, v.y / length, v.z / length});
}

LongPoint TimesSubpixel(LongPoint point)
{
    // 24.8 screen units: pixel 100 becomes 25600.
    return {SaturateBodyInt32(static_cast<std::int64_t>(point.v) * 256), SaturateBodyInt32(static_cast<std::int64_t>(point.h) * 256)};
}

LongPoint SubtractPixelOffset(LongPoint point, LongPoint offset)
{
    return {SaturateBodyInt32(static_cast<std::int64_t>(point.v) - offset.v),
            SaturateBodyInt32(static_cast<std::int64_t>(point.h) - offset.h)};
}

// Moves a 24.8 point out from the disc centre by (r + 1) / r, so that a
// point on the limb lands outside the disc.
void MoveOutOfDisc(LongPoint& screen)
{
    const BodyProjectionInput& drawing = gBodyProjection.drawing;
    // At least 1, because the radius divides below.
    const std::int64_t radius = std::max<std::int32_t>(drawing.halfSize, 1);
    const LongPoint centre = TimesSubpixel(drawing.centre);
    const auto out = [&](std::int32_t value, std::int32_t middle) {
        // With radius 10, a point 2560 units (10 pixels) from the centre goes to 2816, one pixel
        // farther out.
        return SaturateBodyInt32(middle + (static_cast<std::int64_t>(value) - middle) * (radius + 1) / radius);
    };
    screen = {out(screen.v, centre.v), out(screen.h, centre.h)};
}

// The unit view direction of a body point and whether it faces the
// observer.
struct BodyPointDirection {
    FixedVector3 direction;
    bool facing = false;
};

// Near: the point's direction from the observer; it faces the observer when
// it lies no farther than the limb.
BodyPointDirection NearBodyDirection(const FixedVector3& point)
{
    const BodyProjectionState& state = gBodyProjection;
    // The matrix turns the point into view axes, and adding the body's centre as seen by the
    // observer gives the line from the observer to the point, in units of ten radii.
    FixedVector3 v = FixedAddVectors(FixedMatrixTimesVector(state.nearMatrix, point), state.viewCentre);
    const std::int32_t length = FixedVectorLength(v);
    BodyPointDirection result;
    // The length must be compared before the vector is normalised. With R = 3 and d = 5 the limb
    // is 4 away, the nearest surface point 2 and the farthest 8.
    result.facing = length <= state.limbCut;
    FixedDivideVectorByLength(v, length);
    result.direction = v;
    return result;
}

// Far: a direction near the view centre offset as the point lies in the
// body's light frame; it faces the observer on the observer's side.
BodyPointDirection FarBodyDirection(const FixedVector3& point)
{
    const BodyProjectionState& state = gBodyProjection;
    const FixedVector3 light = FixedMatrixTimesVector(state.farMatrix, point);
    const FixedVector3 offset = LightFrameToViewOffset(light);
    // The light frame's third axis runs from observer to body, so the half turned to the observer
    // has z at or below 0.
    return {SkyOffsetToDirection(state.farScale, offset.x, offset.y), light.z <= 0};
}

const TSkyProjection& BodyViewProjection()
{
    return *gBodyProjection.drawing.projection;
}

} // namespace

void PrepareBodyLighting(TSolarBody& body, const BodyProjectionInput& input)
{
    BodyProjectionState& state = gBodyProjection;
    state.drawing = input;
    const TSolarBodyRecord& record = *body.GetRecord();
    const double distance = body.GetDistance();
    const double radius = record.GetRadius();
    state.limbDistance = LimbDistance(body.GetId(), distance, radius, record.GetRadiusSquared());
    // The limb is a circle whose plane lies this far from the observer, and limbRadius is that
    // circle's radius: for R = 3 and d = 5 they are 3.2 and 2.4.
    state.limbDepth = distance > 0.0 ? state.limbDistance * state.limbDistance / distance : 0.0;
    state.limbRadius = distance > 0.0 ? state.limbDistance * radius / distance : 0.0;
    input.projection->GetViewMatrix(kFrameEquatorOfDate, state.viewMatrix);

    const Vector3& observerToBody = body.GetObserverVector();
    if (body.GetId() == kSunId) {
        // Not zero, so that BuildBodyFrames can still normalise it to a direction.
        state.sunVector = Vector3 {0.0, 0.0, kSunSelfDistance};
        state.sunDistance = kSunSelfDistance;
        state.lightDirection = UnitBodyVector(observerToBody);
        state.phaseCosine = 1.0;
    } else {
        body.GetHeliocentricVector(state.sunVector);
        state.sunDistance = VectorLength(state.sunVector);
        if (input.phaseStyle == kPhaseNoneBest) {
            // Light along the line of sight makes the whole visible half lit. The Sun vector keeps
            // its true value, so the light frame is still built from the real Sun direction.
            state.lightDirection = UnitBodyVector(observerToBody);
            state.phaseCosine = 1.0;
        } else {
            state.lightDirection = UnitBodyVector(state.sunVector);
            const double cosine = DotProduct(state.sunVector, observerToBody) / (distance * state.sunDistance);
            // A zero distance makes the quotient non-finite; the body then counts as fully lit.
            state.phaseCosine = std::isfinite(cosine) ? std::clamp(cosine, -1.0, 1.0) : 1.0;
        }
    }

    state.near = distance < kNearBodyRadii * radius;

    const LongPoint viewCentre = input.projection->GetProjectionCentre();
    std::int64_t dv = static_cast<std::int64_t>(input.centre.v) - viewCentre.v;
    std::int64_t dh = static_cast<std::int64_t>(input.centre.h) - viewCentre.h;
    const std::int64_t larger = std::max(std::llabs(dv), std::llabs(dh));
    // Stretches the offset from the view centre by a whole factor, keeping its direction: (300,
    // -40) is multiplied by 3334 to (1000200, -133360). A body exactly at the view centre has no
    // direction and leaves the point there.
    if (larger > 0 && larger < kFarDirectionReach) {
        const std::int64_t factor = kFarDirectionReach / larger + 1;
        dv *= factor;
        dh *= factor;
    }
    state.farDirectionPoint = {SaturateBodyInt32(viewCentre.v + dv), SaturateBodyInt32(viewCentre.h + dh)};
}

void BuildBodyFrames(TSolarBody& body)
{
    BodyProjectionState& state = gBodyProjection;
    state.lightFrame = BuildLightFrame(UnitBodyVector(state.sunVector), UnitBodyVector(body.GetObserverVector()));
    // Brings the orientation to the drawing's time before it is read on the next line.
    body.UpdatePoleMatrix(state.drawing.time);
    state.poleMatrix = body.GetTransposedOrientation();
    // Only the matrix of the chosen mode is renewed; the other may still belong to an earlier
    // body, so each user must test near first.
    if (state.near) {
        state.nearMatrix = FixedMultiplyMatrices(state.viewMatrix, state.poleMatrix);
    } else {
        // The transpose of a rotation is its inverse, so this leads from the body frame through
        // space into the light frame.
        state.farMatrix = FixedMultiplyMatrices(FixedTransposeMatrix(state.lightFrame), state.poleMatrix);
    }
    state.lightToView = FixedMultiplyMatrices(state.viewMatrix, state.lightFrame);
}

void SetUpBodyProjection(TSolarBody& body)
{
    BodyProjectionState& state = gBodyProjection;
    const double radius = body.GetRecord()->GetRadius();
    if (state.near) {
        // In units of ten radii the surface lies at 0.1. A near body's centre is then under 0.7735
        // away and its farthest point under 0.8735, so all lengths stay below the 1.0 limit of
        // 1.31.
        const double tenRadii = 10.0 * radius;
        const Vector3& observerToBody = body.GetObserverVector();
        state.centreFromObserver =
            VectorToFixed(Vector3 {observerToBody.x / tenRadii, observerToBody.y / tenRadii, observerToBody.z / tenRadii});
        state.viewCentre = FixedMatrixTimesVector(state.viewMatrix, state.centreFromObserver);
        state.centreLength = FixedVectorLength(state.centreFromObserver);
        // In the same units as the point lengths it is compared with: a limb of 4 with R = 3 gives
        // 4 / 30 = 0.133.
        state.limbCut = TruncateBodyValue(state.limbDistance / tenRadii * kBodyFrameUnit);
    } else {
        const BodyProjectionInput& drawing = state.drawing;
        const LongPoint viewCentre = drawing.projection->GetProjectionCentre();
        // From the body to the view centre, in pixels. Subtracting it from a projected point moves
        // the point from the view centre to the body's place.
        state.farOffset = SubtractPixelOffset(viewCentre, drawing.centre);
        // Radians per pixel times size is the angular diameter D, so the scale is 2.5 D.
        // SkyOffsetToDirection doubles it, and a limb point at 0.1 lands at 0.5 D, the angular
        // radius.
        const double scale = drawing.projection->GetRadiansPerPixel() * drawing.size * 10.0 * 0.25;
        state.farScale = std::clamp(TruncateBodyValue(scale * kBodyFrameUnit), 0, kFract31One);
    }
}

FixedVector3 LightFrameToViewOffset(const FixedVector3& lightPoint)
{
    // The depth along the line of sight is dropped before turning, so that it can't leak into the
    // sideways offset when the body is away from the view centre.
    FixedVector3 view = FixedMatrixTimesVector(gBodyProjection.lightToView, {lightPoint.x, lightPoint.y, 0});
    view.z = 0;
    return view;
}

bool ProjectBodyPoint(const TSolarBody& /*body*/, const FixedVector3& point, LongPoint& screen, Fract31& sunlight)
{
    const BodyProjectionState& state = gBodyProjection;
    const FixedVector3 inSpace = FixedMatrixTimesVector(state.poleMatrix, point);
    // The light direction points away from the source, hence the minus sign, and the factor 10
    // makes up for the surface length of 0.1. The point directly under the light gives about 1.0,
    // the terminator 0 and the dark side negative values.
    sunlight = SaturateBodyFract31(-10 * BodyFixedDot(inSpace, state.lightDirection));
    if (state.near) {
        const BodyPointDirection near = NearBodyDirection(point);
        // A near point beyond the limb keeps its projected place; only one that fails to project
        // is moved outward, and it always counts as hidden.
        if (BodyViewProjection().SkyToScreenSubpixelRaw(near.direction, screen)) {
            return near.facing;
        }
        MoveOutOfDisc(screen);
        return false;
    }
    const BodyPointDirection far = FarBodyDirection(point);
    BodyViewProjection().SkyToScreenSubpixelRaw(far.direction, screen);
    // The projected point is in 24.8, so the pixel offset must be scaled by 256 too.
    screen = SubtractPixelOffset(screen, TimesSubpixel(state.farOffset));
    if (!far.facing) {
        // Without this, points of the far half would fall on the disc among those of the visible
        // half.
        MoveOutOfDisc(screen);
    }
    return far.facing;
}

// Answers true when the point is hidden, the opposite sense to ProjectBodyPoint, and gives whole
// pixels.
bool MapBodyVector(const TSolarBody& /*body*/, const FixedVector3& point, LongPoint& pixel)
{
    const BodyProjectionState& state = gBodyProjection;
    if (state.near) {
        const BodyPointDirection near = NearBodyDirection(point);
        const bool projected = BodyViewProjection().SkyToScreenLongRaw(near.direction, pixel);
        return !near.facing || !projected;
    }
    const BodyPointDirection far = FarBodyDirection(point);
    // The projection's own answer is not used for a far body; only the side on which the point
    // lies decides.
    BodyViewProjection().SkyToScreenLongRaw(far.direction, pixel);
    pixel = SubtractPixelOffset(pixel, state.farOffset);
    return !far.facing;
}

// As MapBodyVector, with the same sense of the answer, but in 24.8 units, so the far offset is
// scaled before it is subtracted.
bool MapBodyVectorFine(const TSolarBody& /*body*/, const FixedVector3& point, LongPoint& screen)
{
    const BodyProjectionState& state = gBodyProjection;
    if (state.near) {
        const BodyPointDirection near = NearBodyDirection(point);
        const bool projected = BodyViewProjection().SkyToScreenSubpixelRaw(near.direction, screen);
        return !near.facing || !projected;
    }
    const BodyPointDirection far = FarBodyDirection(point);
    BodyViewProjection().SkyToScreenSubpixelRaw(far.direction, screen);
    screen = SubtractPixelOffset(screen, TimesSubpixel(state.farOffset));
    return !far.facing;
}

bool ProjectOutlinePoint(const TSolarBody& body, const FixedVector3& point, LongPoint& pixel)
{
    const BodyProjectionState& state = gBodyProjection;
    if (state.near) {
        const BodyPointDirection near = NearBodyDirection(point);
        if (!BodyViewProjection().SkyToScreenLongRaw(near.direction, pixel)) {
            // With no usable projection, the outline is sent far out along the line from the view
            // centre through the body's centre.
            pixel = state.farDirectionPoint;
        } else if (!near.facing) {
            // A hidden point goes to the square around the disc, on the same side of the centre,
            // so that it doesn't cut across the visible disc.
            ClampToDiscSquare(pixel, state.drawing.centre, state.drawing.halfSize);
        }
        return !near.facing;
    }
    const bool behind = MapBodyVector(body, point, pixel);
    if (behind) {
        ClampToDiscSquare(pixel, state.drawing.centre, state.drawing.halfSize);
    }
    return behind;
}

// The reverse mapping: from a screen pixel to the surface point under it, in the body frame. A
// near body is met by intersecting the line of sight with the sphere, a far one by undoing the
// flat offset.
bool MapWarpNode(const TSolarBody& /*body*/, Point16 screen, FixedVector3& bodyPoint, bool farSide)
{
    const BodyProjectionState& state = gBodyProjection;
    if (state.near) {
        const FixedVector3 sight = RefinedViewDirection(BodyViewProjection(), screen);
        const std::int64_t along = BodyFixedDot(sight, state.viewCentre);
        const Fract31 c = SaturateBodyFract31(along);
        // The roots are c ± sqrt(c² - L² + 0.01), L being the distance to the centre. With the
        // centre straight ahead at 0.5 this is 0.01, so the line enters at 0.4 and leaves at 0.6.
        const std::int64_t discriminant = static_cast<std::int64_t>(MultiplyFract31(c, c)) -
                                          MultiplyFract31(state.centreLength, state.centreLength) + kSurfaceLengthSquared;
        const bool hit = discriminant > 0;
        // On a miss, a grazing line included, the root is 0 and the point becomes the one on the
        // line nearest the centre; the answer is then false.
        const std::int64_t s = hit ? FixedSqrt131(SaturateBodyFract31(discriminant)) : 0;
        const Fract31 t = SaturateBodyFract31(farSide ? c + s : c - s);
        const FixedVector3 fromCentre {SaturateBodyFract31(static_cast<std::int64_t>(MultiplyFract31(sight.x, t)) - state.viewCentre.x),
                                       SaturateBodyFract31(static_cast<std::int64_t>(MultiplyFract31(sight.y, t)) - state.viewCentre.y),
                                       SaturateBodyFract31(static_cast<std::int64_t>(MultiplyFract31(sight.z, t)) - state.viewCentre.z)};
        // The transposed matrix undoes the turn from body to view axes.
        bodyPoint = FixedTransposedMatrixTimesVector(state.nearMatrix, fromCentre);
        return hit;
    }
    const auto shifted = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int16_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(a) + b, INT16_MIN, INT16_MAX));
    };
    // Moves the node to where it would be if the body lay at the view centre, the opposite of the
    // shift made when projecting.
    const Point16 atViewCentre {shifted(screen.v, state.farOffset.v), shifted(screen.h, state.farOffset.h)};
    const FixedVector3 sight = RefinedViewDirection(BodyViewProjection(), atViewCentre);
    // Five times the angular diameter, twice farScale before its clamp: a limb point, half a
    // diameter out, comes to 0.1. A size of 0 leaves both offsets at 0, which yields the point
    // facing the observer.
    const double scale = BodyViewProjection().GetRadiansPerPixel() * state.drawing.size * 10.0 * 0.5;
    std::int32_t ux = 0;
    std::int32_t uy = 0;
    if (scale > 0.0) {
        ux = TruncateBodyValue(sight.x / scale);
        uy = TruncateBodyValue(sight.y / scale);
    }
    // The light point is taken on the observer's side, so farSide has no effect for a far body and
    // the answer is always true.
    bodyPoint = FixedTransposedMatrixTimesVector(state.farMatrix, FarWarpLightPoint(state.lightToView, ux, uy));
    return true;
}
