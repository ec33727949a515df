#pragma once

#include "platform/toolbox_geometry.h"

// Bits per pixel of the screen under a rectangle: always 32 here (there are
// no palette screens); the rectangle does not change the answer.
int GetScreenDepth(const platform::ToolboxRect& rect);
