/*
 * Draws the rings of a planet as bands between two circles, in a pass behind the disc and a pass
 * in front of it. Each pass picks an arc, then goes through the ring table, setting the current
 * ring's radii and shadow reach before its band is drawn. A band is either a flat polygon with the
 * planet's shadow filled over it, or a row of textured segments with the shadow already in the
 * texture. In perspective, the parts behind the observer are left out. The textured state set up
 * by the first pass lasts until the front pass, or a complete first pass, ends it.
 */
#include "solarsystem/ring_renderer.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "framework/drawing/drawing_globals.h"
#include "framework/drawing/polygon.h"
#include "framework/ports/program_values.h"
#include "graphics/clipped_pen.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/body_shade_colour.h"
#include "solarsystem/body_projection.h"
#include "solarsystem/ring_lighting.h"
#include "solarsystem/ring_texture.h"

namespace {

// The start cosine (about 110 degrees) up to which a perspective band whose
// three test points all lie in front is drawn without tests: -0.342.
constexpr Fract31 kWidestUntestedStartCos = -734439407;

bool RingsOnChart(const TSkyViewLayersInterface& view)
{
    return gScreenDepth < 8 || view.IsChartView() || view.IsPrinting();
}

const platform::Pattern& RingChartPattern(RingDescription::ChartPattern pattern)
{
    const DrawingGlobals& globals = CurrentDrawingGlobals();
    switch (pattern) {
    case RingDescription::ChartPattern::kLightGray: return globals.lightGray;
    case RingDescription::ChartPattern::kDarkGray: return globals.darkGray;
    case RingDescription::ChartPattern::kGray: break;
    }
    return globals.gray;
}

// The sum is kept in 64 bits because three products of 1.31 fractions can exceed the range of one.
std::int64_t RingDot(const FixedVector3& a, const FixedVector3& b)
{
    return std::int64_t {MultiplyFract31(a.x, b.x)} + MultiplyFract31(a.y, b.y) + MultiplyFract31(a.z, b.z);
}

// The zero z keeps the point in the ring plane; the direction is expected to be a unit vector.
FixedVector3 RingPointAt(const FixedVector3& direction, Fract31 radius)
{
    return {MultiplyFract31(direction.x, radius), MultiplyFract31(direction.y, radius), 0};
}

// The factor 256 adds eight fraction bits. An input of 8388608 would give 2147483648, one too many
// for 32 bits, so it is clamped to INT32_MAX.
Fixed16 FineToFixed16(std::int32_t value)
{
    return static_cast<Fixed16>(std::clamp<std::int64_t>(std::int64_t {value} * 256, INT32_MIN, INT32_MAX));
}

// The 16.16 screen point of a ring point.
FixedPoint MapRingPointFine(TSolarBody& body, const FixedVector3& point)
{
    LongPoint fine;
    MapBodyVectorFine(body, point, fine);
    return {FineToFixed16(fine.v), FineToFixed16(fine.h)};
}

} // namespace

// The shadow limits are sqrt(radius^2 - R^2) truncated.
const std::array<RingDescription, kRingCount> kRingDescriptions {{
    {platform::MakeFourCC("rngA"), 434006445, 486405046, 377153462, 436432135, {0x6600, 0x3300, 0x0000},
     RingDescription::ChartPattern::kGray, 15601, 15602, 15603},
    {platform::MakeFourCC("rngB"), 327061759, 417900317, 246683064, 358502182, {0xDE00, 0xA800, 0x2B00},
     RingDescription::ChartPattern::kLightGray, 15604, 15605, 15606},
    {platform::MakeFourCC("rngC"), 264784733, 327061759, 154900274, 246683064, {0x3C00, 0x2800, 0x0000},
     RingDescription::ChartPattern::kDarkGray, 15607, 15608, 15609},
}};

// A point exactly on the plane counts as in front.
bool RingObserverPlane::IsInFrontOfObserver(const FixedVector3& point) const
{
    return RingDot(axis, point) >= offset;
}

