#pragma once

#include "platform/rgb_colour.h"

// The plain colours the widgets draw their frames and faces with.
inline constexpr TRGBColour kWhite {0xFFFF, 0xFFFF, 0xFFFF};
inline constexpr TRGBColour kBlack {0, 0, 0};
