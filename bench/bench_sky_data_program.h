#pragma once

#include "bench/bench_sky.h"
#include "framework/ports/toolbox_state.h"
#include "platform/widget_application.h"
#include "skydata/sky_data_classes.h"

// What a sky-data benchmark sets up before anything else: the offscreen
// display unless one is chosen, the toolbox marked running (so that the
// engine's handles are released again), the application with the full-sky
// zoom, and the sky-data classes registered.
class BenchSkyDataProgram {
public:
    BenchSkyDataProgram()
    {
        platform::UseOffscreenDisplayUnlessChosen();
        gToolboxActive = true;
        application.fullSkyZoom = true;
        RegisterSkyDataClasses();
    }

    BenchSkyApplication application;
};
