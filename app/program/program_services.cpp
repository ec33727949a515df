/*
 * Ties ports to their implementations; the finders take functions instead of objects, because what
 * they find comes and goes during the run.
 */
#include "app/program/program_services.h"

#include "app/sky_application.h"
#include "skydata/horizon/scenery_library.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skyview/open_skies.h"

// shownAlerts_ is declared before installedAlerts_, so it exists before its address is installed
// and outlives that installation.
TProgramServices::TProgramServices(TProgramAlerts* alerts)
    : installedAlerts_(alerts != nullptr ? alerts : &shownAlerts_), sceneryLibrary_(ProgramSceneryLibrary),
      openSkies_(OpenSkiesOfDocuments), planetDatabase_(PlanetDatabaseOfLayerTypes)
{
}

TBrowserLinkInterface* TProgramServices::ApplicationBrowserLink()
{
    const TSkyApplication* application = TheSkyApplication();
    return application != nullptr ? application->MadeBrowserLink() : nullptr;
}

TPlugInManagerInterface* TProgramServices::ApplicationPlugInManager()
{
    const TSkyApplication* application = TheSkyApplication();
    return application != nullptr ? application->MadePlugInManager() : nullptr;
}
