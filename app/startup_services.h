#pragma once

#include <memory>
#include <optional>

#include "app/note_poster.h"
#include "app/screen_changes.h"
#include "astro/ports/magnitude_limits.h"
#include "astro/ports/note_poster.h"
#include "platform/installed.h"
#include "skydata/options/view_magnitude_limits.h"

class ScopedSkyLayerTypeList;
class SolarSystemDisplayInstallation;
class TSkyLayerTypeList;

// What the application's construction starts and installs for the whole
// run beside the objects the application keeps in its own fields, each
// undone in reverse order when the application goes (also when its
// construction fails part way).
class TStartupServices {
public:
    TStartupServices();
    ~TStartupServices();
    TStartupServices(const TStartupServices&) = delete;
    TStartupServices& operator=(const TStartupServices&) = delete;

    // The pixel engine's start-up call (sky pen, image makers, sphere
    // tables), the star icons, the warp tables with the body-surface grid,
    // and the body scale tables.
    void StartGraphics();
    // The planet files' reader for the start-up loader and the solar-system
    // display; the makers of the layers' undoable show and hide actions; the
    // magnitude limits of the views; the note poster.
    void InstallDrawingServices();
    // The layer-type list as the program's.
    void InstallLayerTypes(TSkyLayerTypeList& layerTypes);

    TScreenWatch& Screens() { return screens_; }

private:
    TScreenWatch screens_;
    bool graphicsStarted_ = false;
    std::unique_ptr<SolarSystemDisplayInstallation> solarSystemDisplay_;
    TViewMagnitudeLimits magnitudeLimits_;
    std::optional<platform::ScopedInstall<TMagnitudeLimits>> installedMagnitudeLimits_;
    TQueuedNotePoster notePoster_;
    std::optional<platform::ScopedInstall<TNotePoster>> installedNotePoster_;
    std::unique_ptr<ScopedSkyLayerTypeList> installedLayerTypes_;
};
