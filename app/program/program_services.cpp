#include "app/program/program_services.h"

#include "astro/ports/magnitude_limits.h"
#include "astro/ports/note_poster.h"
#include "graphics/clipped_pen.h"
#include "platform/installed.h"
#include "skydata/ports/program_alerts.h"

template <typename Service>
void TProgramServices::Install(Service* service)
{
    platform::Installed<Service>::Install(service);
    removals_.push_back([service] { platform::Installed<Service>::Remove(service); });
}

TProgramServices::TProgramServices(TProgramAlerts* alerts)
{
    Install<TProgramAlerts>(alerts != nullptr ? alerts : &shownAlerts_);
    Install<TClippedPenInterface>(&gSkyPen);
    Install<TOffscreenImageMaker>(&offscreenImages_);
    Install<TBodyTextureMaker>(&bodyTextures_);
    Install<TSolarSystemDisplayInterface>(&solarSystemDisplay_);
    Install<TLayerActionMaker>(&layerActions_);
    Install<TDaylightActionMaker>(&daylightActions_);
    Install<TMagnitudeLimits>(&magnitudeLimits_);
    Install<TNotePoster>(&notePoster_);
}

TProgramServices::~TProgramServices()
{
    while (!removals_.empty()) {
        removals_.back()();
        removals_.pop_back();
    }
}
