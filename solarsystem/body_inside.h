#pragma once

#include <cstdint>
#include <string_view>

#include "platform/toolbox_geometry.h"

// The pattern that fills the view of an observer inside a body.
inline constexpr std::int16_t kInsidePlanetPatternId = 10000;

// The view of an observer inside a body: the frame filled with the inside
// pattern (black without it), and "Inside " and the body's name in white,
// bold, at 18 points times the print scale, centred on the frame.
void DrawBodyInside(std::string_view bodyName, const platform::ToolboxRect& frame, double printScale);
