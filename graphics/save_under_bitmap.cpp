/*
 * Copies a rectangle of pixels from the current drawing device into a bitmap and later draws it
 * back at the same local place. Allocate fixes the size, and Save and Restore follow in that
 * order. Both subtract the origin of the port current at the time of the call, so the saved
 * rectangle stays in local coordinates.
 */
#include "graphics/save_under_bitmap.h"

#include "framework/drawing/draw_context.h"
#include "graphics/block_transfer.h"
#include "platform/draw_port.h"

void TSaveUnderBitmap::Allocate(std::uint32_t size)
{
    // A size of 0x00200040 gives width 64 and height 32; a half of 0x8000 or more turns negative
    // and leaves nothing allocated.
    width_ = static_cast<std::int16_t>(size & 0xFFFFu);
    height_ = static_cast<std::int16_t>(size >> 16);
    bitmap_ = {};
    allocated_ = width_ > 0 && height_ > 0;
    savedRect_ = {};
}

void TSaveUnderBitmap::Save(std::int16_t v, std::int16_t h)
{
    platform::DrawDevice* device = gDrawContext.GetDC();
    const platform::Port* port = platform::CurrentPort();
    if (!allocated_ || device == nullptr || port == nullptr) {
        return;
    }
    const std::int32_t x = h - port->bounds.left;
    const std::int32_t y = v - port->bounds.top;
    bitmap_ = device->ReadPixels({x, y, x + width_, y + height_});
    savedRect_ = {v, h, static_cast<std::int16_t>(v + height_), static_cast<std::int16_t>(h + width_)};
}

void TSaveUnderBitmap::Restore()
{
    platform::DrawDevice* device = gDrawContext.GetDC();
    const platform::Port* port = platform::CurrentPort();
    if (!allocated_ || device == nullptr || port == nullptr || bitmap_.IsNull() || savedRect_.bottom <= savedRect_.top
        || savedRect_.right <= savedRect_.left) {
        return;
    }
    // The bitmap is kept, so one save can be put back several times.
    TransferBlock(*device, bitmap_, savedRect_.left - port->bounds.left, savedRect_.top - port->bounds.top);
}
