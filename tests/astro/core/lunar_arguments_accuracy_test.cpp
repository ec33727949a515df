/*
 * Checks ComputeLunarArguments against a separate evaluation of five polynomials, at times up to
 * 30 centuries either side of zero. Published works in degrees; Difference converts its result to
 * radians and compares modulo a full turn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "astro/core/angle_utilities.h"
#include "astro/core/series_evaluation.h"

namespace {

// The published polynomials of the lunar mean arguments, in degrees.
struct PublishedArguments {
    double D;
    double M;
    double Mp;
    double F;
    double Lp;
};

PublishedArguments Published(double T)
{
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double T4 = T3 * T;
    return {297.8502042 + 445267.1115168 * T - 0.0016300 * T2 + T3 / 545868.0 - T4 / 113065000.0,
            357.5291092 + 35999.0502909 * T - 0.0001536 * T2 + T3 / 24490000.0,
            134.9634114 + 477198.8676313 * T + 0.0089970 * T2 + T3 / 69699.0 - T4 / 14712000.0,
            93.2720993 + 483202.0175273 * T - 0.0034029 * T2 - T3 / 3526000.0 + T4 / 863310000.0,
            218.3164591 + 481267.88134236 * T - 0.0013268 * T2 + T3 / 538841.0 - T4 / 65194000.0};
}

double Difference(double radians, double degrees)
{
    // The remainder lies in [-pi, pi], so an angle reduced to one turn still matches a polynomial
    // that has run through thousands of turns.
    return std::remainder(radians - degrees * kRadiansPerDegree, kTwoPi);
}

TEST(LunarArguments, FollowThePublishedPolynomialsFarFromJ2000)
{
    // At T = 30 the quartic term of D is 810000 / 113065000, about 0.007 degrees or 1.25e-4
    // radians, far above the tolerance of 1e-8.
    for (const double T : {-30.0, -10.0, 0.0, 10.0, 30.0}) {
        SCOPED_TRACE(T);
        const LunarArguments a = ComputeLunarArguments(T);
        const PublishedArguments p = Published(T);
        EXPECT_NEAR(Difference(a.D, p.D), 0.0, 1e-8);
        EXPECT_NEAR(Difference(a.M, p.M), 0.0, 1e-8);
        EXPECT_NEAR(Difference(a.Mp, p.Mp), 0.0, 1e-8);
        EXPECT_NEAR(Difference(a.F, p.F), 0.0, 1e-8);
        EXPECT_NEAR(Difference(a.Lp, p.Lp), 0.0, 1e-8);
    }
}

} // namespace
