#pragma once

#include <cstdint>

// Items of the undo texts (STR# 11000/11001) of the palettes' actions.
inline constexpr std::int16_t kElevationChangeItem = 5;
inline constexpr std::int16_t kMagnificationChangeItem = 6;
