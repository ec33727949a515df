#pragma once

#include <cstdint>

#include "framework/drawing/draw_context.h"
#include "graphics/offscreen_image.h"
#include "graphics/pixel_format.h"
#include "platform/draw_port.h"

// The 32-bit image a benchmark draws its frames into, allocated for the life
// of the object under a port whose local coordinates are the screen's, so
// that the image's local coordinates are its pixel coordinates. The drawing
// context goes back to the screen port afterwards.
class BenchFrameImage {
public:
    BenchFrameImage(std::int16_t height, std::int16_t width)
    {
        platform::OpenDrawPort(&screen_);
        gDrawContext.SetGWorld(&screen_, nullptr);
        allocated_ = image.SetUpInFormat(TOffscreenImage::kModeAllocate, {0, 0, height, width}, {0, 0}, nullptr,
                                         kPixelFormatBGRA);
    }
    BenchFrameImage(const BenchFrameImage&) = delete;
    BenchFrameImage& operator=(const BenchFrameImage&) = delete;
    ~BenchFrameImage()
    {
        image.Free();
        gDrawContext.SetGWorld(platform::DefaultScreenPort(), nullptr);
        platform::CloseDrawPort(&screen_);
    }

    bool IsAllocated() const { return allocated_; }

    TOffscreenImage image;

private:
    platform::Port screen_;
    bool allocated_ = false;
};
