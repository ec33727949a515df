#include "app/program/program_services.h"

#include "app/ports/browser_link.h"
#include "app/sky_application.h"
#include "astro/planet_database.h"
#include "astro/ports/magnitude_limits.h"
#include "astro/ports/note_poster.h"
#include "astro/ports/open_skies.h"
#include "astro/ports/scenery_library.h"
#include "graphics/clipped_pen.h"
#include "platform/installed.h"
#include "skydata/horizon/scenery_library.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/ports/program_alerts.h"
#include "skyview/open_skies.h"

namespace {

TBrowserLink* ApplicationBrowserLink()
{
    const TSkyApplication* application = TheSkyApplication();
    return application != nullptr ? application->MadeBrowserLink() : nullptr;
}

TPlugInManager* ApplicationPlugInManager()
{
    const TSkyApplication* application = TheSkyApplication();
    return application != nullptr ? application->MadePlugInManager() : nullptr;
}

} // namespace

template <typename Service>
void TProgramServices::Install(Service* service)
{
    platform::Installed<Service>::Install(service);
    removals_.push_back([service] { platform::Installed<Service>::Remove(service); });
}

template <typename Service>
void TProgramServices::InstallFinder(Service* (*finder)())
{
    platform::Installed<Service>::InstallFinder(finder);
    removals_.push_back([finder] { platform::Installed<Service>::RemoveFinder(finder); });
}

TProgramServices::TProgramServices(TProgramAlerts* alerts)
{
    Install<TProgramAlerts>(alerts != nullptr ? alerts : &shownAlerts_);
    Install<TClippedPenInterface>(&gSkyPen);
    Install<TOffscreenImageMaker>(&offscreenImages_);
    Install<TBodyTextureMaker>(&bodyTextures_);
    Install<TSolarSystemDisplayInterface>(&solarSystemDisplay_);
    Install<TLayerActionMaker>(&layerActions_);
    Install<TDaylightActionMaker>(&daylightActions_);
    Install<TMagnitudeLimits>(&magnitudeLimits_);
    Install<TNotePoster>(&notePoster_);
    // Made and deleted while the program runs:
    InstallFinder<TSceneryLibraryInterface>(ProgramSceneryLibrary);
    InstallFinder<TOpenSkies>(OpenSkiesOfDocuments);
    InstallFinder<TBrowserLink>(ApplicationBrowserLink);
    InstallFinder<TPlugInManager>(ApplicationPlugInManager);
    InstallFinder<TPlanetDatabase>(PlanetDatabaseOfLayerTypes);
}

TProgramServices::~TProgramServices()
{
    while (!removals_.empty()) {
        removals_.back()();
        removals_.pop_back();
    }
}
