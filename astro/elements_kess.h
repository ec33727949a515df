#pragma once

#include "astro/core/element_sets.h"
#include "astro/orbit_elements.h"

// 'KESS': secular mean elements, linear except for the mean longitude and
// the node, which also have quadratic terms.
class TElementsKESS : public TOrbitElements {
public:
    static constexpr platform::FourCC kClassId = kKessElementsId;
    static constexpr int kFieldCount = kKessFieldCount;

    TElementsKESS(double epoch, std::uint8_t frameCode, const KessCoefficients& coefficients);
    // Epoch, frame code and the 14 coefficients, each finite.
    explicit TElementsKESS(LStream& stream);

    const KessCoefficients& GetCoefficients() const { return coefficients_; }

    void WriteTo(LStream& stream) const override;
    std::unique_ptr<TOrbitElements> Clone() const override;

    double GetMeanMotion(double T) const override;
    void Evaluate(OrbitValues& values, double T) const override;
    double GetMeanLongitude(double T) const override;
    double GetPerihelionAngularRate() const override;
    double GetAphelionDistance() const override;
    double GetSemiMajorAxis() const override;

protected:
    TElementsKESS(const TElementsKESS& source) = default;
    // Reads the 'KESS' fields once the stream also holds the extra bytes
    // of a kind built on it.
    TElementsKESS(LStream& stream, std::uint64_t extraBytes);

    KessCoefficients coefficients_;
};

// 'KEGM': 'KESS' elements whose orbit plane carries a fixed extra tilt.
class TElementsKEGM : public TElementsKESS {
public:
    static constexpr platform::FourCC kClassId = platform::MakeFourCC("KEGM");
    static constexpr double kTilt = 0.05417519451482919;

    TElementsKEGM(double epoch, std::uint8_t frameCode, const KessCoefficients& coefficients);
    explicit TElementsKEGM(LStream& stream);

    std::unique_ptr<TOrbitElements> Clone() const override;
    // The base matrix followed on the right by Rx(-tilt).
    void ComputeOrbitMatrix(FixedMatrix3& matrix, const OrbitValues& values, double T) const override;

protected:
    TElementsKEGM(const TElementsKEGM& source) = default;
};

// 'KEDS': 'KESS' elements referred to a moving plane.
class TElementsKEDS : public TElementsKESS {
public:
    static constexpr platform::FourCC kClassId = kKedsElementsId;

    TElementsKEDS(double epoch, std::uint8_t frameCode, const KessCoefficients& coefficients, const KedsPlane& plane);
    // The 'KESS' fields, then p0, p1, p2, q0, q1, q2.
    explicit TElementsKEDS(LStream& stream);

    const KedsPlane& GetPlane() const { return plane_; }

    void WriteTo(LStream& stream) const override;
    std::unique_ptr<TOrbitElements> Clone() const override;
    // Rz(-N) Rx(-J) Rz(N - node) Rx(-i) Rz(-argument).
    void ComputeOrbitMatrix(FixedMatrix3& matrix, const OrbitValues& values, double T) const override;

protected:
    TElementsKEDS(const TElementsKEDS& source) = default;
    // Reads the 'KEDS' fields once the stream also holds the extra bytes
    // of a kind built on it.
    TElementsKEDS(LStream& stream, std::uint64_t extraBytes);

    KedsPlane plane_;
};