// The static is initialised once, so a failed allocation is not retried: later calls return null
// as well.
TRingRenderer* TRingRenderer::Get()
{
    static const std::unique_ptr<TRingRenderer> renderer(new (std::nothrow) TRingRenderer);
    return renderer.get();
}

bool TRingRenderer::Draw(TSolarBody& body, const FixedVector3& viewDirection)
{
    if (ShouldUseRingTextures(body)) {
        LoadRingTextures();
    }
    // In the parallel view the direction has unit length and is no real distance, but
    // ChooseRingArc returns before it looks at it.
    const RingArcChoice choice =
        ChooseRingArc(false, gBodyProjection.near, FixedVectorLength(viewDirection), viewDirection.z);
    SetArc(choice.arc);
    DrawRings(body, viewDirection, false, choice.inside);
    // Without a front pass to come, the textured state ends here; otherwise only pixel access
    // stops and the working textures stay ready for DrawFront.
    if (choice.complete) {
        EndTexturedRings();
    } else {
        PauseTexturedRings();
    }
    return choice.complete;
}

void TRingRenderer::DrawFront(TSolarBody& body, const FixedVector3& viewDirection)
{
    if (ShouldUseRingTextures(body)) {
        ResumeTexturedRings();
    }
    const RingArcChoice choice =
        ChooseRingArc(true, gBodyProjection.near, FixedVectorLength(viewDirection), viewDirection.z);
    if (choice.draw) {
        SetArc(choice.arc);
        DrawRings(body, viewDirection, true, false);
    }
    // Runs even when nothing was drawn, so that the textured state does not reach the next body.
    EndTexturedRings();
}

void TRingRenderer::DrawRings(TSolarBody& body, const FixedVector3& viewDirection, bool front, bool inside)
{
    TSkyViewLayersInterface& view = BodyDrawingView(body);
    const bool chart = RingsOnChart(view);
    // The view direction points away from the observer, so laid into the ring plane it marks the
    // middle of the arc behind the planet. The front pass turns it round.
    FixedVector3 reference {viewDirection.x, viewDirection.y, 0};
    if (front) {
        reference = {-reference.x, -reference.y, 0};
    }
    FixedNormalizeVector(reference);

    const bool perspective = gBodyProjection.near;
    RingObserverPlane plane;
    if (perspective) {
        TSkyProjection* projection = view.GetProjection();
        platform::ThrowIfNull(projection, platform::kCodeNilObject);
        const SkyViewSize size = projection->GetViewSize();
        FixedVector3 centre;
        projection->ScreenToSkyAnyway({static_cast<std::int16_t>(size.height / 2), static_cast<std::int16_t>(size.width / 2)},
                                      kFrameEquatorOfDate, centre);
        // The axis is the sky direction at the middle of the view, turned into the body's frame.
        // The observer stands at minus the view direction from the body's centre, and its dot
        // product with the axis is the offset that points are compared with.
        plane.axis = FixedTransposedMatrixTimesVector(gBodyProjection.poleMatrix, centre);
        const FixedVector3 observer {-viewDirection.x, -viewDirection.y, -viewDirection.z};
        plane.offset = RingDot(plane.axis, observer);
    }

    const DrawStateSaver saved;
    for (const RingDescription& ring : kRingDescriptions) {
        if (chart) {
            // The colours are set only for the ring with the gray pattern. It is the first in the
            // table, so the other two are drawn with the same black on white; moving it would
            // change that.
            if (ring.chartPattern == RingDescription::ChartPattern::kGray) {
                gDrawContext.SetBackColor(TRGBColour {0xFFFF, 0xFFFF, 0xFFFF});
                gDrawContext.SetForeColor(TRGBColour {0, 0, 0});
            }
            gDrawContext.SetPenPattern(RingChartPattern(ring.chartPattern));
        } else {
            gDrawContext.SetForeColor(ring.colour);
        }
        // SetRing must come first, because the shadow's reach is worked out from the current
        // radii.
        SetRing(ring);
        SetShadowLimits(body, ring.limitInner, ring.limitOuter);
        if (perspective) {
            DrawBandInPerspective(body, reference, plane, inside);
        } else {
            DrawBand(body, reference, nullptr);
        }
    }
    gDrawContext.ResetPen();
}

