// The adaptive refinement of an orbit path: windows of four nodes around
// each corner of the projected ring are tested, and nodes are added where a
// segment is long, the curve bends or doubles back.

#include <algorithm>
#include <cmath>

#include "solarsystem/orbit_path.h"

namespace {

// Segments at least this long (pixels) are halved.
constexpr std::int32_t kLongSegment = 500;
// Above this eccentricity the bulge of an off-view segment allows for the
// faster turning near the pericentre.
constexpr double kBulgeEccentricity = 0.1;
// Lengths of the turn test in 24.8 fixed point: a doubling back shorter
// than 5 pixels finds its turning point, straight runs shorter than 2
// pixels are smooth, a deviation of more than 6 pixels bends.
constexpr std::int32_t kTurnPointLength = 1280;
constexpr std::int32_t kSmoothLength = 512;
constexpr double kBendDeviation = 1536.0;
// A turning point closer than half a pixel to the window's corner adds
// nothing.
constexpr std::int32_t kTurnPointSeparation = 128;
// Below this the parabola through the window is flat.
constexpr double kFlatParabola = 1e-10;

std::int32_t ScreenLength(const TOrbitNode& p, const TOrbitNode& q)
{
    return OctagonalDistance(p.screenPoint.h, p.screenPoint.v, q.screenPoint.h, q.screenPoint.v);
}

std::int32_t FineLength(const TOrbitNode& p, const TOrbitNode& q)
{
    return OctagonalDistance(p.finePoint.h, p.finePoint.v, q.finePoint.h, q.finePoint.v);
}

} // namespace

// Slides a window around the ring until a whole lap changes nothing. quiet counts windows in a row
// without an insertion and drops to 0 at each insertion, because a new node alters windows already
// passed. Going over kMaxNodes also ends the work, but without setting failed_, so the path stays
// drawable with the nodes it has.
void TOrbitPath::Refine()
{
    std::int32_t count = CountNodes();
    std::int32_t quiet = 0;
    TOrbitNode* p0 = first_;
    for (std::int32_t round = 0; round < kRingWalkLimit && quiet < count && !failed_; ++round) {
        TOrbitNode* p1 = nullptr;
        TOrbitNode* p2 = nullptr;
        TOrbitNode* p3 = nullptr;
        if (!NextWindow(p0, p1, p2, p3)) {
            failed_ = true;
            return;
        }
        const std::int32_t inserted = SubdivideWindow(*p0, *p1, *p2, *p3);
        if (inserted == 0) {
            ++quiet;
            // Records the neighbours this corner was quiet with. SubdivideWindow skips the corner
            // while both are unchanged; a node inserted beside it breaks the match by itself.
            p1->smoothBefore = p0;
            p1->smoothAfter = p3;
        } else {
            count += inserted;
            quiet = 0;
        }
        if (count > kMaxNodes) {
            return;
        }
        p0 = p1;
    }
}

bool TOrbitPath::NextWindow(TOrbitNode*& p0, TOrbitNode*& p1, TOrbitNode*& p2, TOrbitNode*& p3) const
{
    const TOrbitNode* start = p0;
    std::int32_t steps = 0;
    const auto samePointFollows = [](const TOrbitNode* node) {
        return node->next != nullptr && node->next->screenPoint == node->screenPoint;
    };
    // Nodes sharing a screen point are passed over, since a segment of no length has no direction
    // to compare. A ring shrunk to one point comes back to start and fails; steps also carries on
    // into the second loop.
    while (samePointFollows(p0)) {
        p0 = p0->next;
        if (p0 == start || ++steps >= kRingWalkLimit - 1) {
            return false;
        }
    }
    p1 = p0->next;
    p2 = p1;
    if (p1 == nullptr || p1 == start) {
        return false;
    }
    while (samePointFollows(p2)) {
        p2 = p2->next;
        if (p2 == start || ++steps >= kRingWalkLimit - 1) {
            return false;
        }
    }
    p3 = p2->next;
    return p3 != nullptr;
}

std::int32_t TOrbitPath::SubdivideWindow(TOrbitNode& p0, TOrbitNode& p1, TOrbitNode& p2, TOrbitNode& p3)
{
    if (p1.smoothBefore == &p0 && p1.smoothAfter == &p3) {
        return 0;
    }
    const std::int32_t length01 = ScreenLength(p0, p1);
    const std::int32_t length23 = ScreenLength(p2, p3);
    const bool shows01 = SegmentMayShow(p0, p1);
    const bool shows23 = SegmentMayShow(p2, p3);
    // The turn test needs both segments short and possibly visible. Otherwise only a visible long
    // segment is halved, so one window can add two nodes.
    if (shows01 && shows23 && length01 < kLongSegment && length23 < kLongSegment) {
        return SubdivideByTurn(p0, p1, p2, p3);
    }
    std::int32_t inserted = 0;
    if (shows01 && length01 >= kLongSegment) {
        InsertMiddle(p0);
        ++inserted;
    }
    if (shows23 && length23 >= kLongSegment) {
        InsertMiddle(p2);
        ++inserted;
    }
    return inserted;
}

