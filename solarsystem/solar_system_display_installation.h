#pragma once

#include "astro/ports/magnitude_limits.h"
#include "platform/owned_install.h"
#include "skydata/options/view_magnitude_limits.h"
#include "solarsystem/solar_system_display.h"

// What the astronomy engine's bodies are drawn through, made and installed
// for the life of the object as the program installs them for the run: the
// solar-system display, and the views' magnitude limits by which a body too
// faint for a view is left out of its drawing. The two go together: without
// the limits every moon fails its visibility test and is never drawn.
class SolarSystemDisplayInstallation {
public:
    TSolarSystemDisplay& Get() { return display_.Get(); }

private:
    platform::OwnedInstall<TSolarSystemDisplayInterface, TSolarSystemDisplay> display_;
    platform::OwnedInstall<TMagnitudeLimits, TViewMagnitudeLimits> magnitudeLimits_;
};
