#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "astro/core/precession.h"
#include "astro/core/vector3.h"
#include "tests/astro/reference_table.h"
#include "tests/tools/planetdata/shipped_solar_system.h"

namespace {

constexpr double kMoonRunUpDays = 100.0;
constexpr double kPhoebeKmPerAu = 149597870.7;
constexpr double kPhoebeDegree = 3.14159265358979323846 / 180.0;

struct FittedMoon {
    std::int32_t id;
    std::int32_t planet;
    // The largest distance from PyEphem allowed, in parts of the orbit
    // radius: the mean elements follow most moons within 2 %, Mimas with
    // the libration of its longitude, Hyperion within 2.5 % with that
    // libration and the eccentricity Titan forces on it; Miranda is pulled
    // off its mean ellipse by its neighbours more than the others.
    double tolerance;
};

const std::map<std::string, FittedMoon> kFittedMoons = {
    {"Mimas", {18, 17, 0.02}},    {"Enceladus", {19, 17, 0.02}}, {"Tethys", {20, 17, 0.02}},
    {"Dione", {21, 17, 0.02}},    {"Rhea", {22, 17, 0.02}},      {"Titan", {23, 17, 0.02}},
    {"Hyperion", {24, 17, 0.025}}, {"Iapetus", {25, 17, 0.02}},   {"Ariel", {29, 28, 0.02}},
    {"Umbriel", {30, 28, 0.02}},  {"Titania", {31, 28, 0.02}},   {"Oberon", {32, 28, 0.02}},
    {"Miranda", {33, 28, 0.06}}};

// Phoebe's elements as stellarium-data gives them (at JD 2457939.5 over
// the ecliptic and equinox of J2000.0) evaluated directly, relative to
// Saturn on the J2000.0 equator, the given number of days from their
// epoch: a Kepler ellipse turned by the argument of periapsis, the
// inclination, the node counted from the equinox, and the obliquity. The
// set turns forwards; Phoebe runs along the same ellipse backwards, so its
// mean anomaly falls with time.
Vector3 PhoebeFromStellariumElements(double days)
{
    const double a = 12903437.193454375 / kPhoebeKmPerAu;
    const double e = 0.1504421334353345;
    const double inclination = 3.021321305800842 * kPhoebeDegree;
    const double node = 268.4267579887331 * kPhoebeDegree;
    const double periapsis = 280.42954671248409 * kPhoebeDegree;
    const double meanLongitude = 548.76431863253849 * kPhoebeDegree;
    const double period = 547.3005801538289;

    const double meanAnomaly = meanLongitude - periapsis - days / period * 360.0 * kPhoebeDegree;
    double E = meanAnomaly;
    for (int pass = 0; pass < 20; ++pass) {
        E -= (E - e * std::sin(E) - meanAnomaly) / (1.0 - e * std::cos(E));
    }
    const auto turnZ = [](const Vector3& v, double angle) {
        return Vector3{v.x * std::cos(angle) - v.y * std::sin(angle), v.x * std::sin(angle) + v.y * std::cos(angle),
                       v.z};
    };
    const auto turnX = [](const Vector3& v, double angle) {
        return Vector3{v.x, v.y * std::cos(angle) - v.z * std::sin(angle), v.y * std::sin(angle) + v.z * std::cos(angle)};
    };
    Vector3 expected{a * (std::cos(E) - e), a * std::sqrt(1.0 - e * e) * std::sin(E), 0.0};
    expected = turnZ(expected, periapsis - node);
    expected = turnX(expected, inclination);
    expected = turnZ(expected, node);
    return turnX(expected, MeanObliquity(0.0));
}

class SaturnAndUranusMoons : public ShippedSolarSystem {
protected:
    static constexpr std::int32_t kPhoebeId = 26;
    static constexpr std::int32_t kSaturnId = 17;
    static constexpr double kEpoch = 2457939.5;

    // Phoebe relative to Saturn on the J2000.0 equator, the given number of
    // days from the epoch of its elements.
    Vector3 PhoebeAt(double days)
    {
        const double T = SetDynamicalTime(kEpoch + days);
        Vector3 saturn;
        Vector3 phoebe;
        Body(kSaturnId).GetHeliocentricPositionAt(saturn, T, state_.stamp, kFinest);
        Body(kPhoebeId).GetHeliocentricPositionAt(phoebe, T, state_.stamp, kFinest);
        Matrix3 toJ2000;
        Clock().GetPrecessionMatrix(toJ2000, true);
        return MatrixTimesVector(toJ2000, SubtractVectors(phoebe, saturn));
    }

