#pragma once

#include <cstdint>
#include <memory>

#include "astro/core/constants.h"
#include "astro/core/element_sets.h"
#include "astro/core/fixed_vector.h"
#include "framework/core/class_registry.h"
#include "platform/four_cc.h"

class LStream;
class TSkyClock;

// The six mean elements of an orbit at one time. Angles are radians, the
// semi-major axis is in au (for a circular orbit, its radius).
struct OrbitValues {
    double a = 1.0;      // semi-major axis
    double e = 0.0;      // eccentricity
    double i = 0.0;      // inclination
    double L = 0.0;      // mean longitude
    double varpi = 0.0;  // longitude of perihelion (node + argument)
    double node = 0.0;   // longitude of the ascending node
};

// Frame codes of element sets: the frame the elements are referred to.
enum : std::uint8_t {
    kElementsEclipticJ2000 = 0,
    kElementsEclipticB1950 = 1,
    kElementsEquatorJ2000 = 2,
    kElementsEquatorB1950 = 3,
    kElementsEclipticOfDate = 4,
    kElementsEquatorOfDate = 5,
};

// Kepler's third law: n = kGaussianRate x sqrt(mass / a^3) radians per
// century, the central mass in solar masses.
inline constexpr double kGaussianRate = 0.01720209895 * kDaysPerJulianCentury;

// A value that is not a number becomes 0; then it is kept within
// [minimum, maximum].
void ClampDouble(double& value, double minimum, double maximum);
// The value kept within [low, high].
std::int32_t ClampInt(std::int32_t value, std::int32_t low, std::int32_t high);

// One orbital-element set: its kind (class id), its epoch (T, Julian
// centuries of dynamical time since J2000.0) and the frame its elements are
// referred to. This base is the degenerate orbit of kind 'KEPL' (a = 0.001
// au, every angle 0); the other kinds replace the evaluation, and 'KSSS',
// the editable kind, every operation. Getters that take T expect absolute
// centuries since J2000.0; rates are per century of T - epoch.
class TOrbitElements : public LRegistrable {
public:
    static constexpr platform::FourCC kClassId = kKeplerElementsId;

    // Epoch clamped to [-47.16, 100] centuries.
    TOrbitElements(double epoch, std::uint8_t frameCode);
    // Reads epoch and frame code (see the protected stream constructor).
    explicit TOrbitElements(LStream& stream);

    platform::FourCC GetClassId() const { return classId_; }
    double GetEpoch() const { return epoch_; }
    std::uint8_t GetFrameCode() const { return frameCode_; }
    // The frame the elements are referred to from now on; a code above 5
    // names no frame and stores 0, the ecliptic of J2000.0.
    void SetFrameCode(std::uint8_t frameCode);

    // Epoch and frame code, then the kind's fields in the order its creator
    // reads them (the class id is written by WriteOrbitElements).
    virtual void WriteTo(LStream& stream) const;
    virtual std::unique_ptr<TOrbitElements> Clone() const;

    // Setters of the editable kind; the data kinds ignore them.
    virtual void SetInclination(double inclination);
    virtual void SetMeanAnomalyAtEpoch(double meanAnomaly);
    virtual void SetEpochJulianDay(double julianDay);
    virtual void SetEccentricityLimited(double eccentricity, double leastPerihelion);
    virtual void SetNode(double node);
    virtual void SetArgumentOfPerihelion(double argument);
    virtual void SetMeanMotion(double meanMotion, double centralMass, double leastPerihelion,
                               double greatestPerihelion);
    virtual void SetSemiMajorAxisKeepingPosition(double a, double centralMass, double T, double leastPerihelion,
                                                 double greatestPerihelion);
    virtual void SetSemiMajorAxis(double a, double centralMass, double leastPerihelion, double greatestPerihelion);
    virtual void SetArgumentOfPerihelionKeepingAnomaly(double argument);
    virtual void SetNodeKeepingArgument(double node);
    virtual void SetPerihelionDistance(double q, double centralMass, double T);
    virtual void SetEccentricityKeepingPerihelion(double eccentricity, double centralMass, double T);
    virtual void SetMeanLongitudeAt(double meanLongitude, double T);
    virtual void SetPerihelionTime(double julianDay);
    virtual void SetMeanMotionRate(double rate);
    virtual void SetCatalogueNumber(std::int32_t number);
    virtual void SetRevolutionNumber(std::int32_t number);
    virtual void SetElementSetNumber(std::int32_t number);

    double GetEpochJulianDay() const;
    virtual double GetMeanAnomalyAtEpoch(double T) const;
    // Julian day of the perihelion passage.
    virtual double GetPerihelionTime(double T) const;
    virtual double GetInclination(double T) const;
    virtual double GetNode(double T) const;
    virtual double GetArgumentOfPerihelion(double T) const;
    virtual double GetPerihelionDistance(double T) const;
    virtual double GetEccentricity(double T) const;
    // Radians per century.
    virtual double GetMeanMotion(double T) const;
    virtual double GetMeanMotionRate() const;
    virtual std::int32_t GetElementSetNumber() const;
    virtual std::int32_t GetRevolutionNumber() const;
    virtual std::int32_t GetCatalogueNumber() const;
    // The mean anomaly for values evaluated at T.
    virtual double GetMeanAnomaly(const OrbitValues& values, double T) const;

    // Fills a, e, i, varpi and node for T; L is left to GetMeanLongitude.
    virtual void Evaluate(OrbitValues& values, double T) const;
    virtual double GetMeanLongitude(double T) const;
    virtual double GetPerihelionAngularRate() const;
    virtual double GetAphelionDistance() const;
    virtual double GetSemiMajorAxis() const;
    // The rotation from the orbit plane (x towards the perihelion) into the
    // frame of the elements: Rz(-node) Rx(-i) Rz(-argument).
    virtual void ComputeOrbitMatrix(FixedMatrix3& matrix, const OrbitValues& values, double T) const;

    // The orbit matrix turned into the equatorial frame of date of the
    // clock. A frame code above 5 is corrected to 4 first (CorrectFrameCode).
    void ConvertToFrame(FixedMatrix3& matrix, const TSkyClock& clock, const OrbitValues& values, double T);
    // The period from the growth of the mean longitude around T (kept
    // within the epoch range); 50000 when it does not grow.
    double GetPeriodYears(double T) const;

protected:
    TOrbitElements(const TOrbitElements& source);

    // Reads epoch (a finite double) and frame code, once the stream holds
    // them and the kind's fields (fieldBytes); a frame code above 5 is
    // corrected. A short record or a non-finite epoch is refused with the
    // stream-data error.
    TOrbitElements(LStream& stream, std::uint64_t fieldBytes);
    // A frame code above 5 becomes 4, and the damaged-planet-file note is
    // posted.
    void CorrectFrameCode();
    // The values at T with L from GetMeanLongitude.
    OrbitValues ValuesAt(double T) const;

    platform::FourCC classId_ = kClassId;
    double epoch_ = 0.0;
    std::uint8_t frameCode_ = kElementsEclipticJ2000;
};

// Rotations of the element frames, in 1.31: A, the ecliptic of J2000.0 into
// its equator; B, the ecliptic of B1950.0 into its equator; C, the equator of
// B1950.0 into that of J2000.0.
const FixedMatrix3& EclipticJ2000ToEquatorMatrix();
const FixedMatrix3& EclipticB1950ToEquatorMatrix();
const FixedMatrix3& EquatorB1950ToJ2000Matrix();

// Reads what a double field of an element set must be: a finite value
// (else the stream-data error). The caller has checked the length.
double ReadFiniteDouble(LStream& stream);
