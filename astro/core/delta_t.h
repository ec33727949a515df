#pragma once

// Delta T (dynamical time minus Universal Time) in seconds, for T in Julian
// centuries of Universal Time since J2000.0. Observed values every two
// years from 1620 to 2024, interpolated linearly; polynomials before 1620;
// after 2024 a parabola that starts flat and joins the long-range
// polynomial at 2100, which holds from there on.
double DeltaTSeconds(double centuries);
