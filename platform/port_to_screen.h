#pragma once

#include "platform/toolbox_geometry.h"

namespace platform {

// Converts both corners of a rectangle from the current port's local
// coordinates to screen coordinates: through the window's client area for a
// window's port, by the port's origin alone for any other port.
void RectLocalToGlobal(ToolboxRect& rect);
// The reverse: both corners from screen coordinates to the current port's.
void RectGlobalToLocal(ToolboxRect& rect);

} // namespace platform
