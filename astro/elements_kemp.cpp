/*
 * Evaluates orbital elements as polynomials in the time since the epoch, and reads and writes
 * their coefficients. The dated methods start from dt = T - epoch_, while the perihelion rate,
 * aphelion distance and semi-major axis use epoch values alone. Reading and writing both go
 * through ForEachField, so the stored order is set in one place.
 */
#include "astro/elements_kemp.h"

#include <cmath>

#include "astro/core/angle_utilities.h"
#include "framework/io/stream.h"

template <typename Action>
void TElementsKEMP::ForEachField(KempCoefficients& coefficients, Action action)
{
    const auto group = [&action](double* values, int count) {
        for (int index = 0; index < count; ++index) {
            action(values[index]);
        }
    };
    // The order of these calls is the stored order, and the counts must add up to kFieldCount: 3 +
    // 4 + 4 * 8 = 39.
    group(coefficients.a, 3);
    group(coefficients.e, 4);
    group(coefficients.L, 8);
    group(coefficients.i, 8);
    group(coefficients.node, 8);
    group(coefficients.varpi, 8);
}

TElementsKEMP::TElementsKEMP(double epoch, std::uint8_t frameCode, const KempCoefficients& coefficients)
    : TOrbitElements(epoch, frameCode), coefficients_(coefficients)
{
    classId_ = kClassId;
}

TElementsKEMP::TElementsKEMP(LStream& stream) : TOrbitElements(stream, 8 * kFieldCount)
{
    classId_ = kClassId;
    ForEachField(coefficients_, [&stream](double& value) { value = ReadFiniteDouble(stream); });
}

void TElementsKEMP::WriteTo(LStream& stream) const
{
    TOrbitElements::WriteTo(stream);
    // ForEachField takes a mutable reference, so this const method hands it a copy.
    KempCoefficients copy = coefficients_;
    ForEachField(copy, [&stream](double& value) { stream.WriteDouble(value); });
}

std::unique_ptr<TOrbitElements> TElementsKEMP::Clone() const
{
    // The copy constructor is protected, so std::make_unique could not call it.
    return std::unique_ptr<TOrbitElements>(new TElementsKEMP(*this));
}

double TElementsKEMP::GetMeanMotion(double T) const
{
    const double dt = T - epoch_;
    const double* L = coefficients_.L;
    // The average rate since the epoch, not the instantaneous one: L[0] plus this times dt is the
    // mean longitude.
    return L[1] + L[2] * dt + L[3] * dt * dt;
}

void TElementsKEMP::Evaluate(OrbitValues& values, double T) const
{
    const double dt = T - epoch_;
    values.a = EvaluatePolynomial(coefficients_.a, 2, dt);
    values.e = EvaluatePolynomial(coefficients_.e, 3, dt);
    values.i = EvaluatePolynomial(coefficients_.i, 3, dt);
    values.node = EvaluatePolynomial(coefficients_.node, 3, dt);
    values.varpi = EvaluatePolynomial(coefficients_.varpi, 3, dt);
}

double TElementsKEMP::GetMeanLongitude(double T) const
{
    return EvaluatePolynomial(coefficients_.L, 3, T - epoch_);
}

double TElementsKEMP::GetPerihelionAngularRate() const
{
    const double e = coefficients_.e[0];
    // Needs e below 1. With e = 0.6 the root is 2 and the result 2 / 0.4 = 5 times L[1].
    return std::sqrt((1.0 + e) / (1.0 - e)) * coefficients_.L[1] / (1.0 - e);
}

double TElementsKEMP::GetAphelionDistance() const
{
    return (coefficients_.e[0] + 1.0) * coefficients_.a[0];
}

double TElementsKEMP::GetSemiMajorAxis() const
{
    return coefficients_.a[0];
}
