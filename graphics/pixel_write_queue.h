#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class TOffscreenImage;

// Single pixels of a drawing pass written a few pixels late: each pixel's
// memory is fetched when it is queued, so a pass over many scattered stars
// does not wait on memory pixel by pixel. Pixels are written in the order
// they were queued, with the result of PutPixel called at once (pixels
// outside the image are dropped); Flush before anything else draws into or
// reads the image.
class TPixelWriteQueue {
public:
    static constexpr std::size_t kDepth = 16;

    void Add(TOffscreenImage& image, std::int32_t h, std::int32_t v, std::uint32_t value);
    void Flush();

private:
    struct PendingPixel {
        std::uint8_t* address = nullptr;
        std::uint32_t value = 0;
        bool wide = true;  // 32 bits, else 16
    };
    void WriteFirst();

    std::array<PendingPixel, kDepth> pixels_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};