void TRingRenderer::SetRing(const RingDescription& ring)
{
    innerRadius_ = ring.innerRadius;
    outerRadius_ = ring.outerRadius;
    ringId_ = ring.id;
}

void TRingRenderer::SetShadowLimits(TSolarBody& body, Fract31 limitInner, Fract31 limitOuter)
{
    SetShadowReach(limitInner, limitOuter);
    // Textured bands have the shadow baked into their pictures and need no edges on the screen.
    if (!textured_) {
        ComputeShadowEdges(body);
    }
}

void TRingRenderer::SetShadowReach(Fract31 limitInner, Fract31 limitOuter)
{
    shadowInner_ = ShadowReachOnCircle(innerRadius_, limitInner, gRingLighting.sunHeight);
    shadowOuter_ = ShadowReachOnCircle(outerRadius_, limitOuter, gRingLighting.sunHeight);
}

// Finds the two side edges of the planet's shadow on the screen, each running from the inner to
// the outer circle. An edge point lies the reach's limit along the sunlight and half the shadow's
// width to one side. With sunlight along (1, 0) the points are (limit, -halfWidth) for the first
// edge and (limit, halfWidth) for the second.
void TRingRenderer::ComputeShadowEdges(TSolarBody& body)
{
    const FixedVector3& s = gRingLighting.sunInRingPlane;
    RingShadowEdge edges[2];
    bool valid = true;
    for (std::int32_t i = 0; i < 2; ++i) {
        const auto edgePoint = [&](const RingShadowReach& reach) {
            const Fract31 across = i == 0 ? reach.halfWidth : -reach.halfWidth;
            const std::int64_t x = std::int64_t {MultiplyFract31(reach.limit, s.x)} + MultiplyFract31(across, s.y);
            const std::int64_t y = std::int64_t {MultiplyFract31(reach.limit, s.y)} - MultiplyFract31(across, s.x);
            const FixedPoint fine = MapRingPointFine(body, {static_cast<Fract31>(x), static_cast<Fract31>(y), 0});
            return LongPoint {fine.v, fine.h};
        };
        // The call stands before the && so that both edges are made even when the first one fails.
        // One unusable edge turns clipping off for both.
        valid = MakeRingShadowEdge(edgePoint(shadowInner_), edgePoint(shadowOuter_), edges[i]) && valid;
    }
    if (valid) {
        shadow_.SetEdges(edges[0], edges[1]);
    } else {
        shadow_.DisableClipping();
    }
}

void TRingRenderer::DrawBand(TSolarBody& body, const FixedVector3& reference, const RingObserverPlane* plane)
{
    if (textured_) {
        DrawTexturedBand(body, reference, plane);
    } else {
        DrawFlatBand(body, reference);
    }
}

void TRingRenderer::DrawFlatBand(TSolarBody& body, const FixedVector3& reference)
{
    WalkBand(body, TurnRingPoint(reference, arc_.startCos, arc_.startSin), arc_, arc_.steps, nullptr);
}

