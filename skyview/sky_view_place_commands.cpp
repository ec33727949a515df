/*
 * Carries out the commands that find, lock, deselect, look in a direction, go home or show the
 * solar system. The undoable ones copy the view's gaze, field and selections first, make the
 * change, and post an action holding the copies; LookTowards leaves this to CentreObject. The
 * view's selection (its lock) and the state's selection are separate, and each is cleared on its
 * own.
 */
#include "skyview/sky_view_place_commands.h"

#include <array>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "astro/core/vector3.h"
#include "astro/event_sound_ids.h"
#include "astro/frame_codes.h"
#include "astro/home_location.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/preference_records.h"
#include "astro/ports/event_sound_player.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "framework/ports/busy_cursor.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_object_selection.h"
#include "skydata/layers/sky_point_selection.h"
#include "skydata/milkyway/milky_way_options.h"
#include "skydata/options/option_set.h"
#include "skyview/scroll_actions.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/sky_view_commands.h"
#include "skyview/undo_text_items.h"
#include "solarsystem/solar_body_selection.h"

namespace {

// The altitude of the four compass looks (25 degrees), and of the look at
// the zenith, a hair below it so that the azimuth keeps its meaning.
constexpr double kCompassLookAltitude = 0.43633194444444445;
// This is half pi less 0.00001 radian.
constexpr double kZenithLookAltitude = 1.5707863267948965;

// Pairs a look command with its local azimuth. As longitude grows through west, west is a quarter
// turn (1.571) and east three quarters (4.712).
struct CompassLook {
    std::int32_t command;
    double azimuth;
};

// The local frame's longitude runs from north through west.
constexpr std::array<CompassLook, 4> kCompassLooks = {{
    {kCmdLookNorth, 0.0},
    {kCmdLookSouth, std::numbers::pi},
    {kCmdLookEast, 4.71238898038469},
    {kCmdLookWest, 1.5707963267948966},
}};

// Whether moves to found and chosen objects are animated.
bool PansToObjects()
{
    return LoadedPreferenceRecords().preferences.panToFoundObjects != 0;
}

void StartBusyCursor()
{
    if (TBusyCursorInterface* cursor = BusyCursor()) {
        cursor->Start();
    }
}

void StopBusyCursor()
{
    if (TBusyCursorInterface* cursor = BusyCursor()) {
        cursor->Stop();
    }
}

// The look command's direction in the local frame.
SphericalPosition LookDirection(TSkyView& view, std::int32_t command)
{
    // The zenith look keeps the projection's present azimuth, so only the altitude is chosen here.
    if (command == kCmdLookAtZenith) {
        return {view.GetProjection()->GetAzimuth(), kZenithLookAltitude, 1.0};
    }
    for (const CompassLook& look : kCompassLooks) {
        if (look.command == command) {
            return {look.azimuth, kCompassLookAltitude, 1.0};
        }
    }
    // A command that is not in the table looks north at the compass altitude.
    return {0.0, kCompassLookAltitude, 1.0};
}

} // namespace

// Acts only when the state has exactly one object selected. With lock the view keeps following the
// object; without it the view just turns there. Either way the panning preference decides whether
// the move is animated.
void CentreSelectedObject(TSkyView& view, bool lock)
{
    TSkyState& state = view.GetSkyStateObject();
    if (state.GetSelectionCount() != 1) {
        return;
    }
    const double fieldOfView = view.GetFieldOfViewValue();
    const SavedGaze gaze = TakeGaze(view);
    std::unique_ptr<TSkyObjectSelection> viewSelection = CopyOfSelection(view.GetViewSelection());
    std::vector<std::unique_ptr<TSkyObjectSelection>> stateSelection = state.CopySelection();
    // An old lock is dropped before the move; left in place, FollowLockedObject would turn the
    // gaze back to it.
    view.SetSelection(nullptr, false, false);
    // The view gets its own clone, because SetSelection takes ownership and the state keeps its
    // object.
    std::unique_ptr<TSkyObjectSelection> object = state.GetSelection().front()->Clone();
    StartBusyCursor();
    std::int16_t undoItem = kFindItem;
    if (lock) {
        view.SetSelection(std::move(object), false, PansToObjects());
        undoItem = kFindAndLockItem;
    } else {
        PlayApplicationSound(kSoundObjectBroughtIntoView);
        view.BringObjectIntoView(*object, true, false, PansToObjects());
    }
    state.PostAction(std::make_unique<TSelectZoomAction>(state, view, gaze, std::move(viewSelection),
                                                         std::move(stateSelection), fieldOfView, undoItem, true));
    StopBusyCursor();
    view.Refresh();
}

