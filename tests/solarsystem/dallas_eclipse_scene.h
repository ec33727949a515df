#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "astro/core/constants.h"
#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_messages.h"
#include "astro/standard_projection.h"
#include "astro/time_flow.h"
#include "framework/core/listener.h"
#include "solarsystem/solar_system_display.h"
#include "solarsystem/solar_system_display_installation.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/solarsystem/built_planet_bodies.h"

// The shipped bodies seen from Dallas on the day of the total eclipse of
// 2024-04-08, with the real display, through a view of the daylit sky.
// Clock changes reach the observer and the bodies with a new ephemeris stamp.
class DallasEclipseScene : public ::testing::Test, public LListener {
protected:
    static constexpr double kEclipseDay = 2460408.5;

    DallasEclipseScene()
    {
        LoadBuiltPlanetBodies(database_, state_);
        auto location = std::make_unique<TPlanetSurfaceLocation>(&state_, kEarthId);
        location->SetLatitude(32.7767 * kRadiansPerDegree);
        location->SetLongitude(-96.797 * kRadiansPerDegree, false);
        location_ = location.get();
        state_.SetLocation(std::move(location));
        state_.GetTimeFlow()->AddListener(this);
    }

    void ListenToMessage(std::int32_t message, void* param) override
    {
        if (message == kMsgTimeChanged) {
            ++state_.stamp;
            state_.BroadcastMessage(message, param);
        }
    }

    // Sets the clock to the hour (UT) of the eclipse day.
    void SetTimeOfDay(double hours, double minutes, double seconds)
    {
        state_.GetTimeFlow()->SetJulianDay(kEclipseDay + (hours + minutes / 60.0 + seconds / 3600.0) / 24.0, false);
    }

    std::unique_ptr<SolarSystemDisplayInstallation> installed_ = std::make_unique<SolarSystemDisplayInstallation>();
    TPlanetDatabase database_;
    BodySkyState state_;
    TPlanetSurfaceLocation* location_ = nullptr;
    // A view of the daylit sky at its default scale, whose precision the
    // daylight sky asks the bodies for.
    TStandardProjection projection_ {{900, 1600}, 55.0 * kRadiansPerDegree, 180.0 * kRadiansPerDegree, -1.0,
                                     state_.GetReferenceFrames()};
};
