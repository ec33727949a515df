#pragma once

#include <memory>

#include "app/screen_changes.h"

class ScopedSkyLayerTypeList;
class TSkyLayerTypeList;

// What the application's construction starts for the whole run beside the
// objects the application keeps in its own fields, each undone in reverse
// order when the application goes (also when its construction fails part
// way). The services the lower folders reach through their ports are the
// program's (app/program).
class TStartupServices {
public:
    TStartupServices();
    ~TStartupServices();
    TStartupServices(const TStartupServices&) = delete;
    TStartupServices& operator=(const TStartupServices&) = delete;

    // The pixel engine's start-up call (sphere tables), the star icons, the
    // warp tables with the body-surface grid, and the body scale tables.
    void StartGraphics();
    // The planet files' reader for the start-up loader.
    void RegisterDataFileReaders();
    // The layer-type list as the program's.
    void InstallLayerTypes(TSkyLayerTypeList& layerTypes);

    TScreenWatch& Screens() { return screens_; }

private:
    TScreenWatch screens_;
    bool graphicsStarted_ = false;
    std::unique_ptr<ScopedSkyLayerTypeList> installedLayerTypes_;
};
