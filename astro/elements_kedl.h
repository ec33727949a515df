#pragma once

#include "astro/elements_kess.h"

// A sinusoidal swing of the mean longitude, as a resonance with a
// neighbour gives a moon: amplitude and phase in radians, period in
// centuries.
struct MeanLongitudeLibration {
    double amplitude = 0.0;
    double period = 1.0;
    double phase = 0.0;
};

// A fixed eccentricity vector that a neighbour's own eccentric orbit forces
// on a moon, added to the moon's turning one: its length and the longitude
// of its pericentre (radians, counted as the elements' varpi).
struct ForcedEccentricity {
    double e = 0.0;
    double varpi = 0.0;
};

// 'KEDL': 'KEDS' elements whose mean longitude also swings by a libration,
// amplitude x sin(2 pi (T - epoch) / period + phase), and whose eccentricity
// vector has a forced one added.
class TElementsKEDL : public TElementsKEDS {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("KEDL");
    static constexpr int kLibrationFieldCount = 5;

    TElementsKEDL(double epoch, std::uint8_t frameCode, const KessCoefficients& coefficients, const KedsPlane& plane,
                  const MeanLongitudeLibration& libration, const ForcedEccentricity& forced = ForcedEccentricity{});
    // The 'KEDS' fields, then the amplitude, the period (not 0) and the
    // phase, then the forced eccentricity and its varpi.
    explicit TElementsKEDL(LStream& stream);

    const MeanLongitudeLibration& GetLibration() const { return libration_; }
    const ForcedEccentricity& GetForcedEccentricity() const { return forced_; }

    void WriteTo(LStream& stream) const override;
    std::unique_ptr<TOrbitElements> Clone() const override;
    double GetMeanMotion(double T) const override;
    double GetMeanLongitude(double T) const override;
    // The 'KEDS' values with e and varpi those of the sum of the turning
    // and the forced eccentricity vectors.
    void Evaluate(OrbitValues& values, double T) const override;

protected:
    TElementsKEDL(const TElementsKEDL& source) = default;

    // The libration's angle at T.
    double LibrationAngle(double T) const;

    MeanLongitudeLibration libration_;
    ForcedEccentricity forced_;
};
