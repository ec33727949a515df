/*
 * Carries out a user's command on one solar-system body: switching one of its displays, or moving
 * the observer onto it. The move builds the new location, copies the old one, switches the state
 * over and then posts an action holding that copy, with an undo text picked from the body's place
 * in the hierarchy.
 */
#include "skyview/body_operations.h"

#include <memory>
#include <utility>

#include "astro/event_sound_ids.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/event_sound_player.h"
#include "astro/solar_body.h"
#include "skyview/location_actions.h"
#include "skyview/sky_state.h"
#include "skyview/undo_text_items.h"

namespace {

// The undo text of going to the body: the Sun, a planet (a body whose parent
// is the Sun) or a satellite.
std::int16_t GoToUndoItem(const TSolarBody& body)
{
    const TSolarBody* parent = body.GetParentBody();
    if (body.GetId() == TPlanetSurfaceLocation::kSunId) {
        return kGoToSunItem;
    }
    // A body with no parent that is not the Sun falls through to the satellite text, as does a
    // moon, whose parent is a planet.
    if (parent != nullptr && parent->GetId() == TPlanetSurfaceLocation::kSunId) {
        return kGoToPlanetItem;
    }
    return kGoToSatelliteItem;
}

} // namespace

bool ToggleBodyDisplay(TSolarBody& body, EBodyDisplay display)
{
    switch (display) {
    case EBodyDisplay::kOrbit:
        PlayApplicationSound(kSoundOrbitToggled);
        body.SetShowOrbit(!body.GetShowOrbit());
        return true;
    case EBodyDisplay::kLocalPath:
        PlayApplicationSound(kSoundPathToggled);
        body.ToggleTrailB();
        // Read after the toggle, so null means the path was just switched off and its drawing has
        // to be cleared.
        return body.GetTrailB() == nullptr;
    case EBodyDisplay::kCelestialPath:
        PlayApplicationSound(kSoundPathToggled);
        body.ToggleTrailA();
        return body.GetTrailA() == nullptr;
    }
    return false;
}

void GoToBody(TSkyState& state, TSolarBody& body)
{
    TViewingLocation* current = state.GetViewingLocation();
    if (current == nullptr) {
        return;
    }
    auto destination = std::make_unique<TPlanetSurfaceLocation>(&state, body.GetId());
    // From any other kind of location nothing is carried over, and the destination keeps what its
    // constructor gave it.
    if (auto* surface = dynamic_cast<TPlanetSurfaceLocation*>(current)) {
        SphericalPosition position;
        surface->GetSurfacePosition(position);
        destination->SetLongitude(position.longitude, true);
        destination->SetLatitude(position.latitude);
        destination->SetElevation(surface->GetElevation());
    }
    // Copied before the switch, because current may no longer be valid once the state has taken
    // the destination.
    std::unique_ptr<TViewingLocation> kept(current->Clone(&state));
    state.SetViewingLocation(std::move(destination));
    PlayApplicationSound(kSoundLocationMoved);
    state.PostAction(std::make_unique<TLocationAction>(state, std::move(kept), GoToUndoItem(body), true));
}
