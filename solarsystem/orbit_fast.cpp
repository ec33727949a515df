/*
 * Draws a body's orbit as a splined outline in 32-bit fixed point. DrawOrbitFast brings the
 * elements up to date, builds the matrix from orbit plane to view, and then chooses by the
 * parent's distance: NearOrbitPoints projects each point in true perspective, while FarOrbitPoints
 * lays a flat outline round the parent's pixel. Both fill the same point array and flag the points
 * that belong to the current pass, so that the part beyond the parent and the part in front of it
 * can be drawn separately.
 */
#include "solarsystem/orbit_fast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "astro/core/truncation.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/ports/program_values.h"
#include "graphics/drawing_utilities.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/orbit_parents.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer.h"

namespace {

constexpr double kFastOrbitFractionScale = 2147483647.0;
// The elements are brought up to date less often for an orbit than for a
// position: ten times the record's tolerance.
constexpr double kFastOrbitToleranceFactor = 10.0;
// 0.008 of the reference radius (0.32 a): a point this near the observer,
// and every later one, is not drawn.
constexpr std::int32_t kFastOrbitNearCut = 0x10624DD;
// Orbits smaller than this radius, or whose circle lies further than this
// from the view centre (Manhattan), are not drawn.
constexpr std::int32_t kFastOrbitSmallestRadius = 5;
constexpr std::int64_t kFastOrbitFarthestCircle = 5000;
// Screen depths below this draw orbits white.
constexpr std::int16_t kFastOrbitColourDepth = 8;
constexpr std::int32_t kFastOrbitFullBrightness = 0x10000;
constexpr std::int32_t kFastOrbitNoDarkening = 0xFFFF;

std::int32_t ClampToLong(std::int64_t value)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The fraction of a value in [0, 1].
Fract31 FastOrbitFraction(double value)
{
    // The value must already lie in [0, 1]: 1 gives the largest 32-bit value, and 0.025 truncates
    // to 53687091.
    return TruncateToInt32(value * kFastOrbitFractionScale);
}

// Point k of the outline in the orbit plane, x toward the pericentre.
FixedVector3 OutlinePoint(const OrbitOutlineTables& tables, const OrbitOutlineShape& shape, std::size_t k)
{
    // Subtracting the focus offset puts the parent, not the ellipse's centre, at the origin. With
    // e = 0.5 the points run from x = 0.5 of the size at pericentre to -1.5 of it at the far end.
    return {MultiplyFract31(shape.size, tables.cosines[k]) - shape.focusOffset,
            MultiplyFract31(shape.minor, tables.sines[k]), 0};
}

// Positive beyond the parent (the in-plane point points away from the
// observer), negative in front of it.
std::int64_t OutlineDepth(const FixedVector3& inPlane, const FixedVector3& planeCentre)
{
    // A dot product with z left out, as in-plane points have z = 0; the factors are widened first
    // because their products need 64 bits. Only the sign is used, so the length of planeCentre
    // does not matter.
    return static_cast<std::int64_t>(inPlane.x) * planeCentre.x + static_cast<std::int64_t>(inPlane.y) * planeCentre.y;
}

bool PassDraws(std::int64_t depth, int pass)
{
    // A point at depth exactly 0 belongs to neither half and is not drawn in any pass.
    return (depth > 0 && (pass & kOrbitsBeyondPass) != 0) || (depth < 0 && (pass & kOrbitsInFrontPass) != 0);
}

// The parent's view of the orbit plane: the camera vector turned back into
// the plane.
FixedVector3 PlaneCentre(const FastOrbitScale& scale, const FixedVector3& cameraCentre)
{
    return FixedTransposedMatrixTimesVector(scale.product, cameraCentre);
}

void SetOrbitColour(const TSolarBody& child, const TPlanetOptions& options)
{
    TRGBColour colour = kWhiteColour;
    if (gScreenDepth >= kFastOrbitColourDepth) {
        child.GetOrbitColour(colour);
        const std::int32_t brightness = std::clamp(options.orbitBrightness, 0, kFastOrbitFullBrightness);
        // Colours are full from half brightness up: 0x8000 gives -1 and no darkening, 0x4000 gives
        // 0x7FFF, about half, and 0 gives the full 0xFFFF.
        const std::int32_t darkening = kFastOrbitNoDarkening - 2 * brightness;
        if (darkening > 0) {
            colour = DarkenColour(colour, static_cast<std::uint16_t>(darkening));
        }
    }
    gDrawContext.SetForeColor(colour);
}

// An orbit with a finite positive size that closes.
bool IsDrawableOrbit(double a, double e)
{
    // NaN and zero sizes must stop here, since the size is later a divisor and the shape takes a
    // square root of 1 - e squared.
    return std::isfinite(a) && a > 0.0 && std::isfinite(e) && e >= 0.0 && e < 1.0;
}

} // namespace

