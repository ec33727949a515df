/*
 * Turns requests to zoom, centre and lock into changes of the view's projection. A scale here is
 * pixels per radian, so a greater scale means a narrower field, and the frame size converts
 * between the two. Centring runs from CentreObject or SetSelection through BringObjectIntoView and
 * CentreOnPosition to PointAt, which writes the gaze in the current reference frame. A non-null
 * selection_ is the lock that FollowLockedObject keeps centred. Undoable changes copy the gaze,
 * field and selections before altering them, and post their action afterwards.
 */
#include <algorithm>
#include <numbers>

#include "astro/event_sound_ids.h"
#include "astro/frame_codes.h"
#include "astro/horizon_edges.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/sky_application.h"
#include "astro/planet_surface_location.h"
#include "astro/reference_frames.h"
#include "astro/solar_body.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "framework/ports/busy_cursor.h"
#include "graphics/zoom_rects.h"
#include "platform/input_events.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/layers/sky_point_selection.h"
#include "skyview/ports/palettes.h"
#include "skyview/ports/zoom_step.h"
#include "skyview/scroll_actions.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/undo_text_items.h"
#include "solarsystem/solar_body_selection.h"

namespace {

// Either field of view wider than this exceeds the field limit (60 degrees).
constexpr double kFieldLimit = 1.0471975511965976;
// Zoomed in this far (half a degree) in real time, the view selects its
// centre so that it stays on its sky point while the sky turns.
constexpr double kFollowCentreField = 0.00872663888888889;
// The zoom rectangles run between the frame and the frame inset by this.
constexpr std::int16_t kZoomRectInset = 40;
// Factors on the zoom step.
constexpr double kShiftStepFactor = 2.0;
constexpr double kAltStepFactor = 0.5;
constexpr double kBigStepFactor = 4.0;

void ServiceSounds()
{
    if (TEventSoundPlayer* player = EventSoundPlayer()) {
        player->ServiceSoundChannels();
    }
}

} // namespace

void TSkyView::GetFieldOfView(double& horizontal, double& vertical) const
{
    FieldOfViewForScale(projection_->GetRadiansPerPixel(), horizontal, vertical);
}

// Multiplies pixels by the angle of one pixel and caps each side at pi: 800 pixels at 0.001 radian
// give 0.8 radian, while at 0.01 they would give 8 and come back as pi.
void TSkyView::FieldOfViewForScale(double radiansPerPixel, double& horizontal, double& vertical) const
{
    SDimension16 size;
    GetFrameSize(size);
    horizontal = std::min(size.width * radiansPerPixel, std::numbers::pi);
    vertical = std::min(size.height * radiansPerPixel, std::numbers::pi);
}

// Gives pixels per radian: a frame 600 pixels wide that is to show 0.5 radian needs a scale of
// 1200. The field must be above zero. The result undoes FieldOfViewForScale for widths below its
// cap.
double TSkyView::ScaleForFieldOfView(double horizontal) const
{
    SDimension16 size;
    GetFrameSize(size);
    return size.width / horizontal;
}

void TSkyView::SetFieldOfView(double fieldOfView)
{
    projection_->SetScale(ScaleForFieldOfView(fieldOfView));
}

// The width alone stands for the field; this is the value handed to the undo actions, and
// SetFieldOfView takes it back.
double TSkyView::GetFieldOfViewValue() const
{
    double horizontal = 0.0;
    double vertical = 0.0;
    GetFieldOfView(horizontal, vertical);
    return horizontal;
}

bool TSkyView::ExceedsFieldLimit() const
{
    double horizontal = 0.0;
    double vertical = 0.0;
    GetFieldOfView(horizontal, vertical);
    return horizontal > kFieldLimit || vertical > kFieldLimit;
}

// Must be called after the new scale is set, with the scale from before it. It answers no when the
// scale did not grow, when something is already selected (so an existing lock is kept), or when
// the clock is absent or not in real time.
bool TSkyView::ShouldFollowCentre(double oldScale) const
{
    if (!(projection_->GetScale() > oldScale) || selection_ != nullptr) {
        return false;
    }
    const TTimeFlow* clock = skyState_.GetTimeFlow();
    if (clock == nullptr || clock->GetFlowMode() != kFlowRealTime) {
        return false;
    }
    double horizontal = 0.0;
    double vertical = 0.0;
    GetFieldOfView(horizontal, vertical);
    return horizontal <= kFollowCentreField;
}

