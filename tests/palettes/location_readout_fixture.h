#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "astro/core/constants.h"
#include "astro/planet_surface_location.h"
#include "framework/commands/commander.h"
#include "framework/windows/window.h"
#include "palettes/coordinate_field.h"
#include "palettes/location_readout.h"
#include "palettes/location_readout_text.h"
#include "platform/input_events.h"
#include "platform/ticks.h"
#include "platform/toolbox_event_codes.h"
#include "skyview/sky_state.h"
#include "tests/palettes/stepper_display_fixture.h"

inline double ReadoutDegrees(double degrees)
{
    return degrees * kRadiansPerDegree;
}

// The shown value of an angle: "45 S", "179 W", "0".
inline std::string ReadoutShown(double angle, char negative, char positive)
{
    const ShownDegrees shown = ShowDegrees(angle);
    std::string text = std::to_string(shown.whole);
    if (shown.hemisphere != 0) {
        text += ' ';
        text += shown.hemisphere < 0 ? negative : positive;
    }
    return text;
}

// A sky of the built data on the Earth's surface under an application
// commander, on manual ticks, and the read-out aimed at it in a window.
class ReadoutFixture : public StepperDisplayFixture {
protected:
    ReadoutFixture()
    {
        state_ = OnEarth();
        readout_ = MakeReadout(state_.get());
    }

    static std::unique_ptr<TSkyState> OnEarth()
    {
        std::unique_ptr<TSkyState> state = MakeState();
        state->SetViewingLocation(
            std::make_unique<TPlanetSurfaceLocation>(state.get(), TPlanetSurfaceLocation::kEarthId));
        return state;
    }
    TLocationReadout* MakeReadout(TSkyState* state)
    {
        auto* readout = new TLocationReadout(
            window_test::PaneFrame(*window_, 10, 10, TLocationReadout::kWidth, TLocationReadout::kHeight), SViewInfo {},
            state);
        readout->FinishCreate();
        return readout;
    }
    static TPlanetSurfaceLocation& Surface(TSkyState& state)
    {
        return dynamic_cast<TPlanetSurfaceLocation&>(*state.GetViewingLocation());
    }
    TPlanetSurfaceLocation& Surface() const { return Surface(*state_); }

    // Puts the observer there, with that zone, and has the read-out load it.
    void PlaceAt(double latitudeDegrees, double longitudeDegrees, std::int32_t zoneOffset = 0)
    {
        Surface().SetLatitude(ReadoutDegrees(latitudeDegrees));
        Surface().SetLongitude(ReadoutDegrees(longitudeDegrees), false);
        Surface().SetZoneOffset(zoneOffset);
        readout_->Load();
    }
    // The observer's present latitude and longitude, in degrees.
    SphericalPosition Place() const
    {
        SphericalPosition position;
        Surface().GetSurfacePosition(position);
        return {position.longitude * kDegreesPerRadian, position.latitude * kDegreesPerRadian, 1.0};
    }
    std::string LatitudeShown() const { return ReadoutShown(readout_->EditedLatitude(), 'S', 'N'); }
    std::string LongitudeShown() const { return ReadoutShown(readout_->EditedLongitude(), 'W', 'E'); }

    TLocationReadout* readout_ = nullptr;
};

