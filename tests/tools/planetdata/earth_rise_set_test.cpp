#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/frame_codes.h"
#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/planet_database.h"
#include "astro/reference_frames.h"
#include "astro/rise_transit_set.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "framework/io/file_stream.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/file_spec.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/support/sky_test_selection.h"
#include "tests/tools/planetdata/body_selection.h"
#include "tests/tools/planetdata/earth_observer_sky.h"

namespace {

constexpr double kMinute = 1.0 / 1440.0;
// The centre of the Sun against the Earth's horizon dip of the shared fake.
const double kThreshold = std::asin(-21239943.0 / 2147483647.0);

// The mean sidereal time at Greenwich (radians) of a Julian day (UT).
double MeanSiderealTime(double julianDay)
{
    return (280.46061837 + 360.98564736629 * (julianDay - 2451545.0)) * kRadiansPerDegree;
}

// The altitude of a direction of the equator of date for an observer on the
// Earth at a Julian day (UT).
double AltitudeOf(double rightAscension, double declination, double julianDay, double latitude, double longitude)
{
    const double hourAngle = MeanSiderealTime(julianDay) + longitude - rightAscension;
    return std::asin(std::sin(latitude) * std::sin(declination) +
                     std::cos(latitude) * std::cos(declination) * std::cos(hourAngle));
}

// The Sun's altitude from the short almanac formulae for the Sun (about
// 0.01 degree): a reckoning that shares nothing with the ephemerides.
double AlmanacSunAltitude(double julianDay, double latitude, double longitude)
{
    const double n = julianDay - 2451545.0;
    const double meanLongitude = (280.460 + 0.9856474 * n) * kRadiansPerDegree;
    const double anomaly = (357.528 + 0.9856003 * n) * kRadiansPerDegree;
    const double lambda = meanLongitude + (1.915 * std::sin(anomaly) + 0.020 * std::sin(2.0 * anomaly)) * kRadiansPerDegree;
    const double obliquity = (23.439 - 0.0000004 * n) * kRadiansPerDegree;
    const double rightAscension = std::atan2(std::cos(obliquity) * std::sin(lambda), std::cos(lambda));
    const double declination = std::asin(std::sin(obliquity) * std::sin(lambda));
    return AltitudeOf(rightAscension, declination, julianDay, latitude, longitude);
}

// An object's altitude over time at one place, and the times the search
// should find, reckoned by brute force.
struct Almanac {
    std::function<double(double)> Altitude;

    // The highest point within half a day of the time: by the minute, then
    // by thirds to a tenth of a second.
    double Culmination(double around) const
    {
        double best = around;
        for (double t = around - 0.5; t <= around + 0.5; t += kMinute) {
            if (Altitude(t) > Altitude(best)) {
                best = t;
            }
        }
        double low = best - kMinute;
        double high = best + kMinute;
        while (high - low > 1e-6) {
            const double a = low + (high - low) / 3.0;
            const double b = high - (high - low) / 3.0;
            if (Altitude(a) < Altitude(b)) {
                low = a;
            } else {
                high = b;
            }
        }
        return (low + high) / 2.0;
    }

    // The first crossing of the threshold from the culmination, walking by
    // a quarter hour in the direction (-1 back, +1 on), then halving.
    double Crossing(double culmination, double direction) const
    {
        double inside = culmination;
        double outside = culmination;
        while (Altitude(outside) > kThreshold) {
            inside = outside;
            outside += direction / 96.0;
        }
        while (std::fabs(outside - inside) > 1e-6) {
            const double middle = (inside + outside) / 2.0;
            (Altitude(middle) > kThreshold ? inside : outside) = middle;
        }
        return (inside + outside) / 2.0;
    }
};

// A point of the equator of date whose declination drifts steadily with
// the clock, so that it may rise and then stay up, or set and stay down.
class DriftingSelection : public TestSelection<DriftingSelection> {
public:
    DriftingSelection(double rightAscension, double declination, double epoch, double drift)
        : rightAscension_(rightAscension), declination_(declination), epoch_(epoch), drift_(drift)
    {
    }

    double Declination(double julianDay) const { return declination_ + drift_ * (julianDay - epoch_); }

