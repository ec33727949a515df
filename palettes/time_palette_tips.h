#pragma once

#include <cstdint>

// The Time palette's tool tips: items of STR# 4011, the list named 3011 for
// the panes' help-text mechanism.
inline constexpr std::int16_t kTimePaletteHelpList = 3011;
