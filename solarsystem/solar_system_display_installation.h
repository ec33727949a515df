#pragma once

#include <memory>

#include "platform/installed.h"
#include "solarsystem/solar_system_display.h"

// The solar-system display, made and installed for the life of the object,
// as the program installs it for the run.
class SolarSystemDisplayInstallation {
public:
    SolarSystemDisplayInstallation() = default;
    SolarSystemDisplayInstallation(const SolarSystemDisplayInstallation&) = delete;
    SolarSystemDisplayInstallation& operator=(const SolarSystemDisplayInstallation&) = delete;

    TSolarSystemDisplay& Display() { return display_; }

private:
    TSolarSystemDisplay display_;
    platform::ScopedInstall<TSolarSystemDisplayInterface> installed_ {&display_};
};

inline std::unique_ptr<SolarSystemDisplayInstallation> InstallSolarSystemDisplay()
{
    return std::make_unique<SolarSystemDisplayInstallation>();
}
