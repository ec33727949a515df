/*
 * Holds one editable orbit and keeps its elements consistent while single quantities are changed.
 * The shape is in a_ and e_, the motion in n_ and nRate_, and the position in L0_, the mean
 * longitude at epoch_. Angles are stored as node_ and varpi_, so the argument of perihelion is
 * varpi_ - node_ and the mean anomaly at the epoch is L0_ - varpi_; changing one stored angle
 * therefore shifts the quantities derived from it. Setters that keep a position read the mean
 * longitude first, change the orbit, then correct L0_. Evaluate adds drift and decay for orbits
 * around the Earth.
 */
#include "astro/elements_ksss.h"

#include <cmath>

#include "astro/core/angle_utilities.h"
#include "framework/io/stream.h"

namespace {

constexpr int kStoredDoubles = 9;
// Upper limit for both the catalogue number and the revolution number.
constexpr std::int32_t kGreatestNumber = 99999;
// Stays below 32767, so the cast to 16 bits in SetElementSetNumber loses nothing.
constexpr std::int32_t kGreatestElementSetNumber = 9999;

// The square of Kepler's constant in au^3 per solar mass and century^2:
// a^3 n^2 / this is the central mass the orbit implies.
constexpr double kGaussianRateSquared = 394769.2642137302;
// Scales the implied mass's distance from the Earth's into a fraction.
constexpr double kEarthMassFractionScale = 332996.3619114379;
constexpr double kEarthMassTolerance = 0.01;
// Oblateness drift of a near-Earth orbit, radians per century: the Earth's
// equatorial radius in au and the node and perigee factors.
constexpr double kEarthRadius = 4.2635232519425197e-05;
constexpr double kNodeDriftFactor = 6342.941017444742;
constexpr double kPerigeeDriftFactor = 3168.2831011759163;

// Kepler's third law, in radians per century: at four times the distance the motion is 1/8, since
// 4^3 = 64 and its root is 8.
double MeanMotionFor(double a, double centralMass)
{
    return kGaussianRate * std::sqrt(centralMass / (a * a * a));
}

// The inverse of MeanMotionFor: 1/8 of the motion gives 8^(2/3) = 4 times the distance.
double SemiMajorAxisFor(double n, double centralMass)
{
    return std::pow(kGaussianRate * std::sqrt(centralMass) / n, 2.0 / 3.0);
}

} // namespace

TElementsKSSS::TElementsKSSS(double e, double q, double argumentDegrees, double nodeDegrees,
                             double inclinationDegrees, double perihelionJulianDay, double centralMass)
    : TOrbitElements(0.0, kElementsEclipticJ2000), e_(e)
{
    classId_ = kClassId;
    // Must come before the division below: with e_ at most 0.99999, 1 - e_ stays at least about
    // 0.00001.
    ClampDouble(e_, 0.0, kGreatestEccentricity);
    a_ = q / (1.0 - e_);
    varpi_ = NormalizeAngle((nodeDegrees + argumentDegrees) * kRadiansPerDegree);
    n_ = MeanMotionFor(a_, centralMass);
    const double perihelion = (perihelionJulianDay - kJulianDayJ2000) / kDaysPerJulianCentury;
    // The mean longitude equals varpi_ at perihelion, and the epoch is 0 here, so going back by n_
    // * perihelion gives the value at the epoch. A passage a quarter period after the epoch gives
    // varpi_ minus a quarter turn.
    L0_ = NormalizeAngle(varpi_ - n_ * perihelion);
    i_ = NormalizeAngle(inclinationDegrees * kRadiansPerDegree);
    node_ = NormalizeAngle(nodeDegrees * kRadiansPerDegree);
}

// Nine doubles, two 32-bit numbers and one 16-bit number make 72 + 10 = 82 bytes.
TElementsKSSS::TElementsKSSS(LStream& stream) : TOrbitElements(stream, 8 * kStoredDoubles + 10)
{
    classId_ = kClassId;
    // This list and the one in WriteTo must name the fields in the same order.
    for (double* field : {&a_, &e_, &L0_, &n_, &nRate_, &i_, &node_, &nodeRate_, &varpi_}) {
        *field = ReadFiniteDouble(stream);
    }
    catalogueNumber_ = stream.ReadSInt32();
    revolutionNumber_ = stream.ReadSInt32();
    elementSetNumber_ = stream.ReadSInt16();
}

