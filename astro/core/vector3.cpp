/*
 * Provides the arithmetic on vectors and rotation matrices and the conversions between Cartesian
 * and spherical positions. Most functions return a new value; the two length setters,
 * NormalizeVector and RotationMatrix write through a reference. Matrices multiply column vectors
 * from the left, so the transposed product undoes a rotation. NormalizeVector goes through
 * SetVectorLength, which handles the zero vector before the unchecked scaling divides by the
 * length.
 */
#include "astro/core/vector3.h"

#include <cmath>

#include "astro/core/angle_utilities.h"

double DotProduct(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 NegateVector(const Vector3& v)
{
    return {v.x * -1.0, v.y * -1.0, v.z * -1.0};
}

Vector3 ScaleVector(const Vector3& v, double factor)
{
    return {v.x * factor, v.y * factor, v.z * factor};
}

Vector3 AddVectors(const Vector3& a, const Vector3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vector3 SubtractVectors(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// The order of the operands sets the sign: x cross y gives (0, 0, 1), and y cross x gives (0, 0,
// -1).
Vector3 CrossProduct(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double VectorLength(const Vector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Both atan2 arguments carry the product of the two lengths, which cancels, so the inputs need not
// be unit vectors. The first is never negative, which keeps the result between 0 and pi. For (1,
// 0, 0) and (0, 2, 0) they are 2 and 0, giving pi / 2.
double AngleBetween(const Vector3& a, const Vector3& b)
{
    return std::atan2(VectorLength(CrossProduct(a, b)), DotProduct(a, b));
}

void NormalizeVector(Vector3& v)
{
    SetVectorLength(v, 1.0);
}

void SetVectorLength(Vector3& v, double length)
{
    if (v.x == 0.0 && v.y == 0.0 && v.z == 0.0) {
        v = {0.0, 0.0, length};
        return;
    }
    SetVectorLengthUnchecked(v, length);
}

// A zero vector would divide by 0 and turn the components into NaN. A negative length reverses the
// direction.
void SetVectorLengthUnchecked(Vector3& v, double length)
{
    const double factor = length / VectorLength(v);
    v = {v.x * factor, v.y * factor, v.z * factor};
}

Vector3 MatrixTimesVector(const Matrix3& matrix, const Vector3& v)
{
    const auto& m = matrix.m;
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Reads the matrix by columns, which saves building the transpose. For a rotation the transpose is
// the inverse, so this takes a vector of date back to J2000.0 when given a precession matrix.
Vector3 TransposedMatrixTimesVector(const Matrix3& matrix, const Vector3& v)
{
    const auto& m = matrix.m;
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix3 TransposeMatrix(const Matrix3& matrix)
{
    Matrix3 result;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            result.m[row][column] = matrix.m[column][row];
        }
    }
    return result;
}

// The axes turn and the vector stays: a quarter turn about z takes (1, 0, 0) to (0, -1, 0).
void RotationMatrix(double angle, int axisCode, Matrix3& result)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    switch (axisCode) {
    case kAxisZ:
        result = {c, s, 0.0, -s, c, 0.0, 0.0, 0.0, 1.0};
        break;
    case kAxisY:
        result = {c, 0.0, s, 0.0, 1.0, 0.0, -s, 0.0, c};
        break;
    case kAxisX:
        result = {1.0, 0.0, 0.0, 0.0, c, s, 0.0, -s, c};
        break;
    default:
        break;
    }
}

Vector3 SphericalToCartesian(const SphericalPosition& position)
{
    const double cosLatitude = std::cos(position.latitude);
    return {std::cos(position.longitude) * cosLatitude * position.distance,
            std::sin(position.longitude) * cosLatitude * position.distance,
            std::sin(position.latitude) * position.distance};
}

SphericalPosition CartesianToSpherical(const Vector3& v)
{
    SphericalPosition result;
    result.distance = VectorLength(v);
    // The length test keeps the division below from dividing by zero.
    if (v.z == 0.0 || result.distance == 0.0) {
        result.latitude = 0.0;
    } else {
        const double sine = v.z / result.distance;
        // The root is never negative, so the latitude lies between -pi / 2 and pi / 2. For (0, 3,
        // 4) the sine is 4 / 5 = 0.8, the cosine 0.6 and the latitude about 0.927.
        result.latitude = std::atan2(sine, std::sqrt(1.0 - sine * sine));
    }
    result.longitude = PositiveAtan2(v.y, v.x);
    return result;
}
