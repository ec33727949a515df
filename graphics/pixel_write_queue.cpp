#include "graphics/pixel_write_queue.h"

#include "graphics/offscreen_image.h"

void TPixelWriteQueue::Add(TOffscreenImage& image, std::int32_t h, std::int32_t v, std::uint32_t value)
{
    const std::int64_t column = static_cast<std::int64_t>(h) - image.OriginLeft();
    const std::int64_t row = static_cast<std::int64_t>(v) - image.OriginTop();
    if (column < 0 || column >= image.Width() || row < 0 || row >= image.Height()) {
        return;
    }
    std::uint8_t* base = image.GetBaseAddress();
    if (base == nullptr) {
        return;
    }
    if (count_ == kDepth) {
        WriteFirst();
    }
    std::uint8_t* address = base + row * image.RowBytes() + (column << image.DepthShift());
    __builtin_prefetch(address, 1);
    pixels_[(first_ + count_) % kDepth] = PendingPixel{address, value, image.DepthShift() == 2};
    ++count_;
}

void TPixelWriteQueue::WriteFirst()
{
    const PendingPixel& pixel = pixels_[first_];
    if (pixel.wide) {
        *reinterpret_cast<std::uint32_t*>(pixel.address) = pixel.value;
    } else {
        *reinterpret_cast<std::uint16_t*>(pixel.address) = static_cast<std::uint16_t>(pixel.value);
    }
    first_ = (first_ + 1) % kDepth;
    --count_;
}

void TPixelWriteQueue::Flush()
{
    while (count_ > 0) {
        WriteFirst();
    }
}
