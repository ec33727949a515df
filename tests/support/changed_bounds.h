#pragma once

#include <algorithm>

#include "platform/image_device.h"
#include "platform/toolbox_geometry.h"

// The smallest device rectangle (right and bottom inclusive) holding every
// pixel of the image that differs from the colour; all -1 when none does.
inline platform::DeviceRect ChangedBounds(platform::ImageDevice& image, platform::DeviceColour from)
{
    platform::DeviceRect bounds {-1, -1, -1, -1};
    const platform::DeviceRect all = image.Bounds();
    for (std::int32_t y = 0; y < all.bottom; ++y) {
        for (std::int32_t x = 0; x < all.right; ++x) {
            if (image.PixelAt(x, y) == from) {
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
