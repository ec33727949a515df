/*
 * Tests the path from outline text to a polygon file: parsing lines into polygons, unwrapping
 * right ascensions across zero, sharing vertices between neighbouring outlines and cutting the
 * outlines into cells of 10 by 10 degrees. The cutting tests check properties of the result, such
 * as equal area, short edges and identical vertices on both sides of a cut, and do not compare
 * lists of pieces. Faulty text, outlines around a pole and cells with too many vertices must end
 * in a runtime_error.
 */
#include "tools/databuild/milky_way_outlines.h"
#include "tools/databuild/milky_way_shared_borders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Shoelace formula on flat right ascension and declination, in square degrees of that plane and
// not of the sphere. The absolute value makes the direction of the outline irrelevant. An outline
// that jumps from 355 to 5 gives a wrong area, so such polygons go through UnwrapOutline first.
double OutlineArea(const OutlinePolygon& polygon)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const OutlineVertex& a = polygon[i];
        const OutlineVertex& b = polygon[(i + 1) % polygon.size()];
        sum += a.rightAscension * b.declination - b.rightAscension * a.declination;
    }
    return std::abs(sum) / 2.0;
}

TEST(MilkyWayOutlinesTest, OutlineTextsBecomePolygonsAndFaultyLinesAreRefused)
{
    const std::vector<OutlinePolygon> polygons =
        ParseOutlines("M  1.0  10.0\nD  2.0  10.0\nS  2.0  20.0\nD  1.0  10.0\n\nM 3 -5\nD 4 -5\nD 4 -6\n", "t");
    ASSERT_EQ(polygons.size(), 2u);
    // Right ascension is read in hours and stored in degrees, 15 to the hour. M starts a polygon,
    // while D and S both add a vertex to it.
    EXPECT_EQ(polygons[0], (OutlinePolygon{{15.0, 10.0}, {30.0, 10.0}, {30.0, 20.0}})) << "the repeated first vertex goes";
    EXPECT_EQ(polygons[1].size(), 3u);

    // Refused in order: a line before any M, an unknown letter, an hour above 24, a declination
    // above 90, a polygon of two vertices, a word for a number and an extra word.
    for (const char* faulty : {"D 1 10\n", "M 1 10\nX 2 10\nD 2 11\n", "M 25 0\nD 1 1\nD 2 2\n",
                               "M 1 91\nD 1 1\nD 2 2\n", "M 1 10\nD 2 10\n", "M 1 ten\nD 1 1\nD 2 2\n",
                               "M 1 10 extra\nD 1 1\nD 2 2\n"}) {
        EXPECT_THROW(ParseOutlines(faulty, "t"), std::runtime_error) << faulty;
    }
}

TEST(MilkyWayOutlinesTest, RightAscensionsUnwrapAcrossZeroAndAPolygonAroundAPoleIsRefused)
{
    const OutlinePolygon acrossZero = UnwrapOutline({{355.0, 0.0}, {5.0, 0.0}, {5.0, 10.0}, {355.0, 10.0}});
    // Each vertex is placed within half a turn of the one before it, so 5 after 355 becomes 365
    // and the way back ends at 355 again.
    EXPECT_EQ(acrossZero[1].rightAscension, 365.0);
    EXPECT_EQ(acrossZero[3].rightAscension, 355.0);

    OutlinePolygon aroundPole;
    // Twelve steps of 30 degrees add up to a full turn, so the outline does not come back to its
    // starting value and cannot be laid flat.
    for (double ra = 0.0; ra < 360.0; ra += 30.0) {
        aroundPole.push_back({ra, 85.0});
    }
    EXPECT_THROW(UnwrapOutline(aroundPole), std::runtime_error);
    EXPECT_THROW(MakePolygonFile(kMilkyWayFileKind, "Pole", {aroundPole}), std::runtime_error);
}

TEST(MilkyWayOutlinesTest, PiecesTileThePolygonCellByCellWithShortEdges)
{
    // Crosses RA 0 and the cell edges at Dec 0 and 10, with a slanted side.
    const OutlinePolygon polygon{{352.0, -4.0}, {14.0, -4.0}, {14.0, 16.0}, {355.0, 21.0}};
    const double area = OutlineArea(UnwrapOutline(polygon));
    double pieceArea = 0.0;
    for (const PolygonCell& cell : CutIntoCells({polygon})) {
        // Row 0 starts at declination 90 and counts down, and column 0 starts at right ascension
        // 0: a point at (14, 16) is in row 7, column 1.
        const double top = 90.0 - cell.cell.row * 10.0;
        const double west = cell.cell.column * 10.0;
        for (const OutlinePolygon& piece : cell.pieces) {
            pieceArea += OutlineArea(piece);
            for (std::size_t i = 0; i < piece.size(); ++i) {
                const OutlineVertex& v = piece[i];
                const OutlineVertex& next = piece[(i + 1) % piece.size()];
                EXPECT_LE(std::abs(next.rightAscension - v.rightAscension), kLongestPieceEdge + 1e-9);
                EXPECT_LE(std::abs(next.declination - v.declination), kLongestPieceEdge + 1e-9);
                EXPECT_GE(v.declination, top - 10.0 - 1e-9);
                EXPECT_LE(v.declination, top + 1e-9);
                const double ra = std::fmod(v.rightAscension + 360.0, 360.0);
                // Measures from the middle of the cell, so that its edge at 360 counts as well: in
                // column 35 the middle is 355, and right ascension 0 lies 5 degrees from it.
                EXPECT_TRUE(std::abs(std::remainder(ra - (west + 5.0), 360.0)) <= 5.0 + 1e-9)
                    << "column " << cell.cell.column << " holds RA " << v.rightAscension;
            }
        }
    }
    // Equal sums show that the cutting loses no area and counts none twice.
    EXPECT_NEAR(pieceArea, area, 1e-6);
}

