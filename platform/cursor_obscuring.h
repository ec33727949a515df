#pragma once

#include "platform/toolbox_geometry.h"

namespace platform {

// Hides the cursor over the program's windows until the mouse next moves;
// then the cursor set last shows again. Drawing that keeps repeating under a
// resting mouse (a running clock) hides it so that it does not sit over the
// sky.
void ObscureCursor();
// True from ObscureCursor until the next mouse move.
bool IsCursorObscured();

// Test hook: a mouse move to a global point, as the window system would
// report it: the mouse position follows it and an obscured cursor shows
// again when the point differs from the last one.
void MoveMouseForTesting(ToolboxPoint global);

} // namespace platform