// With force, fullSkyZoom is switched on just for the SetScale call and then put back to what it
// was. Without an application object, force has no effect.
void TSkyView::ApplyFieldOfView(double scale, bool force)
{
    const double oldScale = projection_->GetScale();
    TSkyApplicationInterface* application = force ? SkyApplication() : nullptr;
    if (application != nullptr) {
        const bool overrideWas = application->fullSkyZoom;
        application->fullSkyZoom = true;
        try {
            projection_->SetScale(scale);
        } catch (...) {
            // The flag belongs to the application, not to this view, so it has to be restored on
            // the failing path too.
            application->fullSkyZoom = overrideWas;
            throw;
        }
        application->fullSkyZoom = overrideWas;
    } else {
        projection_->SetScale(scale);
    }
    if (ShouldFollowCentre(oldScale)) {
        SelectViewCentre();
    }
}

// Shift, Alt and bigStep change the step, not the final factor: a step of 0.1 with Shift and
// bigStep becomes 0.1 * 2 * 4 = 0.8, a factor of 1.8. Shift wins when both keys are down. Zooming
// out divides by the factor that zooming in multiplies by, so the two cancel.
bool TSkyView::ZoomStep(bool zoomIn, bool bigStep, bool showZoomRects)
{
    double step = CurrentZoomStep();
    if (platform::IsShiftKeyDown()) {
        step *= kShiftStepFactor;
    } else if (platform::IsAltKeyDown()) {
        step *= kAltStepFactor;
    }
    if (bigStep) {
        step *= kBigStepFactor;
    }
    const double factor = step + 1.0;
    const double oldScale = projection_->GetScale();
    projection_->SetScale(zoomIn ? oldScale * factor : oldScale / factor);
    if (showZoomRects && FocusDraw()) {
        platform::ToolboxRect frame;
        GetFrameRect16(frame);
        // Both rectangles are in local coordinates here, in the order top, left, bottom, right,
        // and are moved to the screen before ZoomRects gets them.
        platform::ToolboxRect inset {static_cast<std::int16_t>(frame.top + kZoomRectInset),
                                     static_cast<std::int16_t>(frame.left + kZoomRectInset),
                                     static_cast<std::int16_t>(frame.bottom - kZoomRectInset),
                                     static_cast<std::int16_t>(frame.right - kZoomRectInset)};
        LocalToScreenRect(frame);
        LocalToScreenRect(inset);
        if (zoomIn) {
            ZoomRects(inset, frame, kZoomGrowing);
        } else {
            ZoomRects(frame, inset, kZoomShrinking);
        }
    }
    if (zoomIn && ShouldFollowCentre(oldScale)) {
        SelectViewCentre();
    }
    // Compares the scale read back from the projection, so a step that SetScale did not carry out
    // is reported as false.
    return projection_->GetScale() != oldScale;
}

void TSkyView::LocalToScreenRect(platform::ToolboxRect& rect) const
{
    LocalToPortRect(rect);
    PortToGlobalRect(rect);
}

void TSkyView::ResetMagnification()
{
    PlayApplicationSound(kSoundResetMagnification);
    // The field, gaze and selection have to be read before SetScale, because the undo action must
    // carry the old state.
    const double fieldOfView = GetFieldOfViewValue();
    const SavedGaze gaze = TakeGaze(*this);
    std::unique_ptr<TSkyObjectSelection> selection = CopyOfSelection(selection_.get());
    projection_->SetScale(-1.0);
    skyState_.PostActionWithTag(std::make_unique<TZoomAction>(skyState_, *this, gaze, std::move(selection), fieldOfView,
                                                              kMagnificationChangeItem, true));
}

void TSkyView::CentreOnScreenPoint(platform::ToolboxPoint localPoint)
{
    TReferenceFrames* frames = skyState_.GetReferenceFrames();
    if (frames == nullptr) {
        return;
    }
    // The same frame code is used to read the point and to set the gaze, so no conversion is
    // needed. A point for which ScreenToSky fails leaves the gaze alone.
    const std::int16_t code = frames->GetFrameCode();
    FixedVector3 direction;
    if (projection_->ScreenToSky(Point16 {localPoint.v, localPoint.h}, code, direction)) {
        projection_->SetGazeVector(code, direction, true);
    }
}

