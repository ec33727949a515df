/*
 * Implements undoable view changes as swaps: each action takes the present values, puts its saved
 * ones in place and keeps the taken ones, so the same step serves undo and redo. The actions build
 * on each other: a scroll swaps gaze and view selection, a select adds the sky's selection list, a
 * select-zoom adds the field of view, and Return Home adds location, time and flow mode. A plain
 * zoom builds directly on the scroll. The view is looked up anew at each swap, and what happens
 * without one differs between the actions.
 */
#include "skyview/scroll_actions.h"

#include <utility>

#include "astro/reference_frames.h"
#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view_link.h"
#include "skyview/time_actions.h"

namespace {

// Turns a missing projection into a nil-object failure, so callers can use the reference without a
// check.
TSkyProjection& ProjectionOf(const TSkyViewLinkInterface& view)
{
    TSkyProjection* projection = view.GetProjection();
    platform::ThrowIfNull(projection, platform::kCodeNilObject);
    return *projection;
}

} // namespace

// The direction means something only together with its frame code, so both are read in one go. It
// fails when the view has no projection or its sky has no reference frames.
SavedGaze TakeGaze(TSkyViewLinkInterface& view)
{
    SavedGaze gaze;
    gaze.direction = ProjectionOf(view).GetDirection();
    TReferenceFrames* frames = view.GetSkyState().GetReferenceFrames();
    platform::ThrowIfNull(frames, platform::kCodeNilObject);
    gaze.frameCode = frames->GetFrameCode();
    return gaze;
}

// -- TScrollAction --

TScrollAction::TScrollAction(TSkyState& state, TSkyViewLinkInterface& view, const SavedGaze& gaze,
                             std::unique_ptr<TSkyObjectSelection> viewSelection, std::int16_t stringIndex, bool done)
    : TScrollAction(kTag, state, view, gaze, std::move(viewSelection), stringIndex, done)
{
}

// Derived actions pass their own tag through here. Only the view's serial is read, so the view may
// be gone by the next swap, while the state is held by reference and must outlive the action.
TScrollAction::TScrollAction(platform::FourCC tag, TSkyState& state, TSkyViewLinkInterface& view,
                             const SavedGaze& gaze, std::unique_ptr<TSkyObjectSelection> viewSelection,
                             std::int16_t stringIndex, bool done)
    : TViewAction(tag, stringIndex, done), state_(state), viewSerial_(view.GetSerial()), gaze_(gaze),
      viewSelection_(std::move(viewSelection))
{
}

// Defined here because the header only declares TSkyObjectSelection, and destroying the unique_ptr
// needs the complete type.
TScrollAction::~TScrollAction() = default;

TSkyViewLinkInterface* TScrollAction::FindView() const
{
    if (TSkyViewLinkInterface* view = FindSkyViewBySerial(viewSerial_)) {
        return view;
    }
    // The saved serial is not updated on this path, so the next swap looks for the original view
    // first again.
    return FindSkyViewOfState(state_);
}

void TScrollAction::Swap()
{
    if (TSkyViewLinkInterface* view = FindView()) {
        SwapScroll(*view);
    }
}

// Takes the present gaze and selection before changing either; a failure in TakeGaze therefore
// leaves both the view and the action untouched.
void TScrollAction::SwapScroll(TSkyViewLinkInterface& view)
{
    const SavedGaze takenGaze = TakeGaze(view);
    std::unique_ptr<TSkyObjectSelection> takenSelection = CopyOfSelection(view.GetViewSelection());
    // Must be read before the move on the next line, which leaves viewSelection_ null.
    const bool hadSelection = viewSelection_ != nullptr;
    view.SetSelection(std::move(viewSelection_), false, false);
    // The saved gaze is applied only when no object was saved with it; otherwise putting the
    // selection back is all that is done to the view here.
    if (!hadSelection) {
        ProjectionOf(view).SetGazeDirection(gaze_.frameCode, gaze_.direction, true);
    }
    state_.BroadcastChanged();
    // Stored last, since the call above still needs the old gaze_.
    gaze_ = takenGaze;
    viewSelection_ = std::move(takenSelection);
}

// -- TSelectAction --

TSelectAction::TSelectAction(TSkyState& state, TSkyViewLinkInterface& view, const SavedGaze& gaze,
                             std::unique_ptr<TSkyObjectSelection> viewSelection,
                             std::vector<std::unique_ptr<TSkyObjectSelection>> selection, std::int16_t stringIndex,
                             bool done)
    : TSelectAction(kTag, state, view, gaze, std::move(viewSelection), std::move(selection), stringIndex, done)
{
}

TSelectAction::TSelectAction(platform::FourCC tag, TSkyState& state, TSkyViewLinkInterface& view,
                             const SavedGaze& gaze, std::unique_ptr<TSkyObjectSelection> viewSelection,
                             std::vector<std::unique_ptr<TSkyObjectSelection>> selection, std::int16_t stringIndex,
                             bool done)
    : TScrollAction(tag, state, view, gaze, std::move(viewSelection), stringIndex, done),
      selection_(std::move(selection))
{
}

TSelectAction::~TSelectAction() = default;

// A null view is passed on rather than stopping the swap: the selection list belongs to the sky
// and can change without a view.
void TSelectAction::Swap()
{
    SwapSelection(FindView());
}

