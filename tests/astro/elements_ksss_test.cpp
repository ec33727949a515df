/*
 * Tests orbital elements that are built from a perihelion passage, then edited through setters and
 * evaluated at a time in Julian centuries from J2000.0. The setters are checked for what they hold
 * fixed while something else changes, such as the mean longitude at a given time, and for how they
 * limit bad input. The last tests use a low orbit around the Earth, where a mean-motion rate
 * switches on the drift of node and perigee and the shrinking of the orbit. Angles are compared
 * modulo a full turn where they may wrap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "astro/core/angle_utilities.h"
#include "astro/elements_ksss.h"

namespace {

constexpr double kDay = 1.0 / 36525.0;  // centuries
constexpr double kKilometresPerAu = 149597870.66;
// The Gaussian constant is the daily motion in radians at 1 au around the Sun; times 36525 days it
// gives about 628.3 radians per century.
constexpr double kGaussianRatePerCentury = 0.01720209895 * 36525.0;

// Perihelion at J2000.0 on a circular-ish orbit of 1 au around the Sun.
TElementsKSSS OneAuOrbit()
{
    // The order is eccentricity, perihelion distance, argument of perihelion, node, inclination,
    // perihelion time and central mass. The semi-major axis follows as 0.8 / (1 - 0.2) = 1.
    return {0.2, 0.8, 30.0, 60.0, 10.0, 2451545.0, 1.0};
}

// An orbit like the space station's: 6778 km, 51.6 degrees.
std::unique_ptr<TElementsKSSS> StationOrbit(double centralMass = TElementsKSSS::kEarthMass)
{
    // The second argument is the perigee distance in au, so the semi-major axis of 6778 km is
    // multiplied by 1 - e and converted.
    auto elements = std::make_unique<TElementsKSSS>(0.0005, 6778.0 * (1.0 - 0.0005) / kKilometresPerAu, 90.0,
                                                    200.0, 51.6, 2451545.0, centralMass);
    // A rate above zero is needed for the drift tests; with a rate of 0 the elements stay
    // constant.
    elements->SetMeanMotionRate(50.0);
    return elements;
}

// Wraps the difference into [-pi, pi), so angles just either side of 0 and 2 pi count as close.
double AngleDifference(double a, double b)
{
    return NormalizeAngleSigned(a - b);
}

} // namespace

TEST(ElementsKSSS, ConstructorFromPerihelionElements)
{
    const TElementsKSSS elements = OneAuOrbit();
    EXPECT_EQ(elements.GetClassId(), TElementsKSSS::kClassId);
    EXPECT_EQ(elements.GetEpoch(), 0.0);
    EXPECT_EQ(elements.GetFrameCode(), kElementsEclipticJ2000);
    EXPECT_DOUBLE_EQ(elements.GetSemiMajorAxis(), 1.0);
    EXPECT_DOUBLE_EQ(elements.GetEccentricity(0.0), 0.2);
    EXPECT_NEAR(elements.GetInclination(0.0), 10.0 * kRadiansPerDegree, 1e-15);
    EXPECT_NEAR(elements.GetNode(0.0), 60.0 * kRadiansPerDegree, 1e-15);
    EXPECT_NEAR(elements.GetArgumentOfPerihelion(0.0), 30.0 * kRadiansPerDegree, 1e-14);
    EXPECT_NEAR(elements.GetMeanMotion(0.0), kGaussianRatePerCentury, 1e-10);
    // The perihelion at the epoch: L0 = varpi, mean anomaly 0.
    EXPECT_NEAR(elements.GetMeanLongitudeAtEpoch(), 90.0 * kRadiansPerDegree, 1e-14);
    EXPECT_NEAR(elements.GetMeanAnomalyAtEpoch(0.0), 0.0, 1e-14);
    // Mean motion is per century, hence the factor of 100 for years; here the period is very
    // nearly one year.
    EXPECT_NEAR(elements.GetPeriodYears(0.0), 100.0 * kTwoPi / kGaussianRatePerCentury, 1e-9);
    EXPECT_DOUBLE_EQ(elements.GetPerihelionDistance(0.0), 0.8);
    EXPECT_DOUBLE_EQ(elements.GetAphelionDistance(), 1.2);
    // Hyperbolic input is held at the greatest eccentricity.
    EXPECT_EQ(TElementsKSSS(1.5, 1.0, 0.0, 0.0, 0.0, 2451545.0, 1.0).GetEccentricity(0.0), 0.99999);
}

TEST(ElementsKSSS, MeanLongitudeAndAnomalyFollowTheMeanMotion)
{
    TElementsKSSS elements = OneAuOrbit();
    const double n = elements.GetMeanMotion(0.0);
    const double T = 0.013;
    // The mean longitude is not reduced to one turn: n * T is about 8.17, which gives about 9.74
    // here. The mean anomaly below is reduced.
    EXPECT_NEAR(elements.GetMeanLongitude(T), elements.GetMeanLongitudeAtEpoch() + n * T, 1e-12);
    OrbitValues values;
    elements.Evaluate(values, T);
    EXPECT_NEAR(elements.GetMeanAnomaly(values, T), NormalizeAngle(n * T), 1e-12);
    // Without a rate nothing drifts.
    EXPECT_EQ(values.node, 60.0 * kRadiansPerDegree);
    EXPECT_EQ(values.a, 1.0);
    // With a rate the mean motion grows linearly.
    elements.SetMeanMotionRate(10.0);
    EXPECT_NEAR(elements.GetMeanMotion(T), n + 10.0 * T, 1e-12);
    // The motion reached at T multiplies the whole of T, so the rate enters as 10 * T * T, without
    // a factor of one half.
    EXPECT_NEAR(elements.GetMeanLongitude(T), elements.GetMeanLongitudeAtEpoch() + (n + 10.0 * T) * T, 1e-12);
}

TEST(ElementsKSSS, PerihelionTimeRoundTrips)
{
    TElementsKSSS elements = OneAuOrbit();
    const double period = 365.25 * elements.GetPeriodYears(0.0);
    for (double julianDay : {2451545.0, 2451600.5, 2440000.25, 2460310.0}) {
        elements.SetPerihelionTime(julianDay);
        const double back = elements.GetPerihelionTime(0.0);
        // The perihelion time is kept through the mean longitude at the epoch, which is an angle.
        // What comes back may be another passage, whole periods away.
        EXPECT_NEAR(std::remainder(back - julianDay, period), 0.0, 1e-6) << julianDay;
        const double anomaly = elements.GetMeanAnomaly(OrbitValues{}, (julianDay - 2451545.0) / 36525.0);
        EXPECT_NEAR(AngleDifference(anomaly, 0.0), 0.0, 1e-9);
    }
    // Perihelion times are kept within the epoch range.
    elements.SetPerihelionTime(2451545.0 + 100.0 * 36525.0);
    const double latest = elements.GetMeanLongitudeAtEpoch();
    elements.SetPerihelionTime(1e9);
    // 1e9 is far beyond 100 centuries and must give the same longitude as the limit itself. The
    // epoch is limited in the same way, and a value that is not a number resets it to 0.
    EXPECT_EQ(elements.GetMeanLongitudeAtEpoch(), latest);
    elements.SetEpochJulianDay(1e9);
    EXPECT_EQ(elements.GetEpoch(), 100.0);
    elements.SetEpochJulianDay(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(elements.GetEpoch(), 0.0);
}

TEST(ElementsKSSS, AngleSettersKeepWhatTheyPromise)
{
    TElementsKSSS elements = OneAuOrbit();
    const double anomaly = elements.GetMeanAnomalyAtEpoch(0.0);

    // This setter moves the mean longitude along with the perihelion, so the body keeps its place
    // relative to the perihelion. The plain setter below leaves the longitude at the epoch alone,
    // so there the anomaly changes instead.
    elements.SetArgumentOfPerihelionKeepingAnomaly(1.0);
    EXPECT_NEAR(elements.GetArgumentOfPerihelion(0.0), 1.0, 1e-14);
    EXPECT_NEAR(AngleDifference(elements.GetMeanAnomalyAtEpoch(0.0), anomaly), 0.0, 1e-14);

    const double L0 = elements.GetMeanLongitudeAtEpoch();
    elements.SetArgumentOfPerihelion(2.0);
    EXPECT_NEAR(elements.GetArgumentOfPerihelion(0.0), 2.0, 1e-14);
    EXPECT_EQ(elements.GetMeanLongitudeAtEpoch(), L0);
    // Here a value that is not a number becomes 0, whereas SetMeanLongitudeAt below ignores it and
    // keeps the old longitude.
    elements.SetArgumentOfPerihelion(std::numeric_limits<double>::quiet_NaN());
    EXPECT_NEAR(elements.GetArgumentOfPerihelion(0.0), 0.0, 1e-14);

    elements.SetArgumentOfPerihelion(0.5);
    // The longitude of perihelion is node plus argument, so it has to move with the node for the
    // argument to stay at 0.5. The node itself is stored within one positive turn.
    elements.SetNodeKeepingArgument(-1.0);
    EXPECT_NEAR(elements.GetNode(0.0), kTwoPi - 1.0, 1e-14);
    EXPECT_NEAR(elements.GetArgumentOfPerihelion(0.0), 0.5, 1e-14);

    elements.SetMeanAnomalyAtEpoch(0.3);
    EXPECT_NEAR(elements.GetMeanAnomalyAtEpoch(0.0), 0.3, 1e-14);
    elements.SetInclination(-0.1);
    EXPECT_NEAR(elements.GetInclination(0.0), kTwoPi - 0.1, 1e-14);

    const double T = 0.02;
    // The longitude is given for time T, and the value at the epoch is worked back from it with
    // the mean motion.
    elements.SetMeanLongitudeAt(1.25, T);
    EXPECT_NEAR(AngleDifference(elements.GetMeanLongitude(T), 1.25), 0.0, 1e-12);
    const double before = elements.GetMeanLongitudeAtEpoch();
    elements.SetMeanLongitudeAt(std::numeric_limits<double>::quiet_NaN(), T);
    EXPECT_EQ(elements.GetMeanLongitudeAtEpoch(), before);
}

TEST(ElementsKSSS, SizeSettersKeepTheOrbitConsistentAndLimited)
{
    TElementsKSSS elements = OneAuOrbit();
    const double T = 0.05;
    const double L = elements.GetMeanLongitude(T);

    // After the new axis come the central mass, the time at which the position is kept, and the
    // least and greatest perihelion distance. Mean motion goes with a to the power -1.5, so
    // doubling a divides it by the square root of 8; the longitude at the epoch must be refitted
    // to keep the one at T.
    elements.SetSemiMajorAxisKeepingPosition(2.0, 1.0, T, 0.1, 10.0);
    EXPECT_DOUBLE_EQ(elements.GetSemiMajorAxis(), 2.0);
    EXPECT_NEAR(elements.GetMeanMotion(0.0), kGaussianRatePerCentury / std::sqrt(8.0), 1e-9);
    EXPECT_NEAR(AngleDifference(elements.GetMeanLongitude(T), L), 0.0, 1e-12);
    // Beyond the greatest perihelion distance (q = a (1 - e) = 10).
    elements.SetSemiMajorAxis(50.0, 1.0, 0.1, 10.0);
    EXPECT_DOUBLE_EQ(elements.GetSemiMajorAxis(), 10.0 / 0.8);

    elements.SetMeanMotion(kGaussianRatePerCentury, 1.0, 0.1, 10.0);
    EXPECT_NEAR(elements.GetSemiMajorAxis(), 1.0, 1e-12);
    // A mean motion too fast for the least perihelion distance is slowed.
    elements.SetMeanMotion(1e7, 1.0, 0.4, 10.0);
    // With e = 0.2 the least axis is 0.4 / 0.8 = 0.5 au, and the mean motion is the one belonging
    // to that axis, not the 1e7 asked for.
    EXPECT_NEAR(elements.GetPerihelionDistance(0.0), 0.4, 1e-12);

    elements.SetPerihelionDistance(0.8, 1.0, T);
    EXPECT_NEAR(elements.GetSemiMajorAxis(), 1.0, 1e-12);
    EXPECT_NEAR(elements.GetMeanMotion(0.0), kGaussianRatePerCentury, 1e-9);
    elements.SetPerihelionDistance(0.0, 1.0, T);
    // No distance limits are passed to this setter; the fixed bounds on the semi-major axis apply
    // instead.
    EXPECT_EQ(elements.GetSemiMajorAxis(), TElementsKSSS::kLeastSemiMajorAxis);
    elements.SetPerihelionDistance(1e9, 1.0, T);
    EXPECT_EQ(elements.GetSemiMajorAxis(), TElementsKSSS::kGreatestSemiMajorAxis);

    elements.SetPerihelionDistance(0.8, 1.0, T);
    const double L2 = elements.GetMeanLongitude(T);
    // Keeping q = 0.8 with e = 0.6 raises the semi-major axis to 0.8 / 0.4 = 2. The mean motion
    // changes with it, so the longitude at T has to be restored.
    elements.SetEccentricityKeepingPerihelion(0.6, 1.0, T);
    EXPECT_DOUBLE_EQ(elements.GetEccentricity(0.0), 0.6);
    EXPECT_NEAR(elements.GetPerihelionDistance(0.0), 0.8, 1e-12);
    EXPECT_NEAR(AngleDifference(elements.GetMeanLongitude(T), L2), 0.0, 1e-12);
    elements.SetEccentricityKeepingPerihelion(3.0, 1.0, T);
    EXPECT_EQ(elements.GetEccentricity(0.0), 0.99999);

    // e limited so that the perihelion stays beyond the least distance.
    elements.SetSemiMajorAxis(1.0, 1.0, 0.0, 100.0);
    // The greatest eccentricity is 1 - 0.25 / 1.0 = 0.75. Negative input ends at 0.
    elements.SetEccentricityLimited(0.95, 0.25);
    EXPECT_DOUBLE_EQ(elements.GetEccentricity(0.0), 0.75);
    elements.SetEccentricityLimited(-1.0, 0.25);
    EXPECT_EQ(elements.GetEccentricity(0.0), 0.0);
}

TEST(ElementsKSSS, NumbersAndRatesAreLimited)
{
    TElementsKSSS elements = OneAuOrbit();
    struct Case {
        double rate;
        double expected;
    };
    // Rates are held between 0 and 13340756.25, and a value that is not a number becomes 0, which
    // also means no drift.
    for (const Case& c : {Case{-5.0, 0.0}, Case{2e7, 13340756.25}, Case{12.5, 12.5},
                          Case{std::numeric_limits<double>::quiet_NaN(), 0.0}}) {
        elements.SetMeanMotionRate(c.rate);
        EXPECT_EQ(elements.GetMeanMotionRate(), c.expected);
    }
    // Numbers out of range are moved to the nearest limit, not wrapped or rejected.
    elements.SetCatalogueNumber(123456);
    elements.SetRevolutionNumber(-3);
    elements.SetElementSetNumber(10000);
    EXPECT_EQ(elements.GetCatalogueNumber(), 99999);
    EXPECT_EQ(elements.GetRevolutionNumber(), 0);
    EXPECT_EQ(elements.GetElementSetNumber(), 9999);
}

TEST(ElementsKSSS, EarthSatelliteDriftOnlyWithinOnePercentOfTheEarthsMass)
{
    // The station's node regresses by about 5 degrees a day.
    const auto station = StationOrbit();
    OrbitValues start;
    OrbitValues later;
    station->Evaluate(start, 0.0);
    station->Evaluate(later, kDay);
    // The node moves backwards, so the difference is negated to give a positive number of degrees
    // for one day.
    const double regression = -AngleDifference(later.node, start.node) * kDegreesPerRadian;
    EXPECT_NEAR(regression, 5.0, 0.1);
    // Perigee advance at 51.6 degrees: (5 cos^2 i - 1) / (2 cos i) of the
    // node rate, about 3.7 degrees a day.
    const double argumentChange =
        AngleDifference(later.varpi - later.node, start.varpi - start.node) * kDegreesPerRadian;
    // 0.9006 radians is 51.6 degrees; the factor comes to about 0.75, so 5 degrees of regression
    // go with about 3.7 degrees of perigee advance.
    EXPECT_NEAR(argumentChange, regression * (5.0 * std::pow(std::cos(0.9006), 2) - 1.0) / (2.0 * std::cos(0.9006)), 0.05);

    // Outside the 1 % gate, or without a mean-motion rate, nothing drifts.
    for (double massFactor : {1.011, 0.989}) {
        const auto quiet = StationOrbit(TElementsKSSS::kEarthMass * massFactor);
        OrbitValues values;
        quiet->Evaluate(values, 10.0 * kDay);
        // Exact equality is intended: without drift the stored angle is returned as it is, not
        // recomputed with a small correction.
        EXPECT_EQ(values.node, 200.0 * kRadiansPerDegree);
        EXPECT_EQ(values.a, quiet->GetSemiMajorAxis());
    }
    // A mass factor of 1.009 is inside the gate, so the node drifts until the rate is set to 0.
    // This separates the two conditions.
    const auto noRate = StationOrbit(TElementsKSSS::kEarthMass * 1.009);
    OrbitValues gated;
    noRate->Evaluate(gated, kDay);
    EXPECT_NE(gated.node, 200.0 * kRadiansPerDegree);
    noRate->SetMeanMotionRate(0.0);
    noRate->Evaluate(gated, kDay);
    EXPECT_EQ(gated.node, 200.0 * kRadiansPerDegree);
}

TEST(ElementsKSSS, DecayKeepsTheSemiMajorAxisWithinItsBounds)
{
    const auto station = StationOrbit();
    const double a = station->GetSemiMajorAxis();
    OrbitValues values;
    station->Evaluate(values, 0.0);
    // While decay is active the axis is recomputed even at the epoch, so it agrees closely but
    // need not be bit-identical.
    EXPECT_NEAR(values.a, a, a * 1e-9);
    // The mean motion grows, so the orbit shrinks.
    station->Evaluate(values, kDay);
    EXPECT_LT(values.a, a);
    // So large a rate drives the axis to its bounds: 0.8 of the stored value a century ahead and
    // 1.1 of it a century back. The stored axis itself is not changed by Evaluate.
    station->SetMeanMotionRate(1e6);
    station->Evaluate(values, 1.0);
    EXPECT_EQ(values.a, 0.8 * a);
    station->Evaluate(values, -1.0);
    EXPECT_EQ(values.a, 1.1 * a);
}
