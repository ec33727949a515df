#pragma once

#include <string_view>

#include "platform/draw_device.h"
#include "platform/toolbox_geometry.h"

namespace platform {

// Draws a group box in the desktop style's look through a device: the frame
// of the rectangle (device coordinates) and, unless the title (Windows-1252)
// is empty, the title in the font on the device's background colour,
// centred on the frame's top edge near its left end. The pixels inside the
// frame are left as they are, so panes drawn there stay visible.
void DrawGroupBox(DrawDevice& device, const DeviceRect& frame, std::string_view title, FontHandle font);

} // namespace platform