bool TOrbitPath::SegmentMayShow(const TOrbitNode& p, const TOrbitNode& q) const
{
    if (LongPointInLongRect(frame_, p.screenPoint) || LongPointInLongRect(frame_, q.screenPoint)) {
        return true;
    }
    // With both ends outside the frame the curve may still arc into view. The bulge estimates the
    // arc's length in pixels: a = 1, a span of 0.5, scale 1000 and distance 5 give 100, so the
    // curve may come 50 pixels nearer than its closer end.
    double bulge = a_ * ForwardAnomalySpan(p.E, q.E) * scale_ / std::min(p.distance, q.distance);
    if (e_ > kBulgeEccentricity) {
        bulge *= std::sqrt(e_ * e_ + 1.0 - 2.0 * e_ * std::min(p.cosE, q.cosE));
    }
    return std::min(p.centreDistance, q.centreDistance) - bulge / 2.0 <= halfExtent_ + kNearViewMargin;
}

std::int32_t TOrbitPath::SubdivideByTurn(TOrbitNode& p0, TOrbitNode& p1, TOrbitNode& p2, TOrbitNode& p3)
{
    const std::int32_t length01 = FineLength(p0, p1);
    const std::int32_t length23 = FineLength(p2, p3);
    const double uv = static_cast<double>(p1.finePoint.v) - p0.finePoint.v;
    const double uh = static_cast<double>(p1.finePoint.h) - p0.finePoint.h;
    const double wv = static_cast<double>(p3.finePoint.v) - p2.finePoint.v;
    const double wh = static_cast<double>(p3.finePoint.h) - p2.finePoint.h;
    const double shorter = std::min(length01, length23);
    const double cross = std::fabs(uv * wh - uh * wv);
    const double dot = uv * wv + uh * wh;
    if (dot < 0.0 && length01 < kTurnPointLength && length23 < kTurnPointLength) {
        return InsertTurnPoint(p0, p1, p2, p3, length01, length23);
    }
    if (dot > 0.0 && length01 < kSmoothLength && length23 < kSmoothLength) {
        return 0;
    }
    // cross / shorter is roughly how far the longer segment strays sideways from the shorter one's
    // direction. For two segments of 100 pixels (25600 units) the limit of 1536 is passed once the
    // sine of the turn exceeds about 0.06, some 3.4 degrees.
    if (cross > shorter * kBendDeviation || dot < 0.0) {
        InsertMiddle(length01 >= length23 ? p0 : p2);
        return 1;
    }
    return 0;
}

std::int32_t TOrbitPath::InsertTurnPoint(TOrbitNode& p0, TOrbitNode& p1, TOrbitNode& p2, TOrbitNode& p3,
                                         std::int32_t length01, std::int32_t length23)
{
    const double E0 = p0.E;
    // The anomalies are unrolled to increase from E0, so a window across E = 0 does not jump by 2
    // pi.
    const double E1 = E0 + ForwardAnomalySpan(E0, p1.E);
    const double E3 = E1 + ForwardAnomalySpan(p1.E, p3.E);
    const double y0 = -static_cast<double>(length01);
    const double y3 = -static_cast<double>(length23);
    const double d1 = E1 - E0;
    const double d2 = E1 - E3;
    const double den = 2.0 * (y0 * d2 - y3 * d1);
    if (std::fabs(den) <= kFlatParabola) {
        return 0;
    }
    // The vertex of the parabola through (E0, -length01), (E1, 0) and (E3, -length23). With spans
    // of 0.1 on both sides and lengths 300 and 100, den is 80 and the vertex lies 0.025 after E1,
    // toward the shorter side.
    const double vertex = E1 - (d2 * d2 * y0 - d1 * d1 * y3) / den;
    if (!(vertex >= E0 && vertex <= E3)) {
        return 0;
    }
    // Held locally rather than made by MakeNode, because the candidate may still be dropped; it
    // joins nodes_ only once linked.
    auto node = std::make_unique<TOrbitNode>(*this, NormaliseAnomaly(vertex), 0, kWhiteColour);
    const TOrbitNode* corner = &p1;
    for (std::int32_t step = 0; step < kRingWalkLimit && corner != nullptr; ++step) {
        if (FineLength(*node, *corner) < kTurnPointSeparation) {
            return 0;
        }
        if (corner == &p2) {
            break;
        }
        corner = corner->next;
    }
    if (!node->InsertInOrder(*first_)) {
        failed_ = true;
        return 0;
    }
    nodes_.push_back(std::move(node));
    return 1;
}

void TOrbitPath::InsertMiddle(TOrbitNode& p)
{
    TOrbitNode* following = p.next;
    // From 3 pi/2 to a node at 0 the forward span is pi/2, so the middle is 7 pi/4, where a plain
    // average would give 3 pi/4.
    const double middle = NormaliseAnomaly(p.E + ForwardAnomalySpan(p.E, following->E) / 2.0);
    TOrbitNode* node = MakeNode<TOrbitNode>(middle, 0);
    node->next = following;
    p.next = node;
}