void TElementsKSSS::WriteTo(LStream& stream) const
{
    TOrbitElements::WriteTo(stream);
    for (double field : {a_, e_, L0_, n_, nRate_, i_, node_, nodeRate_, varpi_}) {
        stream.WriteDouble(field);
    }
    stream.WriteSInt32(catalogueNumber_);
    stream.WriteSInt32(revolutionNumber_);
    stream.WriteSInt16(elementSetNumber_);
}

std::unique_ptr<TOrbitElements> TElementsKSSS::Clone() const
{
    return std::unique_ptr<TOrbitElements>(new TElementsKSSS(*this));
}

double TElementsKSSS::ElapsedCenturies(double T) const
{
    return std::isnan(epoch_) ? T : T - epoch_;
}

double TElementsKSSS::MeanMotionAt(double dt) const
{
    double n = n_ + nRate_ * dt;
    ClampDouble(n, -kGreatestMeanMotion, kGreatestMeanMotion);
    return n;
}

void TElementsKSSS::SetInclination(double inclination)
{
    i_ = NormalizeAngle(inclination);
}

void TElementsKSSS::SetMeanAnomalyAtEpoch(double meanAnomaly)
{
    // Uses the current varpi_, so set the node and the argument of perihelion before the anomaly.
    L0_ = NormalizeAngle(meanAnomaly + varpi_);
}

void TElementsKSSS::SetEpochJulianDay(double julianDay)
{
    // L0_ is left alone and from now on counts as the mean longitude at the new epoch.
    epoch_ = (julianDay - kJulianDayJ2000) / kDaysPerJulianCentury;
    ClampDouble(epoch_, kEarliestEpoch, kLatestEpoch);
}

void TElementsKSSS::SetEccentricityLimited(double eccentricity, double leastPerihelion)
{
    // The largest eccentricity that keeps (1 - e) * a_ at or above leastPerihelion: a_ = 2 and a
    // limit of 0.5 allow 0.75. When the limit exceeds a_ the result is negative and becomes 0, a
    // circular orbit.
    double greatest = 1.0 - leastPerihelion / a_;
    ClampDouble(greatest, 0.0, kGreatestEccentricity);
    e_ = eccentricity;
    ClampDouble(e_, 0.0, greatest);
}

void TElementsKSSS::SetNode(double node)
{
    node_ = NormalizeAngle(node);
    // A node set by hand stays fixed. varpi_ is not touched, so the argument of perihelion
    // changes; SetNodeKeepingArgument avoids that.
    nodeRate_ = 0.0;
}

void TElementsKSSS::SetArgumentOfPerihelion(double argument)
{
    if (std::isnan(argument)) {
        argument = 0.0;
    }
    // L0_ stays, so the mean anomaly changes by the opposite amount.
    varpi_ = NormalizeAngle(node_ + argument);
}

void TElementsKSSS::SetArgumentOfPerihelionKeepingAnomaly(double argument)
{
    if (std::isnan(argument)) {
        argument = 0.0;
    }
    const double varpi = NormalizeAngle(node_ + argument);
    // Moves L0_ along with varpi_, and must run before varpi_ is replaced. With varpi_ 1.0 and L0_
    // 1.5 the anomaly is 0.5, so a new varpi of 2.0 gives L0_ 2.5.
    L0_ = NormalizeAngle(varpi - (varpi_ - L0_));
    varpi_ = varpi;
}

void TElementsKSSS::SetNodeKeepingArgument(double node)
{
    // Read before SetNode, because the argument is derived from node_.
    const double argument = GetArgumentOfPerihelion(epoch_);
    SetNode(node);
    SetArgumentOfPerihelion(argument);
}

void TElementsKSSS::SetSemiMajorAxis(double a, double centralMass, double leastPerihelion,
                                     double greatestPerihelion)
{
    a_ = a;
    // The perihelion limits become limits on a_ through a = q / (1 - e): with e_ = 0.5, limits of
    // 1 and 10 allow 2 to 20.
    ClampDouble(a_, leastPerihelion / (1.0 - e_), greatestPerihelion / (1.0 - e_));
    n_ = MeanMotionFor(a_, centralMass);
    ClampDouble(n_, kLeastMeanMotion, kGreatestMeanMotion);
}

