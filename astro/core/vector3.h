#pragma once

// Double-precision 3-vectors, spherical positions and 3x3 rotation matrices.
// Angles are radians.

struct Vector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Vector3() = default;
    constexpr Vector3(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}

    friend bool operator==(const Vector3&, const Vector3&) = default;
};

// Longitude and latitude in radians, then a distance. The default position
// is (0, 0, 1.0): a unit direction.
struct SphericalPosition {
    double longitude = 0.0;
    double latitude = 0.0;
    double distance = 1.0;

    constexpr SphericalPosition() = default;
    constexpr SphericalPosition(double lon, double lat, double dist) : longitude(lon), latitude(lat), distance(dist) {}

    friend bool operator==(const SphericalPosition&, const SphericalPosition&) = default;
};

// Row-major: m[row][column].
struct Matrix3 {
    double m[3][3] = {};

    constexpr Matrix3() = default;
    constexpr Matrix3(double m00, double m01, double m02, double m10, double m11, double m12, double m20, double m21,
                      double m22)
        : m{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}}
    {
    }

    friend bool operator==(const Matrix3&, const Matrix3&) = default;
};

// Axis codes of the rotations: a frame rotation by an angle about z, y or x.
constexpr int kAxisZ = 0;
constexpr int kAxisY = 1;
constexpr int kAxisX = 2;

inline constexpr Vector3 kZeroVector{0.0, 0.0, 0.0};
inline constexpr SphericalPosition kZeroSphericalPosition{0.0, 0.0, 0.0};
// A half turn about the z axis.
inline constexpr Matrix3 kRotate180Z{-1.0, 0.0, 0.0, 0.0, -1.0, 0.0, 0.0, 0.0, 1.0};

double DotProduct(const Vector3& a, const Vector3& b);
Vector3 NegateVector(const Vector3& v);
// v times the factor.
Vector3 ScaleVector(const Vector3& v, double factor);
Vector3 AddVectors(const Vector3& a, const Vector3& b);
Vector3 SubtractVectors(const Vector3& a, const Vector3& b);
Vector3 CrossProduct(const Vector3& a, const Vector3& b);
double VectorLength(const Vector3& v);
// The angle between two directions, from the sine and the cosine together,
// so that it stays exact near zero and near a half turn.
double AngleBetween(const Vector3& a, const Vector3& b);

// Scales v to unit length; a zero vector becomes (0, 0, 1).
void NormalizeVector(Vector3& v);
// Scales v to the length; a zero vector becomes (0, 0, length).
void SetVectorLength(Vector3& v, double length);
// Scales v to the length; v must not be the zero vector.
void SetVectorLengthUnchecked(Vector3& v, double length);

Vector3 MatrixTimesVector(const Matrix3& matrix, const Vector3& v);
Vector3 TransposedMatrixTimesVector(const Matrix3& matrix, const Vector3& v);
Matrix3 TransposeMatrix(const Matrix3& matrix);

// The frame rotation by the angle about an axis: code 0 (z) gives rows
// (c, s, 0), (-s, c, 0), (0, 0, 1); code 1 (y) (c, 0, s), (0, 1, 0),
// (-s, 0, c); code 2 (x) (1, 0, 0), (0, c, s), (0, -s, c). Any other code
// leaves the result untouched.
void RotationMatrix(double angle, int axisCode, Matrix3& result);

Vector3 SphericalToCartesian(const SphericalPosition& position);
// Latitude 0 when z or the length is 0; longitude in [0, 2 pi).
SphericalPosition CartesianToSpherical(const Vector3& v);
