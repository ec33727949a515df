#pragma once

#include "astro/orbit_elements.h"

// The coefficients of 'KEMP' elements, polynomials in dt = T - epoch
// (centuries), in their stored order. Of each angle group of 8 the first 4
// are the cubic that is evaluated; the other 4 are kept and copied only.
// Angles in radians.
struct KempCoefficients {
    double a[3] = {1.0, 0.0, 0.0};
    double e[4] = {};
    double L[8] = {};
    double i[8] = {};
    double node[8] = {};
    double varpi[8] = {};
};

// 'KEMP': mean elements as cubics (the semi-major axis a quadratic).
class TElementsKEMP : public TOrbitElements {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("KEMP");
    static constexpr int kFieldCount = 39;

    TElementsKEMP(double epoch, std::uint8_t frameCode, const KempCoefficients& coefficients);
    // Epoch, frame code and the 39 coefficients, each finite.
    explicit TElementsKEMP(LStream& stream);

    const KempCoefficients& GetCoefficients() const { return coefficients_; }

    void WriteTo(LStream& stream) const override;
    std::unique_ptr<TOrbitElements> Clone() const override;

    double GetMeanMotion(double T) const override;
    void Evaluate(OrbitValues& values, double T) const override;
    double GetMeanLongitude(double T) const override;
    double GetPerihelionAngularRate() const override;
    double GetAphelionDistance() const override;
    double GetSemiMajorAxis() const override;

protected:
    TElementsKEMP(const TElementsKEMP& source) = default;

private:
    // The 39 coefficients in stored order.
    template <typename Action>
    static void ForEachField(KempCoefficients& coefficients, Action action);

    KempCoefficients coefficients_;
};
