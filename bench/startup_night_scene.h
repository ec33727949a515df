#pragma once

#include <memory>

#include "astro/core/constants.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/layers/sky_layer.h"
#include "skyview/sky_document.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

// The night the start-up benchmark's second start opens: a winter night at
// 42 degrees north, 71 degrees west (local time five hours behind UT), at
// 22:00 local time on 29 January 2025, a night of new Moon, the gaze
// south-east and 25 degrees up, where the winter Milky Way runs down
// through Monoceros and Puppis towards the horizon.
struct StartupNightScene {
    static constexpr double kLatitude = 42.0;
    static constexpr double kLongitude = -71.0;
    // 2025-01-30 03:00 UT, 22:00 the evening before at five hours west.
    static constexpr double kJulianDay = 2460705.5 + 3.0 / 24.0;
    static constexpr double kGazeAltitude = 25.0;
    // On the compass: east is 90 degrees.
    static constexpr double kGazeAzimuth = 135.0;
};

// Puts the night into the document's sky: the observer on the Earth at the
// scene's place (its time zone following the longitude), the clock stopped
// at the scene's time, the local orientation and the gaze turned to the
// scene's direction.
inline void PutStartupNightScene(TSkyDocument& document)
{
    TSkyState& state = document.GetSkyState();
    auto location = std::make_unique<TPlanetSurfaceLocation>(&state, TPlanetSurfaceLocation::kEarthId);
    location->SetLatitude(StartupNightScene::kLatitude * kRadiansPerDegree);
    location->SetLongitude(StartupNightScene::kLongitude * kRadiansPerDegree, true);
    state.SetViewingLocation(std::move(location));
    state.GetTimeFlow()->SetFlowMode(kFlowStopped, false);
    state.GetTimeFlow()->SetJulianDay(StartupNightScene::kJulianDay, false);
    state.ObeySkyCommand(kCmdOrientLocal);
    for (TSkyLayer* layer : state.GetLayers()) {
        if (auto* constellations = dynamic_cast<TConstellationOptions*>(layer->options.get())) {
            constellations->shown = true;
            constellations->figures = true;
        }
    }
    if (TSkyView* view = document.GetSkyView()) {
        // The projection counts azimuths the other way round from the
        // compass.
        const SphericalPosition gaze {(360.0 - StartupNightScene::kGazeAzimuth) * kRadiansPerDegree,
                                      StartupNightScene::kGazeAltitude * kRadiansPerDegree, 1.0};
        view->GetProjection()->SetGazeDirection(kFrameLocal, gaze, true);
        view->InvalidateSky();
    }
}
