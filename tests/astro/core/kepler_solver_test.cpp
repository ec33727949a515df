#include <gtest/gtest.h>

#include <cmath>

#include "astro/core/angle_utilities.h"
#include "astro/core/kepler_solver.h"

TEST(KeplerSolver, CircularOrbitConvergesInOneStep)
{
    const KeplerSolution solution = SolveKepler(1.0, 0.0, 2.0, 1e-9);
    EXPECT_EQ(solution.iterations, 1);
    EXPECT_DOUBLE_EQ(solution.eccentricAnomaly, 1.0);
    EXPECT_NEAR(solution.position.x, 2.0 * std::cos(1.0), 1e-15);
    EXPECT_NEAR(solution.position.y, 2.0 * std::sin(1.0), 1e-15);
    EXPECT_DOUBLE_EQ(solution.spherical.distance, 2.0);
}

TEST(KeplerSolver, VeryEccentricOrbitStartsFromTheCubicNearPerihelionOnly)
{
    // Near the perihelion the cubic guess lands close to the root.
    const double nearStart = KeplerStartingValue(0.1, 0.98);
    EXPECT_NE(nearStart, 0.1);
    const double nearRoot = SolveKepler(0.1, 0.98, 1.0, 1e-12).eccentricAnomaly;
    EXPECT_LT(std::fabs(nearStart - nearRoot), 0.05);
    // Farther along, or for a moderate orbit, the guess is M itself.
    EXPECT_EQ(KeplerStartingValue(0.7, 0.98), 0.7);
    EXPECT_EQ(KeplerStartingValue(-0.7, 0.98), -0.7);
    EXPECT_EQ(KeplerStartingValue(0.1, 0.97), 0.1);
    // Before the perihelion as well.
    const double before = KeplerStartingValue(-0.1, 0.98);
    EXPECT_LT(std::fabs(before - SolveKepler(-0.1, 0.98, 1.0, 1e-12).eccentricAnomaly), 0.05);
}

TEST(KeplerSolver, ResidualIsBelowTheToleranceUpToTheGreatestEccentricity)
{
    for (double e : {0.0, 0.1, 0.5, 0.9, 0.97, 0.98, 0.99, 0.999, 0.9999, 0.99999}) {
        for (double M = -3.14; M < 3.15; M += 0.0314) {
            const KeplerSolution solution = SolveKepler(M, e, 1.0, 1e-9);
            const double E = solution.eccentricAnomaly;
            const double tolerance = 2e-13 + 0.001 * (1.0 - e) * 1e-9 + (e > 0.99999 ? 2e-11 : 0.0);
            // One Newton step beyond convergence is quadratically small, so
            // the residual of Kepler's equation is within the step tolerance
            // scaled by the derivative.
            EXPECT_LE(std::fabs(E - e * std::sin(E) - M), 4.0 * tolerance) << "e " << e << " M " << M;
            EXPECT_LT(solution.iterations, 100) << "e " << e << " M " << M;
        }
    }
}

TEST(KeplerSolver, CoarsePrecisionTakesFewerSteps)
{
    const KeplerSolution fine = SolveKepler(2.0, 0.6, 1.0, 1e-9);
    const KeplerSolution coarse = SolveKepler(2.0, 0.6, 1.0, 0.01);
    EXPECT_LT(coarse.iterations, fine.iterations);
}

TEST(KeplerSolver, PositionAgreesWithTrueAnomalyAndRadius)
{
    const double a = 3.0;
    const double e = 0.4;
    const KeplerSolution solution = SolveKepler(7.0, e, a, 1e-9);  // taken modulo a turn
    const double E = solution.eccentricAnomaly;
    EXPECT_NEAR(E - e * std::sin(E), NormalizeAngleSigned(7.0), 1e-12);
    const double r = std::hypot(solution.position.x, solution.position.y);
    EXPECT_NEAR(solution.spherical.distance, r, 1e-12);
    EXPECT_NEAR(solution.spherical.longitude, PositiveAtan2(solution.position.y, solution.position.x), 1e-12);
    EXPECT_EQ(solution.position.z, 0.0);
    EXPECT_EQ(solution.spherical.latitude, 0.0);
    // The focus-centred ellipse: r = a (1 - e^2) / (1 + e cos v).
    EXPECT_NEAR(r, a * (1.0 - e * e) / (1.0 + e * std::cos(solution.spherical.longitude)), 1e-12);
}
