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

// 'KEDL': 'KEDS' elements whose mean longitude also swings by a libration,
// amplitude x sin(2 pi (T - epoch) / period + phase).
class TElementsKEDL : public TElementsKEDS {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("KEDL");
    static constexpr int kLibrationFieldCount = 3;

    TElementsKEDL(double epoch, std::uint8_t frameCode, const KessCoefficients& coefficients, const KedsPlane& plane,
                  const MeanLongitudeLibration& libration);
    // The 'KEDS' fields, then the amplitude, the period (not 0) and the
    // phase.
    explicit TElementsKEDL(LStream& stream);

    const MeanLongitudeLibration& GetLibration() const { return libration_; }

    void WriteTo(LStream& stream) const override;
    std::unique_ptr<TOrbitElements> Clone() const override;
    double GetMeanMotion(double T) const override;
    double GetMeanLongitude(double T) const override;

protected:
    TElementsKEDL(const TElementsKEDL& source) = default;

    // The libration's angle at T.
    double LibrationAngle(double T) const;

    MeanLongitudeLibration libration_;
};
