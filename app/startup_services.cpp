#include "app/startup_services.h"

#include "astro/solar_body_record.h"
#include "graphics/graphics_services.h"
#include "graphics/star_sprites.h"
#include "skydata/sky_layer_type_list.h"
#include "solarsystem/body_surface.h"
#include "solarsystem/planets_layer_loading.h"
#include "skyview/action_makers.h"
#include "solarsystem/solar_system_display.h"

TStartupServices::TStartupServices() = default;

TStartupServices::~TStartupServices()
{
    installedLayerTypes_.reset();
    installedNotePoster_.reset();
    installedMagnitudeLimits_.reset();
    solarSystemDisplay_.reset();
    if (graphicsStarted_) {
        ReleaseStarIcons();
        ShutdownGraphicsServices();
    }
}

void TStartupServices::StartGraphics()
{
    InitGraphicsServices();
    graphicsStarted_ = true;
    LoadStarIcons();
    InitBodySurfaceDrawing();
    InitBodyScaleTables();
}

void TStartupServices::InstallDrawingServices()
{
    InstallPlanetDataLoading();
    InstallSkyViewActionMakers();
    solarSystemDisplay_ = InstallSolarSystemDisplay();
    installedMagnitudeLimits_.emplace(&magnitudeLimits_);
    installedNotePoster_.emplace(&notePoster_);
}

void TStartupServices::InstallLayerTypes(TSkyLayerTypeList& layerTypes)
{
    installedLayerTypes_ = std::make_unique<ScopedSkyLayerTypeList>(&layerTypes);
}