// Clears the state's selection; the view's own is merely copied for the undo action and not
// cleared here.
void SelectNothing(TSkyView& view)
{
    TSkyState& state = view.GetSkyStateObject();
    PlayApplicationSound(kSoundSelectNone);
    const SavedGaze gaze = TakeGaze(view);
    std::unique_ptr<TSkyObjectSelection> viewSelection = CopyOfSelection(view.GetViewSelection());
    std::vector<std::unique_ptr<TSkyObjectSelection>> stateSelection = state.CopySelection();
    state.SetSelection(nullptr);
    state.PostAction(std::make_unique<TSelectAction>(state, view, gaze, std::move(viewSelection),
                                                     std::move(stateSelection), kDeselectionItem, true));
    view.Refresh();
}

void LookTowards(TSkyView& view, std::int32_t command)
{
    TReferenceFrames* frames = view.GetSkyStateObject().GetReferenceFrames();
    if (frames == nullptr) {
        return;
    }
    // The look is fixed in the local frame but CentreObject works on sky objects, so the direction
    // is turned into an equatorial one and wrapped as a sky point.
    const FixedVector3 local = VectorToFixed(SphericalToCartesian(LookDirection(view, command)));
    FixedVector3 direction;
    frames->ConvertBetweenFrames(kFrameLocal, kFrameEquatorJ2000, local, direction);
    const TSkyPointSelection point(direction);
    // The two final false arguments leave the point unselected in both the state and the view. The
    // point may live on the stack because CentreObject clones what it needs.
    view.CentreObject(&point, kGotoPositionItem, true, true, PansToObjects(), false, false);
    view.RefreshSelectionMark();
}

void ReturnHome(TSkyView& view)
{
    TSkyState& state = view.GetSkyStateObject();
    TTimeFlow* clock = state.GetTimeFlow();
    TViewingLocation* location = state.GetViewingLocation();
    TReferenceFrames* frames = state.GetReferenceFrames();
    if (clock == nullptr || location == nullptr || frames == nullptr) {
        return;
    }
    // Taken first: without a home location nothing changes.
    std::unique_ptr<TPlanetSurfaceLocation> home = CloneHomeLocation(&state);
    const double fieldOfView = view.GetFieldOfViewValue();
    const SavedGaze gaze = TakeGaze(view);
    std::unique_ptr<TSkyObjectSelection> viewSelection = CopyOfSelection(view.GetViewSelection());
    std::vector<std::unique_ptr<TSkyObjectSelection>> stateSelection = state.CopySelection();
    // The old location is cloned for the undo action while it is still in use; the pointer should
    // not be used once SetViewingLocation has replaced it.
    std::unique_ptr<TViewingLocation> previousLocation(location->Clone(&state));
    const double julianDay = clock->GetJulianDay();
    const std::int32_t flowMode = clock->GetFlowMode();

    view.SetSelection(nullptr, false, false);
    state.SetSelection(nullptr);
    // The lock is already cleared, so nothing pulls the view back from the saved home gaze set
    // next.
    view.ApplyFieldOfView(-1.0, false);
    const SavedStateBlock& saved = LoadedPreferenceRecords().savedState;
    view.GetProjection()->SetGazeDirection(frames->GetFrameCode(),
                                           {saved.homeGazeAzimuth, saved.homeGazeAltitude, 1.0}, true);
    // The action takes over the copies before the location changes, but is posted only after the
    // new location is in place.
    auto action = std::make_unique<THomeLocationAction>(state, view, gaze, std::move(viewSelection),
                                                        std::move(stateSelection), fieldOfView, julianDay, flowMode,
                                                        std::move(previousLocation), kReturnHomeItem, true);
    PlayApplicationSound(kSoundReturnHome);
    state.SetViewingLocation(std::move(home));
    state.PostAction(std::move(action));
}

// The order of steps matters: orientation first, then the lock on the root body, and the new
// location last. No undo action is posted here.
void ShowSolarSystem(TSkyView& view)
{
    TSkyState& state = view.GetSkyStateObject();
    std::unique_ptr<TPlanetSurfaceLocation> aboveSun = MakeDefaultSurfaceLocation(&state, nullptr, nullptr);
    TSolarBody* root = state.GetRootBody();
    if (root != nullptr) {
        root->ShowChildOrbits();
    }
    state.GetSkyOptions().ClearFeetFlag();
    // StandsOnSelectedBody answers yes only in the local orientation, so without this the locked
    // root body would not be centred straight down.
    state.ObeyCommand(kCmdOrientLocal, nullptr);
    // Selected before the location changes, the root body is centred again
    // (straight down, once the observer stands above it) by the next
    // drawing.
    if (root != nullptr) {
        // No zoom and no animation: this aims from the old location and mainly sets the lock for
        // the drawing after the move.
        view.SetSelection(MakeSolarBodySelection(*root), false, false);
    }
    if (TSkyLayer* milkyWay = state.FindLayerEntry(kMilkyWayLayerId);
        milkyWay != nullptr && milkyWay->options != nullptr) {
        // A missing layer, or one without options, is passed over.
        milkyWay->options->Hide();
    }
    view.ApplyFieldOfView(-1.0, false);
    state.SetViewingLocation(std::move(aboveSun));
}
