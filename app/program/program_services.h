#pragma once

#include "app/note_poster.h"
#include "app/ports/browser_link.h"
#include "app/shown_alerts.h"
#include "astro/planet_database.h"
#include "astro/ports/note_poster.h"
#include "astro/ports/open_skies.h"
#include "astro/ports/scenery_library.h"
#include "framework/documents/file_dialog.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/installed.h"
#include "platform/owned_install.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/ports/program_alerts.h"
#include "skyview/action_makers_installation.h"
#include "skyview/standard_engine_dialogs.h"
#include "solarsystem/solar_system_display_installation.h"

// What the program is made of: the implementation of every port through
// which a lower folder reaches a higher one, installed for the life of the
// object in the order the members below are listed, and removed again in
// the reverse order. The main routine makes one before the application
// object and deletes it after; a test that makes the application makes one
// as well.
class TProgramServices {
public:
    // The alerts go to the given port; without one the program's notes show
    // them.
    explicit TProgramServices(TProgramAlerts* alerts = nullptr);
    TProgramServices(const TProgramServices&) = delete;
    TProgramServices& operator=(const TProgramServices&) = delete;

private:
    static TBrowserLinkInterface* ApplicationBrowserLink();
    static TPlugInManagerInterface* ApplicationPlugInManager();

    TShownAlerts shownAlerts_;
    platform::ScopedInstall<TProgramAlerts> installedAlerts_;
    GraphicsServicesInstallation graphics_;
    SolarSystemDisplayInstallation solarSystemDisplay_;
    SkyViewActionMakersInstallation actionMakers_;
    platform::OwnedInstall<TNotePoster, TQueuedNotePoster> notePoster_;
    platform::OwnedInstall<TEngineDialogs, TStandardEngineDialogs> engineDialogs_;
    platform::OwnedInstall<TSaveFileQuestion, LFileDialogSaveQuestion> saveFileQuestion_;
    // Made and deleted while the program runs:
    platform::ScopedFinder<TSceneryLibraryInterface> sceneryLibrary_;
    platform::ScopedFinder<TOpenSkies> openSkies_;
    platform::ScopedFinder<TBrowserLinkInterface> browserLink_ {ApplicationBrowserLink};
    platform::ScopedFinder<TPlugInManagerInterface> plugInManager_ {ApplicationPlugInManager};
    platform::ScopedFinder<TPlanetDatabase> planetDatabase_;
};
