/*
 * Zooms the sky view in or out around a press, or into a box dragged open. Begin stores the
 * current scale, which the size labels use to turn pixels into angles, and Continue keeps the box
 * of the last move. End restores the labels before it changes the view, then chooses between a
 * step out, a step in and ZoomIntoBox. Zooming out needs no drag, so that mode reports the mouse
 * as released from the start.
 */
#include "skyview/sky_tracker_zoom.h"

#include <algorithm>

#include "astro/angle_format.h"
#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "framework/drawing/draw_context.h"
#include "graphics/zoom_rects.h"
#include "skyview/sky_view.h"

namespace {

constexpr std::int16_t kZoomTrackerLabelSize = 9;
// A box this small or smaller on either side is a click.
constexpr std::int16_t kZoomSmallestBox = 5;

bool ZoomFrameContains(const platform::ToolboxRect& rect, platform::ToolboxPoint point)
{
    return point.h >= rect.left && point.h < rect.right && point.v >= rect.top && point.v < rect.bottom;
}

} // namespace

// A box 100 by 50 at 0.001 radians per pixel spans 0.1 radians across; in a frame 800 wide that
// gives 8000 pixels per radian. A square box is fitted by height. The longer side must not be 0,
// since the angle divides.
double FittedZoomScale(const platform::ToolboxRect& box, const platform::ToolboxRect& frame, double radiansPerPixel)
{
    const double boxWidth = box.right - box.left;
    const double boxHeight = box.bottom - box.top;
    const bool wide = boxHeight < boxWidth;
    const double angle = (wide ? boxWidth : boxHeight) * radiansPerPixel;
    const double extent = wide ? frame.right - frame.left : frame.bottom - frame.top;
    return extent / angle;
}

platform::ToolboxRect NormalisedRect(platform::ToolboxPoint a, platform::ToolboxPoint b)
{
    return {std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
}

// The label callback holds this and reads radiansPerPixel_ when it is called, so the tracker must
// stay at its address while the labels are in use. The view's selection is dropped here, before
// Begin.
TZoomTracker::TZoomTracker(TSkyView& view, platform::ToolboxPoint anchor, bool zoomOut)
    : TSkyViewTracker(view, anchor), zoomOut_(zoomOut),
      labels_([this](std::int16_t extent, LPascalString& text) { FormatAngleCompact(extent * radiansPerPixel_, text); })
{
    view.SetSelection(nullptr, false, false);
}

void TZoomTracker::Begin()
{
    // Set before the labels are used: at its initial 0 their callback would format each extent as
    // a zero angle. ZoomIntoBox needs the same value, as the box was drawn at this scale.
    radiansPerPixel_ = GetView().GetProjection()->GetRadiansPerPixel();
    SetFeedbackColour();
    SetFeedbackFont(kZoomTrackerLabelSize);
    labels_.Allocate();
    box_ = NormalisedRect(GetAnchor(), GetAnchor());
}

void TZoomTracker::Continue(platform::ToolboxPoint anchor, platform::ToolboxPoint point, bool moved)
{
    if (moved) {
        box_ = NormalisedRect(anchor, point);
    }
}

void TZoomTracker::DrawFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint point)
{
    gDrawContext.FrameRect(NormalisedRect(anchor, point));
}

void TZoomTracker::DrawUnderFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint point)
{
    labels_.Show(NormalisedRect(anchor, point));
}

bool TZoomTracker::MouseReleased()
{
    return zoomOut_ || TSkyTracker::MouseReleased();
}

void TZoomTracker::End()
{
    TSkyView& view = GetView();
    view.FocusDraw();
    labels_.Restore();
    if (zoomOut_) {
        PlayApplicationSound(kSoundZoomOut);
        view.CentreOnScreenPoint(GetAnchor());
        view.ZoomStep(false, true, true);
        return;
    }
    PlayApplicationSound(kSoundZoomIn);
    // Both sides must exceed 5, so a box 5 wide and 200 tall still counts as a click and zooms
    // about the anchor, not about the release point.
    if (box_.right - box_.left > kZoomSmallestBox && box_.bottom - box_.top > kZoomSmallestBox) {
        ZoomIntoBox();
        return;
    }
    view.CentreOnScreenPoint(GetAnchor());
    view.ZoomStep(true, true, true);
}

void TZoomTracker::ZoomIntoBox()
{
    TSkyView& view = GetView();
    platform::ToolboxRect frame;
    view.GetFrameRect16(frame);
    const platform::ToolboxPoint centre {static_cast<std::int16_t>((box_.top + box_.bottom) / 2),
                                         static_cast<std::int16_t>((box_.left + box_.right) / 2)};
    FixedVector3 direction;
    // The centre is turned into a direction before ApplyFieldOfView changes the scale, because the
    // box belongs to the old projection. If the centre lies outside the frame or gives no
    // direction, the view keeps its centre and just the scale changes.
    if (ZoomFrameContains(frame, centre) && view.GetProjection()->ScreenToSky(centre, kFrameEquatorJ2000, direction)) {
        view.CentreOnPosition(direction, false, false, -1.0);
    }
    view.ApplyFieldOfView(FittedZoomScale(box_, frame, radiansPerPixel_), false);
    if (view.FocusDraw()) {
        // Copies, because the conversions below change the rectangles in place; each goes from
        // local to port to global coordinates before the animation.
        platform::ToolboxRect from = box_;
        platform::ToolboxRect to = frame;
        view.LocalToPortRect(from);
        view.PortToGlobalRect(from);
        view.LocalToPortRect(to);
        view.PortToGlobalRect(to);
        ZoomRects(from, to, kZoomGrowing);
    }
}