void TRingRenderer::DrawBandInPerspective(TSolarBody& body, const FixedVector3& reference,
                                          const RingObserverPlane& plane, bool inside)
{
    // An arc with no turn or no steps would never leave its start.
    if (arc_.stepSin == 0 || arc_.steps == 0) {
        return;
    }
    if (textured_) {
        // No choice of walk is needed for textures, since each segment is tested against the plane
        // by itself.
        DrawBand(body, reference, &plane);
        return;
    }
    // The mirrored arc starts at minus the start angle, which is the end of the plain arc, and
    // walks back towards its start.
    const RingArc mirrored = MirrorArc(arc_);
    const FixedVector3 towardStart = TurnRingPoint(reference, arc_.startCos, arc_.startSin);
    const FixedVector3 towardEnd = TurnRingPoint(reference, mirrored.startCos, mirrored.startSin);
    // Three points on the inner circle, at the arc's middle, start and end, decide where to begin,
    // so that a walk sets out from a point in front and stops once it gets behind.
    const bool referenceInFront = plane.IsInFrontOfObserver(RingPointAt(reference, innerRadius_));
    const bool startInFront = plane.IsInFrontOfObserver(RingPointAt(towardStart, innerRadius_));
    const bool endInFront = plane.IsInFrontOfObserver(RingPointAt(towardEnd, innerRadius_));
    if (!referenceInFront && !startInFront && !endInFront) {
        // With all three points behind, something can still be visible only when the rings
        // surround the observer. The walk then goes both ways from the direction of the view's
        // axis in the ring plane.
        if (inside) {
            FixedVector3 axis {plane.axis.x, plane.axis.y, 0};
            FixedNormalizeVector(axis);
            WalkHalves(body, axis, axis, plane);
        }
    } else if (startInFront && endInFront) {
        // The front arcs start at 30 or 55 degrees and pass this test. The behind arcs start at
        // 125 degrees or more and are walked with tests from both ends towards the middle.
        if (referenceInFront && arc_.startCos >= kWidestUntestedStartCos) {
            DrawFlatBand(body, reference);
        } else {
            WalkHalves(body, towardStart, towardEnd, plane);
        }
    } else if (startInFront) {
        WalkBand(body, towardStart, arc_, arc_.steps, &plane);
    } else if (endInFront) {
        WalkBand(body, towardEnd, mirrored, arc_.steps, &plane);
    } else {
        // Only the middle is in front, so both halves run outwards from it.
        WalkHalves(body, reference, reference, plane);
    }
}

void TRingRenderer::WalkHalves(TSolarBody& body, const FixedVector3& first, const FixedVector3& second,
                               const RingObserverPlane& plane)
{
    // Halving 40 steps gives 20 from each side, which meet in the middle. An odd count would lose
    // one step; the arcs in the table all have even counts.
    const std::int32_t half = arc_.steps / 2;
    WalkBand(body, first, arc_, half, &plane);
    WalkBand(body, second, MirrorArc(arc_), half, &plane);
}

// Builds the polygon out along the inner circle, across to the outer one and back by as many steps
// as were taken. A full walk of 40 steps gives 41 points on each circle. Each corner is also
// passed to the shadow outline, which is filled after the band.
void TRingRenderer::WalkBand(TSolarBody& body, const FixedVector3& from, const RingArc& arc, std::int32_t steps,
                             const RingObserverPlane* plane)
{
    // Each step turns by minus the arc's step.
    const Fract31 forwardSin = -arc.stepSin;
    shadow_.Clear();
    {
        LPolygon polygon(true);
        FixedVector3 direction = from;
        const LongPoint start = MapRingPoint(body, direction, innerRadius_);
        gSkyPen.SetCurrentPoint(start);
        shadow_.StartShadow(InShadow(RingPointAt(direction, innerRadius_), shadowInner_.limit), start);
        LongPoint previous = start;
        // The shadow is tested on the ring point itself, while the outline gets the screen points,
        // including the one before.
        const auto joinAndTrack = [&](Fract31 radius, Fract31 limit) {
            const LongPoint point = MapRingPoint(body, direction, radius);
            gSkyPen.LineToClamped(point);
            shadow_.TrackShadow(InShadow(RingPointAt(direction, radius), limit), point, previous);
            previous = point;
        };
        std::int32_t taken = 0;
        while (taken < steps) {
            direction = TurnRingPoint(direction, arc.stepCos, forwardSin);
            joinAndTrack(innerRadius_, shadowInner_.limit);
            ++taken;
            // The test follows the join, so the first point behind the observer still belongs to
            // the band and the return path starts from its direction.
            if (plane != nullptr && !plane->IsInFrontOfObserver(RingPointAt(direction, innerRadius_))) {
                break;
            }
        }
        joinAndTrack(outerRadius_, shadowOuter_.limit);
        for (std::int32_t back = 0; back < taken; ++back) {
            direction = TurnRingPoint(direction, arc.stepCos, -forwardSin);
            joinAndTrack(outerRadius_, shadowOuter_.limit);
        }
        gSkyPen.LineToClamped(start);
        // Tested from the original direction, as the turned one has gathered rounding on its way
        // out and back.
        shadow_.TrackShadow(InShadow(RingPointAt(from, innerRadius_), shadowInner_.limit), start, previous);
        polygon.Close();
        polygon.Paint();
    }
    FillShadow(body);
    // Emptied again so that the next walk, such as the second of two halves, starts with no old
    // points.
    shadow_.Clear();
}

