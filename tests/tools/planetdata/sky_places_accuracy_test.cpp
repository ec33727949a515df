/*
 * Checks where the program puts the Sun, Moon, some planets and reference stars in an observer's
 * sky, and when they rise, culminate and set, against reference tables. The fixture wraps bodies
 * and stars as selections found by name, so both tests treat them alike. Each table row first
 * places the observer, then sets the clock, and only then asks for a direction or for event times,
 * since the answers depend on that shared state. The largest errors are printed at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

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
#include "tests/astro/reference_table.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/support/sky_test_selection.h"
#include "tests/tools/planetdata/body_selection.h"
#include "tests/tools/planetdata/earth_observer_sky.h"

namespace {

constexpr double kArcminute = kRadiansPerDegree / 60.0;
// One second as a part of a day, the unit of the Julian days compared below.
constexpr double kSecond = 1.0 / 86400.0;
constexpr double kFinest = 1e-9;

const std::map<std::string, std::int32_t> kPlacedBodyIds = {{"Sun", 1}, {"Moon", 5}, {"Mars", 6}, {"Jupiter", 9}};

// A star at a fixed place of J2000.0.
class StarSelection : public TestSelection<StarSelection> {
public:
    // Takes radians and stores a unit vector: right ascension 0 and declination 0 give (1, 0, 0),
    // declination 90 degrees gives (0, 0, 1).
    StarSelection(double rightAscension, double declination)
        : direction_(VectorToFixed({std::cos(declination) * std::cos(rightAscension),
                                    std::cos(declination) * std::sin(rightAscension), std::sin(declination)}))
    {
    }

    // The sky state is ignored because the star's J2000.0 direction does not change with time.
    void GetDirection(TSkyStateInterface&, FixedVector3& direction, double) override
    {
        direction = direction_;
    }

private:
    FixedVector3 direction_;
};

// The shipped bodies and the reference stars, each as a selection by name.
class SkyPlaces : public EarthObserverSky {
protected:
    SkyPlaces()
    {
        const ReferenceTable stars("stars.csv");
        for (std::size_t row = 0; row < stars.RowCount(); ++row) {
            stars_[stars.Text(row, "name")] = std::make_unique<StarSelection>(stars.Number(row, "ra_deg") * kRadiansPerDegree,
                                                                              stars.Number(row, "dec_deg") * kRadiansPerDegree);
        }
        for (const auto& [name, id] : kPlacedBodyIds) {
            TSolarBody* body = state_.FindBody(id);
            EXPECT_NE(body, nullptr) << name;
            // A missing body has already failed the expectation above, which lets the constructor
            // go on. It gets no entry, so asking for it later throws in Selection.
            if (body != nullptr) {
                bodies_[name] = std::make_unique<BodySelection>(*body, kFinest);
            }
        }
    }

    // Bodies are looked up before stars, and a name found in neither map throws std::out_of_range.
    // The cast gives both branches a common type, as the two selection classes are otherwise
    // unrelated.
    TSkyObjectSelectionInterface& Selection(const std::string& name)
    {
        const auto body = bodies_.find(name);
        return body != bodies_.end() ? static_cast<TSkyObjectSelectionInterface&>(*body->second) : *stars_.at(name);
    }

    // Puts the observer at the row's place (degrees north and east).
    void PlaceObserver(const ReferenceTable& table, std::size_t row)
    {
        location_->SetLatitude(table.Number(row, "latitude") * kRadiansPerDegree);
        location_->SetLongitude(table.Number(row, "longitude") * kRadiansPerDegree, false);
    }

    // The object's direction in the observer's local frame (x north, y
    // west, z up) at a Julian day of Universal Time.
    Vector3 LocalDirection(TSkyObjectSelectionInterface& selection, double julianDay)
    {
        // The clock must be set before the direction is asked for and turned into the local frame.
        // The observer must already be in place too.
        state_.GetTimeFlow()->SetJulianDay(julianDay, false);
        FixedVector3 direction;
        selection.GetDirection(state_, direction, 0.0);
        FixedVector3 local;
        state_.GetReferenceFrames()->ConvertBetweenFrames(kFrameEquatorJ2000, kFrameLocal, direction, local);
        return FixedToVector(local);
    }

    std::map<std::string, std::unique_ptr<BodySelection>> bodies_;
    std::map<std::string, std::unique_ptr<StarSelection>> stars_;
};

// Altitude and azimuth (from north through east) as a local direction.
Vector3 FromHorizontal(double altitude, double azimuth)
{
    // Azimuth grows towards the east while y points west, hence the minus sign: altitude 0 and
    // azimuth 90 degrees give (0, -1, 0).
    return {std::cos(altitude) * std::cos(azimuth), -std::cos(altitude) * std::sin(azimuth), std::sin(altitude)};
}

TEST_F(SkyPlaces, AltitudeAndAzimuthMatchAstronomyEngineWithoutRefraction)
{
    const ReferenceTable table("topocentric.csv");
    std::map<std::string, double> worst;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        PlaceObserver(table, row);
        const std::string body = table.Text(row, "body");
        const Vector3 ours = LocalDirection(Selection(body), table.Number(row, "jd_ut"));
        const Vector3 theirs =
            FromHorizontal(table.Number(row, "altitude") * kRadiansPerDegree, table.Number(row, "azimuth") * kRadiansPerDegree);
        // A single angle on the sky covers altitude and azimuth together, so a large azimuth
        // difference close to the zenith counts only for the small arc it really is.
        const double error = AngleBetween(ours, theirs);
        EXPECT_LE(error, kArcminute) << table.Text(row, "place") << " " << body << " " << table.Text(row, "jd_ut");
        double& largest = worst[table.Text(row, "place") + " " + body];
        largest = std::max(largest, error);
    }
    for (const auto& [key, error] : worst) {
        // Radians become arcseconds here: an error of half an arcminute prints as 30.00.
        std::printf("altitude and azimuth, %-16s largest error %6.2f\"\n", key.c_str(), error / kArcminute * 60.0);
    }
}

TEST_F(SkyPlaces, RiseCulminationAndSetMatchAstronomyEngineWithinAMinute)
{
    const ReferenceTable table("rise_set.csv");
    // The largest rise, culmination and set errors of each object.
    std::map<std::string, std::array<double, 3>> worst;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        PlaceObserver(table, row);
        const std::string body = table.Text(row, "body");
        const std::string where = table.Text(row, "place") + " " + body;
        SCOPED_TRACE(where + " " + table.Text(row, "culmination_jd_ut"));
        const double culmination = table.Number(row, "culmination_jd_ut");
        // The search starts 0.1 day, or 2.4 hours, before the tabulated culmination, and must find
        // the rise, culmination and set of this same row.
        state_.GetTimeFlow()->SetJulianDay(culmination - 0.1, false);

        double rise = 0.0;
        double highest = 0.0;
        double set = 0.0;
        // The three times are compared only if the object both rises and sets. Any other result
        // ends the test at once, without the summary.
        ASSERT_EQ(FindRiseTransitSet(Selection(body), state_, rise, highest, set), kRisesAndSets);
        const double errors[] = {rise - table.Number(row, "rise_jd_ut"), highest - culmination,
                                 set - table.Number(row, "set_jd_ut")};
        for (std::size_t event = 0; event < 3; ++event) {
            EXPECT_LE(std::fabs(errors[event]), 60.0 * kSecond) << "event " << event;
            // A body's first use creates its array filled with zeros, so the maximum starts from
            // 0.
            worst[body][event] = std::max(worst[body][event], std::fabs(errors[event]));
        }
    }
    for (const auto& [body, errors] : worst) {
        // The errors are kept in days, and dividing by kSecond turns them into seconds.
        std::printf("%-8s largest errors: rise %4.1f s, culmination %4.1f s, set %4.1f s\n", body.c_str(),
                    errors[0] / kSecond, errors[1] / kSecond, errors[2] / kSecond);
    }
}

} // namespace