OrbitOutlineShape MakeOrbitOutlineShape(double size, double e)
{
    OrbitOutlineShape shape;
    shape.size = FastOrbitFraction(size);
    shape.focusOffset = MultiplyFract31(shape.size, FastOrbitFraction(e));
    // The product form keeps digits that 1 - e x e would lose for e near 1. With e = 0.6 the minor
    // axis is 0.8 of the size and the focus offset 0.6 of it.
    shape.minor = MultiplyFract31(shape.size, FastOrbitFraction(std::sqrt((1.0 - e) * (1.0 + e))));
    return shape;
}

void NearOrbitPoints(const FastOrbitScale& scale, const FixedVector3& centre, const OrbitOutlineShape& shape,
                     const TSkyProjection& projection, int pass, OrbitOutlinePoints& points)
{
    const FixedVector3 cameraCentre = FixedMatrixTimesVector(scale.view, centre);
    const FixedVector3 planeCentre = PlaneCentre(scale, cameraCentre);
    const OrbitOutlineTables& tables = OrbitOutline();
    bool tooNear = false;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const FixedVector3 inPlane = OutlinePoint(tables, shape, k);
        // Adding the parent's place turns a point about the parent into a vector from the
        // observer, in units of the reference radius.
        FixedVector3 unit = FixedAddVectors(FixedMatrixTimesVector(scale.product, inPlane), cameraCentre);
        // The length is taken before the division, because the near cut below needs the real
        // distance and not that of a unit vector.
        const std::int32_t length = FixedVectorLength(unit);
        FixedDivideVectorByLength(unit, length);
        LongPoint screen;
        const bool inFront = projection.SkyToScreenLongRaw(unit, screen);
        tooNear = tooNear || length <= kFastOrbitNearCut;
        const bool drawable = !tooNear && inFront && PassDraws(OutlineDepth(inPlane, planeCentre), pass);
        // Points that are not drawn keep their slot with flag 0, so the array is always full.
        points[k] = {screen.v, screen.h, drawable ? 1 : 0};
    }
}

void FarOrbitPoints(const FastOrbitScale& scale, const FixedVector3& direction, const OrbitOutlineShape& shape,
                    const TSkyProjection& projection, const LongPoint& shift, int pass, OrbitOutlinePoints& points)
{
    // The parent's direction alone is enough here, as only the sign of each point's depth is
    // wanted.
    const FixedVector3 planeCentre = PlaneCentre(scale, FixedMatrixTimesVector(scale.view, direction));
    const OrbitOutlineTables& tables = OrbitOutline();
    for (std::size_t k = 0; k < points.size(); ++k) {
        const FixedVector3 inPlane = OutlinePoint(tables, shape, k);
        const FixedVector3 offset = FixedMatrixTimesVector(scale.product, inPlane);
        // The offset as a direction from the view centre: the projection
        // places it at its scale about the centre.
        LongPoint screen;
        projection.SkyToScreenLongRaw({offset.x, offset.y, kFract31One}, screen);
        // The projection has placed the outline about the view centre; the shift carries it to the
        // parent's pixel, saturating instead of wrapping.
        points[k] = {ClampToLong(static_cast<std::int64_t>(screen.v) + shift.v),
                     ClampToLong(static_cast<std::int64_t>(screen.h) + shift.h),
                     PassDraws(OutlineDepth(inPlane, planeCentre), pass) ? 1 : 0};
    }
}

