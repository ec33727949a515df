/*
 * Decides whether a drag may land on a window showing a sky, and carries out the drop. DragEnter
 * asks CanAccept once and keeps the answer in accepted_ for the DragOver calls that follow;
 * DragLeave and the base class's Drop clear it. While a plug-in has taken the drag over, feedback_
 * holds the object whose ring is on the screen, and whoever empties it must first have drawn the
 * ring off. A drop goes through DropSkyData to the time, location or centring code, which changes
 * the sky first and then posts an undo action built from values saved beforehand. The derived
 * target adds dropped files to this.
 */
#include "skyview/sky_drop_target.h"

#include <memory>
#include <system_error>
#include <utility>

#include "astro/event_sound_ids.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/time_palette.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "framework/drawing/draw_context.h"
#include "framework/io/file_types.h"
#include "framework/windows/window.h"
#include "platform/draw_port.h"
#include "platform/file_spec.h"
#include "platform/input_events.h"
#include "platform/toolbox_event_codes.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/location_actions.h"
#include "skyview/options_manager.h"
#include "skyview/scroll_actions.h"
#include "skyview/sky_document.h"
#include "skyview/sky_drag_sources.h"
#include "skyview/sky_state.h"
#include "skyview/sky_tracker.h"
#include "skyview/sky_view.h"
#include "skyview/time_actions.h"
#include "skyview/undo_text_items.h"

namespace {

// Items of the view actions' undo texts.
constexpr std::int16_t kTimeDragItem = 47;
constexpr std::int16_t kLocationDragItem = 48;
// The radius in pixels of the ring that highlights the object under a drag.
constexpr std::int16_t kDropFeedbackRadius = 8;
// The drawings of a dropped object's flash: it is taken off, then shown and
// taken off again three times.
constexpr int kDropFlashDrawings = 7;

bool IsAltHeld(std::uint16_t keyState)
{
    return (keyState & platform::kModifierAlt) != 0;
}

bool IsShiftHeld(std::uint16_t keyState)
{
    return (keyState & platform::kModifierShift) != 0;
}

} // namespace

// -- TSkyDropTarget --

TSkyDropTarget::TSkyDropTarget(LWindow& window, TSkyState& state, TSkyView* view)
    : LOleDropTarget(&window), state_(state), view_(view)
{
}

TSkyDropTarget::~TSkyDropTarget() = default;

bool TSkyDropTarget::CanAccept(LOleDataObject& data, std::uint16_t keyState, platform::ToolboxPoint point)
{
    // Cleared at the start, as the same target serves one drag after another and the plug-in
    // answer below may not be reached.
    takenOverByPlugIn_ = false;
    // The plug-ins are asked only about a point of the view with an object
    // under it.
    TPlugInManagerInterface* plugIns = PlugInManager();
    platform::ToolboxPoint viewPoint;
    // The order matters: ViewPointOf fails without a view, which keeps FeedbackObjectAt from using
    // a null view_. The object found is only tested here and let go; TrackFeedback finds it again
    // for the highlight.
    if (plugIns != nullptr && ViewPointOf(point, viewPoint) && FeedbackObjectAt(viewPoint) != nullptr) {
        const PlugInDropAnswer answer = plugIns->DropQuery(data, keyState, view_);
        takenOverByPlugIn_ = answer.takeOver;
        if (answer.accept || answer.takeOver) {
            return true;
        }
    }
    if (TTimeDragSource* time = DraggedTimeSource(data)) {
        // A time source without a sky gives null, which differs from this state, so it is
        // accepted. A location has to come from a sky, so null is refused there.
        return time->DragSkyState() != &state_;
    }
    if (TLocationDragSource* location = DraggedLocationSource(data)) {
        TSkyState* source = location->DragSkyState();
        return source != nullptr && source != &state_;
    }
    if (TCentreDragSource* centre = DraggedCentreSource(data)) {
        const TSkyObjectSelection* object = centre->DragObject();
        return object != nullptr && AcceptsCentreDrop(object);
    }
    return false;
}

bool TSkyDropTarget::AcceptsCentreDrop(const TSkyObjectSelection* /*object*/)
{
    return view_ != nullptr;
}

