/*
 * Turns a screen point into a camera direction more exactly than the projection's own inverse
 * does. It takes that inverse as a first guess, projects it forward again and corrects x and y by
 * the remaining screen error. The depth is not solved for: it follows from x and y because the
 * direction has unit length.
 */
#include "solarsystem/body_view_direction.h"

#include <algorithm>
#include <cmath>

#include "astro/core/vector3.h"
#include "astro/sky_projection.h"

namespace {

constexpr double kRefinedDirectionUnit = 2147483647.0;
constexpr double kRefinedWithin = 4.0;   // 1/64 pixel in 24.8 units
constexpr int kRefinementRounds = 4;
// Wide enough that the difference quotient is not swamped by the whole 1/256-pixel units in which
// positions come back.
constexpr double kStepPixels = 4.0;

struct ScreenAim {
    double v = 0.0;
    double h = 0.0;
    bool inFront = false;
};

// Projects the unit vector with this x and y and a depth of zero or more. Outside the unit circle
// there is no such vector and inFront stays false; the negated test also catches a NaN.
ScreenAim AimOf(const TSkyProjection& projection, double x, double y)
{
    const double depth = 1.0 - x * x - y * y;
    ScreenAim aim;
    if (!(depth >= 0.0)) {
        return aim;
    }
    LongPoint at;
    aim.inFront = projection.SkyToScreenSubpixelRaw(VectorToFixed(Vector3 {x, y, std::sqrt(depth)}), at);
    aim.v = at.v;
    aim.h = at.h;
    return aim;
}

} // namespace

FixedVector3 RefinedViewDirection(const TSkyProjection& projection, Point16 screen)
{
    FixedVector3 sight;
    projection.ScreenToSkyRaw(screen, sight);
    const double targetV = screen.v * 256.0;
    const double targetH = screen.h * 256.0;
    double x = sight.x / kRefinedDirectionUnit;
    double y = sight.y / kRefinedDirectionUnit;
    ScreenAim aim = AimOf(projection, x, y);
    if (!aim.inFront || !(projection.GetScale() > 0.0)) {
        return sight;
    }
    // The sum of the errors on both axes, in 1/256 pixel.
    double error = std::fabs(targetV - aim.v) + std::fabs(targetH - aim.h);
    const double step = kStepPixels / projection.GetScale();
    for (int round = 0; round < kRefinementRounds && error > kRefinedWithin; ++round) {
        const ScreenAim alongX = AimOf(projection, x + step, y);
        const ScreenAim alongY = AimOf(projection, x, y + step);
        if (!alongX.inFront || !alongY.inFront) {
            break;
        }
        // Slopes of the screen position along x and y, from one probe each; together they form the
        // 2 by 2 system solved below.
        const double vx = (alongX.v - aim.v) / step;
        const double hx = (alongX.h - aim.h) / step;
        const double vy = (alongY.v - aim.v) / step;
        const double hy = (alongY.h - aim.h) / step;
        const double determinant = vx * hy - vy * hx;
        // With a zero or NaN determinant the two probes give no independent directions, and the
        // division below would fail.
        if (!(std::fabs(determinant) > 0.0)) {
            break;
        }
        const double dv = targetV - aim.v;
        const double dh = targetH - aim.h;
        // Cramer's rule for the step. With vx = 0, hx = 1000, vy = -1000, hy = 0 the determinant
        // is 1000000, and an error of dv = 5, dh = 0 moves y by -0.005.
        const double nextX = x + (dv * hy - vy * dh) / determinant;
        const double nextY = y + (vx * dh - dv * hx) / determinant;
        const ScreenAim next = AimOf(projection, nextX, nextY);
        const double nextError = std::fabs(targetV - next.v) + std::fabs(targetH - next.h);
        // A step is kept when it lowers the error, so the result is no worse than the first guess;
        // a NaN error also stops here.
        if (!next.inFront || !(nextError < error)) {
            break;
        }
        x = nextX;
        y = nextY;
        aim = next;
        error = nextError;
    }
    // The max keeps rounding near the limb from putting a negative number under the root.
    return VectorToFixed(Vector3 {x, y, std::sqrt(std::max(0.0, 1.0 - x * x - y * y))});
}

