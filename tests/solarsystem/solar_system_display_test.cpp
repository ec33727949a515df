/*
 * Checks the display's answers for the horizon dip, the trail and selection objects it makes, and
 * the share of the Sun that the Moon's limb covers. The first fixture builds an Earth and a Mars
 * from records given just a radius, and moves the observer by replacing the location in the shared
 * state. The eclipse fixture sets the time first and then derives the observer's position, the
 * Moon and the covered share from it. Dips are sines stored as signed 32-bit fractions, where
 * 2147483647 stands for 1.0 and negative values lie below the level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "astro/planet_surface_location.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/space_location.h"
#include "framework/io/file_stream.h"
#include "platform/error_codes.h"
#include "platform/file_spec.h"
#include "solarsystem/body_limb.h"
#include "solarsystem/body_trail.h"
#include "solarsystem/solar_body_selection.h"
#include "solarsystem/solar_system_display.h"
#include "solarsystem/solar_system_display_installation.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/solarsystem/built_planet_bodies.h"
#include "tests/solarsystem/dallas_eclipse_scene.h"

namespace {

// Radii in astronomical units; divided by kAuPerMetreForTest they give about 6,378,140 m for the
// Earth and 3,390,000 m for Mars.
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
        // The elevation is set before the move, because the local pointer is empty once the state
        // owns the location.
        location->SetElevation(metres);
        state_.SetLocation(std::move(location));
    }

    // Declared first because the bodies below take its time flow and its address; the records
    // likewise come before the bodies that point to them.
    BodySkyState state_;
    std::unique_ptr<SolarSystemDisplayInstallation> installed_ = std::make_unique<SolarSystemDisplayInstallation>();
    TSolarBodyRecord earthRecord_ {kEarthId, kSunId};
    TSolarBodyRecord marsRecord_ {6, kSunId};
    TSolarBody earth_ {&earthRecord_, kEarthId, kSunId, state_.GetTimeFlow(), &state_};
    TSolarBody mars_ {&marsRecord_, 6, kSunId, state_.GetTimeFlow(), &state_};
};

TEST_F(RealDisplayTest, HorizonDipOnTheEarthOnOtherBodiesAndFromHigh)
{
    TSolarSystemDisplayInterface& display = SolarSystemDisplay();
    EXPECT_EQ(&display, &installed_->Get());

    // The display answers with the horizon drawing's own dip.
    const auto dipOn = [&](TSolarBody& body, double metres) {
        StandOn(body, metres);
        const std::int32_t dip = HorizonDip(body);
        EXPECT_EQ(display.GetHorizonDipSine(body), dip) << body.GetId() << " at " << metres << " m";
        return dip;
    };
    // A sine of about -0.00989, or 0.567 degrees down. At 300 m the geometric sine is about
    // 0.0097, still smaller, and the answer stays the same.
    EXPECT_EQ(dipOn(earth_, 3.0), -21239943);
    EXPECT_EQ(dipOn(earth_, 300.0), -21239943);
    EXPECT_EQ(dipOn(mars_, 0.0), 0);
    // The same 300 m is high enough on the smaller Mars for its geometric dip.
    EXPECT_LT(dipOn(mars_, 300.0), 0);

    // 10 km up the horizon is where the line of sight grazes the Earth.
    const double d = kEarthRadiusAu + 10000.0 * kAuPerMetreForTest;
    // The line of sight, the Earth's radius and the observer's distance d form a right triangle at
    // the grazing point, so the sine is the tangent's length over d, here about 0.0559.
    const double sine = std::sqrt(d * d - kEarthRadiusAu * kEarthRadiusAu) / d;
    const std::int32_t dip = dipOn(earth_, 10000.0);
    EXPECT_EQ(dip, -static_cast<std::int32_t>(std::trunc(sine * 2147483647.0)));
    EXPECT_NEAR(std::asin(-dip / 2147483647.0) * 57.29577951308232, 3.21, 0.005);

    // An observer in space keeps the body's own rule.
    state_.SetLocation(std::make_unique<TSpaceLocation>(&state_));
    // The 10 km elevation went with the replaced location, so the Earth is back at its low-level
    // value and Mars at 0.
    EXPECT_EQ(display.GetHorizonDipSine(earth_), -21239943);
    EXPECT_EQ(display.GetHorizonDipSine(mars_), 0);
}

TEST_F(RealDisplayTest, PathsAreBodyTrailsAndSelectionsAreBodySelections)
{
    TSolarSystemDisplayInterface& display = SolarSystemDisplay();
    const auto path = display.MakeTrail(&state_, 10);
    // The cast pointer borrows from path, which must stay alive while trail is used.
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
    // With the options shown and the body's own orbit switched on, the missing layer is what is
    // left to make the answer false.
    earth_.SetShowOrbit(true);
    EXPECT_FALSE(display.ShowsOrbit(earth_));
    earth_.SetShowOrbit(false);
}

class DallasEclipse : public DallasEclipseScene {
protected:
    // The part of the Sun the Moon hides at the hour (UT) of the day.
    double SunCoveredAt(double hours, double minutes, double seconds)
    {
        // The time comes first: the observer's position and the centuries passed to the trace are
        // both read for that moment.
        SetTimeOfDay(hours, minutes, seconds);
        Vector3 observer;
        location_->GetPosition(observer, projection_.GetRadiansPerPixel());
        TSolarBody* moon = state_.FindBody(kMoonId);
        // ASSERT_NE returns without a value and so does not compile in a function returning
        // double; hence EXPECT_NE.
        EXPECT_NE(moon, nullptr);
        return SolarSystemDisplay().TraceBodyLimb(*moon, observer, state_.GetTimeFlow()->GetDynamicalCenturies(),
                                                  state_.stamp, projection_);
    }
};

TEST_F(DallasEclipse, TheMoonHidesTheSunAtTotalityAndPartOfItAnHourBefore)
{
    EXPECT_GE(SunCoveredAt(18, 42, 37), 0.99);
    const double partial = SunCoveredAt(17, 30, 0);
    EXPECT_GT(partial, 0.0);
    EXPECT_LT(partial, 1.0);
    // Before first contact the answer must be exactly 0, not a small remainder.
    EXPECT_EQ(SunCoveredAt(17, 0, 0), 0.0);
}

} // namespace
