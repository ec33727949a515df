#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/toolbox_geometry.h"

namespace platform {

// Every screen of the desktop, in global device-independent pixels, the
// primary screen first. Beside the screen metrics, which know only the
// primary screen's available area.
std::vector<DeviceRect> ScreenRectangles();
// Whether a window with this frame lies on the desktop: its top-left corner
// inside one of the screens (their right and bottom edges excluded) and its
// width and height above 0.
bool IsWindowOnScreen(const DeviceRect& frame);
// The available area (the screen without the desktop's panels) of the
// screen holding the centre of a window's frame, else of the primary
// screen. The primary screen's area is the screen metrics' one.
DeviceRect AvailableGeometryOfScreenAt(const DeviceRect& windowFrame);
// The whole screen (what a full-screen window covers) holding the centre of
// a window's frame, else the primary screen.
DeviceRect GeometryOfScreenAt(const DeviceRect& windowFrame);
// The height of a menu bar across the top of the main screen: 0, as the
// desktop keeps menus in the windows.
std::int16_t MenuBarHeight();

// Called after a screen comes, goes or changes its geometry; an empty
// function stops the calls.
void SetScreensChangedHandler(std::function<void()> handler);

// Test hook: a fixed screen set (primary first) in place of the desktop's;
// none restores the real one.
void SetScreenRectanglesForTesting(std::optional<std::vector<DeviceRect>> screens);
// Test hook: fixed available areas of the screens (primary first) in place
// of the desktop's, for AvailableGeometryOfScreenAt; none restores them.
void SetAvailableScreenRectanglesForTesting(std::optional<std::vector<DeviceRect>> areas);

} // namespace platform
