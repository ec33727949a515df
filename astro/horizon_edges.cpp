/*
 * Finds the two directions between which a view has to trace its horizon line. It first settles
 * the screen row of the circle on the middle column, then reads the sky at both ends of that row.
 * One screen point without a sky direction is enough to switch to the fallback at the end.
 */
#include "astro/horizon_edges.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "astro/core/truncation.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"

bool HorizonEdgeDirections(TSkyProjection& projection, const LongRect& frame, FixedVector3& left,
                           FixedVector3& right, std::int32_t z)
{
    constexpr double kFract31Scale = 2147483648.0;
    const auto clamp16 = [](double value) {
        return static_cast<std::int16_t>(std::clamp(std::trunc(value), -32767.0, 32767.0));
    };
    const double direction = projection.IsFlippedVertically() ? -1.0 : 1.0;
    // Turns a difference of raw sines into rows. With a field radius of 1000, a point 0.1 too high
    // in sine moves the row by 100, downwards on an unflipped view.
    const double step = direction * projection.GetFieldRadius() / kFract31Scale;
    const std::int16_t middle = clamp16((frame.Left() + frame.Right()) / 2.0);
    std::int16_t row = clamp16((frame.Top() + frame.Bottom()) / 2.0);
    FixedVector3 sky;
    bool placed = true;
    for (int round = 0; round < 2 && placed; ++round) {
        placed = projection.ScreenToSky({row, middle}, kFrameLocal, sky);
        if (placed) {
            row = clamp16(row + (static_cast<double>(sky.z) - z) * step);
        }
    }
    // The first call only checks that the corrected row still lies on the sky; its vector is not
    // used.
    placed = placed && projection.ScreenToSky({row, middle}, kFrameLocal, sky) &&
             projection.ScreenToSky({row, clamp16(frame.Left())}, kFrameLocal, left) &&
             projection.ScreenToSky({row, clamp16(frame.Right())}, kFrameLocal, right);
    if (placed) {
        for (FixedVector3* edge : {&left, &right}) {
            const double x = edge->x;
            const double y = edge->y;
            const double across = std::hypot(x, y);
            // The horizontal length of a unit vector with this z: for 0.6 it is 0.8. Scaling x and
            // y to it changes the altitude but keeps the azimuth.
            const double wanted = std::sqrt(std::max(0.0, 1.0 - (z / kFract31Scale) * (z / kFract31Scale)));
            const double factor = across > 0.0 ? wanted * 2147483647.0 / across : 0.0;
            *edge = {TruncateToInt32(x * factor), TruncateToInt32(y * factor), z};
            FixedNormalizeVector(*edge);
        }
        return false;
    }
    const double latitude = z / kFract31Scale;
    const Vector3 side = SphericalToCartesian({projection.GetAzimuth() + std::numbers::pi / 2.0, latitude, 1.0});
    left = VectorToFixed(side);
    // Negating x and y turns the direction by half a circle at the same altitude.
    right = {-left.x, -left.y, left.z};
    if (projection.IsFlippedHorizontally()) {
        std::swap(left, right);
    }
    return true;
}
