#pragma once

#include <cstdint>

#include "platform/four_cc.h"

// The planet list's measures and resources, shared by its source files.
namespace planet_list {

inline constexpr std::uint16_t kRowHeight = 13;
// "List Item".
inline constexpr std::int16_t kTextTraits = 151;
// The four switch columns at the right of each row, each this wide.
inline constexpr std::int16_t kColumnWidth = 10;
inline constexpr std::int16_t kColumnsWidth = 4 * kColumnWidth;
inline constexpr std::int32_t kCelestialPathColumn = 1;
inline constexpr std::int32_t kLocalPathColumn = 2;
inline constexpr std::int32_t kOrbitColumn = 3;
inline constexpr std::int32_t kLockColumn = 4;
// A column change waits this long for the next before the sky redraws.
inline constexpr std::uint32_t kChangeDelayTicks = 60;
// SelectBody climbs at most this many rows towards the top.
inline constexpr int kSelectBodyLevels = 5;
// Each level of nesting moves the triangle and the name this far right.
inline constexpr std::int16_t kNestingIndent = 10;

// The buttons of the enclosing window that a double click presses.
inline constexpr platform::FourCC kGoThereButton = platform::MakeFourCC("GoTh");
inline constexpr platform::FourCC kCentreButton = platform::MakeFourCC("Cntr");

// Colour icons, drawn in 32 x 32 squares clipped to the row.
inline constexpr std::int16_t kLockIcon = 7700;
inline constexpr std::int16_t kLockInsideIcon = 7702;
inline constexpr std::int16_t kYouAreHereIcon = 8070;

} // namespace planet_list
