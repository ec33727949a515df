#pragma once

#include <cstdint>

// The string lists ('STR#') that the graphics engine reads its texts from.

// The units of grid labels: the hour suffix "h" and the degree sign.
inline constexpr std::int16_t kGridLabelTexts = 10014;
inline constexpr std::int16_t kHourSuffixText = 1;
inline constexpr std::int16_t kDegreeSuffixText = 2;
