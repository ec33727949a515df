#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/offscreen_image.h"

// Single pixels of a drawing pass written a few pixels late: each pixel's
// memory is fetched when it is queued, so a pass over many scattered stars
// does not wait on memory pixel by pixel. Pixels are written in the order
// they were queued, with the result of PutPixel called at once (pixels
// outside the image are dropped); Flush before anything else draws into or
// reads the image.
class TPixelWriteQueue {
public:
    static constexpr std::size_t kDepth = 16;

    // Inline, as a pass queues one pixel per star: the image's memory and
    // frame are looked up once, when the pass first queues into it.
    void Add(TOffscreenImage& image, std::int32_t h, std::int32_t v, std::uint32_t value)
    {
        if (&image != target_.image && !Target(image)) {
            return;
        }
        const std::int64_t column = static_cast<std::int64_t>(h) - target_.left;
        const std::int64_t row = static_cast<std::int64_t>(v) - target_.top;
        if (static_cast<std::uint64_t>(column) >= target_.width || static_cast<std::uint64_t>(row) >= target_.height) {
            return;
        }
        std::uint8_t* address = target_.base + row * target_.rowBytes + (column << target_.depthShift);
        __builtin_prefetch(address, 1);
        PendingPixel& slot = pixels_[next_];
        if (count_ == kDepth) {
            Write(slot);
        } else {
            ++count_;
        }
        slot = PendingPixel{address, value, target_.depthShift == 2};
        next_ = (next_ + 1) % kDepth;
    }
    void Flush();

private:
    struct PendingPixel {
        std::uint8_t* address = nullptr;
        std::uint32_t value = 0;
        bool wide = true;  // 32 bits, else 16
    };
    // The image pixels are queued into: its memory and frame.
    struct TargetImage {
        const TOffscreenImage* image = nullptr;
        std::uint8_t* base = nullptr;
        std::int64_t rowBytes = 0;
        std::int64_t left = 0;
        std::int64_t top = 0;
        std::uint64_t width = 0;
        std::uint64_t height = 0;
        std::int32_t depthShift = 0;
    };
    // Looks up the image's memory; false, with no image kept, when it has
    // none.
    bool Target(TOffscreenImage& image);
    static void Write(const PendingPixel& pixel)
    {
        if (pixel.wide) {
            *reinterpret_cast<std::uint32_t*>(pixel.address) = pixel.value;
        } else {
            *reinterpret_cast<std::uint16_t*>(pixel.address) = static_cast<std::uint16_t>(pixel.value);
        }
    }

    TargetImage target_;
    std::array<PendingPixel, kDepth> pixels_{};
    // The slot the next pixel goes to; the count_ slots before it (round
    // the ring) hold the queued pixels, oldest first.
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};
