/*
 * Solves Kepler's equation by Newton steps: SolveKepler reduces the mean anomaly to the range
 * KeplerStartingValue requires, iterates from that guess, then derives the position from the final
 * eccentric anomaly.
 */
#include "astro/core/kepler_solver.h"

#include <cmath>

#include "astro/core/angle_utilities.h"

namespace {

constexpr int kMostIterations = 100;

} // namespace

double KeplerStartingValue(double meanAnomaly, double e)
{
    if (e <= 0.97 || std::fabs(meanAnomaly) >= 0.6) {
        return meanAnomaly;
    }
    const double alpha = (1.0 - e) / (4.0 * e + 0.5);
    const double beta = meanAnomaly / (8.0 * e + 1.0);
    const double root = std::sqrt(beta * beta + alpha * alpha);
    // The sign is chosen so that root and beta add up rather than cancel.
    const double z = beta >= 0.0 ? std::cbrt(root + beta) : -std::cbrt(root - beta);
    double s = z - alpha / 2.0;
    s -= 0.078 * std::pow(s, 5) / (1.0 + e);
    return meanAnomaly + e * s * (3.0 - 4.0 * s * s);
}

KeplerSolution SolveKepler(double meanAnomaly, double e, double a, double precision)
{
    const double M = NormalizeAngleSigned(meanAnomaly);
    double tolerance = 2e-13 + 0.001 * (1.0 - e) * precision;
    if (e > 0.99999) {
        tolerance += 2.0000000000000002e-11;
    }
    KeplerSolution solution;
    double E = KeplerStartingValue(M, e);
    double step = 0.0;
    do {
        // For e below 1 the divisor is at least 1 - e, so it stays positive. At least one step is
        // taken, even from an exact guess.
        step = (M + e * std::sin(E) - E) / (1.0 - e * std::cos(E));
        E += step;
        ++solution.iterations;
    } while (std::fabs(step) > tolerance && solution.iterations < kMostIterations);

    const double cosE = std::cos(E);
    const double sinE = std::sin(E);
    // The product form keeps digits that 1 - e * e would lose as e nears 1.
    const double minorFactor = std::sqrt((1.0 + e) * (1.0 - e));
    solution.eccentricAnomaly = E;
    solution.position = Vector3(a * (cosE - e), a * minorFactor * sinE, 0.0);
    solution.spherical = SphericalPosition(PositiveAtan2(minorFactor * sinE, cosE - e), 0.0, a * (1.0 - e * cosE));
    return solution;
}
