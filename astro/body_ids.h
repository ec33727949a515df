#pragma once

#include <cstdint>

// The ids of the bodies the program itself refers to, as the planet file
// numbers them.
inline constexpr std::int32_t kSunId = 1;
inline constexpr std::int32_t kEarthId = 4;
inline constexpr std::int32_t kMoonId = 5;
