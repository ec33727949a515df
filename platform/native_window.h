#pragma once

#include "platform/draw_device.h"
#include "platform/regions.h"

namespace platform {

// What the drawing layer needs of a native window: the device that draws
// into it, the background colour of its kind of window (what erasing
// paints), and a way to ask for a region to be repainted later.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;
    virtual DrawDevice* Device() = 0;
    virtual DeviceColour BackgroundColour() const = 0;
    // deviceRegion is in device coordinates and is only read.
    virtual void Invalidate(RegionHandle deviceRegion) = 0;
};

} // namespace platform
