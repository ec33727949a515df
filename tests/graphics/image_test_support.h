#pragma once

#include <cstdint>

#include "framework/drawing/draw_context.h"
#include "graphics/offscreen_image.h"
#include "platform/draw_port.h"

namespace image_test {

// An image of the given size whose local coordinates are its pixel
// coordinates, made while the default screen port is current; drawing into
// it between Begin and End.
class SmallImage {
public:
    SmallImage(std::int16_t width, std::int16_t height, PixelFormat format = 0)
    {
        platform::SetCurrentPort(platform::DefaultScreenPort());
        gDrawContext.SetGWorld(platform::DefaultScreenPort(), nullptr);
        gDrawContext.SetDC(nullptr, nullptr);
        ok = image.SetUpInFormat(TOffscreenImage::kModeAllocate, {0, 0, height, width}, {0, 0}, nullptr, format);
    }
    ~SmallImage()
    {
        if (image.IsDrawing()) {
            image.EndDrawing();
        }
    }

    // Begins drawing and pixel access.
    void Begin()
    {
        image.BeginDrawing();
        image.BeginPixelAccess();
    }

    std::uint32_t Pixel(std::int32_t h, std::int32_t v)
    {
        std::uint8_t* address = nullptr;
        return image.GetPixel(h, v, address);
    }

    TOffscreenImage image;
    bool ok = false;
};

} // namespace image_test
