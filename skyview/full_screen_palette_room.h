#pragma once

#include <optional>

#include "platform/toolbox_geometry.h"

// Keeps the Tools palette off the bars across the top of a full-screen sky
// window. A full-screen window covers the palette's usual corner, where its
// menu bar and toolbar now start: a palette whose frame covers them moves
// down below them, and goes back to its place when full screen ends, unless
// the user has moved it meanwhile.
class TFullScreenPaletteRoom {
public:
    // The window is full screen with these bars across its top, on the
    // screen.
    void ClearBars(const platform::DeviceRect& bars);
    // Full screen ended.
    void ReturnPalette();

private:
    // Where the palette's content stood before it was moved, and where it
    // was moved to; none while it stays where the user left it.
    std::optional<platform::ToolboxPoint> home_;
    platform::ToolboxPoint movedTo_ {};
};
