/*
 * Pins down the vector, matrix, angle and scalar helpers in double and in 32-bit fixed point, edge
 * results included. The fixed-point vectors scale 1.0 to 0x7FFFFFFF, and their results are
 * compared with the double routines, either bit for bit or within a few steps of that scale. Much
 * of the rest fixes conventions that callers depend on: what a zero vector becomes, which way
 * values are rounded, where angles wrap, and whether an overflow saturates or wraps. The tests
 * share no mutable state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "astro/core/angle_utilities.h"
#include "astro/core/constants.h"
#include "astro/core/fixed_scalar.h"
#include "astro/core/fixed_vector.h"
#include "astro/core/j2000_ecliptic.h"
#include "astro/core/vector3.h"

namespace {


// The tolerance is absolute and applies to each component by itself. The default suits values near
// 1; callers with larger values or fixed-point input pass a wider one.
void ExpectNear(const Vector3& actual, const Vector3& expected, double tolerance = 1e-15)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(DoubleVectors, ZeroVectorsNormaliseOntoTheZAxis)
{
    Vector3 v;
    EXPECT_EQ(v, kZeroVector);   // default-constructed vectors and matrices are zero
    EXPECT_EQ(Matrix3{}, Matrix3(0, 0, 0, 0, 0, 0, 0, 0, 0));
    // A zero vector has no direction, and dividing by its length would give values that are not
    // numbers. The z axis is the agreed answer, and SetVectorLength below follows the same rule.
    NormalizeVector(v);
    EXPECT_EQ(v, Vector3(0, 0, 1.0));
    Vector3 w;
    SetVectorLength(w, 5.0);
    EXPECT_EQ(w, Vector3(0, 0, 5.0));
    Vector3 u(3.0, 0.0, 4.0);
    // The length of (3, 0, 4) is 5, so each component is doubled.
    SetVectorLength(u, 10.0);
    ExpectNear(u, {6.0, 0.0, 8.0}, 1e-14);
    // The default position lies at distance 1, a point on the unit sphere, and so differs from
    // kZeroSphericalPosition, whose distance is 0.
    EXPECT_EQ(SphericalPosition(), SphericalPosition(0, 0, 1.0));
    EXPECT_EQ(kZeroSphericalPosition, SphericalPosition(0, 0, 0));
}

TEST(DoubleVectors, ProductsAndMatrices)
{
    const Vector3 a(1, 2, 3);
    const Vector3 b(-4, 5, 0.5);
    // These inputs and their products are exact in binary, so the results can be compared with
    // EXPECT_EQ; the dot product is 7.5.
    EXPECT_EQ(DotProduct(a, b), -4 + 10 + 1.5);
    EXPECT_EQ(CrossProduct(a, b), Vector3(2 * 0.5 - 3 * 5, 3 * -4 - 1 * 0.5, 1 * 5 - 2 * -4));
    EXPECT_EQ(NegateVector(a), Vector3(-1, -2, -3));
    EXPECT_EQ(AddVectors(a, b), Vector3(-3, 7, 3.5));
    EXPECT_EQ(SubtractVectors(a, b), Vector3(5, -3, 2.5));

    const Matrix3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    // Rows of m are multiplied by the column vector: 1*1 + 2*2 + 3*3 = 14. The transposed form
    // uses the columns instead: 1*1 + 4*2 + 7*3 = 30.
    EXPECT_EQ(MatrixTimesVector(m, a), Vector3(14, 32, 50));
    EXPECT_EQ(TransposedMatrixTimesVector(m, a), Vector3(30, 36, 42));
    EXPECT_EQ(TransposeMatrix(m), Matrix3(1, 4, 7, 2, 5, 8, 3, 6, 9));
    EXPECT_EQ(MatrixTimesVector(kRotate180Z, a), Vector3(-1, -2, 3));
}

TEST(DoubleVectors, RotationsAreFrameRotationsAndBadAxesLeaveTheOutput)
{
    const double angle = 30 * kRadiansPerDegree;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    struct Case {
        int axis;
        Matrix3 expected;
    };
    // In all three matrices the positive sine stands above the diagonal and the negative one
    // below. About z, the vector (1, 0, 0) therefore becomes (c, -s, 0): the frame turns by the
    // angle and the vector stays where it is.
    const Case cases[] = {
        {kAxisZ, {c, s, 0, -s, c, 0, 0, 0, 1}},
        {kAxisY, {c, 0, s, 0, 1, 0, -s, 0, c}},
        {kAxisX, {1, 0, 0, 0, c, s, 0, -s, c}},
    };
    for (const Case& item : cases) {
        Matrix3 m;
        RotationMatrix(angle, item.axis, m);
        EXPECT_EQ(m, item.expected) << "axis " << item.axis;
        FixedMatrix3 fixed;
        FixedRotationMatrix(angle, item.axis, fixed);
        // The fixed matrix must equal the converted double matrix to the last bit, so both
        // routines have to share the same signs and the same truncation.
        EXPECT_EQ(fixed, MatrixToFixed(item.expected)) << "axis " << item.axis;
    }
    // An axis code that is not one of the three leaves the matrix as the caller had it. A caller
    // that passes an uninitialised matrix with a bad axis gets no usable rotation. The codes 3 and
    // -1 below lie just outside a range starting at 0.
    Matrix3 untouched(1, 2, 3, 4, 5, 6, 7, 8, 9);
    RotationMatrix(angle, 5, untouched);
    EXPECT_EQ(untouched, Matrix3(1, 2, 3, 4, 5, 6, 7, 8, 9));
    FixedMatrix3 fixedUntouched = kJ2000EclipticMatrix;
    FixedRotationMatrix(angle, 3, fixedUntouched);
    EXPECT_EQ(fixedUntouched, kJ2000EclipticMatrix);
    FixedRotationMatrix(angle, -1, fixedUntouched);
    EXPECT_EQ(fixedUntouched, kJ2000EclipticMatrix);
}

TEST(DoubleVectors, SphericalConversions)
{
    // The origin has no direction; its angles are set to 0 and the distance stays 0, not the 1.0
    // of a default position.
    const SphericalPosition origin = CartesianToSpherical({0, 0, 0});
    EXPECT_EQ(origin, SphericalPosition(0, 0, 0));
    const SphericalPosition below = CartesianToSpherical({0, -2, 0});
    // Longitudes are not negative: the -y direction is 3 pi / 2, not -pi / 2.
    EXPECT_DOUBLE_EQ(below.longitude, 3 * kPi / 2);
    EXPECT_EQ(below.latitude, 0.0);
    EXPECT_EQ(below.distance, 2.0);
    EXPECT_DOUBLE_EQ(CartesianToSpherical({0, 0, -3}).latitude, -kPi / 2);

    // A longitude of 4.0 is greater than pi, so the round trip would fail if the conversion
    // returned signed longitudes.
    const SphericalPosition p(4.0, -0.7, 2.5);
    const SphericalPosition back = CartesianToSpherical(SphericalToCartesian(p));
    EXPECT_NEAR(back.longitude, p.longitude, 1e-14);
    EXPECT_NEAR(back.latitude, p.latitude, 1e-14);
    EXPECT_NEAR(back.distance, p.distance, 1e-14);
}

TEST(FixedVectors, ConversionsTruncate)
{
    // The scale is 2147483647, so 0.5 becomes 1073741823.5 and is cut to 0x3FFFFFFF. With -0.5
    // below giving -0x3FFFFFFF, the cut is towards zero, not downwards.
    EXPECT_EQ(VectorToFixed({1.0, -1.0, 0.5}),
              (FixedVector3{0x7FFFFFFF, static_cast<Fract31>(0x80000001), 0x3FFFFFFF}));
    const Matrix3 m(1.0, -1.0, 0.5, -0.5, 0, 0.25, 0, 0, 1.0);
    const FixedMatrix3 fixed = MatrixToFixed(m);
    EXPECT_EQ(fixed.m[0][2], 0x3FFFFFFF);
    EXPECT_EQ(fixed.m[1][0], -0x3FFFFFFF);
    EXPECT_EQ(fixed.m[1][2], 0x1FFFFFFF);
    EXPECT_EQ(FixedToMatrix(fixed).m[0][0], 1.0);
    // The factor is 1 / 2147483647 and not 2 to the power -31, so that 0x7FFFFFFF converts back to
    // 1.0.
    EXPECT_EQ(FixedToVector({0x7FFFFFFF, -0x7FFFFFFF, 0}), Vector3(0x7FFFFFFF * 4.656612875245797e-10,
                                                                   -0x7FFFFFFF * 4.656612875245797e-10, 0));
    EXPECT_EQ(FixedToMatrix(kFixedRotate180Z), kRotate180Z);
    // Out-of-range and undefined values saturate instead of wrapping.
    EXPECT_EQ(VectorToFixed({3.0, -3.0, std::nan("")}), (FixedVector3{0x7FFFFFFF, INT32_MIN, 0}));
}

TEST(FixedVectors, ZeroVectorResultsOfBothNormalisers)
{
    FixedVector3 zero;
    // The two routines answer differently when there is no length to divide by. This one gives (0,
    // 0.7071, 0.7071), a unit vector between y and z, while FixedDivideVectorByLength gives the z
    // axis, so one cannot replace the other unnoticed.
    FixedNormalizeVector(zero);
    EXPECT_EQ(zero, (FixedVector3{0, 0x5A827999, 0x5A827999}));
    FixedVector3 v{100, 200, 300};
    FixedDivideVectorByLength(v, 0);
    EXPECT_EQ(v, (FixedVector3{0, 0, 0x7FFFFFFF}));

    // Lengths are in the same raw units as the components: 3000 and 4000 give 5000. Normalising
    // then scales 3000 / 5000 = 0.6 to the full range and truncates.
    FixedVector3 w{3000, 0, -4000};
    EXPECT_EQ(FixedVectorLength(w), 5000);
    FixedNormalizeVector(w);
    EXPECT_EQ(w, (FixedVector3{static_cast<Fract31>(3000 * 2147483647.0 / 5000), 0,
                               static_cast<Fract31>(-4000 * 2147483647.0 / 5000)}));
    // The true length is the square root of 3 times the greatest value, which does not fit in 32
    // bits, so it is held at the maximum.
    EXPECT_EQ(FixedVectorLength({0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF}), 0x7FFFFFFF);
    EXPECT_EQ(FixedVectorLength({1, 1, 1}), 1);   // sqrt(3) truncated
}

TEST(FixedVectors, ProductsWrapAndMatchTheDoublePath)
{
    const FixedVector3 a{0x40000000, 0x20000000, -0x10000000};   // (0.5, 0.25, -0.125)
    const FixedVector3 b{0x20000000, -0x40000000, 0x40000000};   // (0.25, -0.5, 0.5)
    // The x component is 0.25 * 0.5 - (-0.125 * -0.5) = 0.0625; the fixed result must equal the
    // converted double result bit for bit.
    EXPECT_EQ(FixedCrossProduct(a, b), VectorToFixed(CrossProduct(FixedToVector(a), FixedToVector(b))));
    EXPECT_EQ(FixedAddVectors({0x7FFFFFFF, 0, 0}, {1, 0, 0}).x, INT32_MIN);   // no saturation
    // INT32_MIN - 1 wraps round to 0x7FFFFFFF. Sums and differences need headroom in their
    // operands, unlike the matrix products, which saturate.
    EXPECT_EQ(FixedSubtractVectors({INT32_MIN, 5, 0}, {1, 7, 0}), (FixedVector3{0x7FFFFFFF, -2, 0}));

    Matrix3 rotation;
    RotationMatrix(0.3, kAxisX, rotation);
    const FixedMatrix3 fixed = MatrixToFixed(rotation);
    // The vector has unit length (0.36 + 0.2304 + 0.4096 = 1), so a rotation keeps its components
    // within the fixed-point range.
    const FixedVector3 v = VectorToFixed({0.6, -0.48, 0.64});
    const FixedVector3 forward = FixedMatrixTimesVector(fixed, v);
    FixedVector3 forward2;
    FixedMatrixTimesVector2(fixed, v, forward2);
    EXPECT_EQ(forward, forward2);
    // A tolerance of 4e-9 is between eight and nine fixed-point steps, which leaves room for
    // truncation in the matrix, the vector and the products.
    ExpectNear(FixedToVector(forward), MatrixTimesVector(rotation, {0.6, -0.48, 0.64}), 4e-9);
    EXPECT_EQ(FixedTransposedMatrixTimesVector(fixed, v), FixedMatrixTimesVector(FixedTransposeMatrix(fixed), v));

    // A rotation times its transpose is the identity, which checks row and column order and the
    // scale of the products together.
    const FixedMatrix3 product = FixedMultiplyMatrices(fixed, FixedTransposeMatrix(fixed));
    const Matrix3 identity = FixedToMatrix(product);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(identity.m[i][j], i == j ? 1.0 : 0.0, 4e-9) << i << "," << j;
        }
    }
    // The product of -0x7FFFFFFF with itself, shifted down 31 bits, is 0x7FFFFFFE, one step below
    // 1.0. Two half turns therefore do not give back the exact identity.
    EXPECT_EQ(FixedMultiplyMatrices(kFixedRotate180Z, kFixedRotate180Z).m[0][0], MultiplyFract31(-0x7FFFFFFF, -0x7FFFFFFF));
}

// A rotation built from rounded entries may have a row slightly longer than
// 1.0; its products saturate instead of flipping the sign of an axis vector.
TEST(FixedVectors, ProductsOfSlightlyLongRowsSaturate)
{
    FixedMatrix3 longRows;
    longRows.SetZero();
    longRows.m[0][0] = 0x7FFFFFFF;
    longRows.m[0][1] = 0x00010000;
    longRows.m[1][1] = 0x7FFFFFFF;
    longRows.m[2][2] = 0x7FFFFFFF;
    const FixedVector3 axis{0x7FFFFFFF, 0x7FFFFFFF, 0};
    // The first entry already contributes almost the greatest value, and 0x00010000 adds about
    // 65535 more. A wrapped sum would turn x into a large negative number.
    EXPECT_EQ(FixedMatrixTimesVector(longRows, axis).x, 0x7FFFFFFF);
    FixedMatrix3 square = FixedMultiplyMatrices(longRows, FixedTransposeMatrix(longRows));
    // The first row times itself gives 0x7FFFFFFE + 2 = 0x80000000, a single step too far, which
    // would read as INT32_MIN without saturation.
    EXPECT_EQ(square.m[0][0], 0x7FFFFFFF);
}

TEST(FixedVectors, OrthonormaliseKeepsUnitRowsAndColumns)
{
    FixedMatrix3 m = kJ2000EclipticMatrix;
    m.m[1][1] -= 5000;   // a little drift
    FixedOrthonormalize(m);
    for (int row = 0; row < 3; ++row) {
        // The length may differ from 1.0 by 8 steps, about 4e-9, because the entries are rounded.
        EXPECT_NEAR(FixedVectorLength({m.m[row][0], m.m[row][1], m.m[row][2]}), 0x7FFFFFFF, 8);
    }
    for (int column = 0; column < 3; ++column) {
        EXPECT_NEAR(FixedVectorLength({m.m[0][column], m.m[1][column], m.m[2][column]}), 0x7FFFFFFF, 8);
    }
    // Rescaling the middle row alone would leave this entry about 790 steps off (5000 times the
    // squared sine of 23.44 degrees). The limit of 200 demands a better correction than that.
    EXPECT_NEAR(m.m[1][1], kJ2000EclipticMatrix.m[1][1], 200);
    // The ecliptic and the equator share the x axis, so its entry must stay exactly 1.0.
    EXPECT_EQ(m.m[0][0], 0x7FFFFFFF);
}

TEST(FixedVectors, EclipticConstantIsTheJ2000Obliquity)
{
    const Matrix3 m = FixedToMatrix(kJ2000EclipticMatrix);
    const double obliquity = 23.4393 * kRadiansPerDegree;
    EXPECT_NEAR(m.m[1][1], std::cos(obliquity), 1e-6);
    // With the negative sine in the middle row, multiplying by this matrix takes ecliptic
    // coordinates to equatorial ones; the transposed product goes back.
    EXPECT_NEAR(m.m[1][2], -std::sin(obliquity), 1e-6);
    EXPECT_NEAR(m.m[2][1], std::sin(obliquity), 1e-6);
    // As a signed value this is -0x32EA5E20, about -0.39778. The literal is above the signed
    // 32-bit range, hence the cast.
    EXPECT_EQ(kJ2000EclipticMatrix.m[1][2], static_cast<Fract31>(0xCD15A1E0));
}

TEST(ScalarFixedPoint, ToolboxFormats)
{
    struct Case {
        const char* name;
        std::int32_t actual;
        std::int32_t expected;
    };
    // Two scales occur here. FixedRatio, FixedAtan2 and FixedMultiply16 use 65536 for 1.0, while
    // FracDivide and FracSqrt use 0x40000000, so 0x7FFFFFFF is just under 2 there. FixedAtan2
    // takes x before y, the reverse of std::atan2. FixedMultiply16 rounds halves away from zero:
    // -3 * 0x8000 / 65536 = -1.5 becomes -2. FixedSqrt131 keeps the scale of 0x7FFFFFFF.
    const Case cases[] = {
        {"FixedRatio 1/2", FixedRatio(1, 2), 0x8000},
        {"FixedRatio -7/2", FixedRatio(-7, 2), -0x38000},
        {"FixedRatio by zero saturates", FixedRatio(3, 0), 0x7FFFFFFF},
        {"FixedAtan2(x=0, y=1)", FixedAtan2(0, 1), static_cast<std::int32_t>(kPi / 2 * 65536)},
        {"FixedAtan2(x=-1, y=0)", FixedAtan2(-1, 0), static_cast<std::int32_t>(kPi * 65536)},
        {"FixedAtan2(x=1, y=-1)", FixedAtan2(1, -1), static_cast<std::int32_t>(-kPi / 4 * 65536)},
        {"FracDivide 1/3 truncates", FracDivide(1, 3), 0x15555555},
        {"FracDivide -1/3 truncates", FracDivide(-1, 3), -0x15555555},
        {"FixedMultiply16 -1.5 away from zero", FixedMultiply16(-3, 0x8000), -2},
        {"FixedMultiply16 1.5 away from zero", FixedMultiply16(3, 0x8000), 2},
        {"FixedMultiply16 1.25 down", FixedMultiply16(5, 0x4000), 1},
        {"FixedMultiply16 2 x 3", FixedMultiply16(0x20000, 0x30000), 0x60000},
        {"FracSqrt of 2 truncates", FracSqrt(0x7FFFFFFF / 1), 0x5A827999},
        {"FracSqrt of 1", FracSqrt(0x40000000), 0x40000000},
        {"FracSqrt of a negative", FracSqrt(-5), 0},
        {"FixedSqrt131 of 1/4", FixedSqrt131(0x20000000), static_cast<std::int32_t>(std::sqrt(0x20000000 * 2147483647.0))},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.actual, item.expected) << item.name;
    }
    Fract31 sine = 0;
    Fract31 cosine = 0;
    FixedSinCos(kPi / 6, sine, cosine);
    // The angle goes in as radians in double; both results are truncated at the 0x7FFFFFFF scale,
    // not rounded.
    EXPECT_EQ(sine, static_cast<Fract31>(std::sin(kPi / 6) * 2147483647.0));
    EXPECT_EQ(cosine, static_cast<Fract31>(std::cos(kPi / 6) * 2147483647.0));
}

TEST(AngleUtilities, EdgeCases)
{
    struct Case {
        const char* name;
        double actual;
        double expected;
    };
    // NormalizeAngleSigned covers [-pi, pi), so pi itself comes back as -pi. PositiveAtan2 and
    // ArcTan2 take y first; for (-1, -1) the former gives 5 pi / 4 and the latter -3 pi / 4.
    // RampFraction takes the lower end, the upper end and the value: (2.5 - 1) / (3 - 1) = 0.75,
    // limited to 0 and 1 outside.
    const Case cases[] = {
        {"PositiveAtan2 origin", PositiveAtan2(0, 0), 0},
        {"PositiveAtan2 up", PositiveAtan2(1, 0), kPi / 2},
        {"PositiveAtan2 down", PositiveAtan2(-1, 0), 3 * kPi / 2},
        {"PositiveAtan2 left", PositiveAtan2(0, -1), kPi},
        {"PositiveAtan2 third quadrant", PositiveAtan2(-1, -1), 5 * kPi / 4},
        {"NormalizeAngleSigned pi", NormalizeAngleSigned(kPi), -kPi},
        {"NormalizeAngleSigned -pi", NormalizeAngleSigned(-kPi), -kPi},
        {"NormalizeAngleSigned 3pi/2", NormalizeAngleSigned(1.5 * kPi), -0.5 * kPi},
        {"NormalizeAngle -0.5", NormalizeAngle(-0.5), kTwoPi - 0.5},
        {"NormalizeAngle 7", NormalizeAngle(7.0), 7.0 - kTwoPi},
        {"RampFraction below", RampFraction(1, 3, 1), 0},
        {"RampFraction above", RampFraction(1, 3, 3), 1},
        {"RampFraction middle", RampFraction(1, 3, 2.5), 0.75},
        {"ArcTan2", ArcTan2(-1, -1), -3 * kPi / 4},
    };
    for (const Case& item : cases) {
        EXPECT_DOUBLE_EQ(item.actual, item.expected) << item.name;
    }
    const double justBelow = PositiveAtan2(-0.0001, 1);
    EXPECT_GT(justBelow, 0.0);
    EXPECT_LT(justBelow, kTwoPi);
    EXPECT_NEAR(justBelow, kTwoPi - 0.0001, 1e-12);
    // An angle as small as -1e-300 plus kTwoPi rounds to kTwoPi in double, so callers must not
    // assume a result strictly below a full turn.
    for (double y : {-1e-300, -0.0, -5.0}) {
        for (double x : {1e-300, 1.0, -1.0, -0.0}) {
            const double angle = PositiveAtan2(y, x);
            EXPECT_GE(angle, 0.0) << y << "," << x;
            EXPECT_LE(angle, kTwoPi) << y << "," << x;   // 2 pi only where y/x underflows
        }
    }
}

TEST(AngleUtilities, SplitDegreesNudgesAndCarriesTheSign)
{
    struct Case {
        double degrees;
        DegreesMinutesSeconds expected;
    };
    // The sign goes on the first field that is not zero: -0.5 degrees is {0, -30, 0}, but -12.5 is
    // {-12, 30, 0}. The value 10.9999995 is 10 degrees 59 minutes 59.9982 seconds and is nudged up
    // to 11, while 59.9 seconds must stay at 59.
    const Case cases[] = {
        {-0.5, {0, -30, 0}},
        {10.9999995, {11, 0, 0}},
        {-12.5, {-12, 30, 0}},
        {12.5, {12, 30, 0}},
        {359 + 59 / 60.0 + 59.9 / 3600, {359, 59, 59}},
        {-(1 / 3600.0 * 30), {0, 0, -30}},
        {0.0, {0, 0, 0}},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(SplitDegrees(item.degrees * kRadiansPerDegree), item.expected) << item.degrees;
    }
}

TEST(AngleUtilities, SplitHoursTruncatesWithoutNudge)
{
    const HoursMinutesSeconds six = SplitHours(kPi / 2);
    EXPECT_EQ(six.decimalHours, 6.0);
    EXPECT_EQ(six.hours, 6);
    EXPECT_EQ(six.minutes, 0);
    EXPECT_EQ(six.seconds, 0);
    // The fields are cut off, so 59.9 seconds does not carry into hour 24.
    const HoursMinutesSeconds late = SplitHours((23 + 59 / 60.0 + 59.9 / 3600) / 24 * kTwoPi);
    EXPECT_EQ(late.hours, 23);
    EXPECT_EQ(late.minutes, 59);
    EXPECT_EQ(late.seconds, 59);
}

TEST(AngleUtilities, SeriesAndPolynomials)
{
    // The arrays need one element more than the number of multiples, because index k holds the
    // sine or cosine of k times the angle. The -7 marks index 0, which must not be written.
    double sines[6] = {-7, 0, 0, 0, 0, 0};
    double cosines[6] = {-7, 0, 0, 0, 0, 0};
    SinCosMultiples(0.4, 5, sines, cosines);
    EXPECT_EQ(sines[0], -7);   // index 0 untouched
    for (int k = 1; k <= 5; ++k) {
        EXPECT_NEAR(sines[k], std::sin(0.4 * k), 1e-15) << k;
        EXPECT_NEAR(cosines[k], std::cos(0.4 * k), 1e-15) << k;
    }
    const double c[] = {1, -2, 0.5, 3};
    // The second argument is the degree, not the number of coefficients, and the constant term
    // comes first: four coefficients go with degree 3.
    EXPECT_EQ(EvaluatePolynomial(c, 3, 2.0), 1 - 4 + 2 + 24);
    EXPECT_EQ(EvaluatePolynomial(c, 0, 9.0), 1);
}

} // namespace