TEST(MilkyWayOutlinesTest, ACellRunLongerThanAnIndexEntryHoldsIsRefused)
{
    // About 300,000 vertices inside one cell: more than 4 MiB of run.
    OutlinePolygon crowded;
    // Goes out along declination 11 and back along 12, which gives a simple ring from 51 to 52.5
    // degrees, all inside one cell.
    for (int i = 0; i < 150000; ++i) {
        crowded.push_back({51.0 + i * 1e-5, 11.0});
    }
    for (int i = 150000; i > 0; --i) {
        crowded.push_back({51.0 + i * 1e-5, 12.0});
    }
    try {
        MakePolygonFile(kMilkyWayFileKind, "Crowded", {crowded});
        FAIL() << "written";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("more than a cell can hold"), std::string::npos) << error.what();
    }
}

TEST(MilkyWayOutlinesTest, OutlinesTakeTheVerticesThatLieOnTheirSharedBorders)
{
    // The east outline's border with the west one runs down RA 56 through a
    // vertex 0.005 degree off the west one's edge and one 0.05 degree off
    // (a real gap, kept), and starts a billionth of a degree from the west
    // one's corner.
    std::vector<OutlinePolygon> outlines{
        {{52.0, 12.0}, {56.0, 12.0}, {56.0, 18.0}, {52.0, 18.0}},
        {{56.0, 12.0 + 1e-9}, {60.0, 12.0}, {60.0, 18.0}, {56.0, 18.0}, {56.005, 16.0}, {56.05, 14.0}},
        // Across RA 0, each unwrapped its own way.
        {{355.0, 20.0}, {360.0, 20.0}, {360.0, 25.0}, {355.0, 25.0}},
        {{0.0, 20.0}, {5.0, 20.0}, {5.0, 25.0}, {0.0, 25.0}, {0.0, 22.5}},
    };
    ShareBorderVertices(outlines, kSharedBorderDistance);
    // The vertex 0.005 degree off is inserted in its place along the edge; the one 0.05 degree off
    // is not.
    EXPECT_EQ(outlines[0], (OutlinePolygon{{52.0, 12.0}, {56.0, 12.0}, {56.005, 16.0}, {56.0, 18.0}, {52.0, 18.0}}));
    EXPECT_EQ(outlines[1][0], (OutlineVertex{56.0, 12.0})) << "one corner";
    EXPECT_EQ(outlines[1].size(), 6u);
    // The neighbour's vertex at right ascension 0 arrives as 360, in the numbering of the outline
    // that receives it.
    EXPECT_EQ(outlines[2], (OutlinePolygon{{355.0, 20.0}, {360.0, 20.0}, {360.0, 22.5}, {360.0, 25.0}, {355.0, 25.0}}));
}

TEST(MilkyWayOutlinesTest, PiecesOnBothSidesOfACutPassThroughTheSameVertices)
{
    // Two outlines meeting along a slanted cut that crosses the cell edge at
    // Dec 10, where only the west one has a vertex in the cut's middle.
    const auto onCut = [](const OutlineVertex& v) {
        // The cut runs from (57, 5) to (55, 15), losing one degree of right ascension for every
        // five of declination. At 8.7 that gives 56.26, the extra vertex of the west outline.
        return std::abs(v.rightAscension - (57.0 - (v.declination - 5.0) / 5.0)) < 1e-6;
    };
    const std::vector<OutlinePolygon> outlines{
        {{50.0, 5.0}, {57.0, 5.0}, {56.26, 8.7}, {55.0, 15.0}, {50.0, 15.0}},
        {{57.0, 5.0}, {59.0, 5.0}, {59.0, 15.0}, {55.0, 15.0}},
    };
    const std::vector<PolygonCell> cells = CutIntoCells(outlines);
    ASSERT_EQ(cells.size(), 2u);
    for (const PolygonCell& cell : cells) {
        ASSERT_EQ(cell.pieces.size(), 2u);
        std::vector<std::pair<double, double>> sides[2];
        for (std::size_t side = 0; side < 2; ++side) {
            for (const OutlineVertex& vertex : cell.pieces[side]) {
                if (onCut(vertex)) {
                    sides[side].emplace_back(vertex.declination, vertex.rightAscension);
                }
            }
            // The two pieces follow the cut in opposite directions, so both lists are sorted
            // before they are compared.
            std::sort(sides[side].begin(), sides[side].end());
        }
        // Three or more vertices mean that the cut has at least one between its ends. The
        // comparison below is exact, without a tolerance, because even a tiny difference would
        // leave a gap or an overlap between the pieces.
        EXPECT_GE(sides[0].size(), 3u);
        EXPECT_EQ(sides[0], sides[1]) << "row " << cell.cell.row;
    }
}

} // namespace