    void GetDirection(TSkyStateInterface& state, FixedVector3& direction, double) override
    {
        const double declination = Declination(state.GetTimeFlow()->GetJulianDay());
        const Vector3 ofDate{std::cos(declination) * std::cos(rightAscension_),
                             std::cos(declination) * std::sin(rightAscension_), std::sin(declination)};
        state.GetReferenceFrames()->ConvertBetweenFrames(kFrameEquatorOfDate, kFrameEquatorJ2000,
                                                         VectorToFixed(ofDate), direction);
    }

private:
    double rightAscension_;
    double declination_;
    double epoch_;
    double drift_;
};

// The Sun seen from a place on the Earth at a moment.
class EarthRiseSet : public EarthObserverSky {
protected:
    void Stand(double latitude, double longitude, double julianDay)
    {
        location_->SetLatitude(latitude);
        location_->SetLongitude(longitude, false);
        state_.GetTimeFlow()->SetJulianDay(julianDay, false);
    }
};

TEST_F(EarthRiseSet, TheSunRisesCulminatesAndSetsAsTheAlmanacReckonsIt)
{
    const struct {
        const char* place;
        double latitude;   // degrees north
        double longitude;  // degrees east
        double clock;      // Julian day (UT), near local noon
        std::uint8_t result;
    } cases[] = {
        {"Boston, June solstice", 42.3601, -71.0589, 2460848.1666666667, kRisesAndSets},
        {"Sydney, December solstice", -33.8688, 151.2093, 2461395.5833333333, kRisesAndSets},
        {"Quito, March equinox", -0.1807, -78.4678, 2461485.2083333333, kRisesAndSets},
        {"Tromso, midnight sun", 69.6492, 18.9553, 2460847.9583333333, kNeverSets},
        {"Tromso, polar night", 69.6492, 18.9553, 2461030.9583333333, kNeverRises},
    };
    TSolarBody* sun = state_.FindBody(kSunId);
    ASSERT_NE(sun, nullptr);
    BodySelection selection(*sun, 1e-7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        const double latitude = c.latitude * kRadiansPerDegree;
        const double longitude = c.longitude * kRadiansPerDegree;
        Stand(latitude, longitude, c.clock);

        double rise = 0.0;
        double culmination = 0.0;
        double set = 0.0;
        ASSERT_EQ(FindRiseTransitSet(selection, state_, rise, culmination, set), c.result);

        const Almanac almanac{[&](double t) { return AlmanacSunAltitude(t, latitude, longitude); }};
        const double highest = almanac.Culmination(c.clock);
        EXPECT_NEAR(culmination, highest, kMinute);
        if (c.result == kRisesAndSets) {
            EXPECT_NEAR(rise, almanac.Crossing(highest, -1.0), kMinute);
            EXPECT_NEAR(set, almanac.Crossing(highest, 1.0), kMinute);
        }
    }
}

// An object that rises and then stays up for a day, or sets after having
// been up for a day: the walk on one side finds no point below the horizon,
// the search for the lowest point there finds it above, and only the other
// crossing is given.
TEST_F(EarthRiseSet, AnObjectDriftingNorthRisesOnlyAndOneDriftingSouthSetsOnly)
{
    const double latitude = 60.0 * kRadiansPerDegree;
    const double clock = 2460848.0;
    const double transit = clock + 0.1;
    const struct {
        double drift;  // degrees per day
        std::uint8_t result;
    } cases[] = {{30.0, kRiseOnly}, {-30.0, kSetOnly}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drift);
        // On the meridian at the transit, 20 degrees north of the equator.
        DriftingSelection object(MeanSiderealTime(transit), 20.0 * kRadiansPerDegree, transit, c.drift * kRadiansPerDegree);
        Stand(latitude, 0.0, clock);
        double rise = -1.0;
        double culmination = 0.0;
        double set = -1.0;
        ASSERT_EQ(FindRiseTransitSet(object, state_, rise, culmination, set), c.result);

        const Almanac almanac{[&](double t) {
            return AltitudeOf(MeanSiderealTime(transit), object.Declination(t), t, latitude, 0.0);
        }};
        const double highest = almanac.Culmination(clock);
        EXPECT_NEAR(culmination, highest, kMinute);
        if (c.result == kRiseOnly) {
            EXPECT_NEAR(rise, almanac.Crossing(highest, -1.0), kMinute);
            EXPECT_EQ(set, -1.0);
        } else {
            EXPECT_EQ(rise, -1.0);
            EXPECT_NEAR(set, almanac.Crossing(highest, 1.0), kMinute);
        }
    }
}

} // namespace
