/*
 * Turns a press of the mouse in the sky into the work of the chosen tool, one case per tool.
 * Grabbing, moving the location and zooming share a pattern: note the state, run the tracker, then
 * post an action that holds the old state, so that the step can be undone. Measuring and the two
 * rectangle tools post no action here.
 */
#include <memory>

#include "astro/sky_projection.h"
#include "platform/toolbox_event_codes.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/location_actions.h"
#include "skyview/ports/palettes.h"
#include "skyview/scroll_actions.h"
#include "skyview/sky_state.h"
#include "skyview/sky_tracker_hand.h"
#include "skyview/sky_tracker_location.h"
#include "skyview/sky_tracker_measuring.h"
#include "skyview/sky_tracker_rectangle.h"
#include "skyview/sky_tracker_zoom.h"
#include "skyview/sky_view.h"
#include "skyview/undo_text_items.h"

namespace {

std::unique_ptr<TSkyObjectSelection> ToolClickSelectionCopy(const TSkyObjectSelection* object)
{
    return CopyOfSelection(object);
}

} // namespace

void TSkyView::TrackToolClick(std::uint8_t tool, const MouseDownRecord& record, bool inside)
{
    const platform::ToolboxPoint anchor = record.localPoint;
    switch (tool) {
    case kGrabberTool: {
        EraseFeedbackOutline();
        if (!inside) {
            return;
        }
        skyState_.SetChanged(true);
        // Gaze and selection are taken before Track, which moves the view; taken later, undo would
        // lead back to where the drag ended.
        const SavedGaze gaze = TakeGaze(*this);
        std::unique_ptr<TSkyObjectSelection> selection = ToolClickSelectionCopy(selection_.get());
        THandTracker(*this, anchor).Track();
        skyState_.PostAction(
            std::make_unique<TScrollAction>(skyState_, *this, gaze, std::move(selection), kScrollUndoTextIndex, true));
        return;
    }
    case kLocationScrollerTool: {
        TViewingLocation* location = skyState_.GetViewingLocation();
        double latitude = 0.0;
        double longitude = 0.0;
        std::int32_t zoneOffset = 0;
        // The null test has to come before the location is dereferenced for TakeLatLong. A click
        // refused here leaves the feedback outline alone, unlike the tools that erase it first.
        if (!inside || location == nullptr || !TakeLatLong(*location, latitude, longitude, zoneOffset)) {
            return;
        }
        skyState_.SetChanged(true);
        EraseFeedbackOutline();
        TLatLongTracker(*this, anchor).Track();
        skyState_.PostAction(
            std::make_unique<TLatLongAction>(skyState_, latitude, longitude, zoneOffset, kLatLongChangeItem, true));
        return;
    }
    case kMagnificationTool: {
        EraseFeedbackOutline();
        if (!inside) {
            return;
        }
        const bool zoomOut = (record.event.modifiers & platform::kModifierControl) != 0;
        const double scale = projection_->GetScale();
        // At the limit for its direction the click ends here, so the sky is not marked changed and
        // no empty undo step is posted.
        if ((zoomOut && scale <= projection_->GetMinimumScale()) || (!zoomOut && scale >= kMaximumSkyScale)) {
            return;
        }
        skyState_.SetChanged(true);
        const double fieldOfView = GetFieldOfViewValue();
        const SavedGaze gaze = TakeGaze(*this);
        std::unique_ptr<TSkyObjectSelection> selection = ToolClickSelectionCopy(selection_.get());
        TZoomTracker(*this, anchor, zoomOut).Track();
        skyState_.PostAction(std::make_unique<TZoomAction>(skyState_, *this, gaze, std::move(selection), fieldOfView,
                                                           kMagnificationChangeItem, true));
        return;
    }
    case kAngularSeparationTool:
        EraseFeedbackOutline();
        if (inside) {
            TMeasuringTracker(*this, anchor).Track();
        }
        return;
    case kPictureAreaTool: {
        FinishRecording();
        EraseFeedbackOutline();
        // A double click outlines the view's whole frame at once, without tracking.
        if (GetClickCount() > 1) {
            platform::ToolboxRect frame;
            GetFrameRect16(frame);
            DrawFeedbackOutline(frame);
            return;
        }
        TPictureTracker(*this, anchor).Track();
        return;
    }
    case kMovieTool:
        EraseFeedbackOutline();
        // StartRecording does nothing while a recording runs, so the old one must end before the
        // tracker can lead to another. FinishRecording throws when the movie cannot be completed,
        // and then the tracker does not start.
        FinishRecording();
        FocusDraw();
        TMovieTracker(*this, anchor).Track();
        // The recording was ended above, so a set flag means that a new one began during the
        // tracking; otherwise the palette's tool is left as it is.
        if (recording_) {
            if (TToolsPaletteInterface* tools = ToolsPalette()) {
                tools->RestoreTool();
            }
        }
        return;
    default:
        return;
    }
}
