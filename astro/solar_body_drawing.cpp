/*
 * Walks the tree of bodies from parent to children and turns those worth drawing into draw items
 * with a screen point and a depth key. A body is first placed by the rough direction pass, tested
 * against the view with its position error allowed for, and refined to pixel precision only if it
 * passes or is wanted regardless. The passes leave distance, direction and stamps in the body; hit
 * testing later relies on them and considers only bodies refined for the sky state's current
 * stamp. A parent's negated observer vector becomes the observer position handed to its children.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "astro/frame_codes.h"
#include "astro/ports/magnitude_limits.h"
#include "astro/reference_frames.h"
#include "astro/sky_clock.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/core/truncation.h"
#include "astro/ports/sky_state.h"
#include "astro/ports/sky_view.h"

// How the bodies take part in the drawing of a view: which are collected
// for the planets layer's draw list, and which one lies under a point.

namespace {

// An observer this near its own body (about ten million km) sees it near.
constexpr double kNearDistance = 0.06684587124055791;
// Sort keys: depth in au to a 32-bit integer.
constexpr double kSortKeyPerAu = 2147483.647;
// The cosine of 15 degrees: a moon this near the line from its parent to
// the Sun may cast its shadow on the parent.
constexpr double kShadowConeCosine = -0.9659258262890683;
constexpr std::int32_t kNoHit = 0x7FFF;

TSkyProjection& ProjectionOf(TSkyViewInterface& view)
{
    TSkyProjection* projection = view.GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    return *projection;
}

bool RectContains(const LongRect& rect, const LongPoint& point)
{
    // Bottom and right are exclusive, so a point on the shared edge of two rectangles belongs to
    // one of them only.
    return point.v >= rect.Top() && point.v < rect.Bottom() && point.h >= rect.Left() && point.h < rect.Right();
}

LongRect GrownRect(const LongRect& rect, std::int32_t margin)
{
    return LongRect(rect.Top() - margin, rect.Left() - margin, rect.Bottom() + margin, rect.Right() + margin);
}

} // namespace

void TSolarBody::CollectForDrawing(TSkyViewInterface& view, const Vector3& observer, double T, const BodyClip& clip,
                                   bool scrolling, std::uint32_t stamp, std::vector<TBodyDrawItem>& drawList)
{
    drawn_ = false;
    // A hidden body takes its descendants out of the pass too, since they are reached only through
    // the end of this method.
    if (record_->IsHidden()) {
        return;
    }
    const bool hasTrail = trailA_ != nullptr || trailB_ != nullptr;
    // A trail keeps its body in the list even off screen, because the path may cross the view
    // where the body does not.
    const bool forced = hasTrail && !(scrolling && options_ != nullptr && options_->PathsHiddenWhileScrolling());
    // This must come before the tests below: it runs the direction passes that set the distance,
    // direction, observer vector and screen point they read.
    const std::int32_t visibility = ComputeVisibility(view, clip, observer, T, forced, stamp);
    const bool near = IsObserverBody() && distance_ <= kNearDistance;
    const bool eclipse = (GetId() == kEarthId || GetId() == kMoonId) && options_ != nullptr &&
                         options_->CastShadowsShown() && options_->EarthMoonTargetsShown() && !near;
    TSkyProjection& projection = ProjectionOf(view);
    if (eclipse) {
        // ComputeVisibility may have returned after the rough pass alone, so the refinement is
        // asked for here as well.
        RefineApparentDirection(projection.GetRadiansPerPixel(), observer, T, stamp);
        if (GetId() == kEarthId) {
            if (TSolarBody* moon = FindBody(kMoonId); moon != nullptr && moon != this) {
                // The Moon seen from here, so that the Earth's shadow on it
                // can be drawn.
                const Vector3 fromEarth = NegateVector(fromObserver_);
                moon->ComputeApparentDirection(fromEarth, T, stamp);
                moon->RefineApparentDirection(projection.GetRadiansPerPixel(), fromEarth, T, stamp);
            }
        }
    }
    // Trails grow only while the view is not scrolling; a body without a trail is never forced.
    if (forced && !scrolling) {
        const double julianDay = view.GetClock()->GetJulianDay();
        if (trailA_ != nullptr) {
            trailA_->AddPosition(direction_, julianDay);
        }
        if (trailB_ != nullptr && frames_ != nullptr) {
            FixedVector3 local;
            frames_->TransformToFrame(kFrameLocal, orientedDirection_, local);
            trailB_->AddPosition(local, julianDay);
        }
    }
    bool onScreen = (visibility & kBodyOnScreen) != 0;
    // A planet just outside the frame still counts as on screen, within 200 units times the margin
    // scale: at a scale of 1.5 the frame grows by 300 on each side.
    if (!onScreen && GetParentId() == kSunId && options_ != nullptr && options_->PlanetsShown()) {
        LongPoint point;
        if (projection.SkyToScreenLong(kFrameEquatorOfDate, direction_, point)) {
            LongRect frame;
            view.GetFrameRect(frame);
            if (RectContains(GrownRect(frame, TruncateToInt32(200.0 * view.GetMarginScale())), point)) {
                screenPoint_ = point;
                onScreen = true;
            }
        }
    }
    if (onScreen || forced || eclipse) {
        const double radius = record_->GetRadius();
        // Close to the observer's own body the depth is measured from its surface, not its centre:
        // at 1.05 radii it is 0.05 radius. Below the surface it would turn negative, hence the
        // clamp to 0.
        double depth = near && distance_ <= 1.13 * radius ? distance_ - radius : distance_;
        depth = std::max(depth, 0.0);
        TBodyDrawItem item;
        item.screenX = screenPoint_.h;
        item.screenY = screenPoint_.v;
        // One au becomes 2147483 steps, so a step is about 70 km, and 1000 au reaches the largest
        // 32-bit value.
        item.sortKey = TruncateToInt32(depth * kSortKeyPerAu);
        item.forced = forced;
        item.onScreen = onScreen;
        item.eclipse = eclipse;
        item.emissionTime = emissionTime_;
        item.body = this;
        drawList.push_back(item);
    }
    // Children are visited even when this body itself was not added, as a moon can be in view
    // while its planet is outside.
    if ((visibility & kBodyChildrenMayShow) != 0) {
        CollectChildrenForDrawing(view, NegateVector(fromObserver_), T, clip, scrolling, stamp, drawList);
    }
}

void TSolarBody::CollectChildrenForDrawing(TSkyViewInterface& view, const Vector3& observer, double T, const BodyClip& clip,
                                           bool scrolling, std::uint32_t stamp, std::vector<TBodyDrawItem>& drawList)
{
    const double scale = ProjectionOf(view).GetScale();
    for (std::int32_t index = 1; index <= GetChildCount(); ++index) {
        auto* child = static_cast<TSolarBody*>(GetChild(index));
        const TOrbitElements* elements = child->record_->GetElements();
        // A child whose orbit would span under 4 screen units is skipped with its subtree. Without
        // elements the extent is 0, so such a child passes only when the observer is inside or
        // very near this body's extent.
        const double aphelion = elements != nullptr ? elements->GetAphelionDistance() : 0.0;
        if (!insideExtent_ && !IsExtentVisible(scale, aphelion)) {
            continue;
        }
        child->CollectForDrawing(view, observer, T, clip, scrolling, stamp, drawList);
    }
}

std::int32_t TSolarBody::ComputeVisibility(TSkyViewInterface& view, const BodyClip& clip, const Vector3& observer, double T,
                                           bool forced, std::uint32_t stamp)
{
    const bool always = options_ != nullptr && options_->PlanetsShown() && GetParentId() == kSunId;
    try {
        ComputeApparentDirection(observer, T, stamp);
        // These tests work on the rough direction, which spares most of the cost for bodies that
        // cannot matter. A moon out of view is kept if its shadow may fall on its parent.
        if (!forced && !always && !MayOverlapView(view, clip) && !CastsShadowOnParent()) {
            return 0;
        }
        RefineApparentDirection(ProjectionOf(view).GetRadiansPerPixel(), observer, T, stamp);
    } catch (const std::exception&) {
        // A body that cannot be placed is not drawn in this pass.
        return 0;
    }
    const std::int32_t forcedBit = forced ? kBodyForced : 0;
    const bool big = GetChildCount() > 0 && IsExtentVisible(ProjectionOf(view).GetScale(), GetRadius());
    LongPoint point;
    if (IsOnScreen(view, point)) {
        screenPoint_ = point;
        // The bits combine: a visible body with children and a large enough extent gives 1 + 2 =
        // 3, and 7 if a trail forces it.
        return forcedBit | (big ? kBodyOnScreen | kBodyChildrenMayShow : kBodyOnScreen);
    }
    bool childrenMayShow = false;
    try {
        // Asked again after refinement, when the smaller position error gives a tighter answer
        // than the rough pass did.
        childrenMayShow = big && MayOverlapView(view, clip);
    } catch (const std::exception&) {
        // As above: the failure leaves out this body, not the whole pass.
        return 0;
    }
    return forcedBit | (childrenMayShow ? kBodyChildrenMayShow : 0);
}

bool TSolarBody::IsExtentVisible(double scale, double extent) const
{
    // With a scale of 1000, an extent of 0.002 au covers 2 units at 1 au and fails, but 4 units at
    // 0.5 au and passes. The first test also keeps a zero distance out of the division.
    return distance_ <= 0.0001 || extent / distance_ * scale >= 4.0;
}

bool TSolarBody::MayOverlapView(TSkyViewInterface& view, const BodyClip& clip)
{
    if (insideExtent_) {
        return true;
    }
    // Larger magnitudes are fainter, so this drops bodies below the view's star limit.
    if (GetApparentMagnitudeCached() > StarLimitForView(view)) {
        return false;
    }
    TSkyProjection& projection = ProjectionOf(view);
    const double radius = GetRadius();
    // Depth to the near surface; the added thousandth of the radius keeps it above zero when the
    // observer is exactly at the surface.
    const double depth = std::fabs(distance_ - radius) + 0.001 * radius;
    const double k = projection.GetScale() / depth;
    // The half view, the body's radius and its position error, in screen units. With a half size
    // of 400, k = 1000, radius 0.05 au, precision 0.1745 and distance 1 au this is 400 + 50 + 174
    // = 624.
    const double reach = static_cast<double>(clip.halfSize) + std::trunc(k * radius) +
                         std::trunc(positionPrecision_ * spherical_.distance * k);
    const double integerScale = projection.GetIntegerScale();
    if (reach > integerScale) {
        return true;
    }
    LongPoint point;
    const bool visible = projection.SkyToScreenLong(kFrameEquatorOfDate, direction_, point);
    double reachOut = std::max(static_cast<double>(std::abs(static_cast<std::int64_t>(point.v))) - clip.centreV,
                               static_cast<double>(std::abs(static_cast<std::int64_t>(point.h))) - clip.centreH);
    // A failed projection mirrors the offset about the integer scale: 300 at a scale of 1000
    // becomes 1700. As reach is at most the scale here, only offsets of at least the scale can
    // still pass.
    if (!visible) {
        reachOut = 2.0 * integerScale - reachOut;
    }
    return reachOut <= reach;
}

bool TSolarBody::CastsShadowOnParent() const
{
    if (GetId() == kSunId || GetParentId() == kSunId) {
        return false;
    }
    const TSolarBody* parent = GetParentBody();
    if (parent == nullptr) {
        return false;
    }
    const double fromParent = VectorLength(relative_);
    // The shadow ends before it reaches the parent's surface.
    if (fromParent - parent->record_->GetRadius() > record_->GetShadowLength()) {
        return false;
    }
    Vector3 heliocentric;
    GetHeliocentricVector(heliocentric);
    const double dot = DotProduct(relative_, heliocentric);
    // A positive product puts the moon on the far side of its parent from the Sun, where its
    // shadow points away.
    if (dot > 0.0) {
        return false;
    }
    // The parent's own distance stands in for the moon's distance from the Sun. For a moon at
    // 0.0026 au from a parent at 1 au, a product of -0.00255 gives -0.98, inside the cone.
    return dot / (VectorLength(parent->relative_) * fromParent) <= kShadowConeCosine;
}

bool TSolarBody::IsOnScreen(TSkyViewInterface& view, LongPoint& point)
{
    TSkyProjection& projection = ProjectionOf(view);
    std::int32_t margin = GetApparentSize(projection);
    if (IsComet() && distance_ > 0.0) {
        margin = std::max(margin, TruncateToInt32(comaExtent_ / distance_ * projection.GetScale()));
    }
    LongRect frame;
    view.GetFrameRect(frame);
    if (!projection.SkyToScreenLong(kFrameEquatorOfDate, direction_, point)) {
        // Within two radii of the centre the disc can fill the view although its centre does not
        // project.
        return distance_ < 2.0 * record_->GetRadius();
    }
    if (std::abs(static_cast<std::int64_t>(point.h)) + std::abs(static_cast<std::int64_t>(point.v)) < 3000) {
        // Near the view the sub-pixel projection places the point.
        projection.SkyToScreenTested(kFrameEquatorOfDate, direction_, point);
        // The tested projection answers in 1/256 units, so 25700 becomes 100.
        point.v >>= 8;
        point.h >>= 8;
    }
    return RectContains(GrownRect(frame, margin), point);
}

TSolarBody* TSolarBody::HitTestSubtree(TSkyViewInterface& view, const LongPoint& point, std::int32_t& distance)
{
    TSolarBody* best = nullptr;
    std::int32_t bestDistance = kNoHit;
    for (std::int32_t index = 1; index <= GetChildCount(); ++index) {
        std::int32_t childDistance = kNoHit;
        TSolarBody* hit = static_cast<TSolarBody*>(GetChild(index))->HitTestSubtree(view, point, childDistance);
        if (hit != nullptr && childDistance < bestDistance) {
            best = hit;
            bestDistance = childDistance;
        }
    }
    // Stale directions would give a wrong screen point, and large bodies are left out so that they
    // do not swallow hits, though their children still compete.
    if (state_ != nullptr && refinedStamp_ == state_->GetEphemerisStamp() && !large_) {
        LongPoint screen;
        if (IsOnScreen(view, screen)) {
            const std::int32_t own = OctagonalDistance(point.h, point.v, screen.h, screen.v);
            if (own <= GetApparentSize(ProjectionOf(view)) / 2) {
                // A point on the disc picks this body unless a child lies within 3 units, so a
                // moon in front of its planet stays selectable. With a child at 5 units the body
                // wins with distance 0.
                if (best == nullptr || bestDistance > 3) {
                    distance = 0;
                    return this;
                }
            } else if (bestDistance >= own) {
                // Off the disc the nearer one wins, and a tie goes to the parent.
                distance = own;
                return this;
            }
        }
    }
    distance = bestDistance;
    return best;
}
