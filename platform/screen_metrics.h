#pragma once

#include <cstdint>
#include <optional>

#include "platform/toolbox_geometry.h"

namespace platform {

// The primary screen's available area in screen coordinates: the screen
// without the desktop's panels. Windows are centred in it.
DeviceRect AvailableScreenArea();

// The available width and height of the primary screen.
std::int16_t GetFullScreenWidth();
std::int16_t GetFullScreenHeight();

// Test hook: a fixed available area in place of the screen's; none restores
// the real one.
void SetAvailableScreenAreaForTesting(std::optional<DeviceRect> area);

} // namespace platform
