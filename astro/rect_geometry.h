#pragma once

#include <cstdint>

#include "platform/toolbox_geometry.h"

// Screen points and rectangles in two widths: the 16-bit toolbox forms of
// panes and the drawing layer, and 32-bit forms for projected points that
// may lie far outside any window. Right and bottom are exclusive for point
// tests. Conversions from 32 to 16 bits saturate.

using Point16 = platform::ToolboxPoint;
using Rect16 = platform::ToolboxRect;

struct LongPoint {
    std::int32_t v = 0;   // vertical
    std::int32_t h = 0;   // horizontal

    friend bool operator==(const LongPoint&, const LongPoint&) = default;
};

// Top, left, bottom, right; the first two are the top-left corner point and
// the last two the bottom-right one.
struct LongRect {
    LongPoint topLeft;
    LongPoint bottomRight;

    constexpr LongRect() = default;
    constexpr LongRect(std::int32_t top, std::int32_t left, std::int32_t bottom, std::int32_t right)
        : topLeft{top, left}, bottomRight{bottom, right}
    {
    }

    std::int32_t& Top() { return topLeft.v; }
    std::int32_t& Left() { return topLeft.h; }
    std::int32_t& Bottom() { return bottomRight.v; }
    std::int32_t& Right() { return bottomRight.h; }
    std::int32_t Top() const { return topLeft.v; }
    std::int32_t Left() const { return topLeft.h; }
    std::int32_t Bottom() const { return bottomRight.v; }
    std::int32_t Right() const { return bottomRight.h; }

    friend bool operator==(const LongRect&, const LongRect&) = default;
};

// 16-bit operations; sums and differences wrap around.
Point16 AddPoints(Point16 a, Point16 b);
Point16 SubtractPoints(Point16 a, Point16 b);
bool PointsDiffer(Point16 a, Point16 b);
// A copy of the rectangle in the one shared buffer, which the next call
// overwrites.
const Rect16& CopyRectToStatic(const Rect16& rect);
Rect16 OffsetRectCopy16(const Rect16& rect, Point16 offset);
// Moves the rectangle by +offset (OffsetRect16) or by -offset (OffsetRectByPoint).
void OffsetRect16(Rect16& rect, Point16 offset);
void OffsetRectByPoint(Rect16& rect, Point16 offset);
// Top and bottom move in by inset.v, left and right by inset.h; negative
// values grow the rectangle.
void InsetRect16(Rect16& rect, Point16 inset);
// The overlap; (0, 0, 0, 0) when it is inverted. Touching rectangles give a
// rectangle of zero width or height, kept as computed.
Rect16 IntersectRect16(const Rect16& a, const Rect16& b);
// The bounds of both; empty rectangles count too.
Rect16 UnionRect16(const Rect16& a, const Rect16& b);
bool IsEmptyRect16(const Rect16& rect);
// Swaps top and bottom, left and right where they are inverted.
void NormalizeRect16(Rect16& rect);
// The width when `width` is set, else the height.
std::int16_t RectExtent16(const Rect16& rect, bool width);
// (height, width) as a point.
Point16 RectSize16(const Rect16& rect);
bool PointInRect16(const Rect16& rect, Point16 point);
bool RectContainsRect16(const Rect16& outer, const Rect16& inner);

// 32-bit operations; sums and differences wrap around.
LongPoint AddPoints32(LongPoint a, LongPoint b);
LongPoint SubtractPoints32(LongPoint a, LongPoint b);
void OffsetPoint32(LongPoint& point, LongPoint offset);
bool EqualPoints32(LongPoint a, LongPoint b);
// Each coordinate limited to [-32768, 32767].
Point16 ClampPointTo16(LongPoint point);
Rect16 ClampRectTo16(const LongRect& rect);
// The same rectangle in 32 bits (two names for one operation).
LongRect WidenRect(const Rect16& rect);
LongRect WidenRect2(const Rect16& rect);
// The top-left corner (bottomRight clear) or the bottom-right one.
LongPoint& RectCorner32(LongRect& rect, bool bottomRight);
void InsetRect32(LongRect& rect, LongPoint inset);
// The overlap, by the rule of IntersectRect16: (0, 0, 0, 0) when inverted,
// a zero width or height from touching rectangles kept as computed.
LongRect IntersectRect32(const LongRect& a, const LongRect& b);
// False only when right > left and bottom > top.
bool IsEmptyRect32(const LongRect& rect);
std::int32_t RectExtent32(const LongRect& rect, bool width);
bool LongPointInLongRect(const LongRect& rect, LongPoint point);

// A cheap distance between two screen points: with dx = |x2 - x1| and
// dy = |y2 - y1|, dx + dy - min(dx, dy) / 2 (halved by arithmetic shift).
std::int32_t OctagonalDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