void TSkyDropTarget::CentreDropped(const TSkyObjectSelection& object, bool magnify)
{
    if (view_ != nullptr) {
        view_->CentreObject(&object, kCentreObjectItem, true, magnify, false, true, true);
    }
}

void TSkyDropTarget::DragEnter(LOleDataObject* data, std::uint16_t keyState, platform::ToolboxPoint point,
                               platform::DropEffect& effect)
{
    // effect is both input and output: what the drag allows has to be read before the base class
    // gets the reference and the answer is written into it.
    const bool copyAllowed = effect == platform::DropEffect::kCopy;
    accepted_ = copyAllowed && data != nullptr && CanAccept(*data, keyState, point);
    LOleDropTarget::DragEnter(data, keyState, point, effect);
    effect = accepted_ ? platform::DropEffect::kCopy : platform::DropEffect::kNone;
    PlayApplicationSound(kSoundDragEntered);
}

void TSkyDropTarget::DragOver(std::uint16_t, platform::ToolboxPoint point, platform::DropEffect& effect)
{
    // The window as a whole is the target: no receiver inside it is tracked.
    if (takenOverByPlugIn_) {
        // The plug-ins are not asked again as the pointer moves; their answer at entry holds for
        // the whole stay, and just the ring follows the pointer.
        TrackFeedback(point);
    }
    const bool copyAllowed = effect == platform::DropEffect::kCopy;
    effect = accepted_ && copyAllowed ? platform::DropEffect::kCopy : platform::DropEffect::kNone;
}

void TSkyDropTarget::DragLeave()
{
    LOleDropTarget::DragLeave();
    // Has to run while feedback_ still names the object, as the ring is erased by drawing it once
    // more.
    RemoveFeedback();
    accepted_ = false;
    takenOverByPlugIn_ = false;
    PlayApplicationSound(kSoundDragLeft);
}

void TSkyDropTarget::Drop(LOleDataObject* data, std::uint16_t keyState, platform::ToolboxPoint,
                          platform::DropEffect& effect)
{
    // A drag that a plug-in took over is theirs to have handled.
    const bool dropped = data != nullptr && DropSkyData(*data, keyState);
    effect = dropped || takenOverByPlugIn_ ? platform::DropEffect::kCopy : platform::DropEffect::kNone;
    // After a drop with data the object has already moved into the sky's selection and there is
    // nothing to erase. With null data DropSkyData was not called, and a ring still showing is
    // taken off here.
    RemoveFeedback();
    accepted_ = false;
    takenOverByPlugIn_ = false;
}

bool TSkyDropTarget::ViewPointOf(platform::ToolboxPoint globalPoint, platform::ToolboxPoint& viewPoint) const
{
    if (view_ == nullptr) {
        return false;
    }
    platform::ToolboxPoint local = globalPoint;
    view_->GlobalToPortPoint(local);
    view_->PortToLocalPoint(local);
    platform::ToolboxRect frame;
    view_->CalcLocalFrameRect(frame);
    // The right and bottom edges lie outside: in a frame from 0 to 100, 99 is a hit and 100 is
    // not. viewPoint is left unset on failure, so callers must test the result before using it.
    if (local.h < frame.left || local.h >= frame.right || local.v < frame.top || local.v >= frame.bottom) {
        return false;
    }
    viewPoint = local;
    return true;
}

std::unique_ptr<TSkyObjectSelection> TSkyDropTarget::FeedbackObjectAt(platform::ToolboxPoint viewPoint)
{
    FixedVector3 direction;
    // The direction itself is not used; the call tells whether the point shows any sky at all.
    // view_ must not be null here, which callers ensure through ViewPointOf.
    if (!view_->GetProjection()->ScreenToSky(viewPoint, kFrameEquatorJ2000, direction)) {
        return nullptr;
    }
    std::int16_t pixels = 0;
    std::unique_ptr<TSkyObjectSelection> object = view_->HitTest(viewPoint, pixels);
    // A constellation is looked for only when nothing was hit and the view exceeds the field
    // limit, so a hit object takes precedence over the constellation around it.
    if (object == nullptr && view_->ExceedsFieldLimit()) {
        if (TSkyLayer* constellations = state_.GetConstellationsLayer()) {
            std::int32_t distance = 0;
            object = constellations->FindObjectAt(*view_, viewPoint, distance);
        }
    }
    return object;
}

