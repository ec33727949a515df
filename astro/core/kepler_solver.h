#pragma once

#include "astro/core/vector3.h"

// A position in the orbit plane, x towards the perihelion.
struct KeplerSolution {
    Vector3 position;                  // au
    SphericalPosition spherical;       // true anomaly, 0, radius
    double eccentricAnomaly = 0.0;
    int iterations = 0;                // Newton steps taken
};

// The first guess of the eccentric anomaly for a mean anomaly already in
// [-pi, pi): a cubic approximation near the perihelion of a very eccentric
// orbit (e > 0.97, |M| < 0.6), else M itself.
double KeplerStartingValue(double meanAnomaly, double e);

// Solves Kepler's equation M = E - e sin E for 0 <= e < 1 and places the
// body on an orbit of semi-major axis a. The tolerance grows with the
// precision asked for (radians), so coarse requests take fewer steps; at
// most 100 Newton steps are taken whatever the residual.
KeplerSolution SolveKepler(double meanAnomaly, double e, double a, double precision);
