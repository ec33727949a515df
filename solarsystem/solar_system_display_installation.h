#pragma once

#include "platform/owned_install.h"
#include "solarsystem/solar_system_display.h"

// The solar-system display, made and installed for the life of the object,
// as the program installs it for the run.
using SolarSystemDisplayInstallation = platform::OwnedInstall<TSolarSystemDisplayInterface, TSolarSystemDisplay>;
