#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "astro/core/vector3.h"
#include "tests/astro/reference_table.h"
#include "tests/tools/planetdata/shipped_solar_system.h"

namespace {

constexpr double kArcsecond = 4.84813681109536e-06;
constexpr double kKilometresPerAu = 149597870.7;

const std::map<std::string, std::int32_t> kReferenceBodyIds = {
    {"Sun", 1},      {"Mercury", 2}, {"Venus", 3},   {"Moon", 5},     {"Mars", 6},
    {"Jupiter", 9},  {"Saturn", 17}, {"Uranus", 28}, {"Neptune", 34}, {"Pluto", 37}};

// How close a body must come to a reference over a span: the direction in
// arcseconds and the distance, either in au or relative to the distance.
struct Tolerance {
    double arcseconds = 0.0;
    double distance = 0.0;
    bool relative = false;
};

// The largest errors of one body over one span.
struct Worst {
    double arcseconds = 0.0;
    double absolute = 0.0;
    double relative = 0.0;
    int dates = 0;
};

class SolarPositions : public ShippedSolarSystem {
protected:
    void Compare(const std::string& reference, const std::string& body, const std::string& span, const Vector3& ours,
                 const Vector3& theirs)
    {
        Worst& worst = worst_[reference + " " + body + " " + span];
        worst.arcseconds = std::max(worst.arcseconds, AngleBetween(ours, theirs) / kArcsecond);
        const double distance = std::fabs(VectorLength(ours) - VectorLength(theirs));
        worst.absolute = std::max(worst.absolute, distance);
        worst.relative = std::max(worst.relative, distance / VectorLength(theirs));
        ++worst.dates;
    }

    // Each body and span against its tolerance; the figures are printed so
    // the margins stay in view.
    void Check(const std::map<std::string, Tolerance>& tolerances)
    {
        for (const auto& [key, worst] : worst_) {
            const std::string body = key.substr(key.find(' ') + 1, key.rfind(' ') - key.find(' ') - 1);
            const Tolerance& tolerance = tolerances.at(body + " " + key.substr(key.rfind(' ') + 1));
            const double distance = tolerance.relative ? worst.relative : worst.absolute;
            std::printf("%-36s %2d dates  direction %9.3f\"  distance %.3g au (%.0f km, relative %.2g)\n",
                        key.c_str(), worst.dates, worst.arcseconds, worst.absolute, worst.absolute * kKilometresPerAu,
                        worst.relative);
            EXPECT_GE(worst.dates, 12) << key;
            EXPECT_LE(worst.arcseconds, tolerance.arcseconds) << key;
            EXPECT_LE(distance, tolerance.distance) << key;
        }
    }

    std::map<std::string, Worst> worst_;
};

Vector3 FromRightAscension(double rightAscension, double declination, double distance)
{
    return {distance * std::cos(declination) * std::cos(rightAscension),
            distance * std::cos(declination) * std::sin(rightAscension), distance * std::sin(declination)};
}

// PyEphem's astrometric places on the mean equator of date are the
// engine's frame of date as it stands. Its distance is the geometric one,
// Earth and body at the same instant, so ours is taken the same way.
TEST_F(SolarPositions, GeocentricPlacesMatchPyEphemOnTheEquatorOfDate)
{
    const ReferenceTable table("solar_pyephem.csv");
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        const std::string body = table.Text(row, "body");
        const double T = SetDynamicalTime(table.Number(row, "jd_tt"));
        const double distance = GeometricDistance(kReferenceBodyIds.at(body), T);
        ++state_.stamp;
        Vector3 ours = GeocentricVector(kReferenceBodyIds.at(body), T);
        SetVectorLength(ours, distance);
        Compare("PyEphem", body, table.Text(row, "span"), ours,
                FromRightAscension(table.Number(row, "ra"), table.Number(row, "dec"), table.Number(row, "distance_au")));
    }
    std::map<std::string, Tolerance> tolerances = {
        {"Sun modern", {1.0, 1e-6, false}},  {"Sun long", {5.0, 1e-6, false}},
        {"Moon modern", {10.0, 20.0 / kKilometresPerAu, false}},
        {"Moon long", {180.0, 100.0 / kKilometresPerAu, false}}};
    // PyEphem's planet distances come from its own shortened series: Mars at
    // its closest approaches differs from the full series by up to 7e-6 of
    // the distance, while ours reproduces the series authors' check values
    // to 1e-10 au (ShippedPlanets).
    for (const char* planet : {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"}) {
        tolerances[std::string(planet) + " modern"] = {2.0, 1e-5, true};
        tolerances[std::string(planet) + " long"] = {5.0, 1e-5, true};
    }
    Check(tolerances);
}

// astronomy-engine gives J2000.0 vectors: ours are turned back from the
// equator of date with the clock's precession.
TEST_F(SolarPositions, GeocentricVectorsMatchAstronomyEngineInJ2000)
{
    const ReferenceTable table("solar_engine.csv");
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        const std::string body = table.Text(row, "body");
        const double T = SetDynamicalTime(table.Number(row, "jd_tt"));
        const Vector3 ofDate = GeocentricVector(kReferenceBodyIds.at(body), T);
        Matrix3 toJ2000;
        Clock().GetPrecessionMatrix(toJ2000, true);
        const Vector3 theirs{table.Number(row, "x"), table.Number(row, "y"), table.Number(row, "z")};
        Compare("astronomy-engine", body, table.Text(row, "span"), MatrixTimesVector(toJ2000, ofDate), theirs);
    }
    std::map<std::string, Tolerance> tolerances = {
        {"Moon modern", {10.0, 20.0 / kKilometresPerAu, false}},
        {"Pluto modern", {15.0, 0.002, false}},
        {"Pluto before", {600.0, 0.05, false}},
        {"Pluto after", {600.0, 0.05, false}}};
    // astronomy-engine shortens its series further: its planet distances
    // stand up to 5e-5 of the distance from PyEphem's as well as from ours.
    for (const char* body : {"Sun", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"}) {
        tolerances[std::string(body) + " modern"] = {30.0, 1e-4, true};
    }
    Check(tolerances);
}

} // namespace