// Draws one textured quadrilateral per step, carrying the far edge of each over as the near edge
// of the next.
void TRingRenderer::DrawTexturedBand(TSolarBody& body, const FixedVector3& reference, const RingObserverPlane* plane)
{
    TOffscreenImage* sky = gBodyDrawState.image;
    TOffscreenImage* texture = WorkingTexture(CurrentRingIndex()).GetPixMap();
    if (sky == nullptr || texture == nullptr) {
        return;
    }
    FixedVector3 direction = TurnRingPoint(reference, arc_.startCos, arc_.startSin);
    FixedPoint inner0 = MapRingPointFine(body, RingPointAt(direction, innerRadius_));
    FixedPoint outer0 = MapRingPointFine(body, RingPointAt(direction, outerRadius_));
    Fixed16 angle0 = FixedAtan2(direction.x, direction.y);
    for (std::int32_t step = 0; step < arc_.steps; ++step) {
        direction = TurnRingPoint(direction, arc_.stepCos, -arc_.stepSin);
        const FixedVector3 innerPoint = RingPointAt(direction, innerRadius_);
        const FixedPoint inner1 = MapRingPointFine(body, innerPoint);
        const FixedPoint outer1 = MapRingPointFine(body, RingPointAt(direction, outerRadius_));
        const Fixed16 angle1 = FixedAtan2(direction.x, direction.y);
        // A segment is judged by the inner point it arrives at. Unlike the flat walk this one goes
        // on after a point behind, so later segments in front are still drawn, and the edge below
        // is carried over even when a segment is skipped.
        if (plane == nullptr || plane->IsInFrontOfObserver(innerPoint)) {
            DrawRingSegment(*sky, *texture, angle0, angle1, outer0, outer1, inner0, inner1);
        }
        inner0 = inner1;
        outer0 = outer1;
        angle0 = angle1;
    }
}

void TRingRenderer::FillShadow(TSolarBody& body)
{
    // An empty outline has no first point to start from.
    if (shadow_.Count() == 0) {
        return;
    }
    // The shade colour is kept inside the saver, because the ring's own colour is set once per
    // ring and a second half may still need it.
    const DrawStateSaver saved;
    SetBodyShadeColour(body, kShadeRingShadow);
    LPolygon polygon(true);
    gSkyPen.SetCurrentPoint(shadow_.Point(0));
    for (std::int32_t i = 1; i < shadow_.Count(); ++i) {
        gSkyPen.LineToClamped(shadow_.Point(i));
    }
    gSkyPen.LineToClamped(shadow_.Point(0));
    polygon.Close();
    polygon.Paint();
}

std::int32_t TRingRenderer::CurrentRingIndex() const
{
    for (std::int32_t i = 0; i < kRingCount; ++i) {
        if (kRingDescriptions[static_cast<std::size_t>(i)].id == ringId_) {
            return i;
        }
    }
    // An id that is not in the table, such as the initial one, falls back to the first ring.
    return 0;
}

// On ring B's outer circle, radius 0.1946, the tabled limit is 0.1669: points of the circle
// farther along the sunlight lie within 0.1, the planet's radius, of its axis. A point exactly at
// the limit is lit.
bool TRingRenderer::InShadow(const FixedVector3& point, Fract31 limit) const
{
    return RingDot(point, gRingLighting.sunInRingPlane) > limit;
}

LongPoint TRingRenderer::MapRingPoint(TSolarBody& body, const FixedVector3& direction, Fract31 radius) const
{
    LongPoint pixel;
    MapBodyVector(body, RingPointAt(direction, radius), pixel);
    return pixel;
}
