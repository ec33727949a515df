#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "astro/core/fixed_vector.h"
#include "astro/core/vector3.h"
#include "astro/rect_geometry.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"

// Where the horizon circle of altitude sine z (1.31) meets the left and right
// edges of a view's frame, in the local frame, as the test sky views answer
// it. The row where the circle crosses the frame's middle column is found by
// two corrections of the middle row, each moving it by the sine still to go
// times the projection's field radius (the other way on a vertically flipped
// view); the frame's edge points on that row, lifted onto the circle and
// normalised, are the answer, with false. When a point of the walk lies off
// the projection's sky, two opposite directions on the circle at the gaze
// azimuth plus and minus a quarter turn (swapped on a horizontally flipped
// view) are given instead, with true: the whole horizon must be traced.
inline bool HorizonEdgeDirections(TSkyProjection& projection, const LongRect& frame, FixedVector3& left,
                                  FixedVector3& right, std::int32_t z)
{
    constexpr double kFract31Scale = 2147483648.0;
    const auto clamp16 = [](double value) {
        return static_cast<std::int16_t>(std::clamp(std::trunc(value), -32767.0, 32767.0));
    };
    const double direction = projection.IsFlippedVertically() ? -1.0 : 1.0;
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
    placed = placed && projection.ScreenToSky({row, middle}, kFrameLocal, sky) &&
             projection.ScreenToSky({row, clamp16(frame.Left())}, kFrameLocal, left) &&
             projection.ScreenToSky({row, clamp16(frame.Right())}, kFrameLocal, right);
    if (placed) {
        for (FixedVector3* edge : {&left, &right}) {
            const double x = edge->x;
            const double y = edge->y;
            const double across = std::hypot(x, y);
            const double wanted = std::sqrt(std::max(0.0, 1.0 - (z / kFract31Scale) * (z / kFract31Scale)));
            const double factor = across > 0.0 ? wanted * 2147483647.0 / across : 0.0;
            *edge = {static_cast<std::int32_t>(std::trunc(x * factor)), static_cast<std::int32_t>(std::trunc(y * factor)), z};
            FixedNormalizeVector(*edge);
        }
        return false;
    }
    const double latitude = z / kFract31Scale;
    const Vector3 side = SphericalToCartesian({projection.GetAzimuth() + std::numbers::pi / 2.0, latitude, 1.0});
    left = VectorToFixed(side);
    right = {-left.x, -left.y, left.z};
    if (projection.IsFlippedHorizontally()) {
        std::swap(left, right);
    }
    return true;
}
