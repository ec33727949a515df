/*
 * Evaluates orbital elements that change almost linearly with time, plus two kinds derived from
 * them that alter only the orientation of the orbit. Evaluate gives the elements at T, and
 * ComputeOrbitMatrix turns such values into a rotation. Each stream constructor lets its base read
 * first and then reads its own fields, and WriteTo follows the same order. Each constructor sets
 * classId_ after its base has run, so the most derived kind's id is the one that stays.
 */
#include "astro/elements_kess.h"

#include <cmath>

#include "framework/io/stream.h"

TElementsKESS::TElementsKESS(double epoch, std::uint8_t frameCode, const KessCoefficients& coefficients)
    : TOrbitElements(epoch, frameCode), coefficients_(coefficients)
{
    classId_ = kClassId;
}

TElementsKESS::TElementsKESS(LStream& stream) : TElementsKESS(stream, 0) {}

// The size handed to the base covers the fields of derived kinds too: 8 * 14 = 112 bytes for plain
// elements, and 112 + 48 = 160 when the six plane values follow.
TElementsKESS::TElementsKESS(LStream& stream, std::uint64_t extraBytes)
    : TOrbitElements(stream, 8 * kFieldCount + extraBytes)
{
    classId_ = kClassId;
    // WriteTo walks the same kKessFields list, which keeps the two orders equal.
    for (auto field : kKessFields) {
        coefficients_.*field = ReadFiniteDouble(stream);
    }
}

void TElementsKESS::WriteTo(LStream& stream) const
{
    TOrbitElements::WriteTo(stream);
    for (auto field : kKessFields) {
        stream.WriteDouble(coefficients_.*field);
    }
}

std::unique_ptr<TOrbitElements> TElementsKESS::Clone() const
{
    return std::unique_ptr<TOrbitElements>(new TElementsKESS(*this));
}

double TElementsKESS::GetMeanMotion(double T) const
{
    // The average rate since the epoch, so that L0 plus this times dt equals GetMeanLongitude. The
    // instantaneous rate would have twice the acceleration term.
    return coefficients_.LRate + coefficients_.LAcceleration * (T - epoch_);
}

void TElementsKESS::Evaluate(OrbitValues& values, double T) const
{
    const KessCoefficients& c = coefficients_;
    const double dt = T - epoch_;
    values.a = c.a0 + c.aRate * dt;
    values.e = c.e0 + c.eRate * dt;
    values.i = c.i0 + c.iRate * dt;
    values.varpi = c.varpi0 + c.varpiRate * dt;
    values.node = c.node0 + c.nodeRate * dt + c.nodeAcceleration * dt * dt;
}

double TElementsKESS::GetMeanLongitude(double T) const
{
    const KessCoefficients& c = coefficients_;
    const double dt = T - epoch_;
    return c.L0 + c.LRate * dt + c.LAcceleration * dt * dt;
}

double TElementsKESS::GetPerihelionAngularRate() const
{
    const double e = coefficients_.e0;
    // The angular speed at perihelion exceeds the mean motion by sqrt((1 + e) / (1 - e)) / (1 -
    // e), which needs e0 below 1.
    return std::sqrt((1.0 + e) / (1.0 - e)) * coefficients_.LRate / (1.0 - e);
}

double TElementsKESS::GetAphelionDistance() const
{
    return (coefficients_.e0 + 1.0) * coefficients_.a0;
}

double TElementsKESS::GetSemiMajorAxis() const
{
    return coefficients_.a0;
}

TElementsKEGM::TElementsKEGM(double epoch, std::uint8_t frameCode, const KessCoefficients& coefficients)
    : TElementsKESS(epoch, frameCode, coefficients)
{
    classId_ = kClassId;
}

// The tilt is a constant and is not stored, so the fields read are exactly those of the base kind.
TElementsKEGM::TElementsKEGM(LStream& stream) : TElementsKESS(stream)
{
    classId_ = kClassId;
}

std::unique_ptr<TOrbitElements> TElementsKEGM::Clone() const
{
    return std::unique_ptr<TOrbitElements>(new TElementsKEGM(*this));
}

void TElementsKEGM::ComputeOrbitMatrix(FixedMatrix3& matrix, const OrbitValues& values, double T) const
{
    FixedMatrix3 base;
    // The qualified call picks the base matrix; an unqualified one would call this override again
    // without end.
    TElementsKESS::ComputeOrbitMatrix(base, values, T);
    FixedMatrix3 tilt;
    FixedRotationMatrix(-kTilt, kAxisX, tilt);
    matrix = FixedMultiplyMatrices(base, tilt);
}

TElementsKEDS::TElementsKEDS(double epoch, std::uint8_t frameCode, const KessCoefficients& coefficients,
                             const KedsPlane& plane)
    : TElementsKESS(epoch, frameCode, coefficients), plane_(plane)
{
    classId_ = kClassId;
}

TElementsKEDS::TElementsKEDS(LStream& stream) : TElementsKEDS(stream, 0) {}

// The six plane values take 8 * 6 = 48 bytes, added to whatever a further derived kind asks for.
TElementsKEDS::TElementsKEDS(LStream& stream, std::uint64_t extraBytes)
    : TElementsKESS(stream, 8 * 6 + extraBytes)
{
    classId_ = kClassId;
    for (auto field : kKedsPlaneFields) {
        plane_.*field = ReadFiniteDouble(stream);
    }
}

void TElementsKEDS::WriteTo(LStream& stream) const
{
    TElementsKESS::WriteTo(stream);
    for (auto field : kKedsPlaneFields) {
        stream.WriteDouble(plane_.*field);
    }
}

std::unique_ptr<TOrbitElements> TElementsKEDS::Clone() const
{
    return std::unique_ptr<TOrbitElements>(new TElementsKEDS(*this));
}

void TElementsKEDS::ComputeOrbitMatrix(FixedMatrix3& matrix, const OrbitValues& values, double T) const
{
    const double dt = T - epoch_;
    // The plane's own inclination and node are quadratics in dt, counted from the same epoch as
    // the elements.
    const double planeInclination = plane_.p0 + plane_.p1 * dt + plane_.p2 * dt * dt;
    const double planeNode = plane_.q0 + plane_.q1 * dt + plane_.q2 * dt * dt;
    FixedMatrix3 rotations[5];
    FixedRotationMatrix(-planeNode, kAxisZ, rotations[0]);
    FixedRotationMatrix(-planeInclination, kAxisX, rotations[1]);
    // The node is measured along the moving plane from that plane's own node. With
    // planeInclination 0 the first three rotations merge into one by -values.node: for planeNode
    // 0.3 and node 1.0, -0.3 + (0.3 - 1.0) = -1.0.
    FixedRotationMatrix(planeNode - values.node, kAxisZ, rotations[2]);
    FixedRotationMatrix(-values.i, kAxisX, rotations[3]);
    FixedRotationMatrix(-(values.varpi - values.node), kAxisZ, rotations[4]);
    // Matrix products do not commute, so the factors must be multiplied left to right in index
    // order.
    matrix = rotations[0];
    for (int index = 1; index < 5; ++index) {
        matrix = FixedMultiplyMatrices(matrix, rotations[index]);
    }
}
