#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/toolbox_geometry.h"

// Saves a screen area under a temporary drawing (a rubber band, a readout)
// from the drawing layer's current device and puts it back, in local
// coordinates of the current port. A window's device marks what is put back
// for the screen.
class TSaveUnderBitmap {
public:
    TSaveUnderBitmap() = default;
    virtual ~TSaveUnderBitmap() = default;
    TSaveUnderBitmap(const TSaveUnderBitmap&) = delete;
    TSaveUnderBitmap& operator=(const TSaveUnderBitmap&) = delete;

    // The size: width in the low 16 bits, height in the high 16. Forgets
    // what was saved.
    void Allocate(std::uint32_t size);
    // Saves the area of the allocated size whose top-left is the local
    // point (h, v); nothing without an allocation, a device or a port.
    void Save(std::int16_t v, std::int16_t h);
    // Puts the saved area back; nothing before a save.
    void Restore();
    // Hooks around text drawn over a saved area.
    void BeginDraw() {}
    void EndDraw() {}

    const platform::ToolboxRect& SavedRect() const { return savedRect_; }

private:
    platform::ToolboxRect savedRect_ {};
    std::int16_t width_ = 0;
    std::int16_t height_ = 0;
    platform::Bitmap bitmap_;
    bool allocated_ = false;
};
