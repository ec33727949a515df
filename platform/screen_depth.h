#pragma once

#include "platform/toolbox_geometry.h"

// Bits per pixel of the screen under a rectangle: always 32 here (there are
// no palette screens); the rectangle does not change the answer.
int GetScreenDepth(const platform::ToolboxRect& rect);
// Bits per pixel of the screen: 32 unless a test lowered it.
int GetScreenDepth();

namespace platform {

// Test hook: both forms of GetScreenDepth answer `depth`; 0 restores 32.
void SetScreenDepthForTesting(int depth);

} // namespace platform
