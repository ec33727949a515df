#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/draw_device.h"
#include "platform/image_device.h"

// Copies a bitmap onto a device as a block transfer: only the device's own
// clip and the current port's visible region cut it, not the port's clip
// region, which its owner may have left in other coordinates while the
// pixels are put back.
void TransferBlock(platform::DrawDevice& device, const platform::Bitmap& bitmap, std::int32_t x, std::int32_t y);
// The same from the pixels of an image device inside `from` (its own
// coordinates), read in place rather than through a bitmap.
void TransferBlock(platform::DrawDevice& device, platform::ImageDevice& source, const platform::DeviceRect& from,
                   std::int32_t x, std::int32_t y);