void TElementsKSSS::SetMeanMotion(double meanMotion, double centralMass, double leastPerihelion,
                                  double greatestPerihelion)
{
    n_ = meanMotion;
    // The greatest perihelion gives the lower bound, as a wider orbit moves more slowly.
    ClampDouble(n_, MeanMotionFor(greatestPerihelion / (1.0 - e_), centralMass),
                MeanMotionFor(leastPerihelion / (1.0 - e_), centralMass));
    ClampDouble(n_, kLeastMeanMotion, kGreatestMeanMotion);
    // Derived after both limits, so a_ matches the final n_.
    a_ = SemiMajorAxisFor(n_, centralMass);
}

void TElementsKSSS::SetSemiMajorAxisKeepingPosition(double a, double centralMass, double T, double leastPerihelion,
                                                    double greatestPerihelion)
{
    // Must be read while the old n_ is in force; the new n_ would lead to another longitude at T.
    const double L = GetMeanLongitude(T);
    SetSemiMajorAxis(a, centralMass, leastPerihelion, greatestPerihelion);
    SetMeanLongitudeAt(L, T);
}

void TElementsKSSS::SetPerihelionDistance(double q, double centralMass, double T)
{
    const double L = GetMeanLongitude(T);
    a_ = q / (1.0 - e_);
    if (a_ == 0.0) {
        a_ = kLeastSemiMajorAxis;
    }
    ClampDouble(a_, kLeastSemiMajorAxis, kGreatestSemiMajorAxis);
    n_ = MeanMotionFor(a_, centralMass);
    // A negative centralMass, for one, makes the root not a number.
    if (std::isnan(n_)) {
        n_ = 1.0;
    }
    SetMeanLongitudeAt(L, T);
}

void TElementsKSSS::SetEccentricityKeepingPerihelion(double eccentricity, double centralMass, double T)
{
    const double L = GetMeanLongitude(T);
    // Read before e_ changes, since it depends on it. With a_ = 2 and e_ = 0.5 the perihelion is
    // 1, so a new e_ of 0.75 gives a_ = 4.
    const double q = GetPerihelionDistance(T);
    e_ = eccentricity;
    ClampDouble(e_, 0.0, kGreatestEccentricity);
    SetPerihelionDistance(q, centralMass, T);
    SetMeanLongitudeAt(L, T);
}

void TElementsKSSS::SetMeanLongitudeAt(double meanLongitude, double T)
{
    // The motion since the epoch does not depend on L0_, so adding the difference at T to L0_
    // moves the longitude at T by the same amount. A difference that is not a number leaves the
    // position as it was.
    double change = NormalizeAngle(meanLongitude) - GetMeanLongitude(T);
    if (std::isnan(change)) {
        change = 0.0;
    }
    L0_ = NormalizeAngle(L0_ + change);
}

void TElementsKSSS::SetPerihelionTime(double julianDay)
{
    double perihelion = (julianDay - kJulianDayJ2000) / kDaysPerJulianCentury;
    ClampDouble(perihelion, kEarliestEpoch, kLatestEpoch);
    // Makes the mean longitude equal varpi_ at the given time, with n_ alone and no rate;
    // GetPerihelionTime solves the same equation for the time.
    L0_ = NormalizeAngle(n_ * epoch_ + varpi_ - n_ * perihelion);
}

void TElementsKSSS::SetMeanMotionRate(double rate)
{
    nRate_ = rate;
    // A negative rate becomes 0, which also turns off drift and decay in Evaluate.
    ClampDouble(nRate_, 0.0, kGreatestMeanMotionRate);
}

void TElementsKSSS::SetCatalogueNumber(std::int32_t number)
{
    catalogueNumber_ = ClampInt(number, 0, kGreatestNumber);
}

void TElementsKSSS::SetRevolutionNumber(std::int32_t number)
{
    revolutionNumber_ = ClampInt(number, 0, kGreatestNumber);
}

void TElementsKSSS::SetElementSetNumber(std::int32_t number)
{
    elementSetNumber_ = static_cast<std::int16_t>(ClampInt(number, 0, kGreatestElementSetNumber));
}

double TElementsKSSS::GetMeanAnomalyAtEpoch(double) const
{
    return NormalizeAngle(L0_ - varpi_);
}

double TElementsKSSS::GetPerihelionTime(double) const
{
    // Needs n_ other than 0. With the epoch at 0, varpi_ - L0_ = 1 and n_ = 100 the passage is
    // 0.01 century, or 365.25 days, after J2000.0.
    return (n_ * epoch_ + varpi_ - L0_) / n_ * kDaysPerJulianCentury + kJulianDayJ2000;
}

