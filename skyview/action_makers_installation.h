#pragma once

#include "platform/installed.h"
#include "skyview/action_makers.h"

// The sky view's makers of the layers' show/hide and daylight actions, made
// and installed for the life of the object in that order, as the program
// installs them.
class SkyViewActionMakersInstallation {
public:
    SkyViewActionMakersInstallation() = default;
    SkyViewActionMakersInstallation(const SkyViewActionMakersInstallation&) = delete;
    SkyViewActionMakersInstallation& operator=(const SkyViewActionMakersInstallation&) = delete;

private:
    TSkyViewLayerActionMaker layerMaker_;
    TSkyViewDaylightActionMaker daylightMaker_;
    platform::ScopedInstall<TLayerActionMaker> installedLayerMaker_ {&layerMaker_};
    platform::ScopedInstall<TDaylightActionMaker> installedDaylightMaker_ {&daylightMaker_};
};

// The same makers installed for the rest of the run.
inline void InstallSkyViewActionMakers()
{
    static TSkyViewLayerActionMaker layerMaker;
    static TSkyViewDaylightActionMaker daylightMaker;
    platform::Installed<TLayerActionMaker>::Install(&layerMaker);
    platform::Installed<TDaylightActionMaker>::Install(&daylightMaker);
}