void TSkyDropTarget::TrackFeedback(platform::ToolboxPoint globalPoint)
{
    platform::ToolboxPoint viewPoint;
    std::unique_ptr<TSkyObjectSelection> object =
        ViewPointOf(globalPoint, viewPoint) ? FeedbackObjectAt(viewPoint) : nullptr;
    // Unchanged means no object before and now, or the same object by IsSame. Redrawing in that
    // case would erase the ring, since each drawing inverts the last.
    const bool unchanged =
        object == nullptr ? feedback_ == nullptr : feedback_ != nullptr && object->IsSame(*feedback_);
    if (unchanged) {
        return;
    }
    // The old ring comes off before the new one goes on, and feedback_ is replaced last, so that
    // it names the object whose ring is showing.
    if (feedback_ != nullptr) {
        DrawFeedback(*feedback_);
    }
    if (object != nullptr) {
        DrawFeedback(*object);
    }
    feedback_ = std::move(object);
}

void TSkyDropTarget::DrawFeedback(TSkyObjectSelection& object)
{
    Point16 centre;
    // Focusing comes first, as the pen mode saved below is read from the port that is then
    // current. An object that does not project into the view gets no ring. Erasing relies on the
    // object projecting to the same point as when its ring was drawn.
    if (!view_->FocusDraw() || !object.ProjectToView(*view_, centre)) {
        return;
    }
    const std::int16_t penMode = GetCurrentDrawPort()->penMode;
    gDrawContext.SetForeColor(XorPenColour(SkyViewFeedbackColour(*view_)));
    gDrawContext.SetPenMode(platform::kModeXor);
    // The extra 1 makes up for the right and bottom edges being exclusive. With the centre at 100
    // the oval spans 92 to 109, which is 17 pixels with the centre in the middle.
    gDrawContext.FrameOval({static_cast<std::int16_t>(centre.v - kDropFeedbackRadius),
                            static_cast<std::int16_t>(centre.h - kDropFeedbackRadius),
                            static_cast<std::int16_t>(centre.v + kDropFeedbackRadius + 1),
                            static_cast<std::int16_t>(centre.h + kDropFeedbackRadius + 1)});
    gDrawContext.SetPenMode(penMode);
}

void TSkyDropTarget::RemoveFeedback()
{
    if (feedback_ != nullptr) {
        DrawFeedback(*feedback_);
        feedback_.reset();
    }
}

void TSkyDropTarget::FlashFeedback()
{
    // The ring is showing on entry, so the count of drawings must be odd to leave it off: the
    // first erases it at once, and the other six follow a wait each, 36 ticks in all. feedback_
    // must not be null.
    DrawFeedback(*feedback_);
    for (int drawing = 1; drawing < kDropFlashDrawings; ++drawing) {
        platform::Delay(kFlashTicks);
        DrawFeedback(*feedback_);
    }
}

bool TSkyDropTarget::DropSkyData(LOleDataObject& data, std::uint16_t keyState)
{
    if (feedback_ != nullptr) {
        FlashFeedback();
    }
    // The plug-ins hear of each drop, taken over or not, and get a null object when none is
    // highlighted. They come before the selection, since the move there empties feedback_ and they
    // are lent its pointer.
    if (TPlugInManagerInterface* plugIns = PlugInManager()) {
        plugIns->Drop(data, keyState, state_, feedback_.get());
    }
    if (feedback_ != nullptr) {
        state_.SetSelection(std::move(feedback_));
    }
    if (TTimeDragSource* time = DraggedTimeSource(data)) {
        // Drop does not look at accepted_, so the conditions of CanAccept are tested again here
        // and below. A source may also have closed or lost its object since the drag entered.
        if (time->DragSkyState() == &state_) {
            return false;
        }
        DropTime(*time, keyState);
        return true;
    }
    if (TLocationDragSource* location = DraggedLocationSource(data)) {
        TSkyState* source = location->DragSkyState();
        if (source == nullptr || source == &state_) {
            return false;
        }
        DropLocation(*location, keyState);
        return true;
    }
    if (TCentreDragSource* centre = DraggedCentreSource(data)) {
        const TSkyObjectSelection* object = centre->DragObject();
        if (object == nullptr || !AcceptsCentreDrop(object)) {
            return false;
        }
        CentreDropped(*object, IsAltHeld(keyState));
        return true;
    }
    return false;
}

