/*
 * Does arithmetic and tests on screen points and rectangles, once in 16 bits and once in 32.
 * Offsets, insets and extents are computed in a wider integer and then cut back by Wrap16 or
 * Wrap32, so they wrap around, while conversions from 32 to 16 bits go through Clamp16 and stop at
 * the limits. Functions taking a non-const reference change the caller's object and the others
 * return values, apart from CopyRectToStatic and RectCorner32, which return references. The one
 * piece of lasting state is the buffer in CopyRectToStatic.
 */
#include "astro/rect_geometry.h"

#include <algorithm>

namespace {

// Keeps the low 16 bits of an int result: 32767 + 1 arrives as 32768 and leaves as -32768.
std::int16_t Wrap16(std::int32_t value)
{
    return static_cast<std::int16_t>(value);
}

// Callers widen one operand to 64 bits first, because a signed 32-bit overflow would be undefined
// before this cast could wrap it.
std::int32_t Wrap32(std::int64_t value)
{
    return static_cast<std::int32_t>(value);
}

// Limits instead of wrapping, so a point far to the right stays on the right: 40000 becomes 32767,
// where Wrap16 would give -25536.
std::int16_t Clamp16(std::int32_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32768, 32767));
}

} // namespace

Point16 AddPoints(Point16 a, Point16 b)
{
    return {Wrap16(a.v + b.v), Wrap16(a.h + b.h)};
}

Point16 SubtractPoints(Point16 a, Point16 b)
{
    return {Wrap16(a.v - b.v), Wrap16(a.h - b.h)};
}

bool PointsDiffer(Point16 a, Point16 b)
{
    return a.v != b.v || a.h != b.h;
}

const Rect16& CopyRectToStatic(const Rect16& rect)
{
    static Rect16 shared;
    shared = rect;
    return shared;
}

Rect16 OffsetRectCopy16(const Rect16& rect, Point16 offset)
{
    Rect16 result = rect;
    OffsetRect16(result, offset);
    return result;
}

// Each edge wraps by itself, so a move across the 16-bit limit can invert the rectangle: left
// 32760 and right 32767 moved by 5 become 32765 and -32764.
void OffsetRect16(Rect16& rect, Point16 offset)
{
    rect = {Wrap16(rect.top + offset.v), Wrap16(rect.left + offset.h), Wrap16(rect.bottom + offset.v),
            Wrap16(rect.right + offset.h)};
}

void OffsetRectByPoint(Rect16& rect, Point16 offset)
{
    rect = {Wrap16(rect.top - offset.v), Wrap16(rect.left - offset.h), Wrap16(rect.bottom - offset.v),
            Wrap16(rect.right - offset.h)};
}

void InsetRect16(Rect16& rect, Point16 inset)
{
    rect = {Wrap16(rect.top + inset.v), Wrap16(rect.left + inset.h), Wrap16(rect.bottom - inset.v),
            Wrap16(rect.right - inset.h)};
}

Rect16 IntersectRect16(const Rect16& a, const Rect16& b)
{
    const Rect16 result{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
                        std::min(a.right, b.right)};
    // The strict comparison separates a gap from a touch: a right edge of 10 against a left edge
    // of 12 gives the zero rectangle, against a left edge of 10 a zero-width one at 10.
    if (result.right < result.left || result.bottom < result.top) {
        return {};
    }
    return result;
}

// No operand is skipped for being empty: (0, 0, 0, 0) joined with (10, 10, 20, 20) gives (0, 0,
// 20, 20).
Rect16 UnionRect16(const Rect16& a, const Rect16& b)
{
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
            std::max(a.right, b.right)};
}

// Inverted rectangles count as empty too, not only those of zero width or height.
bool IsEmptyRect16(const Rect16& rect)
{
    return rect.left >= rect.right || rect.top >= rect.bottom;
}

void NormalizeRect16(Rect16& rect)
{
    if (rect.bottom < rect.top) {
        std::swap(rect.top, rect.bottom);
    }
    if (rect.right < rect.left) {
        std::swap(rect.left, rect.right);
    }
}

std::int16_t RectExtent16(const Rect16& rect, bool width)
{
    // An extent above 32767 comes out negative: left -20000 and right 20000 differ by 40000, which
    // wraps to -25536.
    return width ? Wrap16(rect.right - rect.left) : Wrap16(rect.bottom - rect.top);
}

