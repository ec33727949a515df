#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/space_location.h"
#include "platform/error_codes.h"
#include "solarsystem/solar_body_selection.h"
#include "solarsystem/solar_system_display.h"
#include "tests/astro/solar_system_fakes.h"

namespace {

constexpr double kEarthRadiusAu = 4.263520978299177e-05;
constexpr double kMarsRadiusAu = 2.2660750e-05;
constexpr double kAuPerMetreForTest = 6.684587124055793e-12;

class RealDisplayTest : public ::testing::Test {
protected:
    RealDisplayTest()
    {
        earthRecord_.SetRadius(kEarthRadiusAu);
        marsRecord_.SetRadius(kMarsRadiusAu);
    }

    // The observer stands on the body at the elevation.
    void StandOn(TSolarBody& body, double metres)
    {
        auto location = std::make_unique<FakeSurfaceLocation>(&state_, &body, false);
        location->SetElevation(metres);
        state_.SetLocation(std::move(location));
    }

    BodySkyState state_;
    std::unique_ptr<SolarSystemDisplayInstallation> installed_ = InstallSolarSystemDisplay();
    TSolarBodyRecord earthRecord_ {kEarthId, kSunId};
    TSolarBodyRecord marsRecord_ {6, kSunId};
    TSolarBody earth_ {&earthRecord_, kEarthId, kSunId, state_.GetTimeFlow(), &state_};
    TSolarBody mars_ {&marsRecord_, 6, kSunId, state_.GetTimeFlow(), &state_};
};

TEST_F(RealDisplayTest, HorizonDipOnTheEarthOnOtherBodiesAndFromHigh)
{
    TSolarSystemDisplayInterface& display = SolarSystemDisplay();
    EXPECT_EQ(&display, &installed_->Display());

    StandOn(earth_, 300.0);
    EXPECT_EQ(display.GetHorizonDipSine(earth_), -21239943);
    StandOn(mars_, 0.0);
    EXPECT_EQ(display.GetHorizonDipSine(mars_), 0);
    // The same 300 m is high enough on the smaller Mars for its geometric dip.
    StandOn(mars_, 300.0);
    EXPECT_LT(display.GetHorizonDipSine(mars_), 0);

    // 10 km up the horizon is where the line of sight grazes the Earth.
    StandOn(earth_, 10000.0);
    const double d = kEarthRadiusAu + 10000.0 * kAuPerMetreForTest;
    const double sine = std::sqrt(d * d - kEarthRadiusAu * kEarthRadiusAu) / d;
    const std::int32_t dip = display.GetHorizonDipSine(earth_);
    EXPECT_EQ(dip, -static_cast<std::int32_t>(std::trunc(sine * 2147483647.0)));
    EXPECT_NEAR(std::asin(-dip / 2147483647.0) * 57.29577951308232, 3.2, 0.05);

    // An observer in space keeps the body's own rule.
    state_.SetLocation(std::make_unique<TSpaceLocation>(&state_));
    EXPECT_EQ(display.GetHorizonDipSine(earth_), -21239943);
    EXPECT_EQ(display.GetHorizonDipSine(mars_), 0);
}

TEST_F(RealDisplayTest, PathsAreNotMadeYetAndSelectionsAreBodySelections)
{
    TSolarSystemDisplayInterface& display = SolarSystemDisplay();
    EXPECT_THROW(display.MakeTrail(&state_, 10), platform::MissingService);
    const auto selection = display.MakeSelection(earth_);
    const auto* body = dynamic_cast<const TSolarBodySelection*>(selection.get());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyNumber, earth_.GetId());

    // A sky without a planets layer shows no orbit, whatever its planet set.
    state_.options.shown = true;
    earth_.SetShowOrbit(true);
    EXPECT_FALSE(display.ShowsOrbit(earth_));
    earth_.SetShowOrbit(false);
}

} // namespace