void TSkyDropTarget::DropTime(TTimeDragSource& source, std::uint16_t keyState)
{
    PlayApplicationSound(kSoundDropped);
    TTimeFlow& clock = *state_.GetTimeFlow();
    double stepLength = 0.0;
    std::int32_t oldStepCount = 0;
    std::uint8_t oldStepUnit = 0;
    // The step, moment and flow mode are read before anything is set, because the undo action
    // needs the values from before the drop.
    clock.GetStep(stepLength, oldStepCount, oldStepUnit);
    const double oldJulianDay = clock.GetJulianDay();
    const std::int32_t oldFlowMode = clock.GetFlowMode();

    clock.SetJulianDay(source.DragUniversalJulianDay(), false);
    if (source.CarriesFlow()) {
        clock.SetFlowMode(source.DragFlowMode(), false);
        // With a unit that is not valid the clock keeps its own step, though it has already taken
        // the dragged moment and flow mode.
        if (IsValidStepUnit(source.DragStepUnit())) {
            clock.SetStep(source.DragStepCount(), source.DragStepUnit());
        }
    }
    if (TTimePaletteInterface* palette = TimePalette()) {
        palette->TimeChanged(state_.GetSkyWindow());
    }
    state_.PostAction(std::make_unique<TTimeFlowAction>(state_, oldJulianDay, oldFlowMode, oldStepUnit,
                                                        oldStepCount, kTimeDragItem, true));
    // A pane without a sky shows the time of one object, so that object is centred as well. This
    // comes after the time action is posted and is an undo step of its own.
    if (source.DragSkyState() == nullptr) {
        if (const TSkyObjectSelection* object = source.DragObject()) {
            CentreDropped(*object, IsAltHeld(keyState));
        }
    }
}

void TSkyDropTarget::DropLocation(TLocationDragSource& source, std::uint16_t keyState)
{
    PlayApplicationSound(kSoundDropped);
    TSkyState& sourceState = *source.DragSkyState();
    // The old location is cloned before it is replaced, as the undo action needs to own a copy.
    // The new one is a clone too, so the source sky keeps its own location.
    std::unique_ptr<TViewingLocation> kept(state_.GetViewingLocation()->Clone(&state_));
    // Setting the location also has the Tools palette show its elevation.
    state_.SetViewingLocation(std::unique_ptr<TViewingLocation>(sourceState.GetViewingLocation()->Clone(&state_)));
    state_.PostAction(std::make_unique<TLocationAction>(state_, std::move(kept), kLocationDragItem, true));
    TSkyView* sourceView = source.DragSkyView();
    // Null stands for a gaze without an object, which an override of AcceptsCentreDrop may refuse.
    // view_ is tested separately because an override could accept without a view, and TakeGazeOf
    // dereferences it.
    if (IsAltHeld(keyState) && sourceView != nullptr && AcceptsCentreDrop(nullptr) && view_ != nullptr) {
        TakeGazeOf(*sourceView);
    }
}

