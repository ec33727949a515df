#pragma once

#include "graphics/clipped_pen.h"
#include "graphics/graphics_services.h"
#include "platform/owned_install.h"

// The pixel engine's image and texture makers.
using GraphicsImageMakersInstallation =
    platform::OwnedInstalls<platform::OwnedInstall<TOffscreenImageMaker, TGraphicsOffscreenImageMaker>,
        platform::OwnedInstall<TBodyTextureMaker, TGraphicsBodyTextureMaker>>;

// The sky pen and the image and texture makers, installed for the life of
// the object in that order, as the program installs them.
class GraphicsServicesInstallation {
private:
    platform::ScopedInstall<TClippedPenInterface> installedPen_ {&gSkyPen};
    GraphicsImageMakersInstallation imageMakers_;
};

// The pixel engine as the program's start-up makes it: the services above
// installed and the shared sphere-grid tables built, for the life of the
// object (tests and tools).
class ScopedGraphicsServices {
public:
    ScopedGraphicsServices() { InitGraphicsServices(); }
    ScopedGraphicsServices(const ScopedGraphicsServices&) = delete;
    ScopedGraphicsServices& operator=(const ScopedGraphicsServices&) = delete;

private:
    GraphicsServicesInstallation installation_;
};

// The same services installed for the rest of the run.
inline void InstallGraphicsServicesForTheRun()
{
    GraphicsImageMakersInstallation::InstallForTheRun();
    InitGraphicsServices();
    platform::Installed<TClippedPenInterface>::Install(&gSkyPen);
}