void TSelectAction::SwapSelection(TSkyViewLinkInterface* view)
{
    // A copy, because ReplaceSelection then puts the saved list in its place.
    std::vector<std::unique_ptr<TSkyObjectSelection>> taken = GetState().CopySelection();
    GetState().ReplaceSelection(std::move(selection_));
    selection_ = std::move(taken);
    if (view != nullptr) {
        SwapScroll(*view);
    }
    // Needed for the case without a view, where SwapScroll and its own broadcast are skipped.
    GetState().BroadcastChanged();
}

// -- TSelectZoomAction --

TSelectZoomAction::TSelectZoomAction(TSkyState& state, TSkyViewLinkInterface& view, const SavedGaze& gaze,
                                     std::unique_ptr<TSkyObjectSelection> viewSelection,
                                     std::vector<std::unique_ptr<TSkyObjectSelection>> selection,
                                     double fieldOfView, std::int16_t stringIndex, bool done)
    : TSelectZoomAction(kTag, state, view, gaze, std::move(viewSelection), std::move(selection), fieldOfView,
                        stringIndex, done)
{
}

TSelectZoomAction::TSelectZoomAction(platform::FourCC tag, TSkyState& state, TSkyViewLinkInterface& view,
                                     const SavedGaze& gaze, std::unique_ptr<TSkyObjectSelection> viewSelection,
                                     std::vector<std::unique_ptr<TSkyObjectSelection>> selection,
                                     double fieldOfView, std::int16_t stringIndex, bool done)
    : TSelectAction(tag, state, view, gaze, std::move(viewSelection), std::move(selection), stringIndex, done),
      fieldOfView_(fieldOfView)
{
}

void TSelectZoomAction::Swap()
{
    SwapSelectZoom(FindView());
}

void TSelectZoomAction::SwapSelectZoom(TSkyViewLinkInterface* view)
{
    // Without a view the selection list is still swapped, and the saved field of view waits
    // unchanged for a later swap.
    if (view == nullptr) {
        SwapSelection(nullptr);
        return;
    }
    // Read before the selection and scroll go in, so it records the view as it was. With 30 saved
    // and 60 showing, the swap sets 30 and keeps 60; the next one sets 60 and keeps 30.
    const double taken = view->GetFieldOfViewValue();
    SwapSelection(view);
    view->SetFieldOfView(fieldOfView_);
    fieldOfView_ = taken;
}

// -- TZoomAction --

TZoomAction::TZoomAction(TSkyState& state, TSkyViewLinkInterface& view, const SavedGaze& gaze,
                         std::unique_ptr<TSkyObjectSelection> viewSelection, double fieldOfView,
                         std::int16_t stringIndex, bool done)
    : TScrollAction(kTag, state, view, gaze, std::move(viewSelection), stringIndex, done), fieldOfView_(fieldOfView)
{
}

void TZoomAction::Swap()
{
    TSkyViewLinkInterface* view = FindView();
    // Everything this action swaps belongs to a view, so without one there is nothing to do.
    if (view == nullptr) {
        return;
    }
    const double taken = view->GetFieldOfViewValue();
    SwapScroll(*view);
    view->SetFieldOfView(fieldOfView_);
    fieldOfView_ = taken;
}

// -- THomeLocationAction --

THomeLocationAction::THomeLocationAction(TSkyState& state, TSkyViewLinkInterface& view, const SavedGaze& gaze,
                                         std::unique_ptr<TSkyObjectSelection> viewSelection,
                                         std::vector<std::unique_ptr<TSkyObjectSelection>> selection,
                                         double fieldOfView, double julianDay, std::int32_t flowMode,
                                         std::unique_ptr<TViewingLocation> location, std::int16_t stringIndex,
                                         bool done)
    : TSelectZoomAction(kTag, state, view, gaze, std::move(viewSelection), std::move(selection), fieldOfView,
                        stringIndex, done),
      julianDay_(julianDay), flowMode_(flowMode), location_(std::move(location))
{
}

// Defined where TViewingLocation is complete, as its unique_ptr requires.
THomeLocationAction::~THomeLocationAction() = default;

// Location, time and flow mode belong to the sky, so they are swapped even when no view is found.
void THomeLocationAction::Swap()
{
    TSkyState& state = GetState();
    TTimeFlow* clock = state.GetTimeFlow();
    TViewingLocation* location = state.GetViewingLocation();
    // Both checks come before the first change, so a sky without a clock or location fails with
    // nothing half swapped.
    platform::ThrowIfNull(clock, platform::kCodeNilObject);
    platform::ThrowIfNull(location, platform::kCodeNilObject);
    const std::int32_t takenMode = clock->GetFlowMode();
    const double takenDay = clock->GetJulianDay();
    // Cloned because SetViewingLocation below puts another location in the state, while this
    // action must own the one it replaces.
    std::unique_ptr<TViewingLocation> takenLocation(location->Clone(&state));
    SwapSelectZoom(FindView());
    // An action made without a location leaves the sky's own in place on its first swap; from then
    // on it holds the clone taken above.
    if (location_ != nullptr) {
        state.SetViewingLocation(std::move(location_));
    }
    SetSkyTime(state, julianDay_);
    clock->SetFlowMode(flowMode_, false);
    // The taken values replace the saved ones only after those have been applied, ready for the
    // swap back.
    julianDay_ = takenDay;
    flowMode_ = takenMode;
    location_ = std::move(takenLocation);
}