void TSkyDropTarget::TakeGazeOf(TSkyView& source)
{
    TSkyView& view = *view_;
    // The field of view, gaze and a copy of the selection are taken before the selection is
    // cleared and the projection turned; later they would describe the new view and undo would
    // bring nothing back.
    const double oldFieldOfView = view.GetFieldOfViewValue();
    const SavedGaze oldGaze = TakeGaze(view);
    const TSkyObjectSelection* selected = view.GetViewSelection();
    std::unique_ptr<TSkyObjectSelection> oldSelection = CopyOfSelection(selected);
    view.SetSelection(nullptr, false, false);

    FixedVector3 gaze;
    // The gaze is carried over in the J2000 equatorial frame, a reference both views share, so it
    // names the same direction in the sky whatever the location or time of each.
    source.GetProjection()->GetGazeVector(kFrameEquatorJ2000, gaze);
    TSkyProjection& projection = *view.GetProjection();
    projection.SetGazeVector(kFrameEquatorJ2000, gaze, true);
    projection.SetScale(source.GetProjection()->GetScale());
    state_.PostAction(std::make_unique<TZoomAction>(state_, view, oldGaze, std::move(oldSelection), oldFieldOfView,
                                                    kScrollUndoTextIndex, true));
}

// -- TSkyWindowDropTarget --

TSkyWindowDropTarget::TSkyWindowDropTarget(LWindow& window, TSkyState& state, TSkyView* view,
                                           TSkyDocument* document)
    : TSkyDropTarget(window, state, view), document_(document)
{
}

bool TSkyWindowDropTarget::CanAccept(LOleDataObject& data, std::uint16_t keyState, platform::ToolboxPoint point)
{
    // The base class has to be asked first: its call also resets and sets the plug-in state, which
    // would be skipped if an acceptable file ended the test early.
    return TSkyDropTarget::CanAccept(data, keyState, point) || AcceptableFileOf(data).has_value();
}

void TSkyWindowDropTarget::Drop(LOleDataObject* data, std::uint16_t keyState, platform::ToolboxPoint point,
                                platform::DropEffect& effect)
{
    // A file is considered only when the data does not answer QueryGetData, the same test
    // DraggedSource requires to find a source. A drag is therefore handled either as a source or
    // as a file.
    const std::optional<DroppedFile> file =
        data != nullptr && !data->QueryGetData() ? AcceptableFileOf(*data) : std::nullopt;
    if (!file.has_value()) {
        TSkyDropTarget::Drop(data, keyState, point, effect);
        return;
    }
    PlayApplicationSound(kSoundDropped);
    // The base class finds no sky source in such data, so the file is not read. It still tells the
    // plug-ins of the drop and takes down any highlight.
    if (IsShiftHeld(keyState)) {
        TSkyDropTarget::Drop(data, keyState, point, effect);
        return;
    }
    effect = DropFile(*file) ? platform::DropEffect::kCopy : platform::DropEffect::kNone;
}

std::optional<TSkyWindowDropTarget::DroppedFile> TSkyWindowDropTarget::AcceptableFileOf(const LOleDataObject& data)
{
    const std::optional<std::filesystem::path>& path = data.FirstDroppedFile();
    if (!path.has_value()) {
        return std::nullopt;
    }
    // With the error code, a path that is missing or cannot be examined counts as no regular file
    // instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(*path, error)) {
        return std::nullopt;
    }
    // The name's last extension alone decides the type here; the contents are first read in
    // DropFile.
    const platform::FourCC type = GetFileTypeOfLastExtension(path->filename().string());
    if (type != kFileTypeDocument && type != kFileTypeOptions) {
        return std::nullopt;
    }
    return DroppedFile {*path, type};
}

bool TSkyWindowDropTarget::DropFile(const DroppedFile& file)
{
    if (file.type == kFileTypeDocument) {
        platform::FileSpec spec;
        // Each test guards the next: without a document, or when no file specification can be
        // made, nothing is read and the drop reports failure.
        return document_ != nullptr && platform::MakeFileSpec(file.path, spec) == platform::kNoError &&
               document_->ReadFromFile(spec);
    }
    if (gOptionsManager == nullptr) {
        return false;
    }
    TSkyState& state = GetSkyState();
    // Sets that the file does not hold stay as this sky has them.
    gOptionsManager->CaptureFromSkyState(state);
    // A failed read returns before ApplyToSkyState, so this sky keeps its options even though the
    // manager has already captured them.
    if (!gOptionsManager->ReadOptionsFile(file.path)) {
        return false;
    }
    gOptionsManager->ApplyToSkyState(state, false);
    return true;
}
