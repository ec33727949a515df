/*
 * Compares the pixel runs PolygonSpans makes from a polygon with the region Qt makes from the same
 * points, under both fill rules and cut to a box. The runs are first checked for order and gaps
 * and turned into a region; the exclusive-or of the two regions must then be empty. Chosen shapes
 * and random polygons go through the same comparison, and a last test covers the range of
 * coordinates the converter takes.
 */
#include <gtest/gtest.h>

#include <QPolygon>
#include <QRegion>

#include <random>
#include <string>
#include <vector>

#include "platform/qt/polygon_spans.h"

namespace {

using platform::FillRule;
using platform::PixelSpan;
using platform::PolygonSpans;

// The region the runs make up; fails the test when the runs are out of row
// order or touch or overlap, which a fill under a combining operation would
// show as pixels drawn twice.
QRegion RegionOfSpans(const std::vector<PixelSpan>& spans, const std::string& name)
{
    std::vector<QRect> rects;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const PixelSpan& span = spans[i];
        EXPECT_LE(span.left, span.right) << name;
        if (i > 0) {
            const PixelSpan& before = spans[i - 1];
            // Both ends of a run belong to it, so in one row a run ending at 5 may be followed by
            // one starting at 7, but not at 6: those two should have been one run.
            EXPECT_TRUE(before.y < span.y || (before.y == span.y && before.right + 1 < span.left))
                << name << ": runs out of order or touching at row " << span.y;
        }
        // A QRect built from two points includes both, so a run from 3 to 5 becomes three pixels
        // wide and one high.
        rects.push_back(QRect(QPoint(span.left, span.y), QPoint(span.right, span.y)));
    }
    QRegion region;
    // setRects needs rectangles that are sorted and do not overlap, which is what the checks in
    // the loop test.
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

// Converts the polygon under both rules and compares the pixels with the
// region's, cut to the box.
void ExpectRegionPixels(PolygonSpans& converter, const std::vector<QPoint>& points, const QRect& box,
                        const std::string& name)
{
    QPolygon polygon;
    for (const QPoint& point : points) {
        polygon << point;
    }
    // The rules part where a polygon winds round an area twice: the middle of the five-pointed
    // star is filled under winding and left empty under even-odd.
    for (const FillRule rule : {FillRule::Winding, FillRule::EvenOdd}) {
        const std::string label = name + (rule == FillRule::Winding ? " (winding)" : " (even-odd)");
        const QRegion expected =
            QRegion(polygon, rule == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill).intersected(box);
        const QRegion converted =
            RegionOfSpans(converter.Convert(points.data(), static_cast<int>(points.size()), rule, box), label);
        // Holds the pixels that only one of the two has, so extra and missing pixels both count.
        const QRegion differing = converted.xored(expected);
        EXPECT_TRUE(differing.isEmpty()) << label << ": " << differing.rectCount() << " rectangles differ, first at "
                                         << differing.boundingRect().x() << "," << differing.boundingRect().y();
    }
}

TEST(PolygonSpansTest, FillsThePixelsOfTheRegionForEachShapeAndRule)
{
    struct Case {
        const char* name;
        std::vector<QPoint> points;
    };
    const int big = PolygonSpans::kLargestCoordinate;
    const std::vector<Case> cases = {
        {"triangle", {{2, 1}, {30, 9}, {11, 33}}},
        {"rectangle", {{3, 4}, {20, 4}, {20, 17}, {3, 17}}},
        {"concave arrow", {{1, 1}, {30, 15}, {1, 30}, {12, 15}}},
        {"five-pointed star", {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}}},
        {"bow tie", {{2, 2}, {30, 30}, {30, 2}, {2, 30}}},
        {"spiral wound twice", {{5, 5}, {35, 5}, {35, 35}, {8, 35}, {8, 8}, {30, 8}, {30, 30}, {5, 30}}},
        {"horizontal edges and steps", {{0, 0}, {10, 0}, {10, 5}, {20, 5}, {20, 10}, {5, 10}, {5, 20}, {0, 20}}},
        {"collinear points", {{0, 0}, {5, 5}, {10, 10}, {15, 15}, {0, 15}, {0, 8}}},
        {"steep and shallow slopes", {{17, 0}, {18, 39}, {39, 38}, {0, 21}}},
        {"edges through one point", {{10, 10}, {30, 0}, {30, 20}, {10, 10}, {0, 30}, {-5, 0}}},
        {"line with no area", {{3, 3}, {25, 20}}},
        {"one point", {{7, 7}}},
        {"reaching far outside", {{-500, -300}, {700, 20}, {15, -900}, {30, 1200}}},
        {"huge, as wide as the converter takes", {{-big, -5}, {big, 30}, {big - 1, 60}, {-big + 3, 35}}},
    };
    // One converter serves all the cases, so anything left over from one polygon would show up in
    // the next.
    PolygonSpans converter;
    // The first box spans -2 to 41 both ways and holds the small shapes whole. The second, columns
    // 8 to 20 and rows 6 to 14, cuts through them, so runs must be trimmed at its edges.
    const std::vector<QRect> boxes = {QRect(-2, -2, 44, 44), QRect(8, 6, 13, 9)};
    for (const Case& c : cases) {
        for (const QRect& box : boxes) {
            ExpectRegionPixels(converter, c.points, box, c.name);
        }
    }
}

TEST(PolygonSpansTest, FillsThePixelsOfTheRegionForRandomPolygons)
{
    // Small coordinates make ties, horizontal and repeated edges and
    // crossings at whole columns common.
    std::mt19937 random(20231217);
    PolygonSpans converter;
    for (int polygon = 0; polygon < 600; ++polygon) {
        const int range = polygon % 2 == 0 ? 6 : 40;
        std::uniform_int_distribution<int> coordinate(-range, range);
        // From 3 to 11 points.
        std::vector<QPoint> points(static_cast<std::size_t>(3 + polygon % 9));
        for (QPoint& point : points) {
            point = QPoint(coordinate(random), coordinate(random));
        }
        // The box keeps all the rows but cuts columns on both sides: with a range of 6 it spans
        // columns -3 to 5 and rows -6 to 6.
        ExpectRegionPixels(converter, points, QRect(-range / 2, -range, range + 3, 2 * range + 1),
                           "random polygon " + std::to_string(polygon));
        // Stops at the first polygon that fails, as hundreds more reports would hide it.
        if (HasFailure()) {
            return;
        }
    }
}

TEST(PolygonSpansTest, TakesOnlyCoordinatesWithinItsRange)
{
    const int big = PolygonSpans::kLargestCoordinate;
    const std::vector<QPoint> inside = {{-big, 0}, {big, big}, {0, -big}};
    // One past the limit in a single coordinate is enough to be refused, here to the right and in
    // the next polygon upwards. The limit itself is still taken, with either sign.
    const std::vector<QPoint> wide = {{0, 0}, {big + 1, 5}, {0, 9}};
    const std::vector<QPoint> tall = {{0, 0}, {5, -big - 1}, {9, 0}};
    EXPECT_TRUE(PolygonSpans::Takes(inside.data(), 3));
    EXPECT_FALSE(PolygonSpans::Takes(wide.data(), 3));
    EXPECT_FALSE(PolygonSpans::Takes(tall.data(), 3));
}

} // namespace
