#pragma once

#include <cstdint>

#include "platform/toolbox_geometry.h"

// Zoom styles.
constexpr std::int16_t kZoomGrowing = 0;    // accelerating from `from` to `to`
constexpr std::int16_t kZoomShrinking = 1;  // the other way, decelerating
constexpr std::int16_t kZoomLinear = 2;

// The zoom animation shown when windows open or close: twelve rectangles
// between the two (screen coordinates), one per tick, the last three shown
// as outlines over the desktop; nothing is left when it returns.
void ZoomRects(const platform::ToolboxRect& from, const platform::ToolboxRect& to, std::int16_t style);