// True when the orientation is local and the locked solar system body is the one the observer is
// on. A surface location names its body by id; for other locations the body comes from GetBody,
// which may be null.
bool TSkyView::StandsOnSelectedBody() const
{
    if (selection_ == nullptr || !selection_->IsSolarSystemBody()) {
        return false;
    }
    const TReferenceFrames* frames = skyState_.GetReferenceFrames();
    const TViewingLocation* location = skyState_.GetViewingLocation();
    if (frames == nullptr || location == nullptr || frames->GetOrientation() != kCmdOrientLocal) {
        return false;
    }
    const auto* body = dynamic_cast<const TSolarBodySelection*>(selection_.get());
    if (body == nullptr) {
        return false;
    }
    if (const auto* surface = dynamic_cast<const TPlanetSurfaceLocation*>(location)) {
        return surface->GetBodyId() == body->bodyNumber;
    }
    const TSolarBody* ground = location->GetBody();
    return ground != nullptr && ground->GetId() == body->bodyNumber;
}

// Takes an equatorial J2000 direction and turns it into the view's present frame before setting
// the gaze.
void TSkyView::PointAt(const FixedVector3& direction)
{
    TReferenceFrames* frames = skyState_.GetReferenceFrames();
    if (frames == nullptr) {
        return;
    }
    FixedVector3 inView;
    frames->TransformFromFrame(kFrameEquatorJ2000, direction, inView);
    // The locked body lies under the observer's feet, so the computed direction is replaced by
    // straight down. That vector fits because StandsOnSelectedBody requires the local orientation.
    if (StandsOnSelectedBody()) {
        inView = kGazeStraightDown;
    }
    projection_->SetGazeVector(frames->GetFrameCode(), inView, true);
}

// Returns true only for an aborted animation, and refreshes in every case. After an abort the
// target scale is not applied. Without animation, the scale and gaze are set at once.
bool TSkyView::CentreOnPosition(const FixedVector3& direction, bool zoom, bool animate, double targetScale)
{
    bool aborted = false;
    if (animate) {
        // Only the abort key (kind 1) makes the centring aborted; space
        // finishes the move on the target, and with zoom at the target
        // scale.
        TAnimatedMove move(*this);
        AbortKind kind = AbortKind::kNone;
        const bool completed = move.Move(direction, kind, targetScale);
        if (zoom) {
            if (completed) {
                move.Zoom(targetScale);
            } else if (kind == AbortKind::kFinish) {
                projection_->SetScale(targetScale);
            }
        }
        aborted = kind == AbortKind::kAbort;
        ServiceSounds();
    } else {
        if (zoom) {
            projection_->SetScale(targetScale);
        }
        PointAt(direction);
    }
    Refresh();
    return aborted;
}

// Returns false without moving when there are no reference frames, so callers can't tell that case
// from a completed move.
bool TSkyView::CentreOnLocalDirection(const FixedVector3& direction, bool zoom, bool animate, double targetScale)
{
    TReferenceFrames* frames = skyState_.GetReferenceFrames();
    if (frames == nullptr) {
        return false;
    }
    FixedVector3 equatorial;
    frames->ConvertBetweenFrames(kFrameLocal, kFrameEquatorJ2000, direction, equatorial);
    return CentreOnPosition(equatorial, zoom, animate, targetScale);
}

// The object is not const because a close-up may prepare it; callers that hold a const object pass
// a clone.
bool TSkyView::BringObjectIntoView(TSkyObjectSelection& object, bool exact, bool zoom, bool animate)
{
    skyState_.RaiseDrawingStamp();
    FixedVector3 direction;
    // An exact request passes 0.0; otherwise the angle of one pixel at the present scale is
    // passed.
    object.GetDirection(skyState_, direction, exact ? 0.0 : projection_->GetRadiansPerPixel());
    const double scale = projection_->GetScale();
    if (zoom) {
        const double preferred = object.GetMagnifiedFieldOfView(*this);
        // The object's preferred value is used as a scale: it is compared with the present one and
        // becomes the target. PrepareCloseUp is thus called just when the move will magnify
        // further.
        if (preferred > scale) {
            object.PrepareCloseUp();
        }
        return CentreOnPosition(direction, true, animate, preferred);
    }
    // Passing animate as the zoom flag makes an animated move end at the scale it started from; an
    // immediate move leaves the scale untouched.
    return CentreOnPosition(direction, animate, animate, scale);
}

// Needs a non-null selection_, which it uses without a test.
void TSkyView::FollowLockedObject()
{
    // The drawing that follows shows the gaze as it is now. Asking for
    // another drawing when the gaze stayed would have a locked view draw
    // itself over and over; when the object moved (its sky's time or place
    // changed), the parts outside the area being drawn are out of date.
    skyState_.RaiseDrawingStamp();
    FixedVector3 direction;
    selection_->GetDirection(skyState_, direction, 0.0);
    // The gaze is compared as the projection stores it, before and after, because PointAt may
    // convert the direction or replace it by straight down.
    const FixedVector3 gaze = projection_->GetVector();
    PointAt(direction);
    if (projection_->GetVector() != gaze) {
        Refresh();
    }
}