    static double PhoebeRadius() { return 12903437.193454375 / kPhoebeKmPerAu; }
};

// Saturn's moons I-VIII and Uranus's I-V from their fitted mean elements,
// relative to their planet, against the table of PyEphem's positions made
// by the fitting script at twelve dates from 2000 to 2040 (geometric, mean
// equator of J2000.0; ours are turned back from the equator of date). Each
// date is reached from 100 days before it, as a running sky moves on.
TEST_F(SaturnAndUranusMoons, PositionsRelativeToThePlanetMatchPyEphem)
{
    const ReferenceTable table(ORVANTA_PLANETDATA_REFERENCE_DIR, "moon-positions.csv");
    std::map<std::string, std::vector<double>> errors;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        const std::string name = table.Text(row, "body");
        SCOPED_TRACE(name + " " + table.Text(row, "date"));
        const FittedMoon& moon = kFittedMoons.at(name);
        TSolarBody& body = Body(moon.id);
        Vector3 planet;
        Vector3 position;
        const double before = SetDynamicalTime(table.Number(row, "jd_tt") - kMoonRunUpDays);
        body.GetHeliocentricPositionAt(position, before, state_.stamp, kFinest);
        const double T = SetDynamicalTime(table.Number(row, "jd_tt"));
        Body(moon.planet).GetHeliocentricPositionAt(planet, T, state_.stamp, kFinest);
        body.GetHeliocentricPositionAt(position, T, state_.stamp, kFinest);
        Matrix3 toJ2000;
        Clock().GetPrecessionMatrix(toJ2000, true);
        const Vector3 ours = MatrixTimesVector(toJ2000, SubtractVectors(position, planet));
        const Vector3 theirs{table.Number(row, "x_au"), table.Number(row, "y_au"), table.Number(row, "z_au")};
        const double radius = body.GetRecord()->GetElements()->GetSemiMajorAxis();
        const double error = VectorLength(SubtractVectors(ours, theirs)) / radius;
        EXPECT_LT(error, moon.tolerance);
        errors[name].push_back(error);
    }
    ASSERT_EQ(errors.size(), kFittedMoons.size());
    for (auto& [name, list] : errors) {
        EXPECT_EQ(list.size(), 12U) << name;
        std::sort(list.begin(), list.end());
        const double median = 0.5 * (list[(list.size() - 1) / 2] + list[list.size() / 2]);
        std::printf("%-9s %2zu dates  median %.2f %%  worst %.2f %% of the orbit radius\n", name.c_str(), list.size(),
                    100.0 * median, 100.0 * list.back());
    }
}

TEST_F(SaturnAndUranusMoons, PhoebeAtItsEpochIsWhereItsElementsPutIt)
{
    const Vector3 expected = PhoebeFromStellariumElements(0.0);
    const Vector3 ours = PhoebeAt(0.0);
    EXPECT_LT(VectorLength(SubtractVectors(ours, expected)) / PhoebeRadius(), 0.01);
}

// Phoebe's orbit is retrograde: it turns about Saturn's pole the other way
// round from the planet and its inner moons, and its pole lies some 175
// degrees from the ecliptic's north pole, as its Laplace plane is near the
// ecliptic and not near Saturn's equator.
TEST_F(SaturnAndUranusMoons, PhoebeRunsBackwardsAroundSaturnsPole)
{
    constexpr double kDaysLater = 20.0;
    const Vector3 start = PhoebeAt(0.0);
    const Vector3 later = PhoebeAt(kDaysLater);
    EXPECT_LT(VectorLength(SubtractVectors(later, PhoebeFromStellariumElements(kDaysLater))) / PhoebeRadius(), 0.01);
    // Twenty days move Phoebe by some 13 degrees, far beyond the tolerance.
    EXPECT_GT(VectorLength(SubtractVectors(later, start)) / PhoebeRadius(), 0.1);

    const double poleRa = 40.589 * kPhoebeDegree;
    const double poleDec = 83.537 * kPhoebeDegree;
    const Vector3 pole{std::cos(poleDec) * std::cos(poleRa), std::cos(poleDec) * std::sin(poleRa), std::sin(poleDec)};
    const Vector3 turn{start.y * later.z - start.z * later.y, start.z * later.x - start.x * later.z,
                       start.x * later.y - start.y * later.x};
    EXPECT_LT(turn.x * pole.x + turn.y * pole.y + turn.z * pole.z, 0.0);

    const double obliquity = MeanObliquity(0.0);
    const Vector3 eclipticPole{0.0, -std::sin(obliquity), std::cos(obliquity)};
    const double fromEclipticPole =
        std::acos((turn.x * eclipticPole.x + turn.y * eclipticPole.y + turn.z * eclipticPole.z) / VectorLength(turn));
    EXPECT_NEAR(fromEclipticPole / kPhoebeDegree, 175.0, 5.0);
    std::printf("Phoebe's pole %.2f degrees from the ecliptic's north pole\n", fromEclipticPole / kPhoebeDegree);
}

} // namespace
