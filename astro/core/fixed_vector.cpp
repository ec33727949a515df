/*
 * Does vector and matrix arithmetic on 1.31 integers and converts to and from the double types.
 * Matrix products add their terms in 64 bits and saturate once at the end, while vector sums,
 * differences and cross products wrap. Lengths and normalising go through double:
 * FixedNormalizeVector measures with FixedVectorLength and rescales with
 * FixedDivideVectorByLength, and FixedOrthonormalize applies that to rows and then columns.
 */
#include "astro/core/fixed_vector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "astro/core/fixed_scalar.h"
#include "astro/core/truncation.h"

namespace {

constexpr double kVectorFract31Scale = 2147483647.0;
// The reciprocal of the scale 2147483647, not of 2^31, so that 0x7FFFFFFF converts back to 1.0.
constexpr double kFract31Unit = 4.656612875245797e-10;

// 32-bit wrap-around arithmetic, without signed overflow.
Fract31 WrapAdd(Fract31 a, Fract31 b)
{
    // Unsigned addition is defined modulo 2^32. Callers must keep sums in range: 0.75 + 0.75 comes
    // out as about -0.5.
    return static_cast<Fract31>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

Fract31 WrapSubtract(Fract31 a, Fract31 b)
{
    return static_cast<Fract31>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Sums of products saturate: rotation matrices made from rounded 1.31 entries
// can have rows a few units longer than 1.0, and a wrapped sum would turn a
// unit vector along an axis into its opposite.
Fract31 SaturateSum(std::int64_t sum)
{
    return static_cast<Fract31>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

Fract31 Dot(Fract31 a0, Fract31 a1, Fract31 a2, const FixedVector3& v)
{
    // Widening the first term makes the whole sum 64-bit; three 32-bit products could overflow
    // before SaturateSum sees them.
    return SaturateSum(std::int64_t{MultiplyFract31(a0, v.x)} + MultiplyFract31(a1, v.y) + MultiplyFract31(a2, v.z));
}

FixedVector3 Row(const FixedMatrix3& matrix, int row)
{
    return {matrix.m[row][0], matrix.m[row][1], matrix.m[row][2]};
}

FixedVector3 Column(const FixedMatrix3& matrix, int column)
{
    return {matrix.m[0][column], matrix.m[1][column], matrix.m[2][column]};
}

} // namespace

void FixedMatrix3::SetZero()
{
    *this = FixedMatrix3{};
}

FixedVector3 FixedAddVectors(const FixedVector3& a, const FixedVector3& b)
{
    return {WrapAdd(a.x, b.x), WrapAdd(a.y, b.y), WrapAdd(a.z, b.z)};
}

FixedVector3 FixedSubtractVectors(const FixedVector3& a, const FixedVector3& b)
{
    return {WrapSubtract(a.x, b.x), WrapSubtract(a.y, b.y), WrapSubtract(a.z, b.z)};
}

FixedVector3 FixedCrossProduct(const FixedVector3& a, const FixedVector3& b)
{
    // The order of the factors sets the sign, so swapping a and b reverses the result. The x axis
    // times the y axis gives z = 0x7FFFFFFE, because the product of two 0x7FFFFFFF values loses
    // one unit when its low bits are dropped.
    return {WrapSubtract(MultiplyFract31(a.y, b.z), MultiplyFract31(a.z, b.y)),
            WrapSubtract(MultiplyFract31(a.z, b.x), MultiplyFract31(a.x, b.z)),
            WrapSubtract(MultiplyFract31(a.x, b.y), MultiplyFract31(a.y, b.x))};
}

FixedVector3 FixedMatrixTimesVector(const FixedMatrix3& matrix, const FixedVector3& v)
{
    const auto& m = matrix.m;
    return {Dot(m[0][0], m[0][1], m[0][2], v), Dot(m[1][0], m[1][1], m[1][2], v), Dot(m[2][0], m[2][1], m[2][2], v)};
}

void FixedMatrixTimesVector2(const FixedMatrix3& matrix, const FixedVector3& v, FixedVector3& result)
{
    // The product is complete before it is assigned, so result may be the same object as v.
    result = FixedMatrixTimesVector(matrix, v);
}

// Takes the columns of the matrix as rows, without building the transpose. For a rotation matrix
// the transpose is the inverse, so this undoes FixedMatrixTimesVector up to rounding.
FixedVector3 FixedTransposedMatrixTimesVector(const FixedMatrix3& matrix, const FixedVector3& v)
{
    const auto& m = matrix.m;
    return {Dot(m[0][0], m[1][0], m[2][0], v), Dot(m[0][1], m[1][1], m[2][1], v), Dot(m[0][2], m[1][2], m[2][2], v)};
}

FixedMatrix3 FixedMultiplyMatrices(const FixedMatrix3& a, const FixedMatrix3& b)
{
    FixedMatrix3 result;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The terms stay in 64 bits until the entry is complete, so a partial sum beyond 1.0
            // can still be brought back by a later term.
            std::int64_t sum = 0;
            for (int k = 0; k < 3; ++k) {
                sum += MultiplyFract31(a.m[i][k], b.m[k][j]);
            }
            result.m[i][j] = SaturateSum(sum);
        }
    }
    return result;
}

FixedMatrix3 FixedTransposeMatrix(const FixedMatrix3& matrix)
{
    FixedMatrix3 result;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            result.m[row][column] = matrix.m[column][row];
        }
    }
    return result;
}

