#pragma once

#include "platform/installed.h"
#include "skyview/action_makers.h"

// Installs the sky view's makers of the layers' show/hide and daylight
// actions for the rest of the run, as the program does.
inline void InstallSkyViewActionMakers()
{
    static TSkyViewLayerActionMaker layerMaker;
    static TSkyViewDaylightActionMaker daylightMaker;
    platform::Installed<TLayerActionMaker>::Install(&layerMaker);
    platform::Installed<TDaylightActionMaker>::Install(&daylightMaker);
}
