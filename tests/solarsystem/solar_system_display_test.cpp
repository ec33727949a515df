#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>

#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/space_location.h"
#include "astro/standard_projection.h"
#include "framework/io/file_stream.h"
#include "platform/error_codes.h"
#include "platform/file_spec.h"
#include "solarsystem/body_limb.h"
#include "solarsystem/body_trail.h"
#include "solarsystem/solar_body_selection.h"
#include "solarsystem/solar_system_display.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/solarsystem/built_planet_bodies.h"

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

    // The display answers with the horizon drawing's own dip.
    const auto dipOn = [&](TSolarBody& body, double metres) {
        StandOn(body, metres);
        const std::int32_t dip = HorizonDip(body);
        EXPECT_EQ(display.GetHorizonDipSine(body), dip) << body.GetId() << " at " << metres << " m";
        return dip;
    };
    EXPECT_EQ(dipOn(earth_, 3.0), -21239943);
    EXPECT_EQ(dipOn(earth_, 300.0), -21239943);
    EXPECT_EQ(dipOn(mars_, 0.0), 0);
    // The same 300 m is high enough on the smaller Mars for its geometric dip.
    EXPECT_LT(dipOn(mars_, 300.0), 0);

    // 10 km up the horizon is where the line of sight grazes the Earth.
    const double d = kEarthRadiusAu + 10000.0 * kAuPerMetreForTest;
    const double sine = std::sqrt(d * d - kEarthRadiusAu * kEarthRadiusAu) / d;
    const std::int32_t dip = dipOn(earth_, 10000.0);
    EXPECT_EQ(dip, -static_cast<std::int32_t>(std::trunc(sine * 2147483647.0)));
    EXPECT_NEAR(std::asin(-dip / 2147483647.0) * 57.29577951308232, 3.21, 0.005);

    // An observer in space keeps the body's own rule.
    state_.SetLocation(std::make_unique<TSpaceLocation>(&state_));
    EXPECT_EQ(display.GetHorizonDipSine(earth_), -21239943);
    EXPECT_EQ(display.GetHorizonDipSine(mars_), 0);
}

TEST_F(RealDisplayTest, PathsAreBodyTrailsAndSelectionsAreBodySelections)
{
    TSolarSystemDisplayInterface& display = SolarSystemDisplay();
    const auto path = display.MakeTrail(&state_, 10);
    const auto* trail = dynamic_cast<const TBodyTrail*>(path.get());
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->GetCapacity(), 10u);
    EXPECT_EQ(trail->Count(), 0);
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

// The shipped bodies seen from Dallas on the day of the total eclipse of
// 2024-04-08, with the real display, through a view of the daylit sky.
// Clock changes reach the observer and the bodies with a new ephemeris stamp.
class DallasEclipse : public ::testing::Test, public LListener {
protected:
    static constexpr double kDegree = std::numbers::pi / 180.0;
    static constexpr double kEclipseDay = 2460408.5;

    DallasEclipse()
    {
        LoadBuiltPlanetBodies(database_, state_);
        auto location = std::make_unique<TPlanetSurfaceLocation>(&state_, kEarthId);
        location->SetLatitude(32.7767 * kDegree);
        location->SetLongitude(-96.797 * kDegree, false);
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

    // The part of the Sun the Moon hides at the hour (UT) of the day.
    double SunCoveredAt(double hours, double minutes, double seconds)
    {
        state_.GetTimeFlow()->SetJulianDay(kEclipseDay + (hours + minutes / 60.0 + seconds / 3600.0) / 24.0, false);
        Vector3 observer;
        location_->GetPosition(observer, projection_.GetRadiansPerPixel());
        TSolarBody* moon = state_.FindBody(kMoonId);
        EXPECT_NE(moon, nullptr);
        return SolarSystemDisplay().TraceBodyLimb(*moon, observer, state_.GetTimeFlow()->GetDynamicalCenturies(),
                                                  state_.stamp, projection_);
    }

    std::unique_ptr<SolarSystemDisplayInstallation> installed_ = InstallSolarSystemDisplay();
    TPlanetDatabase database_;
    BodySkyState state_;
    TPlanetSurfaceLocation* location_ = nullptr;
    // A view of the daylit sky at its default scale, whose precision the
    // daylight sky asks the bodies for.
    TStandardProjection projection_ {{900, 1600}, 55.0 * kDegree, 180.0 * kDegree, -1.0,
                                     state_.GetReferenceFrames()};
};

TEST_F(DallasEclipse, TheMoonHidesTheSunAtTotalityAndPartOfItAnHourBefore)
{
    EXPECT_GE(SunCoveredAt(18, 42, 37), 0.99);
    const double partial = SunCoveredAt(17, 30, 0);
    EXPECT_GT(partial, 0.0);
    EXPECT_LT(partial, 1.0);
    EXPECT_EQ(SunCoveredAt(17, 0, 0), 0.0);
}

} // namespace
