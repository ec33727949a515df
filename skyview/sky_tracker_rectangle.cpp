/*
 * Lets the user drag open a rectangle and hands the result to the view as a picture area or a
 * movie recording. The base tracker keeps the rectangle of the last move, outlines it in marching
 * ants and shows its size. The picture and movie variants act in End, after the base End has
 * removed the size labels, and judge the rectangle by its sides. The movie variant also limits the
 * anchor and the pointer, so that a strip fits below the rectangle.
 */
#include "skyview/sky_tracker_rectangle.h"

#include <cstdlib>

#include "framework/drawing/draw_context.h"
#include "framework/drawing/draw_state_savers.h"
#include "platform/beep.h"
#include "platform/input_events.h"
#include "skyview/sky_tracker_zoom.h"
#include "skyview/sky_view.h"

namespace {

constexpr std::int16_t kRectangleTrackerLabelSize = 12;
// Sides are multiples of this unless Alt is held.
constexpr std::int16_t kRectangleSideUnit = 4;
// A movie rectangle this small or smaller on either side was no drag.
constexpr std::int16_t kMovieSmallestDrag = 5;
constexpr std::int16_t kMovieBeepTicks = 1;

// Works on the size and puts the sign back, so both directions shrink alike: 7 gives 4 and -7
// gives -4. Distances under 4 give 0.
std::int16_t RectangleRoundedTowardsZero(std::int32_t distance)
{
    const std::int32_t rounded = std::abs(distance) / kRectangleSideUnit * kRectangleSideUnit;
    return static_cast<std::int16_t>(distance < 0 ? -rounded : rounded);
}

std::int16_t RectangleWidth(const platform::ToolboxRect& rect)
{
    return static_cast<std::int16_t>(rect.right - rect.left);
}

std::int16_t RectangleHeight(const platform::ToolboxRect& rect)
{
    return static_cast<std::int16_t>(rect.bottom - rect.top);
}

} // namespace

platform::ToolboxPoint RoundedFromAnchor(platform::ToolboxPoint anchor, platform::ToolboxPoint point)
{
    return {static_cast<std::int16_t>(anchor.v + RectangleRoundedTowardsZero(point.v - anchor.v)),
            static_cast<std::int16_t>(anchor.h + RectangleRoundedTowardsZero(point.h - anchor.h))};
}

// -- TRectangleTracker --

void TRectangleTracker::Begin()
{
    gDrawContext.ResetPen();
    SetFeedbackColour();
    SetFeedbackFont(kRectangleTrackerLabelSize);
    labels_.Allocate();
    // An empty rectangle at the anchor, so a press without a move reaches End with sides of 0 and
    // fails the size tests there.
    rect_ = NormalisedRect(GetAnchor(), GetAnchor());
}

void TRectangleTracker::Continue(platform::ToolboxPoint anchor, platform::ToolboxPoint point, bool moved)
{
    if (moved) {
        rect_ = NormalisedRect(anchor, point);
        return;
    }
    LWindow* window = GetView().GetContainingWindow();
    if (window == nullptr) {
        return;
    }
    // The ants of the rectangle drawn last move on by one row.
    ants_.Animate(false);
    // Paces the ants while the mouse rests; a pass that moved returns above without waiting.
    platform::Delay(kAntsTicks);
    NoteWaited();
}

void TRectangleTracker::End()
{
    GetView().FocusDraw();
    labels_.Restore();
}

void TRectangleTracker::ConstrainPoint(platform::ToolboxPoint anchor, platform::ToolboxPoint& point)
{
    TSkyTracker::ConstrainPoint(anchor, point);
    if (!platform::IsAltKeyDown()) {
        point = RoundedFromAnchor(anchor, point);
    }
}

void TRectangleTracker::DrawFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint point)
{
    if (LWindow* window = GetView().GetContainingWindow()) {
        ants_.Start(*window, NormalisedRect(anchor, point));
    }
}

void TRectangleTracker::DrawUnderFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint point)
{
    labels_.Show(NormalisedRect(anchor, point));
}

// -- TPictureTracker --

void TPictureTracker::End()
{
    TRectangleTracker::End();
    const platform::ToolboxRect& rect = GetRect();
    if (RectangleWidth(rect) >= kSmallestPicture && RectangleHeight(rect) >= kSmallestPicture) {
        GetView().DrawFeedbackOutline(rect);
    }
}

// -- TMovieTracker --

void TMovieTracker::Begin()
{
    platform::ToolboxRect frame;
    GetView().GetFrameRect16(frame);
    // Must be set before the base Begin, which builds the first rectangle from the anchor. With a
    // frame bottom of 400 the limit is 381, and a press at 390 starts at 381.
    lowestBottom_ = LowestBottom(frame.bottom);
    // A press in the strip's room starts the rectangle above it.
    platform::ToolboxPoint anchor = GetAnchor();
    if (anchor.v > lowestBottom_) {
        anchor.v = lowestBottom_;
        SetAnchor(anchor);
    }
    TRectangleTracker::Begin();
}

void TMovieTracker::ConstrainPoint(platform::ToolboxPoint anchor, platform::ToolboxPoint& point)
{
    TSkyTracker::ConstrainPoint(anchor, point);
    // Limiting comes before rounding. Rounding moves the point towards the anchor, which Begin
    // keeps at or above the limit, so the result can't pass it again: from an anchor at v 100, a
    // pointer at 395 becomes 381 and then 380.
    if (point.v > lowestBottom_) {
        point.v = lowestBottom_;
    }
    TRectangleTracker::ConstrainPoint(anchor, point);
}

void TMovieTracker::DrawFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint point)
{
    const platform::ToolboxRect rect = NormalisedRect(anchor, point);
    gDrawContext.FrameRect({rect.bottom, rect.left, static_cast<std::int16_t>(rect.bottom + kStripHeight), rect.right});
    TRectangleTracker::DrawFeedback(anchor, point);
}

// Three outcomes: a side of 5 or less does nothing, a rectangle over both minimums records, and
// others beep. The minimums themselves are too small, so 100 by 90 beeps; in multiples of 4 the
// smallest recorded is 104 by 84.
void TMovieTracker::End()
{
    TRectangleTracker::End();
    const platform::ToolboxRect& rect = GetRect();
    if (RectangleWidth(rect) <= kMovieSmallestDrag || RectangleHeight(rect) <= kMovieSmallestDrag) {
        return;
    }
    if (RectangleWidth(rect) > kNarrowestMovie && RectangleHeight(rect) > kLowestMovie) {
        GetView().StartRecording(rect);
    } else {
        platform::SysBeep(kMovieBeepTicks);
    }
}
