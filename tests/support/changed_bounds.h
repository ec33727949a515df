#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/image_device.h"
#include "platform/toolbox_geometry.h"

// The smallest device rectangle (right and bottom inclusive) holding every
// pixel of a width by height area for which `differs(x, y)` holds; all -1
// when none does.
template <typename Differs>
platform::DeviceRect BoundsWhere(std::int32_t width, std::int32_t height, Differs differs)
{
    platform::DeviceRect bounds {-1, -1, -1, -1};
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            if (!differs(x, y)) {
                continue;
            }
            if (bounds.left < 0) {
                bounds = {x, y, x, y};
            }
            bounds.left = std::min(bounds.left, x);
            bounds.right = std::max(bounds.right, x);
            bounds.top = std::min(bounds.top, y);
            bounds.bottom = std::max(bounds.bottom, y);
        }
    }
    return bounds;
}

// The bounds of every pixel of the image that differs from the colour.
inline platform::DeviceRect ChangedBounds(platform::ImageDevice& image, platform::DeviceColour from)
{
    const platform::DeviceRect all = image.Bounds();
    return BoundsWhere(all.right, all.bottom, [&](std::int32_t x, std::int32_t y) { return image.PixelAt(x, y) != from; });
}
