/*
 * Computes the mean obliquity and the matrix that turns equatorial J2000.0 vectors into equatorial
 * vectors of date, with one set of formulas near J2000.0 and another farther out. Both public
 * functions change over at the same two centuries, so an obliquity from MeanObliquity belongs to
 * the same range as the matrix it is passed to. Near the epoch the matrix is written out from
 * three angles; farther out it is a product of rotations that passes through the ecliptic, and
 * only that path uses the obliquity argument.
 */
#include "astro/core/precession.h"

#include <cmath>
#include <cstddef>

#include "astro/core/constants.h"

namespace {

// cos and sin of the J2000.0 obliquity.
constexpr double kCosObliquity2000 = 0.9174821316872261;
constexpr double kSinObliquity2000 = 0.39777699535627165;

Matrix3 Multiply(const Matrix3& a, const Matrix3& b)
{
    Matrix3 product;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            product.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
        }
    }
    return product;
}

// An axis code that RotationMatrix does not know leaves the default matrix of zeros here, not an
// identity.
Matrix3 Rotation(double angle, int axisCode)
{
    Matrix3 rotation;
    RotationMatrix(angle, axisCode, rotation);
    return rotation;
}

// The three angles have no constant term, so t = 0 gives the identity matrix. At t = 1 zeta is
// 2306.2181 + 0.30188 + 0.017998 = 2306.537978 arcseconds before the conversion to radians.
Matrix3 Iau1976Precession(double t)
{
    const double zeta = ((0.017998 * t + 0.30188) * t + 2306.2181) * t * kRadiansPerArcsecond;
    const double z = ((0.018203 * t + 1.09468) * t + 2306.2181) * t * kRadiansPerArcsecond;
    const double theta = ((-0.041833 * t - 0.42665) * t + 2004.3109) * t * kRadiansPerArcsecond;
    const double cZeta = std::cos(zeta);
    const double sZeta = std::sin(zeta);
    const double cZ = std::cos(z);
    const double sZ = std::sin(z);
    const double cTheta = std::cos(theta);
    const double sTheta = std::sin(theta);
    return Matrix3(cZeta * cTheta * cZ - sZeta * sZ, -sZeta * cTheta * cZ - cZeta * sZ, -sTheta * cZ,
                   cZeta * cTheta * sZ + sZeta * cZ, -sZeta * cTheta * sZ + cZeta * cZ, -sTheta * sZ,
                   cZeta * sTheta, -sZeta * sTheta, cTheta);
}

// Coefficients from the highest power down, evaluated by Horner's rule.
template <std::size_t N>
double Horner(const double (&coefficients)[N], double u)
{
    double sum = 0.0;
    for (double c : coefficients) {
        // For coefficients {2, 3} and u = 10 the sum goes from 0 to 2 and then to 2 * 10 + 3 = 23.
        sum = sum * u + c;
    }
    return sum;
}

Matrix3 LaskarPrecession(double t, double obliquityOfDate)
{
    const double u = t / 10.0;
    static constexpr double kGeneral[] = {-8.66e-10, -4.759e-08, 2.424e-07, 1.3095e-05, 0.00017451,
                                          -0.0018055, -0.235316, 0.07732, 111.1971, 50290.966};
    static constexpr double kNode[] = {6.6402e-16, -2.69151e-15, -1.547021e-12, 7.521313e-12,
                                       6.3190131e-10, -3.48388152e-09, -1.813065896e-07, 2.75036225e-08,
                                       7.4394531426e-05, -0.042078604317, 3.052112654975};
    static constexpr double kInclination[] = {1.2147e-16, 7.3759e-17, -8.26287e-14, 2.50341e-13,
                                              2.4650839e-11, -5.4000441e-11, 1.32115526e-09,
                                              -5.998737027e-07, -1.6242797091e-05, 0.002278495537, 0.0};
    // This series is in arcseconds and its constant term is factored out as the leading u, while
    // the node and inclination series give radians directly.
    const double p = u * Horner(kGeneral, u) * kRadiansPerArcsecond;
    const double node = Horner(kNode, u);
    const double inclination = Horner(kInclination, u);
    const Matrix3 obliquity2000(1.0, 0.0, 0.0, 0.0, kCosObliquity2000, kSinObliquity2000, 0.0, -kSinObliquity2000,
                                kCosObliquity2000);
    // The rightmost matrix acts first on a vector: equator to ecliptic of J2000.0, round to the
    // node, tilt by the inclination, back along the ecliptic of date, then down to the equator of
    // date. Matrix products do not commute, so this order must stay.
    Matrix3 result = Multiply(Rotation(-obliquityOfDate, kAxisX), Rotation(-(p + node), kAxisZ));
    result = Multiply(result, Rotation(inclination, kAxisX));
    result = Multiply(result, Rotation(node, kAxisZ));
    return Multiply(result, obliquity2000);
}

} // namespace

double MeanObliquity(double centuries)
{
    const double t = centuries;
    double arcseconds;
    // The limit itself is outside: T = 2.0 takes the long-range series with u = 0.2.
    if (std::fabs(t) < 2.0) {
        arcseconds = ((0.001813 * t - 0.00059) * t - 46.815) * t + 84381.448;
    } else {
        const double u = t / 10.0;
        static constexpr double kLaskar[] = {2.45e-10, 5.79e-09, 2.787e-07, 7.12e-07, -3.905e-05, -0.0024967,
                                             -0.005138, 1.99925, -0.0155, -468.093, 84381.448};
        arcseconds = Horner(kLaskar, u);
    }
    return arcseconds * kRadiansPerArcsecond;
}

Matrix3 PrecessionMatrix(double centuries, double obliquityOfDate)
{
    if (std::fabs(centuries) < 2.0) {
        return Iau1976Precession(centuries);
    }
    return LaskarPrecession(centuries, obliquityOfDate);
}
