/*
 * Runs the start-up calls for graphics, planet-file reading and layer types, and undoes on
 * destruction what needs undoing.
 */
#include "app/startup_services.h"

#include "astro/solar_body_record.h"
#include "graphics/graphics_services.h"
#include "graphics/star_sprites.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "solarsystem/body_surface.h"
#include "solarsystem/planets_layer_loading.h"

TStartupServices::TStartupServices() = default;

TStartupServices::~TStartupServices()
{
    // Reset by hand because members are destroyed only after this body, which would be after the
    // icons are released.
    installedLayerTypes_.reset();
    if (graphicsStarted_) {
        ReleaseStarIcons();
    }
}

void TStartupServices::StartGraphics()
{
    InitGraphicsServices();
    // Set before the icons load, so the destructor releases them even when a later call here
    // throws.
    graphicsStarted_ = true;
    LoadStarIcons();
    InitBodySurfaceDrawing();
    InitBodyScaleTables();
}

void TStartupServices::RegisterDataFileReaders()
{
    InstallPlanetDataLoading();
}

void TStartupServices::InstallLayerTypes(TSkyLayerTypeList& layerTypes)
{
    installedLayerTypes_ = std::make_unique<ScopedSkyLayerTypeList>(&layerTypes);
}
