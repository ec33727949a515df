/*
 * Builds a ring of projected points standing for one orbit and draws it in two passes. Both
 * constructors end in Build, which links four quarter points, adds nodes for the gaze line, the
 * pass limits and the markers, refines the ring and colours it by distance. A pass is the walk
 * from one flagged node to the other. The steps share failed_: once it is set, AddNode and
 * DrawPass do nothing, and a failed Build leaves no ring.
 */
#include "solarsystem/orbit_path.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "astro/core/angle_utilities.h"
#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/truncation.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "framework/drawing/draw_context.h"
#include "graphics/clipped_pen.h"
#include "graphics/drawing_utilities.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/orbit_markers.h"
#include "solarsystem/orbit_parents.h"

namespace {

// The view's frame grows by this on every side for the path.
constexpr std::int32_t kFrameMargin = 50;
// The depth colours: five bands, each 0.18 dimmer than the one before.
constexpr double kDepthBands = 5.0;
// The farthest point would fall in a sixth band and is held to band 4, whose factor is 1 - 4 x
// 0.18 = 0.28.
constexpr std::int32_t kLastDepthBand = 4;
constexpr double kDepthBandDimming = 0.18;

// The eccentric anomaly of the line's point at t; 0 for a root that is
// not a number.
double AnomalyOfRoot(const Vector3& P, const Vector3& D, double t, double a, double b, double e)
{
    if (!std::isfinite(t)) {
        return 0.0;
    }
    const double x = P.x + t * D.x;
    const double y = P.y + t * D.y;
    // With the parent at the origin, a point of the ellipse is x = a (cos E - e), y = b sin E, so
    // the two arguments are sin E and cos E. A point off the ellipse still gives an angle.
    return PositiveAtan2(y / b, x / a + e);
}

// The quotient, or not a number where the divisor is zero.
double RootQuotient(double numerator, double divisor)
{
    return divisor != 0.0 ? numerator / divisor : std::nan("");
}

std::uint16_t ScaledChannel(std::uint16_t channel, double factor)
{
    return static_cast<std::uint16_t>(TruncateToInt32(channel * factor));
}

} // namespace

TOrbitPath::TOrbitPath(const OrbitPathSetup& setup) : setup_(setup)
{
    Build();
}

TOrbitPath::TOrbitPath(TSolarBody& body, TSkyViewLayersInterface& view, const TPlanetOptions& options, bool large,
                       std::int32_t markerSize, bool chart)
{
    const TSolarBody* parent = body.GetParentBody();
    setup_.a = body.GetOrbitValues().a;
    setup_.e = body.GetOrbitValues().e;
    setup_.argumentOfPericentre = body.GetOrbitValues().varpi - body.GetOrbitValues().node;
    setup_.centre = parent != nullptr ? parent->GetObserverVector() : kZeroVector;
    setup_.orientation = FixedToMatrix(body.GetOrbitMatrix());
    setup_.projection = view.GetProjection();
    view.GetFrameRect(setup_.frame);
    body.GetOrbitColour(setup_.orbitColour);
    setup_.orbitBrightness = options.orbitBrightness;
    setup_.showAscendingNodes = options.showAscendingNodes;
    setup_.showDescendingNodes = options.showDescendingNodes;
    setup_.showPericentre = options.showPericentre;
    setup_.large = large;
    setup_.markerSize = markerSize;
    setup_.chart = chart;
    Build();
}

TOrbitPath::~TOrbitPath() = default;

