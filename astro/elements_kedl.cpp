/*
 * Extends the base orbital elements with a periodic swing of the mean longitude and a fixed
 * eccentricity vector. Each override calls the base version first and then adds its own part,
 * while Clone copies the whole object. The stream constructor and WriteTo must handle the same
 * five doubles in the same order after the base fields.
 */
#include "astro/elements_kedl.h"

#include <cmath>
#include <numbers>

#include "framework/io/stream.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"

TElementsKEDL::TElementsKEDL(double epoch, std::uint8_t frameCode, const KessCoefficients& coefficients,
                             const KedsPlane& plane, const MeanLongitudeLibration& libration,
                             const ForcedEccentricity& forced)
    : TElementsKEDS(epoch, frameCode, coefficients, plane), libration_(libration), forced_(forced)
{
    // Set after the base constructor has run, so this class's identifier is the one that remains.
    classId_ = kClassId;
}

TElementsKEDL::TElementsKEDL(LStream& stream) : TElementsKEDS(stream, 8 * kLibrationFieldCount)
{
    classId_ = kClassId;
    libration_.amplitude = ReadFiniteDouble(stream);
    libration_.period = ReadFiniteDouble(stream);
    libration_.phase = ReadFiniteDouble(stream);
    forced_.e = ReadFiniteDouble(stream);
    forced_.varpi = ReadFiniteDouble(stream);
    // LibrationAngle and GetMeanMotion divide by the period, so zero is refused on reading. The
    // other constructor takes the period as given and needs it non-zero too.
    if (libration_.period == 0.0) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
}

void TElementsKEDL::WriteTo(LStream& stream) const
{
    TElementsKEDS::WriteTo(stream);
    stream.WriteDouble(libration_.amplitude);
    stream.WriteDouble(libration_.period);
    stream.WriteDouble(libration_.phase);
    stream.WriteDouble(forced_.e);
    stream.WriteDouble(forced_.varpi);
}

std::unique_ptr<TOrbitElements> TElementsKEDL::Clone() const
{
    // The copy constructor is protected, so std::make_unique could not call it.
    return std::unique_ptr<TOrbitElements>(new TElementsKEDL(*this));
}

double TElementsKEDL::LibrationAngle(double T) const
{
    return 2.0 * std::numbers::pi * (T - epoch_) / libration_.period + libration_.phase;
}

double TElementsKEDL::GetMeanMotion(double T) const
{
    return TElementsKEDS::GetMeanMotion(T) +
           libration_.amplitude * 2.0 * std::numbers::pi / libration_.period * std::cos(LibrationAngle(T));
}

double TElementsKEDL::GetMeanLongitude(double T) const
{
    return TElementsKEDS::GetMeanLongitude(T) + libration_.amplitude * std::sin(LibrationAngle(T));
}

void TElementsKEDL::Evaluate(OrbitValues& values, double T) const
{
    TElementsKEDS::Evaluate(values, T);
    // Eccentricities with different pericentres add as vectors, not as lengths: 0.003 at angle 0
    // and 0.004 at pi / 2 give 0.005 at about 0.927. The new varpi lies between -pi and pi.
    const double k = values.e * std::cos(values.varpi) + forced_.e * std::cos(forced_.varpi);
    const double h = values.e * std::sin(values.varpi) + forced_.e * std::sin(forced_.varpi);
    values.e = std::hypot(k, h);
    values.varpi = std::atan2(h, k);
}
