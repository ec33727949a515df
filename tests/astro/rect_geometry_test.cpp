/*
 * Checks the rectangle and point helpers in their 16-bit and 32-bit forms against fixed expected
 * values. Operations that change their argument run first on local copies, and a table then
 * compares them together with those that return a result. Coordinates run top, left, bottom,
 * right, and points run vertical before horizontal, which is the key to reading the literals
 * below.
 */
#include <gtest/gtest.h>

#include "astro/rect_geometry.h"

namespace {

TEST(RectGeometry16, OperationsTable)
{
    struct Case {
        const char* name;
        Rect16 actual;
        Rect16 expected;
    };
    // Shared input of the table and the checks after it, so it stays const; the in-place
    // operations work on copies.
    const Rect16 square{0, 0, 10, 10};
    Rect16 normalized{10, 30, 0, 0};
    NormalizeRect16(normalized);
    Rect16 inset{0, 0, 10, 20};
    InsetRect16(inset, {2, 3});
    Rect16 grown{0, 0, 10, 20};
    InsetRect16(grown, {-1, -1});
    Rect16 moved = square;
    OffsetRect16(moved, {5, -5});
    // This variant subtracts the point: top 0 - 5 = -5 and left 0 - (-5) = 5, the mirror image of
    // OffsetRect16 with the same argument.
    Rect16 movedBack = square;
    OffsetRectByPoint(movedBack, {5, -5});
    // Touching rectangles intersect in a zero-height rectangle that keeps its place, while
    // disjoint ones collapse to zeros. The union does not skip an empty operand: its corner at 0,
    // 0 pulls the result's top and left down from 5 to 0.
    const Case cases[] = {
        {"intersect touching keeps zero height", IntersectRect16(square, {10, 0, 20, 10}), {10, 0, 10, 10}},
        {"intersect disjoint", IntersectRect16(square, {20, 20, 30, 30}), {0, 0, 0, 0}},
        {"intersect overlap", IntersectRect16(square, {5, -5, 15, 6}), {5, 0, 10, 6}},
        {"union with an empty rectangle", UnionRect16({0, 0, 0, 0}, {5, 5, 10, 10}), {0, 0, 10, 10}},
        {"normalize", normalized, {0, 0, 10, 30}},
        {"inset", inset, {2, 3, 8, 17}},
        {"negative inset grows", grown, {-1, -1, 11, 21}},
        {"offset copy", OffsetRectCopy16(square, {5, -5}), {5, -5, 15, 5}},
        {"offset in place", moved, {5, -5, 15, 5}},
        {"offset by minus the point", movedBack, {-5, 5, 5, 15}},
        {"clamp", ClampRectTo16({-40000, 5, 40000, 32767}), {-32768, 5, 32767, 32767}},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.actual, item.expected) << item.name;
    }

    // Either a zero extent or an inverted one counts as empty: here the height is 10 - 10 = 0, and
    // next the width is 4 - 5 = -1.
    EXPECT_TRUE(IsEmptyRect16({10, 0, 10, 10}));
    EXPECT_TRUE(IsEmptyRect16({0, 5, 10, 4}));
    EXPECT_FALSE(IsEmptyRect16(square));
    // The bottom and right edges lie outside, so a 10 by 10 square holds coordinates 0 to 9.
    EXPECT_FALSE(PointInRect16(square, {10, 10}));
    EXPECT_FALSE(PointInRect16(square, {9, 10}));
    EXPECT_TRUE(PointInRect16(square, {9, 9}));
    EXPECT_TRUE(PointInRect16(square, {0, 0}));
    EXPECT_EQ(RectExtent16({0, 0, 10, 30}, true), 30);
    EXPECT_EQ(RectExtent16({0, 0, 10, 30}, false), 10);
    EXPECT_EQ(RectSize16({0, 0, 10, 30}), (Point16{10, 30}));
    EXPECT_TRUE(RectContainsRect16(square, square));
    EXPECT_TRUE(RectContainsRect16(square, {2, 2, 3, 3}));
    EXPECT_FALSE(RectContainsRect16(square, {2, 2, 11, 3}));
}

