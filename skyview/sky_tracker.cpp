/*
 * Runs a mouse drag as one blocking loop and keeps its feedback drawn over a pane. Track calls
 * Begin, then Continue with the constrained point until the button is up, then takes the last
 * feedback off and calls End; derived kinds supply those steps. TSkyViewTracker picks a feedback
 * colour to suit its view, and TViewTracker holds the view's offscreen image from Begin to End so
 * that DrawFast can redraw the sky in between. The location-dragging flag is one global, not kept
 * per view or tracker.
 */
#include "skyview/sky_tracker.h"

#include <algorithm>

#include "astro/ports/selection_style.h"
#include "astro/sky_projection.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/text_style.h"
#include "framework/ports/busy_cursor.h"
#include "graphics/offscreen_image.h"
#include "platform/draw_port.h"
#include "platform/input_events.h"
#include "skyview/sky_view.h"

namespace {

// Stands for "no point yet". Should the mouse really be at (-1, -1) on the first pass, the clamp
// in ConstrainPoint turns it into (0, 0), which differs from this, so the pass still counts as
// moved.
constexpr platform::ToolboxPoint kTrackerNoPoint {-1, -1};

bool gTrackerLocationDragging = false;

} // namespace

// The device's exclusive-or mode combines as not-xor (the complement of pen
// exclusive-or pixel): a pen of the complement exclusive-ors the colour
// itself into the pixel.
TRGBColour XorPenColour(const TRGBColour& colour)
{
    // Yellow (0xFFFF, 0xFFFF, 0) gives the pen (0, 0, 0xFFFF); over a black pixel, the complement
    // of pen xor 0 is yellow again.
    return {static_cast<std::uint16_t>(0xFFFF - colour.red), static_cast<std::uint16_t>(0xFFFF - colour.green),
            static_cast<std::uint16_t>(0xFFFF - colour.blue)};
}

TRGBColour SkyViewFeedbackColour(const TSkyView& view)
{
    if (view.IsDrawingElsewhere() || view.IsChartView()) {
        return kTrackerFeedbackColour;
    }
    return CurrentSelectionColour();
}

bool IsLocationDragging()
{
    return gTrackerLocationDragging;
}

void SetLocationDragging(bool dragging)
{
    gTrackerLocationDragging = dragging;
}

TSkyTracker::TSkyTracker(LView& pane, platform::ToolboxPoint anchor) : pane_(pane), anchor_(anchor) {}

void TSkyTracker::Track()
{
    pane_.FocusDraw();
    Begin();
    // A click that is over by the time Begin returns still gets one Continue, at the anchor and
    // marked as moved. No feedback has been drawn, so there is none to erase.
    if (MouseReleased()) {
        Continue(anchor_, anchor_, true);
        End();
        return;
    }
    platform::ToolboxPoint lastDrawn = kTrackerNoPoint;
    platform::ToolboxPoint previous = kTrackerNoPoint;
    bool first = true;
    do {
        waited_ = false;
        pane_.FocusDraw();
        platform::ToolboxPoint point;
        pane_.GetMouseLocal(point);
        bool moved = point != previous;
        previous = point;
        ConstrainPoint(anchor_, point);
        // The test above compares raw mouse points, this one constrained points, so a
        // ConstrainPoint that gives a new result for a resting mouse also counts as a move.
        moved = moved || point != lastDrawn;
        Continue(anchor_, point, moved);
        if (moved) {
            DrawMovedFeedback(anchor_, lastDrawn, point, first);
            first = false;
            platform::Delay(kRedrawTicks);
        } else if (!waited_) {
            platform::Delay(kIdleTicks);
        }
        lastDrawn = point;
    } while (!MouseReleased());
    // The erasing pass must use lastDrawn, not a fresh mouse position: exclusive-or drawing
    // cancels only at the points where it was drawn.
    if (!first) {
        pane_.FocusDraw();
        BeginXorDrawing();
        DrawFeedback(anchor_, lastDrawn);
        EndXorDrawing();
    }
    End();
}

void TSkyTracker::DrawMovedFeedback(platform::ToolboxPoint anchor, platform::ToolboxPoint lastDrawn,
                                    platform::ToolboxPoint point, bool first)
{
    pane_.FocusDraw();
    if (!first) {
        BeginXorDrawing();
        DrawFeedback(anchor, lastDrawn);
        EndXorDrawing();
    }
    // The order matters: the old feedback is off before the normal-mode drawing starts, and the
    // new one goes on top. Normal drawing over live feedback would make the next erase leave
    // marks.
    gDrawContext.ResetPen();
    gDrawContext.SetForeColor(feedbackColour_);
    DrawUnderFeedback(anchor, point);
    BeginXorDrawing();
    DrawFeedback(anchor, point);
    EndXorDrawing();
}