// Answers true when the orbit is skipped or has been drawn whole, and false after a pass that drew
// one half.
bool DrawOrbitFast(TSolarBody& child, TSkyViewLayersInterface& view, double T, int pass)
{
    const TSolarBody* parent = child.GetParentBody();
    TSkyProjection* projection = view.GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    if (parent == nullptr || child.GetId() == kSunId || !child.GetShowOrbit()) {
        return true;
    }
    const ColourStateSaver colours;
    SetOrbitColour(child, static_cast<const TPlanetOptions&>(*ViewPlanetsLayer(view).options));
    // The elements are updated before a and e are read, so the size, the shape and the matrix
    // below belong to the same time.
    child.UpdateElements(T, kFastOrbitToleranceFactor * child.GetRecord()->GetElementTolerance());
    const double a = child.GetOrbitValues().a;
    const double e = child.GetOrbitValues().e;
    const double parentDistance = parent->GetDistance();
    if (!IsDrawableOrbit(a, e) || !std::isfinite(parentDistance)) {
        return true;
    }
    FastOrbitScale scale;
    scale.referenceRadius = FastOrbitScale::kReferenceRadii * a;
    scale.nearLimit = FastOrbitScale::kNearLimitRadii * a;
    // From inside the orbit there is no useful split into halves, so the beyond pass takes the
    // whole outline and the later pass has nothing left.
    if (parentDistance < a + parent->GetRadius() / 2.0) {
        // The observer is within the orbit: all of it is drawn before the
        // parent.
        if (pass == kOrbitsInFrontPass) {
            return true;
        }
        pass = kWholeOrbitPass;
    }
    projection->GetViewMatrix(kFrameEquatorOfDate, scale.view);
    scale.product = FixedMultiplyMatrices(scale.view, child.GetOrbitMatrix());

    OrbitOutlinePoints points;
    if (parentDistance < scale.nearLimit) {
        const Vector3& fromObserver = parent->GetObserverVector();
        const double unit = scale.referenceRadius;
        // The parent's vector and the orbit's size are both divided by the reference radius, so
        // they can be added in fixed point.
        const FixedVector3 centre =
            VectorToFixed(Vector3{fromObserver.x / unit, fromObserver.y / unit, fromObserver.z / unit});
        NearOrbitPoints(scale, centre, MakeOrbitOutlineShape(1.0 / FastOrbitScale::kReferenceRadii, e), *projection,
                        pass, points);
    } else {
        LongPoint parentPoint;
        if (!projection->SkyToScreenLong(kFrameEquatorOfDate, parent->GetDirection(), parentPoint)) {
            return true;
        }
        const LongPoint centre = projection->GetProjectionCentre();
        const std::int64_t dv = static_cast<std::int64_t>(centre.v) - parentPoint.v;
        const std::int64_t dh = static_cast<std::int64_t>(centre.h) - parentPoint.h;
        const double ratio = a / parentDistance;
        // The orbit's radius in pixels: a scale of 2000 and a ratio of 0.01 give 20, while a ratio
        // of 0.002 gives 4 and the orbit is skipped as too small.
        const std::int32_t radius = TruncateToInt32(projection->GetScale() * ratio);
        // The radius is taken off the distance so that a large orbit centred far away is kept
        // while its circle may reach the view: 6000 pixels away with radius 1500 leaves 4500,
        // which is drawn.
        if (std::llabs(dh) + std::llabs(dv) - radius > kFastOrbitFarthestCircle || radius < kFastOrbitSmallestRadius) {
            return true;
        }
        // dv and dh run from the parent to the view centre, so they are negated to give the shift
        // towards the parent.
        FarOrbitPoints(scale, parent->GetDirection(), MakeOrbitOutlineShape(ratio, e), *projection,
                       {ClampToLong(-dv), ClampToLong(-dh)}, pass, points);
    }
    TSplinePolyline().Draw(false, points.data(), static_cast<std::int32_t>(points.size()));
    return pass == kWholeOrbitPass;
}