TEST(RectGeometry16, PointsWrapAndTheStaticCopyIsShared)
{
    // The sum 32768 does not fit 16 bits and wraps to -32768; it is not held at the limit as in
    // the clamping functions.
    EXPECT_EQ(AddPoints({32767, 1}, {1, 2}), (Point16{-32768, 3}));
    EXPECT_EQ(SubtractPoints({0, 5}, {1, 7}), (Point16{-1, -2}));
    EXPECT_TRUE(PointsDiffer({1, 2}, {1, 3}));
    EXPECT_FALSE(PointsDiffer({1, 2}, {1, 2}));
    // Both calls hand out the same storage, so the second one overwrites what the first reference
    // sees.
    const Rect16& first = CopyRectToStatic({1, 2, 3, 4});
    const Rect16& second = CopyRectToStatic({5, 6, 7, 8});
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first, (Rect16{5, 6, 7, 8}));
}

TEST(RectGeometry32, OperationsTable)
{
    const LongRect square{0, 0, 10, 10};
    EXPECT_EQ(IntersectRect32(square, {10, 0, 20, 10}), LongRect(10, 0, 10, 10));
    EXPECT_EQ(IntersectRect32(square, {0, 10, 10, 20}), LongRect(0, 10, 10, 10));
    EXPECT_EQ(IntersectRect32(square, {20, 20, 30, 30}), LongRect());
    EXPECT_EQ(IntersectRect32({-100000, -100000, 100000, 100000}, square), square);
    EXPECT_TRUE(IsEmptyRect32({10, 0, 10, 10}));
    EXPECT_TRUE(IsEmptyRect32({0, 0, 10, -1}));
    EXPECT_FALSE(IsEmptyRect32(square));
    EXPECT_FALSE(LongPointInLongRect(square, {10, 0}));
    EXPECT_TRUE(LongPointInLongRect(square, {0, 9}));
    EXPECT_EQ(RectExtent32({0, 0, 10, 70000}, true), 70000);
    EXPECT_EQ(RectExtent32({0, 0, 10, 70000}, false), 10);

    LongRect rect{0, 0, 100, 200};
    // The two axes move independently: 10 shrinks the vertical span to 10..90, while -20 grows the
    // horizontal one to -20..220.
    InsetRect32(rect, {10, -20});
    EXPECT_EQ(rect, LongRect(10, -20, 90, 220));
    // The function returns a reference into the rectangle, so assigning to it edits the rectangle;
    // true picks bottom and right, false picks top and left.
    RectCorner32(rect, true) = {1, 2};
    RectCorner32(rect, false).h = 0;
    EXPECT_EQ(rect, LongRect(10, 0, 1, 2));
    EXPECT_EQ(WidenRect({-1, -2, 3, 4}), LongRect(-1, -2, 3, 4));
    EXPECT_EQ(WidenRect2({-32768, 0, 32767, 1}), LongRect(-32768, 0, 32767, 1));
}

TEST(RectGeometry32, PointsAndClamping)
{
    EXPECT_EQ(ClampPointTo16({40000, -40000}), (Point16{32767, -32768}));
    EXPECT_EQ(ClampPointTo16({-32768, 32767}), (Point16{-32768, 32767}));
    EXPECT_EQ(AddPoints32({1, 2}, {100000, -3}), (LongPoint{100001, -1}));
    EXPECT_EQ(SubtractPoints32({1, 2}, {100000, -3}), (LongPoint{-99999, 5}));
    LongPoint p{5, 5};
    OffsetPoint32(p, {-10, 1});
    EXPECT_EQ(p, (LongPoint{-5, 6}));
    EXPECT_TRUE(EqualPoints32(p, {-5, 6}));
    EXPECT_FALSE(EqualPoints32(p, {-5, 7}));
}

} // namespace
