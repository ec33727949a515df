#pragma once

#include <memory>
#include <vector>

#include "platform/toolbox_geometry.h"

namespace platform {

// A frameless top-level window over the desktop that shows one-pixel
// rectangle outlines (screen coordinates) and nothing else: shaped to the
// outlines, it takes no input and needs no compositing. The nearest a
// program comes to drawing on the whole desktop.
class OutlineOverlay {
public:
    OutlineOverlay();
    ~OutlineOverlay();
    OutlineOverlay(const OutlineOverlay&) = delete;
    OutlineOverlay& operator=(const OutlineOverlay&) = delete;

    // Shows exactly these outlines (empty rectangles are left out), within
    // `area` (screen coordinates), which the window covers; an empty list
    // hides the window.
    void Show(const ToolboxRect& area, const std::vector<ToolboxRect>& outlines);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// How many outline overlays exist (tests see that none is left behind).
int LiveOutlineOverlays();

} // namespace platform
