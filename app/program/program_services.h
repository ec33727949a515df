#pragma once

#include <functional>
#include <vector>

#include "app/note_poster.h"
#include "app/shown_alerts.h"
#include "graphics/graphics_services.h"
#include "skydata/options/view_magnitude_limits.h"
#include "skyview/action_makers.h"
#include "solarsystem/solar_system_display.h"

class TProgramAlerts;

// What the program is made of: the implementation of every port through
// which a lower folder reaches a higher one, installed for the life of the
// object. The main routine makes one before the application object and
// deletes it after; a test that makes the application makes one as well.
class TProgramServices {
public:
    // The alerts go to the given port; without one the program's notes show
    // them.
    explicit TProgramServices(TProgramAlerts* alerts = nullptr);
    // Removes every service again, in the reverse order.
    ~TProgramServices();
    TProgramServices(const TProgramServices&) = delete;
    TProgramServices& operator=(const TProgramServices&) = delete;

private:
    template <typename Service>
    void Install(Service* service);
    template <typename Service>
    void InstallFinder(Service* (*finder)());

    TShownAlerts shownAlerts_;
    TGraphicsOffscreenImageMaker offscreenImages_;
    TGraphicsBodyTextureMaker bodyTextures_;
    TSolarSystemDisplay solarSystemDisplay_;
    TSkyViewLayerActionMaker layerActions_;
    TSkyViewDaylightActionMaker daylightActions_;
    TViewMagnitudeLimits magnitudeLimits_;
    TQueuedNotePoster notePoster_;
    std::vector<std::function<void()>> removals_;
};
