#pragma once

#include <cstdint>

// Items of the undo texts (STR# 11000/11001) of the view actions that the
// sky view and the palettes post.
inline constexpr std::int16_t kElevationChangeItem = 5;
inline constexpr std::int16_t kMagnificationChangeItem = 6;
inline constexpr std::int16_t kLatLongChangeItem = 27;
