/*
 * Tears down the program-wide objects that start-up leaves in globals. The options manager goes
 * first, while the other globals still exist, and each plainly deleted pointer is set to null at
 * once so that none is left dangling.
 */
#include "app/startup_globals.h"

#include "astro/home_location.h"
#include "framework/drawing/font_cache.h"
#include "graphics/global_sky_grid.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/horizon/scenery_library.h"
#include "skyview/options_manager.h"
#include "solarsystem/body_surface.h"

TStartupGlobals::~TStartupGlobals()
{
    // The options manager saves the default options file as it goes.
    delete gOptionsManager;
    gOptionsManager = nullptr;
    delete gEarthExtrasCatalogue;
    gEarthExtrasCatalogue = nullptr;
    delete gGlobalSkyGrid;
    gGlobalSkyGrid = nullptr;
    gSurfaceGrid.reset();
    DeleteProgramSceneryLibrary();
    DeleteHomeLocation();
    FreeFontCache();
}
