#include <gtest/gtest.h>

#include <cmath>

#include "astro/core/angle_utilities.h"
#include "astro/elements_kess.h"
#include "astro/core/kepler_solver.h"
#include "astro/sky_clock.h"
#include "tests/astro/reference_geometry.h"

// Heliocentric planet positions from the published approximate Keplerian
// elements (Standish, JPL, Table 1: J2000.0 ecliptic, 1800 to 2050) against
// the VSOP87D check values of Bretagnon and Francou (ecliptic and equinox of
// date). Both are brought into the equator of date, so the comparison
// covers the elements, Kepler's equation, the orbit matrix and the
// precession of frame 0. The tolerances are the errors the publication
// states for these elements (measured: 4 to 15 arcseconds for the inner
// planets, 309 for Jupiter).

namespace {

// a, e, i, L, varpi, node (degrees and au) and their rates per century.
struct PublishedElements {
    const char* name;
    double values[6];
    double rates[6];
    double toleranceArcseconds;
    double relativeDistanceTolerance;
};

constexpr PublishedElements kPlanets[] = {
    {"Venus",
     {0.72333566, 0.00677672, 3.39467605, 181.97909950, 131.60246718, 76.67984255},
     {0.00000390, -0.00004107, -0.00078890, 58517.81538729, 0.00268329, -0.27769418},
     20.0, 5e-5},
    {"Earth-Moon barycentre",
     {1.00000261, 0.01671123, -0.00001531, 100.46457166, 102.93768193, 0.0},
     {0.00000562, -0.00004392, -0.01294668, 35999.37244981, 0.32327364, 0.0},
     20.0, 5e-5},
    {"Mars",
     {1.52371034, 0.09339410, 1.84969142, -4.55343205, -23.94362959, 49.55953891},
     {0.00001847, 0.00007882, -0.00813131, 19140.30268499, 0.44441088, -0.29257343},
     40.0, 2e-4},
    {"Jupiter",
     {5.20288700, 0.04838624, 1.30439695, 34.39644051, 14.72847983, 100.47390909},
     {-0.00011607, -0.00013253, -0.00183714, 3034.74612775, 0.21252668, 0.20469106},
     400.0, 1e-3},
};

// VSOP87D l, b (radians) and r (au) of the same planets (the Earth for the
// barycentre) at two dates.
struct CheckValue {
    double julianDay;
    double lbr[4][3];
};

constexpr CheckValue kCheckValues[] = {
    {2451545.0,
     {{3.1870221833, 0.0569782849, 0.7202129253},
      {1.7519238681, -0.0000039656, 0.9833276819},
      {6.2735389983, -0.0247779824, 1.3912076925},
      {0.6334614186, -0.0205001039, 4.9653813154}}},
    {2415020.0,
     {{5.9749622238, -0.0591260014, 0.7274719359},
      {1.7391225563, -0.0000005679, 0.9832689778},
      {4.9942005211, -0.0271965869, 1.4218777705},
      {4.0927527024, 0.0161446618, 5.3850276671}}},
};

TElementsKESS MakeElements(const PublishedElements& planet)
{
    KessCoefficients c;
    c.a0 = planet.values[0];
    c.aRate = planet.rates[0];
    c.e0 = planet.values[1];
    c.eRate = planet.rates[1];
    c.i0 = planet.values[2] * kRadiansPerDegree;
    c.iRate = planet.rates[2] * kRadiansPerDegree;
    c.L0 = planet.values[3] * kRadiansPerDegree;
    c.LRate = planet.rates[3] * kRadiansPerDegree;
    c.varpi0 = planet.values[4] * kRadiansPerDegree;
    c.varpiRate = planet.rates[4] * kRadiansPerDegree;
    c.node0 = planet.values[5] * kRadiansPerDegree;
    c.nodeRate = planet.rates[5] * kRadiansPerDegree;
    return {0.0, kElementsEclipticJ2000, c};
}

} // namespace

TEST(OrbitElementsAccuracy, PublishedElementsMatchTheFullSeriesInTheEquatorOfDate)
{
    for (const CheckValue& check : kCheckValues) {
        TSkyClock clock;
        clock.SetJulianDay(check.julianDay, false);
        const double T = (check.julianDay - 2451545.0) / 36525.0;
        Matrix3 ecliptic;
        clock.GetEclipticMatrix(ecliptic);
        for (int planet = 0; planet < 4; ++planet) {
            TElementsKESS elements = MakeElements(kPlanets[planet]);
            OrbitValues values;
            elements.Evaluate(values, T);
            values.L = elements.GetMeanLongitude(T);
            const KeplerSolution orbit = SolveKepler(values.L - values.varpi, values.e, values.a, 1e-9);
            FixedMatrix3 toDate;
            elements.ConvertToFrame(toDate, clock, values, T);
            const Vector3 fromElements = MatrixTimesVector(FixedToMatrix(toDate), orbit.position);

            const double* lbr = check.lbr[planet];
            const Vector3 fromSeries =
                MatrixTimesVector(ecliptic, SphericalToCartesian(SphericalPosition(lbr[0], lbr[1], lbr[2])));

            const double error = AngleBetween(fromElements, fromSeries) * kArcsecondsPerRadian;
            EXPECT_LT(error, kPlanets[planet].toleranceArcseconds) << kPlanets[planet].name << " " << check.julianDay;
            EXPECT_NEAR(VectorLength(fromElements) / lbr[2], 1.0, kPlanets[planet].relativeDistanceTolerance)
                << kPlanets[planet].name << " " << check.julianDay;
        }
    }
}
