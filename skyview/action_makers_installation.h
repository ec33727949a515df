#pragma once

#include "platform/owned_install.h"
#include "skyview/action_makers.h"

// The sky view's makers of the layers' show/hide and daylight actions,
// installed in that order, as the program installs them.
using SkyViewActionMakersInstallation =
    platform::OwnedInstalls<platform::OwnedInstall<TLayerActionMaker, TSkyViewLayerActionMaker>,
        platform::OwnedInstall<TDaylightActionMaker, TSkyViewDaylightActionMaker>>;
