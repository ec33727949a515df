#pragma once

#include "astro/orbit_elements.h"

// 'KSSS': the editable kind. Osculating elements at the epoch with a mean
// motion and its rate; setters keep related quantities consistent. Orbits
// whose a and n imply a central mass within 1 % of the Earth's, and that
// have a mean-motion rate, drift by the Earth's oblateness (node and
// perigee) and decay (the semi-major axis follows the mean motion).
class TElementsKSSS : public TOrbitElements {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("KSSS");
    static constexpr double kGreatestEccentricity = 0.99999;
    static constexpr double kLeastSemiMajorAxis = 6.68458712405579e-08;  // 10 m in au
    static constexpr double kGreatestSemiMajorAxis = 200000.0;
    static constexpr double kLeastMeanMotion = 1e-05;
    static constexpr double kGreatestMeanMotion = 52596000.0;
    static constexpr double kGreatestMeanMotionRate = 13340756.25;
    static constexpr double kEarthMass = 3.0030358117424573e-06;  // solar masses

    // From perihelion elements: eccentricity, perihelion distance (au),
    // argument of perihelion, node and inclination (degrees), the Julian day
    // of the perihelion passage and the central mass (solar masses). Epoch
    // J2000.0, ecliptic of J2000.0, no mean-motion rate. The eccentricity is
    // kept within [0, 0.99999].
    TElementsKSSS(double e, double q, double argumentDegrees, double nodeDegrees, double inclinationDegrees,
                  double perihelionJulianDay, double centralMass);
    // Epoch, frame code, a, e, L0, n, n rate, i, node, node rate, varpi
    // (each finite), catalogue number, revolution number (32-bit) and
    // element set number (16-bit).
    explicit TElementsKSSS(LStream& stream);

    void WriteTo(LStream& stream) const override;
    std::unique_ptr<TOrbitElements> Clone() const override;

    void SetInclination(double inclination) override;
    void SetMeanAnomalyAtEpoch(double meanAnomaly) override;
    void SetEpochJulianDay(double julianDay) override;
    void SetEccentricityLimited(double eccentricity, double leastPerihelion) override;
    void SetNode(double node) override;
    void SetArgumentOfPerihelion(double argument) override;
    void SetMeanMotion(double meanMotion, double centralMass, double leastPerihelion,
                       double greatestPerihelion) override;
    void SetSemiMajorAxisKeepingPosition(double a, double centralMass, double T, double leastPerihelion,
                                         double greatestPerihelion) override;
    void SetSemiMajorAxis(double a, double centralMass, double leastPerihelion, double greatestPerihelion) override;
    void SetArgumentOfPerihelionKeepingAnomaly(double argument) override;
    void SetNodeKeepingArgument(double node) override;
    void SetPerihelionDistance(double q, double centralMass, double T) override;
    void SetEccentricityKeepingPerihelion(double eccentricity, double centralMass, double T) override;
    void SetMeanLongitudeAt(double meanLongitude, double T) override;
    void SetPerihelionTime(double julianDay) override;
    void SetMeanMotionRate(double rate) override;
    void SetCatalogueNumber(std::int32_t number) override;
    void SetRevolutionNumber(std::int32_t number) override;
    void SetElementSetNumber(std::int32_t number) override;

    double GetMeanAnomalyAtEpoch(double T) const override;
    double GetPerihelionTime(double T) const override;
    double GetInclination(double T) const override;
    double GetNode(double T) const override;
    double GetArgumentOfPerihelion(double T) const override;
    double GetPerihelionDistance(double T) const override;
    double GetEccentricity(double T) const override;
    double GetMeanMotion(double T) const override;
    double GetMeanMotionRate() const override;
    std::int32_t GetElementSetNumber() const override;
    std::int32_t GetRevolutionNumber() const override;
    std::int32_t GetCatalogueNumber() const override;
    double GetMeanAnomaly(const OrbitValues& values, double T) const override;

    void Evaluate(OrbitValues& values, double T) const override;
    double GetMeanLongitude(double T) const override;
    double GetPerihelionAngularRate() const override;
    double GetAphelionDistance() const override;
    double GetSemiMajorAxis() const override;

    // The stored mean longitude at the epoch.
    double GetMeanLongitudeAtEpoch() const { return L0_; }

protected:
    TElementsKSSS(const TElementsKSSS& source) = default;

private:
    // dt = T - epoch, an epoch that is not a number counting as 0.
    double ElapsedCenturies(double T) const;
    // n + n rate dt, kept within the greatest mean motion either way.
    double MeanMotionAt(double dt) const;

    double a_ = 1.0;
    double e_ = 0.0;
    double L0_ = 0.0;
    double n_ = 0.0;
    double nRate_ = 0.0;
    double i_ = 0.0;
    double node_ = 0.0;
    double nodeRate_ = 0.0;
    double varpi_ = 0.0;
    std::int32_t catalogueNumber_ = 0;
    std::int32_t revolutionNumber_ = 0;
    std::int16_t elementSetNumber_ = 0;
};
