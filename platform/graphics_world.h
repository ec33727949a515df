#pragma once

#include "platform/draw_port.h"
#include "platform/image_device.h"

namespace platform {

// An offscreen port with its own image device. The port's rectangle is the
// world's bounds, so the local point (bounds.left, bounds.top) is the image's
// top-left pixel; the visible region is the bounds and the clip wide open.
// The port's device is the world's device.
struct GraphicsWorld;

// Null when the bounds are empty or the image cannot be allocated. The
// current port is left as it was.
GraphicsWorld* NewGraphicsWorld(const ToolboxRect& bounds);
// A world over pixel memory of the caller (see ImageDevice), which stays in
// place until the world is disposed of. Null when the bounds are empty.
GraphicsWorld* NewGraphicsWorld(const ToolboxRect& bounds, std::uint8_t* pixels, std::int32_t stride, PixelLayout layout);
// Null is allowed. When the world's port is current, the default screen port
// (with no device) becomes the graphics target.
void DisposeGraphicsWorld(GraphicsWorld* world);

Port* WorldPort(GraphicsWorld* world);
ImageDevice* WorldDevice(GraphicsWorld* world);

} // namespace platform