void TSkyTracker::BeginXorDrawing()
{
    gDrawContext.SetForeColor(XorPenColour(feedbackColour_));
    gDrawContext.SetPenMode(platform::kModeXor);
    gDrawContext.SetTextMode(platform::kModeXor);
}

void TSkyTracker::EndXorDrawing()
{
    gDrawContext.SetForeColor(feedbackColour_);
    gDrawContext.SetPenMode(platform::kModePatternCopy);
    gDrawContext.SetTextMode(platform::kModeOr);
}

void TSkyTracker::ConstrainPoint(platform::ToolboxPoint /*anchor*/, platform::ToolboxPoint& point)
{
    SDimension16 size;
    pane_.GetFrameSize(size);
    // Both ends are included: in a pane 640 wide, 700 becomes 640 and -5 becomes 0.
    point.h = std::clamp<std::int16_t>(point.h, 0, size.width);
    point.v = std::clamp<std::int16_t>(point.v, 0, size.height);
}

bool TSkyTracker::MouseReleased()
{
    return !platform::StillDown();
}

void TSkyTracker::SetFeedbackColour()
{
    UseFeedbackColour(kTrackerFeedbackColour);
}

void TSkyTracker::UseFeedbackColour(const TRGBColour& colour)
{
    feedbackColour_ = colour;
    gDrawContext.SetForeColor(feedbackColour_);
}

void TSkyTracker::SetFeedbackFont(std::int16_t size)
{
    gDrawContext.SetFontName(gApplicationFontName);
    gDrawContext.SetTextSize(size);
    gDrawContext.SetTextFace(0);
}

// -- TSkyViewTracker --

TSkyViewTracker::TSkyViewTracker(TSkyView& view, platform::ToolboxPoint anchor) : TSkyTracker(view, anchor), view_(view)
{
}

void TSkyViewTracker::SetFeedbackColour()
{
    UseFeedbackColour(SkyViewFeedbackColour(view_));
}

// -- TViewTracker --

TViewTracker::~TViewTracker()
{
    // Still set only when End did not get as far as releasing the image.
    if (imageSetUp_) {
        GetView().SetTrackerDragging(false);
        GetView().GetOffscreenImage().SetUp(TOffscreenImage::kModeRelease, screenFrame_, originOnScreen_, nullptr);
    }
}

void TViewTracker::Begin()
{
    TSkyView& view = GetView();
    view.FocusDraw();
    view.GetFrameRect16(frame_);
    screenFrame_ = frame_;
    view.LocalToPortRect(screenFrame_);
    view.PortToGlobalRect(screenFrame_);
    // The offset from local to screen coordinates, vertical first: a frame top of 10 that lies at
    // screen row 130 gives 120.
    originOnScreen_ = {static_cast<std::int16_t>(screenFrame_.top - frame_.top),
                       static_cast<std::int16_t>(screenFrame_.left - frame_.left)};
    view.SetTrackerDragging(true);
    imageSetUp_ = view.GetOffscreenImage().SetUp(TOffscreenImage::kModeAllocate, screenFrame_, originOnScreen_, nullptr);
    radiansPerPixel_ = view.GetProjection()->GetRadiansPerPixel();
}

void TViewTracker::End()
{
    TSkyView& view = GetView();
    view.SetTrackerDragging(false);
    view.InvalidateSky();
    view.FocusDraw();
    if (imageSetUp_) {
        view.GetOffscreenImage().SetUp(TOffscreenImage::kModeRelease, screenFrame_, originOnScreen_, nullptr);
        // Keeps the destructor from releasing the image a second time.
        imageSetUp_ = false;
    }
    view.GetProjection()->BroadcastRedraw();
}

void TViewTracker::DrawFast()
{
    // The destructor stops the cursor even if DrawSky leaves by an exception.
    struct BusyWhileDrawing {
        BusyWhileDrawing() : cursor(BusyCursor())
        {
            if (cursor != nullptr) {
                cursor->Start();
            }
        }
        ~BusyWhileDrawing()
        {
            if (cursor != nullptr) {
                cursor->Stop();
            }
        }
        TBusyCursorInterface* cursor;
    } busy;
    if (imageSetUp_) {
        GetView().DrawSky(frame_, kDrawFast);
    }
}
