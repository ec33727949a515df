#pragma once

#include <cstdint>

#include "framework/drawing/draw_context.h"
#include "graphics/offscreen_image.h"
#include "platform/draw_port.h"

namespace image_test {

// An image of the given size whose local coordinates are its pixel
// coordinates and its frame, made while a port whose local coordinates are
// the screen's is current; drawing into it between Begin and End.
class SmallImage {
public:
    SmallImage(std::int16_t width, std::int16_t height, PixelFormat format = 0)
    {
        platform::OpenDrawPort(&screen_);
        gDrawContext.SetGWorld(&screen_, nullptr);
        gDrawContext.SetDC(nullptr, nullptr);
        ok = image.SetUpInFormat(TOffscreenImage::kModeAllocate, {0, 0, height, width}, {0, 0}, nullptr, format);
    }
    ~SmallImage()
    {
        if (image.IsDrawing()) {
            image.EndDrawing();
        }
        image.Free();
        gDrawContext.SetGWorld(platform::DefaultScreenPort(), nullptr);
        gDrawContext.SetDC(nullptr, nullptr);
        platform::CloseDrawPort(&screen_);
    }
    SmallImage(const SmallImage&) = delete;
    SmallImage& operator=(const SmallImage&) = delete;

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

private:
    platform::Port screen_;

public:
    TOffscreenImage image;
    bool ok = false;
};

} // namespace image_test