void TOrbitPath::Build()
{
    a_ = setup_.a;
    e_ = setup_.e;
    // An eccentricity above 1 makes the product negative and b_ not a number, which the test below
    // turns into a failure.
    b_ = a_ * std::sqrt((1.0 + e_) * (1.0 - e_));
    const LongRect& frame = setup_.frame;
    frameCentre_ = {(frame.Top() + frame.Bottom()) / 2, (frame.Left() + frame.Right()) / 2};
    frame_ = LongRect(frame.Top() - kFrameMargin, frame.Left() - kFrameMargin, frame.Bottom() + kFrameMargin,
                      frame.Right() + kFrameMargin);
    // Written as a negation so that an a_ that is not a number fails too.
    if (setup_.projection == nullptr || !std::isfinite(b_) || !(a_ > 0.0)) {
        failed_ = true;
        return;
    }
    scale_ = setup_.projection->GetScale();
    const double span = (static_cast<double>(frame.Right() - frame.Left()) + (frame.Bottom() - frame.Top())) / 2.0;
    halfExtent_ = std::min(span, setup_.projection->GetFieldRadius());
    try {
        TOrbitNode* quarters[4] = {};
        for (int k = 0; k < 4; ++k) {
            quarters[k] = MakeNode<TOrbitNode>(k * kTwoPi / 4.0, 0);
        }
        // The ring must be closed before anything is inserted, as InsertInOrder follows next from
        // first_. The last link wraps: the forward span from 3 pi/2 to 0 is pi/2, like the others.
        for (int k = 0; k < 4; ++k) {
            quarters[k]->next = quarters[(k + 1) % 4];
        }
        first_ = quarters[0];
        AddGazeNodes();
        AddDepthNodes();
        AddMarkerNodes();
        Refine();
    } catch (const std::bad_alloc&) {
        failed_ = true;
    }
    if (failed_) {
        // first_ points into nodes_, so it is cleared with them; the walks and AddNode take a null
        // first_ as an empty ring.
        first_ = nullptr;
        nodes_.clear();
        return;
    }
    TRGBColour colour = setup_.orbitColour;
    // The clamp comes before the doubling so that a large brightness cannot overflow. Brightness 0
    // gives the full 0xFFFF, 0x4000 gives 0x7FFF, and from 0x8000 on the value is negative and the
    // colour is left as it is.
    const std::int32_t darkening = 0xFFFF - 2 * std::clamp(setup_.orbitBrightness, 0, 0x10000);
    if (!setup_.chart && darkening > 0) {
        colour = DarkenColour(colour, static_cast<std::uint16_t>(darkening));
    }
    // Colours come last because they depend on the nearest and farthest nodes of the finished
    // ring.
    AssignDepthColours(colour, setup_.chart);
}

// Makes a node of the given class and links it into the ring. A node that finds no place marks the
// whole path as failed, so later additions do nothing and Build drops the ring.
template <typename Node>
bool TOrbitPath::AddNode(double E, std::int32_t flags)
{
    if (failed_ || first_ == nullptr) {
        return false;
    }
    if (!MakeNode<Node>(E, flags)->InsertInOrder(*first_)) {
        failed_ = true;
        return false;
    }
    return true;
}

// Turns the node's E into a point in the orbit plane, rotates it to the equator of date and adds
// the parent's vector, giving the point as seen from the observer. The node constructor calls
// this, so E and cosE must be set before it.
void TOrbitPath::PlaceNode(TOrbitNode& node) const
{
    const double sinE = std::sin(node.E);
    const Vector3 plane{a_ * (node.cosE - e_), b_ * sinE, 0.0};
    const Vector3 v = AddVectors(MatrixTimesVector(setup_.orientation, plane), setup_.centre);
    node.distance = VectorLength(v);
    node.visible = false;
    const Vector3 unit = node.distance > 0.0 ? ScaleVector(v, 1.0 / node.distance) : kZeroVector;
    if (node.distance > 0.0 && std::isfinite(unit.x) && std::isfinite(unit.y) && std::isfinite(unit.z)) {
        const FixedVector3 direction = VectorToFixed(unit);
        node.visible = setup_.projection->SkyToScreenLong(kFrameEquatorOfDate, direction, node.screenPoint);
        if (node.visible) {
            setup_.projection->SkyToScreenTested(kFrameEquatorOfDate, direction, node.finePoint);
        }
    } else {
        node.screenPoint = setup_.projection->GetProjectionCentre();
    }
    // A point that did not project is moved out to the field circle and its fine point is made
    // from the whole pixels, so both points hold usable values for every node.
    if (!node.visible) {
        setup_.projection->ScaleOffsetToFieldRadius(node.screenPoint);
        node.finePoint = {TruncateToInt32(node.screenPoint.v * kFinePointUnit), TruncateToInt32(node.screenPoint.h * kFinePointUnit)};
    }
    node.centreDistance =
        OctagonalDistance(frameCentre_.h, frameCentre_.v, node.screenPoint.h, node.screenPoint.v);
    node.nearView = node.visible && node.centreDistance <= halfExtent_ + kNearViewMargin;
}

