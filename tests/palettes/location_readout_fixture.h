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
#include "tests/framework/window_test_support.h"
#include "tests/skyview/sky_fixture.h"

inline platform::ToolboxEvent ReadoutKeyDown(std::uint8_t character)
{
    platform::ToolboxEvent event;
    event.kind = platform::kKeyDownEvent;
    event.message = platform::MakeKeyMessage(0, character);
    return event;
}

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

// The window fixture's windows and templates, opened and closed by the
// read-out's fixture.
class ReadoutWindows : public window_test::WindowFixture {
public:
    using WindowFixture::Info;
    void Open() { SetUp(); }
    void Close() { TearDown(); }
    void TestBody() override {}
};

// A sky of the built data on the Earth's surface under an application
// commander, on manual ticks, and the read-out aimed at it in a window.
class ReadoutFixture : public SkyFixture {
protected:
    ReadoutFixture()
    {
        platform::SetTickSourceForTesting([this] { return ticks_; });
        windows_.Open();
        gApplication = &application_;
        window_ = new LWindow(ReadoutWindows::Info(window_test::kDocument, 2));
        window_->Show();
        state_ = OnEarth();
        readout_ = MakeReadout(state_.get());
    }
    ~ReadoutFixture() override
    {
        LCommander::SwitchTarget(&application_);
        delete window_;
        state_.reset();
        windows_.Close();
        gApplication = nullptr;
        platform::SetTickSourceForTesting({});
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
    // Typed a little after the key before, so that the entry goes on.
    bool Press(std::uint8_t character)
    {
        ticks_ += 10;
        return LCommander::GetTarget()->ProcessKeyPress(ReadoutKeyDown(character));
    }
    void Click(TStepperField& field) { field.ClickSelf(MouseDownRecord {}); }
    void Leave() { ASSERT_TRUE(LCommander::SwitchTarget(&application_)); }
    std::string LatitudeShown() const { return ReadoutShown(readout_->EditedLatitude(), 'S', 'N'); }
    std::string LongitudeShown() const { return ReadoutShown(readout_->EditedLongitude(), 'W', 'E'); }

    std::uint32_t ticks_ = 7000;
    ReadoutWindows windows_;
    LCommander application_ {nullptr};
    LWindow* window_ = nullptr;
    std::unique_ptr<TSkyState> state_;
    TLocationReadout* readout_ = nullptr;
};