Point16 RectSize16(const Rect16& rect)
{
    return {RectExtent16(rect, false), RectExtent16(rect, true)};
}

bool PointInRect16(const Rect16& rect, Point16 point)
{
    // With right and bottom excluded, two rectangles sharing an edge never both claim a point on
    // it, and an empty rectangle holds no point.
    return rect.top <= point.v && point.v < rect.bottom && rect.left <= point.h && point.h < rect.right;
}

bool RectContainsRect16(const Rect16& outer, const Rect16& inner)
{
    // Edges may coincide, so a rectangle contains itself. An empty inner rectangle gets no special
    // treatment; its edges must lie within the outer ones as well.
    return inner.top >= outer.top && inner.bottom <= outer.bottom && inner.left >= outer.left &&
           inner.right <= outer.right;
}

LongPoint AddPoints32(LongPoint a, LongPoint b)
{
    return {Wrap32(std::int64_t{a.v} + b.v), Wrap32(std::int64_t{a.h} + b.h)};
}

LongPoint SubtractPoints32(LongPoint a, LongPoint b)
{
    return {Wrap32(std::int64_t{a.v} - b.v), Wrap32(std::int64_t{a.h} - b.h)};
}

void OffsetPoint32(LongPoint& point, LongPoint offset)
{
    point = AddPoints32(point, offset);
}

bool EqualPoints32(LongPoint a, LongPoint b)
{
    return a == b;
}

Point16 ClampPointTo16(LongPoint point)
{
    return {Clamp16(point.v), Clamp16(point.h)};
}

Rect16 ClampRectTo16(const LongRect& rect)
{
    return {Clamp16(rect.Top()), Clamp16(rect.Left()), Clamp16(rect.Bottom()), Clamp16(rect.Right())};
}

LongRect WidenRect(const Rect16& rect)
{
    return {rect.top, rect.left, rect.bottom, rect.right};
}

LongRect WidenRect2(const Rect16& rect)
{
    return WidenRect(rect);
}

LongPoint& RectCorner32(LongRect& rect, bool bottomRight)
{
    // The reference points into the caller's rectangle: assigning to it moves that corner, and it
    // lives no longer than the rectangle.
    return bottomRight ? rect.bottomRight : rect.topLeft;
}

void InsetRect32(LongRect& rect, LongPoint inset)
{
    rect = {Wrap32(std::int64_t{rect.Top()} + inset.v), Wrap32(std::int64_t{rect.Left()} + inset.h),
            Wrap32(std::int64_t{rect.Bottom()} - inset.v), Wrap32(std::int64_t{rect.Right()} - inset.h)};
}

LongRect IntersectRect32(const LongRect& a, const LongRect& b)
{
    const LongRect result{std::max(a.Top(), b.Top()), std::max(a.Left(), b.Left()),
                          std::min(a.Bottom(), b.Bottom()), std::min(a.Right(), b.Right())};
    if (result.Left() > result.Right() || result.Top() > result.Bottom()) {
        return {};
    }
    return result;
}

bool IsEmptyRect32(const LongRect& rect)
{
    return !(rect.Right() > rect.Left() && rect.Bottom() > rect.Top());
}

std::int32_t RectExtent32(const LongRect& rect, bool width)
{
    return width ? Wrap32(std::int64_t{rect.Right()} - rect.Left()) : Wrap32(std::int64_t{rect.Bottom()} - rect.Top());
}

bool LongPointInLongRect(const LongRect& rect, LongPoint point)
{
    return rect.Top() <= point.v && point.v < rect.Bottom() && rect.Left() <= point.h && point.h < rect.Right();
}

std::int32_t OctagonalDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // Subtracting the smaller coordinate from the larger keeps both terms non-negative. The work
    // stays in 32 bits, so the differences and their sum must fit there. From (0, 0) to (30, 40)
    // the result is 70 - 15 = 55, against a true distance of 50.
    const std::int32_t dx = x2 > x1 ? x2 - x1 : x1 - x2;
    const std::int32_t dy = y2 > y1 ? y2 - y1 : y1 - y2;
    return dx + dy - ((dx < dy ? dx : dy) >> 1);
}