// In all three layouts s stands above the diagonal and -s below it, so a vector along the first
// axis of the turned plane gets the components (c, -s). A quarter turn about z sends (1, 0, 0) to
// (0, -1, 0).
void FixedRotationMatrix(double angle, int axisCode, FixedMatrix3& result)
{
    Fract31 s = 0;
    Fract31 c = 0;
    FixedSinCos(angle, s, c);
    switch (axisCode) {
    case kAxisZ:
        result = {{{c, s, 0}, {-s, c, 0}, {0, 0, kFract31One}}};
        break;
    case kAxisY:
        result = {{{c, 0, s}, {0, kFract31One, 0}, {-s, 0, c}}};
        break;
    case kAxisX:
        result = {{{kFract31One, 0, 0}, {0, c, s}, {0, -s, c}}};
        break;
    default:
        break;
    }
}

std::int32_t FixedVectorLength(const FixedVector3& v)
{
    // The squares are summed as doubles because three squares of full-size components can exceed a
    // signed 64-bit integer.
    const double x = v.x;
    const double y = v.y;
    const double z = v.z;
    const double length = std::sqrt(x * x + y * y + z * z);
    // Three full components have a length of about 1.73, which does not fit in 32 bits, hence the
    // cap before the cast.
    return length >= kVectorFract31Scale ? kFract31One : static_cast<std::int32_t>(length);
}

void FixedDivideVectorByLength(FixedVector3& v, std::int32_t length)
{
    if (length == 0) {
        v = {0, 0, kFract31One};
        return;
    }
    const double divisor = length;
    // For (3, 4, 0) and length 5, x becomes 3 x 2147483647 / 5 = 1288490188, which is 0.6.
    v = {TruncateToInt32(v.x * kVectorFract31Scale / divisor), TruncateToInt32(v.y * kVectorFract31Scale / divisor),
         TruncateToInt32(v.z * kVectorFract31Scale / divisor)};
}

void FixedNormalizeVector(FixedVector3& v)
{
    const std::int32_t length = FixedVectorLength(v);
    // Tested here because FixedDivideVectorByLength has a different answer for length 0. The two
    // equal components of about 0.7071 still make a unit vector.
    if (length == 0) {
        v = {0, 0x5A827999, 0x5A827999};
        return;
    }
    FixedDivideVectorByLength(v, length);
}

// Rescales lengths only and computes no right angles, so it suits a matrix that is already close
// to a rotation. The column pass reads the rescaled rows, so exchanging the passes would change
// the result.
void FixedOrthonormalize(FixedMatrix3& matrix)
{
    for (int row = 0; row < 3; ++row) {
        FixedVector3 v = Row(matrix, row);
        FixedNormalizeVector(v);
        matrix.m[row][0] = v.x;
        matrix.m[row][1] = v.y;
        matrix.m[row][2] = v.z;
    }
    for (int column = 0; column < 3; ++column) {
        FixedVector3 v = Column(matrix, column);
        FixedNormalizeVector(v);
        matrix.m[0][column] = v.x;
        matrix.m[1][column] = v.y;
        matrix.m[2][column] = v.z;
    }
}

FixedVector3 VectorToFixed(const Vector3& v)
{
    // Meant for components from -1 to 1: 1.0 becomes 0x7FFFFFFF, and -0.5 becomes -1073741823, cut
    // from -1073741823.5.
    return {TruncateToInt32(v.x * kVectorFract31Scale), TruncateToInt32(v.y * kVectorFract31Scale),
            TruncateToInt32(v.z * kVectorFract31Scale)};
}

Vector3 FixedToVector(const FixedVector3& v)
{
    return {v.x * kFract31Unit, v.y * kFract31Unit, v.z * kFract31Unit};
}

FixedMatrix3 MatrixToFixed(const Matrix3& matrix)
{
    FixedMatrix3 result;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            result.m[row][column] = TruncateToInt32(matrix.m[row][column] * kVectorFract31Scale);
        }
    }
    return result;
}

Matrix3 FixedToMatrix(const FixedMatrix3& matrix)
{
    Matrix3 result;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Going to fixed and back can bring an entry nearer to zero by up to about one unit,
            // 4.7e-10, because MatrixToFixed truncates.
            result.m[row][column] = matrix.m[row][column] * kFract31Unit;
        }
    }
    return result;
}
