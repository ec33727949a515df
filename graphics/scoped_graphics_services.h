#pragma once

#include "graphics/clipped_pen.h"
#include "graphics/graphics_services.h"
#include "platform/installed.h"

// The sky pen and the pixel engine's image and texture makers, made and
// installed for the life of the object in that order, as the program
// installs them.
class GraphicsServicesInstallation {
public:
    GraphicsServicesInstallation() = default;
    GraphicsServicesInstallation(const GraphicsServicesInstallation&) = delete;
    GraphicsServicesInstallation& operator=(const GraphicsServicesInstallation&) = delete;

private:
    TGraphicsOffscreenImageMaker offscreenImages_;
    TGraphicsBodyTextureMaker bodyTextures_;
    platform::ScopedInstall<TClippedPenInterface> installedPen_ {&gSkyPen};
    platform::ScopedInstall<TOffscreenImageMaker> installedOffscreenImages_ {&offscreenImages_};
    platform::ScopedInstall<TBodyTextureMaker> installedBodyTextures_ {&bodyTextures_};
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
    static TGraphicsOffscreenImageMaker offscreenImages;
    static TGraphicsBodyTextureMaker bodyTextures;
    InitGraphicsServices();
    platform::Installed<TClippedPenInterface>::Install(&gSkyPen);
    platform::Installed<TOffscreenImageMaker>::Install(&offscreenImages);
    platform::Installed<TBodyTextureMaker>::Install(&bodyTextures);
}
