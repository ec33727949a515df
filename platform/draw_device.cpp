#include "platform/draw_device.h"

#include "platform/bitmap.h"
#include "platform/image_device.h"

namespace platform {

void DrawDevice::CopyPixelsFrom(ImageDevice& source, const DeviceRect& from, std::int32_t x, std::int32_t y)
{
    CopyImage(source.ReadPixels(from), x, y);
}

} // namespace platform