// The object must not be the view's own selection, since clearing that selection destroys it
// before the clones below are taken. With reselect the view is locked on the object at the end;
// otherwise it is left unlocked.
void TSkyView::CentreObject(const TSkyObjectSelection* object, std::int16_t undoIndex, bool exact, bool zoom,
                            bool animate, bool selectInState, bool reselect)
{
    if (object == nullptr) {
        return;
    }
    const double fieldOfView = GetFieldOfViewValue();
    const SavedGaze gaze = TakeGaze(*this);
    std::unique_ptr<TSkyObjectSelection> viewSelection = CopyOfSelection(selection_.get());
    std::vector<std::unique_ptr<TSkyObjectSelection>> stateSelection = skyState_.CopySelection();
    SetSelection(nullptr, false, false);
    if (selectInState) {
        skyState_.SetSelection(object->Clone());
    }
    TBusyCursorInterface* cursor = BusyCursor();
    if (cursor != nullptr) {
        cursor->Start();
    }
    PlayApplicationSound(kSoundObjectBroughtIntoView);
    // A clone travels with the move, because BringObjectIntoView may change its object and the one
    // given is const.
    std::unique_ptr<TSkyObjectSelection> moving = object->Clone();
    BringObjectIntoView(*moving, exact, zoom, animate);
    if (cursor != nullptr) {
        cursor->Stop();
    }
    if (reselect) {
        // This brings the object into view a second time, without animation or zoom, and then
        // locks on it.
        SetSelection(object->Clone(), false, false);
    }
    skyState_.PostActionWithTag(std::make_unique<TSelectZoomAction>(skyState_, *this, gaze, std::move(viewSelection),
                                                                    std::move(stateSelection), fieldOfView, undoIndex,
                                                                    true));
}

// Locks on the point now in the middle of the frame without moving the view or playing a sound,
// which going through SetSelection would do. The J2000 direction ties the lock to the sky, not to
// the horizon. If the centre is not on the sky, the old selection stays.
void TSkyView::SelectViewCentre()
{
    FixedVector3 direction;
    if (!projection_->ScreenToSky(FrameCentre(), kFrameEquatorJ2000, direction)) {
        return;
    }
    UpdatePlanetsPaletteRow(selection_.get());
    selection_ = std::make_unique<TSkyPointSelection>(direction);
}

// Does nothing unless the object is a solar system body and the palette is showing, so callers may
// pass null.
void TSkyView::UpdatePlanetsPaletteRow(TSkyObjectSelection* object)
{
    TPlanetsPaletteInterface* palette = PlanetsPalette();
    if (palette == nullptr || SkyApplication() == nullptr || object == nullptr || !object->IsSolarSystemBody()
        || !palette->IsShown()) {
        return;
    }
    if (const auto* body = dynamic_cast<const TSolarBodySelection*>(object)) {
        palette->SelectBodyRow(body->FindBodyIn(skyState_));
    }
}

// The old lock goes first, so an aborted move leaves the view with no selection at all. While the
// new object is being centred selection_ is still null, so PointAt aims at its computed direction;
// straight down can apply only from the next FollowLockedObject.
void TSkyView::SetSelection(std::unique_ptr<TSkyObjectSelection> object, bool magnify, bool animate)
{
    if (selection_ != nullptr) {
        UpdatePlanetsPaletteRow(selection_.get());
        selection_.reset();
    }
    if (object == nullptr) {
        return;
    }
    if (animate) {
        PlayApplicationSound(kSoundObjectBroughtIntoView);
    }
    const bool aborted = BringObjectIntoView(*object, true, magnify, animate);
    ServiceSounds();
    if (aborted) {
        return;
    }
    PlayApplicationSound(kSoundObjectSelected);
    selection_ = std::move(object);
    UpdatePlanetsPaletteRow(selection_.get());
}

bool TSkyView::ProjectWithOffset(FixedVector3& left, FixedVector3& right, std::int32_t z) const
{
    LongRect frame;
    GetFrameRect32(frame);
    // The 32-bit frame rectangle and the projection are handed on with z unchanged; the result is
    // that of HorizonEdgeDirections.
    return HorizonEdgeDirections(*projection_, frame, left, right, z);
}