// Solves for the two points where a line in orbit plane coordinates meets the ellipse; z is
// ignored, so the line is in effect projected onto the plane. The first result belongs to the
// smaller t, an order AddDepthNodes relies on.
OrbitLineCrossing TOrbitPath::IntersectLine(const Vector3& P, const Vector3& D) const
{
    // (x / a + e)^2 + (y / b)^2 = 1 along P + tD.
    const double px = P.x / a_ + e_;
    const double py = P.y / b_;
    const double dx = D.x / a_;
    const double dy = D.y / b_;
    const double A = dx * dx + dy * dy;
    const double B = 2.0 * (px * dx + py * dy);
    const double C = px * px + py * py - 1.0;
    // A line that misses the ellipse would give a negative value; 0 keeps the square root real,
    // and both roots still lead to an angle.
    const double discriminant = std::max(B * B - 4.0 * A * C, 0.0);
    // The root takes the sign of B, so the two terms add and never cancel. For A = 1, B = -3, C =
    // 2, q is 2 and the roots are q / A = 2 and C / q = 1, which are then swapped into order.
    const double q = -(B + std::copysign(std::sqrt(discriminant), B)) / 2.0;
    double t1 = RootQuotient(q, A);
    double t2 = RootQuotient(C, q);
    if (t2 < t1) {
        std::swap(t1, t2);
    }
    return {AnomalyOfRoot(P, D, t1, a_, b_, e_), AnomalyOfRoot(P, D, t2, a_, b_, e_)};
}

double TOrbitPath::EccentricAnomalyOfTrue(double trueAnomaly, double e)
{
    // Uses tan(E/2) = sqrt((1 - e) / (1 + e)) tan(v/2). For e = 0.6 and a true anomaly of pi/2 the
    // root is 0.5 and E is 2 atan(0.5), about 0.927. Past pi the tangent is negative, and
    // normalising brings the result back into range.
    return NormaliseAnomaly(2.0 * std::atan(std::sqrt((1.0 - e) / (1.0 + e)) * std::tan(trueAnomaly / 2.0)));
}

TRGBColour TOrbitPath::DepthColour(const TRGBColour& colour, double distance, double nearest, double farthest)
{
    const double range = farthest - nearest;
    // From 1 to 6, a distance of 3.5 gives 2.5 x 5 / 5 = 2.5, so band 2 and a factor of 0.64. When
    // all distances are equal the range is 0 and band 0 avoids the division.
    const std::int32_t band =
        range > 0.0 ? std::clamp(TruncateToInt32((distance - nearest) * kDepthBands / range), 0, kLastDepthBand) : 0;
    const double factor = 1.0 - kDepthBandDimming * band;
    return {ScaledChannel(colour.red, factor), ScaledChannel(colour.green, factor), ScaledChannel(colour.blue, factor)};
}

void TOrbitPath::AddGazeNodes()
{
    FixedVector3 gaze;
    setup_.projection->GetGazeVector(kFrameEquatorOfDate, gaze);
    // The observer as seen from the parent, in orbit plane axes; the transpose of the rotation
    // undoes it. A gaze square to the plane leaves D without x and y, and both nodes then fall at
    // E = 0.
    const Vector3 P = TransposedMatrixTimesVector(setup_.orientation, NegateVector(setup_.centre));
    const Vector3 D = TransposedMatrixTimesVector(setup_.orientation, FixedToVector(gaze));
    const OrbitLineCrossing crossing = IntersectLine(P, D);
    AddNode(crossing.first, 0);
    AddNode(crossing.second, 0);
}

void TOrbitPath::AddDepthNodes()
{
    Vector3 inPlane = TransposedMatrixTimesVector(setup_.orientation, setup_.centre);
    inPlane.z = 0.0;
    // The line through the parent, square to the direction from the observer within the plane,
    // splits the orbit into near and far parts. With the parent along +x, D points to -y, so the
    // smaller root lies at +y, and increasing E from there runs through -x, the observer's side.
    // Hence the first crossing starts the near pass; swapping the roots or the sign of D would
    // exchange the passes.
    const Vector3 D = CrossProduct(inPlane, Vector3{0.0, 0.0, 1.0});
    const OrbitLineCrossing crossing = IntersectLine(kZeroVector, D);
    AddNode(crossing.first, kNearPassStart);
    AddNode(crossing.second, kFarPassStart);
}

