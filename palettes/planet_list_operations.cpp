/*
 * Carries out the palette's commands on a body in the active sky view. Centring, locking on and
 * cancelling a lock differ only in undo text and in whether a new selection is made; they share
 * one routine that records the old view, changes it and posts a single action. Going to a body
 * takes a separate path. Each command does nothing when the view or the body is missing.
 */
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "astro/planet_surface_location.h"
#include "astro/ports/preference_records.h"
#include "astro/solar_body.h"
#include "framework/core/pascal_string.h"
#include "framework/ports/busy_cursor.h"
#include "palettes/below_horizon_question.h"
#include "palettes/planet_list_pane.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/body_operations.h"
#include "skyview/scroll_actions.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/undo_text_items.h"
#include "solarsystem/solar_body_selection.h"

namespace {

// The undo texts of one operation for the Sun, a planet and a satellite.
struct PlanetListUndoItems {
    std::int16_t sun;
    std::int16_t planet;
    std::int16_t satellite;
};

constexpr PlanetListUndoItems kCentreUndoItems {kCentreSunItem, kCentrePlanetItem, kCentreSatelliteItem};
constexpr PlanetListUndoItems kLockUndoItems {kLockSunItem, kLockPlanetItem, kLockSatelliteItem};

std::int16_t PlanetListUndoItem(const TSolarBody& body, const PlanetListUndoItems& items)
{
    if (body.GetId() == TPlanetSurfaceLocation::kSunId) {
        return items.sun;
    }
    const TSolarBody* parent = body.GetParentBody();
    // A body with no parent that is not the Sun also counts as a satellite here.
    return parent != nullptr && parent->GetId() == TPlanetSurfaceLocation::kSunId ? items.planet : items.satellite;
}

// Whether the view is locked on the body: its selection is that body's.
bool PlanetListLockedOn(const TSkyView& view, const TSolarBody& body)
{
    const TSkyObjectSelection* locked = view.GetViewSelection();
    // The record test keeps a body without a record from matching a lock without one, null against
    // null.
    return locked != nullptr && locked->IsSolarSystemBody() && body.GetRecord() != nullptr &&
           locked->FindBodyRecord() == body.GetRecord();
}

} // namespace

void TPlanetListPane::GoThere()
{
    TSkyView* view = ActiveSkyView();
    TSolarBody* body = GetSelectedBody();
    if (view == nullptr || body == nullptr) {
        return;
    }
    // Going there may replace the view's window: only the sky state is
    // used, and nothing follows.
    GoToBody(view->GetSkyStateObject(), *body);
}

void TPlanetListPane::CentreSelected()
{
    TSkyView* view = ActiveSkyView();
    TSolarBody* body = GetSelectedBody();
    if (view == nullptr || body == nullptr) {
        return;
    }
    SelectAndZoom(*view, *body, PlanetListUndoItem(*body, kCentreUndoItems), true);
}

void TPlanetListPane::LockOnSelected()
{
    LockOn(GetSelectedBody());
}

void TPlanetListPane::LockOn(TSolarBody* body)
{
    TSkyView* view = ActiveSkyView();
    if (view == nullptr || body == nullptr) {
        return;
    }
    // This makes the command a toggle: locking on the body already locked cancels the lock, where
    // CentreSelected would select it again.
    if (PlanetListLockedOn(*view, *body)) {
        SelectAndZoom(*view, *body, kCancelLockItem, false);
    } else {
        SelectAndZoom(*view, *body, PlanetListUndoItem(*body, kLockUndoItems), true);
    }
}

void TPlanetListPane::SelectAndZoom(TSkyView& view, TSolarBody& body, std::int16_t undoItem, bool selectBody)
{
    TSkyState& state = view.GetSkyStateObject();
    std::unique_ptr<TSkyObjectSelection> object;
    if (selectBody) {
        object = std::make_unique<TSolarBodySelection>(body);
        if (state.IsBelowHorizon(*object)) {
            LPascalString255 name;
            object->GetName(name, state);
            // Cancel leaves before any selection is cleared or action posted, so this routine adds
            // nothing to undo.
            if (AskToHideHorizon(view, name) == EBelowHorizonAnswer::kCancel) {
                return;
            }
        }
    }
    // The field of view, the gaze and both selections must be read before the view's selection is
    // cleared below, because the action carries them as the state to return to.
    const double fieldOfView = view.GetFieldOfViewValue();
    const SavedGaze gaze = TakeGaze(view);
    std::unique_ptr<TSkyObjectSelection> viewSelection = CopyOfSelection(view.GetViewSelection());
    std::vector<std::unique_ptr<TSkyObjectSelection>> stateSelection = state.CopySelection();
    // When the lock is being cancelled, object is null and this is the only selection changed; the
    // sky state's own selection stays.
    view.SetSelection(nullptr, false, false);
    if (object != nullptr) {
        if (LoadedPreferenceRecords().savedState.selectCentredObjects != 0) {
            // A clone, since the view takes object itself further down and leaves the pointer
            // empty.
            state.SetSelection(object->Clone());
        }
        TBusyCursorInterface* cursor = BusyCursor();
        if (cursor != nullptr) {
            cursor->Start();
        }
        view.SetSelection(std::move(object), false, LoadedPreferenceRecords().preferences.panToFoundObjects != 0);
        if (cursor != nullptr) {
            cursor->Stop();
        }
    }
    view.Refresh();
    state.PostAction(std::make_unique<TSelectZoomAction>(state, view, gaze, std::move(viewSelection),
                                                         std::move(stateSelection), fieldOfView, undoItem, true));
}
