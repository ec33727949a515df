/*
 * Checks a window frame's top-left corner against each screen in turn, so a frame hanging off the
 * right or bottom still counts.
 */
#include "platform/screen_geometry.h"

namespace platform {

bool IsWindowOnScreen(const DeviceRect& frame)
{
    if (frame.right <= frame.left || frame.bottom <= frame.top) {
        return false;
    }
    for (const DeviceRect& screen : ScreenRectangles()) {
        if (screen.left <= frame.left && frame.left < screen.right && screen.top <= frame.top
            && frame.top < screen.bottom) {
            return true;
        }
    }
    return false;
}

} // namespace platform
