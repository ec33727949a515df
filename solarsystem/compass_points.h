#pragma once

#include <cstdint>

#include "astro/core/fixed_vector.h"
#include "astro/rect_geometry.h"

class TSolarBody;

// The compass-point icons ('cicn'): North, South, East, West, NorthWest,
// NorthEast, SouthWest and SouthEast.
inline constexpr std::int16_t kNorthIcon = 6500;
inline constexpr std::int16_t kSouthIcon = 6501;
inline constexpr std::int16_t kEastIcon = 6502;
inline constexpr std::int16_t kWestIcon = 6503;
inline constexpr std::int16_t kNorthWestIcon = 6504;
inline constexpr std::int16_t kNorthEastIcon = 6505;
inline constexpr std::int16_t kSouthWestIcon = 6506;
inline constexpr std::int16_t kSouthEastIcon = 6507;
// The icons' side at print scale 1, and the gap above them.
inline constexpr std::int32_t kCompassIconSide = 32;
inline constexpr std::int32_t kCompassIconGap = 2;

// The eight compass points on the horizon circle of altitude sine dip
// (1.31), each an icon hanging below its point of the body's drawing view.
void DrawCompassPoints(TSolarBody& body, std::int32_t dip);
// One icon at a local-frame direction, when its point lies in the view
// rectangle.
void DrawCompassIcon(TSolarBody& body, std::int16_t iconId, const FixedVector3& direction, const LongRect& view);
// The icon's rectangle for its horizon point: its side scaled by the print
// scale, centred under the point a scaled gap below it.
Rect16 CompassIconRect(LongPoint point, double printScale);