double TElementsKSSS::GetInclination(double) const
{
    return i_;
}

double TElementsKSSS::GetNode(double) const
{
    return NormalizeAngle(node_);
}

double TElementsKSSS::GetArgumentOfPerihelion(double) const
{
    return NormalizeAngle(varpi_ - node_);
}

double TElementsKSSS::GetPerihelionDistance(double) const
{
    return (1.0 - e_) * a_;
}

double TElementsKSSS::GetEccentricity(double) const
{
    return e_;
}

double TElementsKSSS::GetMeanMotion(double T) const
{
    return n_ + nRate_ * ElapsedCenturies(T);
}

double TElementsKSSS::GetMeanMotionRate() const
{
    return nRate_;
}

std::int32_t TElementsKSSS::GetElementSetNumber() const
{
    return elementSetNumber_;
}

std::int32_t TElementsKSSS::GetRevolutionNumber() const
{
    return revolutionNumber_;
}

std::int32_t TElementsKSSS::GetCatalogueNumber() const
{
    return catalogueNumber_;
}

double TElementsKSSS::GetMeanAnomaly(const OrbitValues&, double T) const
{
    const double dt = ElapsedCenturies(T);
    // Takes the stored varpi_, not the drifted one in the orbit values.
    return NormalizeAngle(MeanMotionAt(dt) * dt + L0_ - varpi_);
}

void TElementsKSSS::Evaluate(OrbitValues& values, double T) const
{
    const double dt = ElapsedCenturies(T);
    values.a = a_;
    values.e = e_;
    values.i = i_;
    values.varpi = varpi_;
    values.node = node_ + nodeRate_ * dt;
    if (nRate_ == 0.0) {
        return;
    }
    // In solar masses: a_ = 1 and n_ of about 628.3 give about 1.
    const double impliedMass = a_ * a_ * a_ * n_ * n_ / kGaussianRateSquared;
    if (std::fabs((impliedMass - kEarthMass) * kEarthMassFractionScale) >= kEarthMassTolerance) {
        return;
    }
    const double c = std::pow(kEarthRadius / a_, 3.5);
    // The drift grows with eccentricity: f is 1 for a circle and 1 / 0.75^2, about 1.78, for e_ =
    // 0.5.
    const double f = 1.0 / ((1.0 - e_ * e_) * (1.0 - e_ * e_));
    const double cosI = std::cos(i_);
    const double nodeDrift = kNodeDriftFactor * c * cosI * f;
    // The node stands still for a polar orbit, where cosI is 0, and the perigee where cosI squared
    // is 1/5, near 63.4 degrees.
    const double perigeeDrift = kPerigeeDriftFactor * c * (5.0 * cosI * cosI - 1.0) * f;

    // The instantaneous motion, the derivative of (n_ + nRate_ * dt) * dt, hence the factor 2.
    double n = n_ + 2.0 * nRate_ * dt;
    ClampDouble(n, 0.5 * n_, 1.5 * n_);
    double a = SemiMajorAxisFor(n, kEarthMass);
    // Tighter than the limits on n: 1.5 times the motion would give about 0.76 a_, which is raised
    // to 0.8 a_.
    ClampDouble(a, 0.8 * a_, 1.1 * a_);
    values.a = a;
    values.node = NormalizeAngle(node_ - nodeDrift * dt);
    // varpi is counted through the node, so the epoch's argument is added to the drifted node
    // before the perigee's own drift. The node line above replaces the value based on nodeRate_.
    values.varpi = NormalizeAngle(values.node + NormalizeAngle(varpi_ - node_) + perigeeDrift * dt);
}

double TElementsKSSS::GetMeanLongitude(double T) const
{
    const double dt = ElapsedCenturies(T);
    // Not wrapped to one turn, unlike GetMeanAnomaly.
    return L0_ + MeanMotionAt(dt) * dt;
}

double TElementsKSSS::GetPerihelionAngularRate() const
{
    return std::sqrt((1.0 + e_) / (1.0 - e_)) * n_ / (1.0 - e_);
}

double TElementsKSSS::GetAphelionDistance() const
{
    return (e_ + 1.0) * a_;
}

double TElementsKSSS::GetSemiMajorAxis() const
{
    return a_;
}
