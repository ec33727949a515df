/*
 * Follows the body's sky state to its viewing location and that location's scenery set; a null or
 * a failed cast on the way gives null.
 */
#include "solarsystem/viewing_scenery.h"

#include "astro/planet_surface_location.h"
#include "astro/ports/sky_state.h"
#include "astro/solar_body.h"
#include "skydata/scenery_set.h"

TScenerySet* ViewingScenerySet(const TSolarBody& body)
{
    const TSkyStateInterface* state = body.GetSkyState();
    const auto* location =
        state != nullptr ? dynamic_cast<const TPlanetSurfaceLocation*>(state->GetViewingLocation()) : nullptr;
    return location != nullptr ? dynamic_cast<TScenerySet*>(location->GetScenerySet()) : nullptr;
}
