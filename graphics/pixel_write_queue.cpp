/*
 * The part of the queue outside the inline path: Target keeps an image's memory and frame for the
 * pixels that Add queues, and Flush writes out what is still waiting and then lets go of that
 * image.
 */
#include "graphics/pixel_write_queue.h"

#include <algorithm>

bool TPixelWriteQueue::Target(TOffscreenImage& image)
{
    std::uint8_t* base = image.GetBaseAddress();
    if (base == nullptr) {
        target_ = {};
        return false;
    }
    // A negative size becomes 0 here, so that Add's unsigned comparisons drop every pixel of such
    // an image.
    target_ = TargetImage{&image,
                          base,
                          image.RowBytes(),
                          image.OriginLeft(),
                          image.OriginTop(),
                          static_cast<std::uint64_t>(std::max(image.Width(), 0)),
                          static_cast<std::uint64_t>(std::max(image.Height(), 0)),
                          image.DepthShift()};
    return true;
}

void TPixelWriteQueue::Flush()
{
    // With next_ at 3 and five pixels waiting, the oldest is in slot (3 + 16 - 5) % 16 = 14.
    for (std::size_t oldest = (next_ + kDepth - count_) % kDepth; count_ > 0; --count_, oldest = (oldest + 1) % kDepth) {
        Write(pixels_[oldest]);
    }
    // The next pass looks the image up again: its memory may have moved.
    target_ = {};
}