void TOrbitPath::AddMarkerNodes()
{
    // The pericentre is at true anomaly 0, so the ascending node lies at -omega and the descending
    // node half a turn on. The markers carry flag 0 and so cannot be taken for pass limits.
    const double omega = setup_.argumentOfPericentre;
    if (setup_.showAscendingNodes) {
        AddNode<TAscendingNodeMarker>(EccentricAnomalyOfTrue(NormaliseAnomaly(-omega), e_), 0);
    }
    if (setup_.showDescendingNodes) {
        AddNode<TDescendingNodeMarker>(EccentricAnomalyOfTrue(NormaliseAnomaly(kPi - omega), e_), 0);
    }
    if (setup_.showPericentre) {
        AddNode<TPericentreMarker>(0.0, 0);
    }
}

void TOrbitPath::AssignDepthColours(const TRGBColour& colour, bool chart)
{
    double nearest = first_->distance;
    double farthest = first_->distance;
    TOrbitNode* node = first_;
    // The end test follows the step, so first_ itself is handled before the walk can stop. The
    // ring must be closed, as next is not tested for null.
    for (std::int32_t step = 0; step < kRingWalkLimit; ++step) {
        nearest = std::min(nearest, node->distance);
        farthest = std::max(farthest, node->distance);
        node = node->next;
        if (node == first_) {
            break;
        }
    }
    node = first_;
    for (std::int32_t step = 0; step < kRingWalkLimit; ++step) {
        node->colour = chart ? kBlackColour : DepthColour(colour, node->distance, nearest, farthest);
        node = node->next;
        if (node == first_) {
            break;
        }
    }
}

std::int32_t TOrbitPath::CountNodes() const
{
    if (first_ == nullptr) {
        return 0;
    }
    std::int32_t count = 0;
    const TOrbitNode* node = first_;
    do {
        ++count;
        node = node->next;
    } while (node != first_ && node != nullptr && count < kRingWalkLimit);
    return count;
}

TOrbitNode* TOrbitPath::FindFlagged(std::int32_t flag) const
{
    TOrbitNode* node = first_;
    for (std::int32_t step = 0; step < kRingWalkLimit && node != nullptr; ++step) {
        // The flags are compared as a whole, not bit by bit, so a node carrying both flags would
        // match neither pass.
        if (node->flags == flag) {
            return node;
        }
        node = node->next;
    }
    return nullptr;
}

void TOrbitPath::SetColour(const TRGBColour& colour)
{
    currentColour_ = colour;
    gDrawContext.SetForeColor(colour);
}

// Draws from the pass's start node up to the other flagged node. The segment into the stop node is
// drawn but its marker is left to the other pass, so no marker appears in both.
void TOrbitPath::DrawPass(int pass)
{
    if (failed_ || first_ == nullptr || (pass != kOrbitsBeyondPass && pass != kOrbitsInFrontPass)) {
        return;
    }
    const bool inFront = pass == kOrbitsInFrontPass;
    TOrbitNode* start = FindFlagged(inFront ? kNearPassStart : kFarPassStart);
    TOrbitNode* stop = FindFlagged(inFront ? kFarPassStart : kNearPassStart);
    if (start == nullptr || stop == nullptr) {
        failed_ = true;
        return;
    }
    // Set without comparing, as the context's colour may have changed since this path last set it;
    // from here on currentColour_ can be relied on to skip repeated changes.
    SetColour(start->colour);
    TOrbitNode* node = start;
    for (std::int32_t step = 0; step < kRingWalkLimit && node != stop && node->next != nullptr; ++step) {
        node->Draw(*this);
        TOrbitNode* following = node->next;
        // One end near the view is enough, so a line that enters or leaves the view is not cut
        // short at its last near node.
        if (node->nearView || following->nearView) {
            if (node->colour != currentColour_) {
                SetColour(node->colour);
            }
            // The pen is placed afresh for each segment, since skipped segments would otherwise be
            // bridged by a straight line.
            gSkyPen.SetCurrentPoint(node->screenPoint);
            gSkyPen.LineTo(following->screenPoint);
        }
        node = following;
    }
}
