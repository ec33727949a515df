#pragma once

#include <cstdint>

#include "astro/core/vector3.h"
#include "astro/core/numerics.h"

// 1.31 fixed-point twins of Vector3 and Matrix3 for the projection and
// drawing path: 0x7FFFFFFF stands for +1.0 and 0x80000001 for -1.0. Sums
// and differences wrap around in 32 bits; products are MultiplyFract31.

struct FixedVector3 {
    Fract31 x = 0;
    Fract31 y = 0;
    Fract31 z = 0;

    friend bool operator==(const FixedVector3&, const FixedVector3&) = default;
};

// Row-major: m[row][column].
struct FixedMatrix3 {
    Fract31 m[3][3] = {};

    friend bool operator==(const FixedMatrix3&, const FixedMatrix3&) = default;

    void SetZero();
};

inline constexpr Fract31 kFract31One = 0x7FFFFFFF;
inline constexpr Fract31 kFract31MinusOne = -0x7FFFFFFF;

// A half turn about the z axis: diag(-1, -1, 1).
inline constexpr FixedMatrix3 kFixedRotate180Z{
    {{kFract31MinusOne, 0, 0}, {0, kFract31MinusOne, 0}, {0, 0, kFract31One}}};

FixedVector3 FixedAddVectors(const FixedVector3& a, const FixedVector3& b);
FixedVector3 FixedSubtractVectors(const FixedVector3& a, const FixedVector3& b);
FixedVector3 FixedCrossProduct(const FixedVector3& a, const FixedVector3& b);
FixedVector3 FixedMatrixTimesVector(const FixedMatrix3& matrix, const FixedVector3& v);
// The same product, written into a result.
void FixedMatrixTimesVector2(const FixedMatrix3& matrix, const FixedVector3& v, FixedVector3& result);
FixedVector3 FixedTransposedMatrixTimesVector(const FixedMatrix3& matrix, const FixedVector3& v);
// a b; a zero factor skips its multiply.
FixedMatrix3 FixedMultiplyMatrices(const FixedMatrix3& a, const FixedMatrix3& b);
FixedMatrix3 FixedTransposeMatrix(const FixedMatrix3& matrix);
// The layout of RotationMatrix from FixedSinCos, 0x7FFFFFFF on the axis;
// an axis code outside 0 to 2 leaves the result untouched.
void FixedRotationMatrix(double angle, int axisCode, FixedMatrix3& result);

// The length of the raw integers, truncated, at most 0x7FFFFFFF.
std::int32_t FixedVectorLength(const FixedVector3& v);
// Each component truncated from c x 2147483647 / length; length 0 gives
// (0, 0, 0x7FFFFFFF).
void FixedDivideVectorByLength(FixedVector3& v, std::int32_t length);
// To unit length in 1.31; the zero vector becomes (0, 0x5A827999, 0x5A827999).
void FixedNormalizeVector(FixedVector3& v);
// Normalises the three rows, then the three columns.
void FixedOrthonormalize(FixedMatrix3& matrix);

// Conversions truncate towards zero (c x 2147483647); the way back
// multiplies by 1/2147483647.
FixedVector3 VectorToFixed(const Vector3& v);
Vector3 FixedToVector(const FixedVector3& v);
FixedMatrix3 MatrixToFixed(const Matrix3& matrix);
Matrix3 FixedToMatrix(const FixedMatrix3& matrix);
