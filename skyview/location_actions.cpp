/*
 * Carries out changes of a sky's viewing location as exchanges. Each action holds the values to
 * apply; its Swap reads the state's present values, applies its own, and keeps the ones it read.
 * The same Swap thus serves for doing and undoing, and the palettes are told after the state has
 * its new values.
 */
#include "skyview/location_actions.h"

#include <utility>

#include "astro/core/vector3.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/time_palette.h"
#include "astro/space_location.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_state.h"

namespace {

// Throws kCodeNilObject when the state has no viewing location, so the Swap methods fail before
// they change anything.
TViewingLocation& LocationOf(const TSkyState& state)
{
    TViewingLocation* location = state.GetViewingLocation();
    platform::ThrowIfNull(location, platform::kCodeNilObject);
    return *location;
}

// Positions are taken at full precision.
constexpr double kExactPosition = 0.0;

} // namespace

// -- TElevationAction --

TElevationAction::TElevationAction(TSkyState& state, double elevation, std::int16_t stringIndex, bool done)
    : TViewAction(kTag, stringIndex, done), state_(state), elevation_(elevation)
{
}

// With elevation 0 in the state and 100 in the action, the first Swap leaves 100 in the state and
// 0 here, and the next one turns it back.
void TElevationAction::Swap()
{
    TViewingLocation& location = LocationOf(state_);
    const double taken = location.GetElevation();
    location.SetElevation(elevation_);
    if (TToolsPaletteInterface* tools = ToolsPalette()) {
        tools->UpdateElevationControls();
    }
    elevation_ = taken;
}

// -- TLocationAction --

TLocationAction::TLocationAction(TSkyState& state, std::unique_ptr<TViewingLocation> location,
                                 std::int16_t stringIndex, bool done)
    : TViewAction(kTag, stringIndex, done), state_(state), location_(std::move(location))
{
    // A null location is refused at construction, because Swap would hand it to the state as its
    // viewing location.
    platform::ThrowIfNull(location_.get(), platform::kCodeNilObject);
}

TLocationAction::~TLocationAction() = default;

void TLocationAction::Swap()
{
    // The clone must come first: SetViewingLocation takes over the action's object, and the
    // state's old location could no longer be copied after it. If cloning throws, neither side has
    // changed.
    std::unique_ptr<TViewingLocation> taken(LocationOf(state_).Clone(&state_));
    state_.SetViewingLocation(std::move(location_));
    location_ = std::move(taken);
}

// -- TLatLongAction --

TLatLongAction::TLatLongAction(TSkyState& state, double latitude, double longitude, std::int32_t zoneOffset,
                               std::int16_t stringIndex, bool done)
    : TViewAction(kTag, stringIndex, done), state_(state), latitude_(latitude), longitude_(longitude),
      zoneOffset_(zoneOffset)
{
}

// Which pair of values is exchanged depends on the location's actual class. A location that is
// neither on a surface nor in space is left untouched, and so are the saved values.
void TLatLongAction::Swap()
{
    TViewingLocation& location = LocationOf(state_);
    if (auto* surface = dynamic_cast<TPlanetSurfaceLocation*>(&location)) {
        // All three old values are read before the first setter runs, so a setter that affects
        // another value can't spoil what is saved for the way back.
        SphericalPosition taken;
        surface->GetSurfacePosition(taken);
        const std::int32_t takenZone = surface->GetZoneOffset();
        surface->SetLatitude(latitude_);
        surface->SetLongitude(longitude_, false);
        surface->SetZoneOffset(zoneOffset_);
        if (TToolsPaletteInterface* tools = ToolsPalette()) {
            tools->RefreshLocation();
        }
        if (TTimePaletteInterface* palette = TimePalette()) {
            palette->TimeChanged(state_.GetSkyWindow());
        }
        latitude_ = taken.latitude;
        longitude_ = taken.longitude;
        zoneOffset_ = takenZone;
        return;
    }
    if (auto* space = dynamic_cast<TSpaceLocation*>(&location)) {
        Vector3 ecliptic;
        space->GetEclipticPosition(ecliptic, kExactPosition);
        const SphericalPosition taken = CartesianToSpherical(ecliptic);
        // The new direction is combined with the old distance. For a position at longitude 10,
        // latitude 0 and distance 3, an action holding longitude 50 and latitude 20 leads to (50,
        // 20, 3) and keeps 10 and 0. SphericalPosition takes longitude first, unlike this action's
        // constructor.
        space->SetPositionFromEcliptic(SphericalToCartesian(SphericalPosition(longitude_, latitude_, taken.distance)));
        latitude_ = taken.latitude;
        longitude_ = taken.longitude;
        zoneOffset_ = 0;
    }
}
