/*
 * Checks which cells of a longitude and polar-distance grid a sky view shows, by comparing the
 * grid's mask with a slow reference worked out from every cell's corners and edges. Look sets up
 * the view, ComputeVisibleCells fills the mask, and the helpers reduce mask, walk and reference to
 * comparable sets of column and row. The mask must be read before it is walked, because
 * TakeVisibleCell clears bits as it goes. The mask is three turns of the grid wide, so a view
 * across longitude 0 stays one unbroken run of columns. Further tests cover the node cache, the
 * segment test and copying cells between grids.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "astro/flipped_projection.h"
#include "astro/frame_codes.h"
#include "graphics/sky_grid.h"
#include "graphics/sphere_grid.h"
#include "graphics/sphere_grid_tables.h"
#include "platform/error_codes.h"
#include "sky_grid_fixture.h"
#include "tests/support/code_of.h"

namespace {

using CellKey = std::pair<int, int>;   // column, row
using CellSet = std::set<CellKey>;

// Whether the segment meets the closed rectangle (Liang-Barsky, in doubles).
bool ReferenceSegmentMeets(LongPoint a, LongPoint b, const LongRect& rect)
{
    // Widened before subtracting: two 32-bit coordinates of opposite sign can differ by more than
    // 32 bits hold.
    const double dh = static_cast<double>(b.h) - a.h;
    const double dv = static_cast<double>(b.v) - a.v;
    // Each i is one side in the order left, right, top, bottom. The point at parameter t is inside
    // that side while p[i] * t <= q[i], so a negative p[i] means the segment enters across the
    // side and a positive one that it leaves.
    const double p[4] = {-dh, dh, -dv, dv};
    const double q[4] = {static_cast<double>(a.h) - rect.Left(), static_cast<double>(rect.Right()) - a.h,
                         static_cast<double>(a.v) - rect.Top(), static_cast<double>(rect.Bottom()) - a.v};
    double t0 = 0.0;
    double t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side, so no t crosses it: the whole segment is outside when q is
        // negative, and lying exactly on the side (q of 0) still counts as meeting. This also
        // keeps the division below from dividing by zero, and handles a segment that is a single
        // point.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        // Strictly greater, so touching in one point counts. For (v -10, h 90) to (10, 110) and a
        // rectangle from 0 to 100 both ways, the right side gives t1 = 10 / 20 = 0.5 and the top
        // gives t0 = 0.5: it meets at the corner. Starting from h 90 + 1 and ending at 111, t1
        // drops to 0.45 and it misses.
        if (t0 > t1) {
            return false;
        }
    }
    return true;
}

// The visible cells by brute force: every cell with a projectable corner in
// the rectangle, or with a projectable corner and an edge meeting it, that
// connects through such cells (columns wrapping) to the start cell.
CellSet ReferenceCells(const TSphereGrid& grid, TSkyProjection& projection, const LongRect& rect, GridCell start)
{
    const int columns = grid.GetColumns();
    const int rows = grid.GetRows();
    const SphereGridTables& t = grid.GetTables();
    const auto node = [&](int k, int r, LongPoint& point) {
        // The far corners of the last column wrap to the first node: with 144 columns, cell 143
        // uses nodes 143 and 144 % 144 = 0. Rows do not wrap, so r may run from 0 to rows, one
        // more than the cells have.
        const auto c = static_cast<std::size_t>(k % columns);
        const auto j = static_cast<std::size_t>(r);
        // The vector is (sin p cos l, sin p sin l, cos p) for polar distance p and longitude l. It
        // is built from the grid's own fixed-point tables rather than fresh sines, so the
        // reference projects exactly the directions the tables define.
        const FixedVector3 direction {MultiplyFract31(t.rowSine[j], t.columnCosine[c]),
                                      MultiplyFract31(t.rowSine[j], t.columnSine[c]), t.rowCosine[j]};
        return projection.SkyToScreenLong(grid.GetFrameCode(), direction, point);
    };
    std::vector<char> touches(static_cast<std::size_t>(columns * rows), 0);
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < columns; ++k) {
            LongPoint corners[4];
            bool projects[4] = {node(k, r, corners[0]), node(k + 1, r, corners[1]), node(k + 1, r + 1, corners[2]),
                                node(k, r + 1, corners[3])};
            bool touching = false;
            bool any = false;
            for (int i = 0; i < 4; ++i) {
                any = any || projects[i];
                // Corners are tested against the half-open rectangle, without its bottom and right
                // sides, while the edge test below takes the closed one. A corner on the right
                // side at h = Right() fails here but its edges still make the cell touch.
                touching = touching || (projects[i] && corners[i].v >= rect.Top() && corners[i].v < rect.Bottom() &&
                                        corners[i].h >= rect.Left() && corners[i].h < rect.Right());
            }
            // The corners are listed in order around the cell, so i and (i + 1) % 4 bound one
            // edge. One projectable corner is enough to test all four edges, including those with
            // an end that does not project; a cell with none is left out altogether.
            for (int i = 0; i < 4 && any && !touching; ++i) {
                touching = ReferenceSegmentMeets(corners[i], corners[(i + 1) % 4], rect);
            }
            touches[static_cast<std::size_t>(r * columns + k)] = touching ? 1 : 0;
        }
    }
    CellSet found;
    // The start cell goes in without asking touches: a view wholly inside one cell meets no corner
    // or edge of it, and would otherwise give an empty set. Its column may lie in a later copy of
    // the mask, so it is reduced first, as column 8 of an 8-column grid becomes 0.
    std::deque<CellKey> queue {{start.column % columns, start.row}};
    found.insert(queue.front());
    while (!queue.empty()) {
        const auto [k, r] = queue.front();
        queue.pop_front();
        const CellKey neighbours[4] = {{(k + columns - 1) % columns, r}, {(k + 1) % columns, r}, {k, r - 1}, {k, r + 1}};
        for (const CellKey& n : neighbours) {
            // The row range must be tested before touches is indexed, because rows do not wrap and
            // r - 1 or r + 1 can leave the grid. Testing found ends the fill: a cell is queued
            // once, even when it is reached around the full circle.
            if (n.second < 0 || n.second >= rows || found.count(n) != 0 ||
                touches[static_cast<std::size_t>(n.second * columns + n.first)] == 0) {
                continue;
            }
            found.insert(n);
            queue.push_back(n);
        }
    }
    return found;
}

// Every cell of the mask, reduced to its grid column, with how many copies
// of it are set; copies outside the visible bounds count as a failure.
std::map<CellKey, int> MaskCells(const TSkyGrid& grid)
{
    std::map<CellKey, int> cells;
    const Rect16& bounds = grid.GetVisibleBounds();
    // Starts one cell before the mask and ends one past it in both directions, so a mask that
    // answers true just outside itself fails the bounds check below instead of going unnoticed.
    for (std::int16_t r = -1; r <= grid.GetRows(); ++r) {
        for (std::int16_t c = -1; c <= grid.GetMaskWidth(); ++c) {
            if (!grid.IsCellVisible(c, r)) {
                continue;
            }
            EXPECT_TRUE(r >= bounds.top && r < bounds.bottom && c >= bounds.left && c < bounds.right)
                << "cell " << c << ", " << r << " outside the bounds";
            // A cell set in two copies counts 2 here: on 144 columns, mask columns 3 and 147 both
            // reduce to column 3. The caller can then tell a doubled cell from a single one, which
            // a plain set would hide.
            ++cells[{c % grid.GetColumns(), r}];
        }
    }
    return cells;
}

// The cells a catalogue walk over the whole grid is told to draw.
CellSet TakeEveryCell(TSkyGrid& grid)
{
    // The walk empties the mask as it goes, so a second call on the same computation does not give
    // the same set. It asks with columns 0 to GetColumns() - 1 although the bit may sit in a later
    // copy: a cell set at mask column 144 of 144 is taken as column 0.
    CellSet taken;
    for (std::int16_t r = 0; r < grid.GetRows(); ++r) {
        for (std::int16_t k = 0; k < grid.GetColumns(); ++k) {
            if (grid.TakeVisibleCell(k, r)) {
                taken.insert({k, r});
            }
        }
    }
    return taken;
}

// The reference cells as a walk reports them: each polar row is one cell at
// column 0.
CellSet AsTaken(const CellSet& cells, int rows)
{
    CellSet taken;
    for (const auto& [k, r] : cells) {
        // The set folds a whole polar row into one entry: with 72 rows, cells (5, 0) and (6, 0)
        // both become (0, 0), while (5, 1) stays as it is.
        taken.insert({r == 0 || r == rows - 1 ? 0 : k, r});
    }
    return taken;
}

// Adds to the fixture one check that most view tests share: compute, read the mask, then walk it.
class SkyGridTest : public SkyGridFixture {
protected:
    // Computes the grid for the rectangle and checks it against the
    // reference: the mask holds each reference cell once, and a walk takes
    // each once.
    void ExpectReferenceCells(TSphereGrid& grid, const LongRect& rect, const std::string& what)
    {
        // True clears the node cache. Tests call this for one view after another on the same grid,
        // and node positions kept from the earlier view would be wrong for the new projection.
        grid.ComputeVisibleCells(*view_, rect, true);
        // The reference starts from the grid's own start cell, so both fills grow from the same
        // place and a touching cell that is not connected to it is left out of both.
        const CellSet expected = ReferenceCells(grid, *projection_, rect, grid.GetStartCell());
        const std::map<CellKey, int> mask = MaskCells(grid);
        CellSet marked;
        for (const auto& [cell, copies] : mask) {
            EXPECT_EQ(copies, 1) << what << ": cell " << cell.first << ", " << cell.second;
            marked.insert(cell);
        }
        EXPECT_EQ(marked, expected) << what;
        // Must stay last: the walk clears the bits that MaskCells reads above.
        EXPECT_EQ(TakeEveryCell(grid), AsTaken(expected, grid.GetRows())) << what;
    }
};

TEST_F(SkyGridTest, RandomViewsShowTheCellsOfABruteForceReference)
{
    BuildSharedSphereGridTables();
    TSphereGrid grid(kFrameEquatorJ2000, kFineSphereColumns, kFineSphereRows, &FineSphereGridTables(), nullptr);
    // A fixed seed gives the same run of views each time, so the view number in a failure message
    // can be found again. Adding or removing a draw from random changes all the views after it.
    std::mt19937 random(20261215);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::int32_t orientations[] = {kCmdOrientLocal, kCmdOrientEquatorial, kCmdOrientEcliptic,
                                         kCmdOrientGalactic};
    for (int view = 0; view < 50; ++view) {
        const double longitude = 2.0 * std::numbers::pi * unit(random);
        // The arcsine of a uniform value from -1 to 1 spreads the view centres evenly over the
        // sphere; a uniform latitude would crowd them at the poles.
        const double latitude = std::asin(2.0 * unit(random) - 1.0);
        // Spread evenly by ratio, not by degrees: a draw of 0.5 gives 0.5 * sqrt(400) = 10
        // degrees, so about half of the views are narrower than that.
        const double field = 0.5 * std::pow(400.0, unit(random));   // 0.5 to 200 degrees
        // The remainder keeps the index within 0 to 3 even if rounding in the distribution yields
        // 1.0.
        const std::int32_t orientation = orientations[static_cast<int>(unit(random) * 4.0) % 4];
        Look(orientation, longitude, latitude, field);
        // Every other view redraws only a part of itself.
        LongRect rect = WholeView();
        if (view % 2 == 1) {
            const auto top = static_cast<std::int32_t>(unit(random) * 500);
            const auto left = static_cast<std::int32_t>(unit(random) * 700);
            // The added 1 keeps the rectangle from being empty. A top of 499 leaves 101 rows to
            // draw from, so the bottom falls between 500 and 600; the right side likewise stays at
            // or below 800.
            rect = {top, left, top + 1 + static_cast<std::int32_t>(unit(random) * (600 - top)),
                    left + 1 + static_cast<std::int32_t>(unit(random) * (800 - left))};
        }
        ExpectReferenceCells(grid, rect,
                             "view " + std::to_string(view) + " field " + std::to_string(field) + " at " +
                                 std::to_string(longitude) + ", " + std::to_string(latitude));
    }
}

TEST_F(SkyGridTest, ViewsOfThePolesAndOfTheWholeSky)
{
    BuildSharedSphereGridTables();
    TSphereGrid grid(kFrameEquatorJ2000, kFineSphereColumns, kFineSphereRows, &FineSphereGridTables(), nullptr);
    Look(kCmdOrientEquatorial, 1.0, Radians(88.0), 30.0);
    ExpectReferenceCells(grid, WholeView(), "north pole");
    // The pole is 2 degrees from the centre of a 30-degree view, so the fill has to reach row 0.
    EXPECT_EQ(grid.GetVisibleBounds().top, 0);
    Look(kCmdOrientLocal, 4.0, Radians(-80.0), 60.0);
    ExpectReferenceCells(grid, WholeView(), "south pole");
    // The bounds are half-open: a bottom equal to the row count means the last row, the south
    // polar one, is included.
    EXPECT_EQ(grid.GetVisibleBounds().bottom, kFineSphereRows);
    Look(kCmdOrientEcliptic, 2.0, 0.3, 200.0);
    ExpectReferenceCells(grid, WholeView(), "whole sky");
}

TEST_F(SkyGridTest, AViewAcrossLongitudeZeroRunsAcrossTheMiddleCopysEdge)
{
    BuildSharedSphereGridTables();
    TSphereGrid grid(kFrameEquatorJ2000, kFineSphereColumns, kFineSphereRows, &FineSphereGridTables(), nullptr);
    Look(kCmdOrientEquatorial, 0.01, 0.0, 10.0);
    ExpectReferenceCells(grid, WholeView(), "across longitude 0");
    // Computed again because the walk in ExpectReferenceCells has taken the cells. The view is the
    // same, so the cached nodes still hold and false keeps them.
    grid.ComputeVisibleCells(*view_, WholeView(), false);
    const Rect16& bounds = grid.GetVisibleBounds();
    // Columns are 2.5 degrees wide, so a 10-degree view centred 0.57 degrees past longitude 0
    // covers a handful on each side of mask column 144, where the middle copy begins. Bounds that
    // split at the edge would run nearly the whole mask width instead.
    EXPECT_LT(bounds.left, kFineSphereColumns);
    EXPECT_GT(bounds.right, kFineSphereColumns + 1);
    EXPECT_GT(bounds.left, kFineSphereColumns - 10);
    EXPECT_LT(bounds.right, kFineSphereColumns + 10);

    // Taken once in one copy, a cell answers false in the others.
    const std::int16_t row = 36;
    const std::int16_t column = kFineSphereColumns - 1;
    // Column 143 spans longitudes 357.5 to 360 degrees, and row 36 is the one just south of the
    // equator, so the cell lies well inside this view. It is set in the first copy, just left of
    // the middle one.
    ASSERT_TRUE(grid.IsCellVisible(column, row));
    EXPECT_TRUE(grid.TakeVisibleCell(column, row));
    EXPECT_FALSE(grid.TakeVisibleCell(column + kFineSphereColumns, row));
    EXPECT_FALSE(grid.TakeVisibleCell(column + 2 * kFineSphereColumns, row));
    EXPECT_FALSE(grid.TakeVisibleCell(column, row));
}

TEST_F(SkyGridTest, AViewInsideOneCellShowsThatCellAlone)
{
    // Cells of 45 degrees; a one-degree view in the middle of cell (0, 1)
    // meets none of its corners or edges.
    const SphereGridTableSet set(8, 4);
    TSphereGrid grid(kFrameEquatorJ2000, 8, 4, &set.Tables(), nullptr);
    Look(kCmdOrientEquatorial, Radians(22.5), Radians(22.5), 1.0);
    grid.ComputeVisibleCells(*view_, WholeView(), true);
    // Latitude 22.5 is a polar distance of 67.5 degrees, hence row 1 (45 to 90). Column 0 appears
    // as mask column 8, its place in the middle copy. The rectangle is written top, left, bottom,
    // right.
    EXPECT_EQ(grid.GetVisibleBounds(), (Rect16 {1, 8, 2, 9}));
    EXPECT_EQ(MaskCells(grid), (std::map<CellKey, int> {{{0, 1}, 1}}));
    // The cell is shown although the touch test rejects it: it is there because the fill starts
    // from it.
    EXPECT_FALSE(grid.CellTouchesView(8, 1));
}

TEST_F(SkyGridTest, AOneColumnGridIsAlwaysWhollyVisible)
{
    const SphereGridTableSet set(1, 6);
    TSphereGrid grid(kFrameEquatorJ2000, 1, 6, &set.Tables(), nullptr);
    Look(kCmdOrientEquatorial, 1.0, 0.5, 2.0);
    grid.ComputeVisibleCells(*view_, WholeView(), true);
    // With a single column both sides of every cell are the same meridian, so the grid is shown
    // whole even for a 2-degree view, and the bounds sit at column 0 rather than in a middle copy.
    EXPECT_EQ(grid.GetVisibleBounds(), (Rect16 {0, 0, 6, 1}));
    for (std::int16_t row = 0; row < 6; ++row) {
        EXPECT_TRUE(grid.IsCellVisible(0, row));
    }
}

TEST_F(SkyGridTest, PolarRowsAreOneCellAtColumnZero)
{
    BuildSharedSphereGridTables();
    TSphereGrid grid(kFrameEquatorJ2000, kFineSphereColumns, kFineSphereRows, &FineSphereGridTables(), nullptr);
    grid.MarkAllVisible();
    // The bounds span one copy only, although MarkAllVisible sets cells in the further copies too.
    EXPECT_EQ(grid.GetVisibleBounds(), (Rect16 {0, 0, kFineSphereRows, kFineSphereColumns}));
    const std::int16_t south = kFineSphereRows - 1;
    for (const std::int16_t row : {std::int16_t {0}, south}) {
        EXPECT_FALSE(grid.TakeVisibleCell(5, row)) << "set, but not a cell of row " << row;
        EXPECT_FALSE(grid.IsCellVisible(5, row)) << "and cleared";
        EXPECT_TRUE(grid.TakeVisibleCell(0, row));
        EXPECT_TRUE(grid.TakeVisibleCell(0, row)) << "the pole is in view, whatever the bit";
    }
    // The cell is set in more than one copy here, so the first take has to clear them all for the
    // second to answer false.
    EXPECT_TRUE(grid.TakeVisibleCell(5, 1)) << "other rows answer their bit";
    EXPECT_FALSE(grid.TakeVisibleCell(5, 1));

    // A view that reaches neither pole takes neither cap.
    Look(kCmdOrientEquatorial, 1.0, 0.0, 20.0);
    // The field reaches about 10 degrees from the equator, so the polar answer follows from the
    // view and is not simply true for column 0.
    grid.ComputeVisibleCells(*view_, WholeView(), true);
    EXPECT_FALSE(grid.TakeVisibleCell(0, 0));
    EXPECT_FALSE(grid.TakeVisibleCell(0, south));
}

TEST_F(SkyGridTest, MaskTestsOutsideTheMaskAnswerFalse)
{
    const SphereGridTableSet set(8, 4);
    TSphereGrid grid(kFrameEquatorJ2000, 8, 4, &set.Tables(), nullptr);
    grid.MarkAllVisible();
    // Eight columns in three copies give mask columns 0 to 23, so this is the last cell and 24 is
    // the first one outside. The 16-bit extremes in the list check that no index is formed from a
    // column or row before its range is tested.
    EXPECT_TRUE(grid.IsCellVisible(23, 3));
    for (const auto& [column, row] : {CellKey {-1, 0}, CellKey {24, 0}, CellKey {0, -1}, CellKey {0, 4},
                                      CellKey {-32768, 2}, CellKey {32767, 32767}}) {
        EXPECT_FALSE(grid.IsCellVisible(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)))
            << column << ", " << row;
    }
    EXPECT_FALSE(grid.TakeVisibleCell(0, -1));
    EXPECT_FALSE(grid.TakeVisibleCell(0, 4));
}

TEST_F(SkyGridTest, SegmentsMeetTheClipRectangleWithItsEdges)
{
    const SphereGridTableSet set(8, 4);
    TSphereGrid grid(kFrameEquatorJ2000, 8, 4, &set.Tables(), nullptr);
    Look(kCmdOrientEquatorial, 0.0, 0.0, 60.0, {100, 100});
    // SegmentMeetsRect takes no rectangle: it tests against the clip rectangle that the last
    // computation stored, here 0 to 100 both ways.
    grid.ComputeVisibleCells(*view_, {0, 0, 100, 100}, false);
    struct SegmentCase {
        const char* what;
        LongPoint from;   // v, h
        LongPoint to;
        bool meets;
    };
    // The last case has v + h = 201 all along, one more than the corner's 100 + 100, so it misses
    // by a single unit. At this distance the products of coordinates pass 10^16, far beyond 32
    // bits, and any rounding of the line would turn the answer.
    const SegmentCase cases[] = {
        {"across", {50, -50}, {50, 150}, true},
        {"touching the top-right corner alone", {-10, 90}, {10, 110}, true},
        {"just past that corner", {-10, 91}, {10, 111}, false},
        {"along the bottom edge", {100, -20}, {100, 20}, true},
        {"below the bottom edge", {101, -20}, {101, 200}, false},
        {"a point inside", {40, 40}, {40, 40}, true},
        {"a point outside", {40, 140}, {40, 140}, false},
        {"diagonal with both ends outside", {-10, -10}, {110, 110}, true},
        {"cutting the top-left corner", {-10, 20}, {20, -10}, true},
        {"short of the top-left corner", {-30, 19}, {19, -31}, false},
        {"from far away", {50, -100000000}, {50, 100000000}, true},
        {"far away, crossing a corner's outside", {-100000000, 100000201}, {100000000, -99999799}, false},
    };
    for (const SegmentCase& c : cases) {
        EXPECT_EQ(grid.SegmentMeetsRect(c.from, c.to), c.meets) << c.what;
        // Swapping the ends exchanges entering and leaving sides, and must not change the answer.
        EXPECT_EQ(grid.SegmentMeetsRect(c.to, c.from), c.meets) << c.what << ", reversed";
    }
}

TEST_F(SkyGridTest, CachedNodesAreTheProjectionsPointsInFrontAndBehind)
{
    // A plain grid fills its cache a run of nodes at a time through the
    // projection's run form; every node must still answer what the single
    // projection gives, behind the viewer too, and through a flipped
    // projection, which mirrors the points.
    BuildSharedSphereGridTables();
    TSphereGrid grid(kFrameEquatorJ2000, kFineSphereColumns, kFineSphereRows, &FineSphereGridTables(), nullptr);
    Look(kCmdOrientEquatorial, 1.0, 0.3, 120.0);
    // Given the same size, scale and gaze as the plain projection, so the two passes below differ
    // in the mirroring.
    TFlippedProjection flipped(kViewSize, 0.0, 0.0, projection_->GetScale(), state_.GetReferenceFrames(),
                               TFlippedProjection::kCommandBoth);
    flipped.SetGazeDirection(kFrameEquatorJ2000, {1.0, 0.3, 1.0}, false);
    const SphereGridTables& t = grid.GetTables();
    for (TSkyProjection* projection : {static_cast<TSkyProjection*>(projection_.get()),
                                       static_cast<TSkyProjection*>(&flipped)}) {
        const FakeSkyView view(&state_, projection);
        // True matters on the second pass: without a cleared cache the grid would answer with
        // points of the unflipped projection.
        grid.ComputeVisibleCells(view, WholeView(), true);
        int behind = 0;
        // There is one more row of nodes than of cells, the last being the south pole, but no
        // extra column, since node 144 is node 0 again.
        for (std::int16_t r = 0; r <= kFineSphereRows; ++r) {
            for (std::int16_t k = 0; k < kFineSphereColumns; ++k) {
                const auto c = static_cast<std::size_t>(k);
                const auto j = static_cast<std::size_t>(r);
                const FixedVector3 direction {MultiplyFract31(t.rowSine[j], t.columnCosine[c]),
                                              MultiplyFract31(t.rowSine[j], t.columnSine[c]), t.rowCosine[j]};
                LongPoint expected;
                const bool projects = projection->SkyToScreenLong(kFrameEquatorJ2000, direction, expected);
                behind += projects ? 0 : 1;
                // Asked twice: projected into the cache, then read from it.
                for (int ask = 0; ask < 2; ++ask) {
                    LongPoint point;
                    // Asked through the middle copy's column, which must reach the same cached
                    // node as k.
                    ASSERT_EQ(grid.NodePosition(static_cast<std::int16_t>(k + kFineSphereColumns), r, point), projects)
                        << k << ", " << r;
                    // Compared even when the node does not project: the point of a node behind the
                    // viewer is part of the answer, because the edges leading to it are drawn from
                    // it.
                    ASSERT_EQ(point, expected) << k << ", " << r;
                }
            }
        }
        // Of 73 * 144 = 10512 nodes, enough must lie behind the viewer that the comparison above
        // really covers that case.
        EXPECT_GT(behind, 1000);
    }
}

// Projects every node to a scripted point and counts the projections.
class ScriptedSphereGrid : public TSphereGrid {
public:
    using TSphereGrid::TSphereGrid;

    // NodePosition gets here only when the cache cannot answer, so changing next between two calls
    // shows where an answer came from.
    bool ProjectDirection(const FixedVector3& /*direction*/, LongPoint& point) override
    {
        ++projections;
        point = next;
        return true;
    }

    // Stays unchanged when a position comes from the cache or is refused by its row.
    int projections = 0;
    LongPoint next;
};

TEST(SkyGridNodeCacheTest, OnlyNodesWithinSixteenBitsAwayFromZeroAreCached)
{
    const SphereGridTableSet set(8, 4);
    ScriptedSphereGrid grid(kFrameEquatorJ2000, 8, 4, &set.Tables(), nullptr);
    struct CacheCase {
        const char* what;
        LongPoint projected;
        bool cached;
    };
    const CacheCase cases[] = {
        {"an ordinary point", {120, -340}, true},
        {"exactly (0, 0), which marks a node not computed", {0, 0}, false},
        {"32766 across", {5, 32766}, true},
        {"32767 down", {32767, 5}, false},
        {"-32767 across", {5, -32767}, false},
        {"far away", {-9000000, 9000000}, false},
    };
    for (const CacheCase& c : cases) {
        // A fresh cache for each case: all of them ask for node (3, 2), which would otherwise
        // still hold an earlier case's point.
        grid.AllocateNodeCache();
        grid.next = c.projected;
        LongPoint first;
        LongPoint second;
        ASSERT_TRUE(grid.NodePosition(3, 2, first));
        // From here a cached node still answers the first point, and an uncached one is projected
        // again and answers (1, 1).
        grid.next = {1, 1};
        ASSERT_TRUE(grid.NodePosition(3 + 8, 2, second)) << "the same node, a turn further";
        // A point that cannot be cached must still be returned in full, not cut to 16 bits.
        EXPECT_EQ(first, c.projected) << c.what;
        EXPECT_EQ(second, (c.cached ? c.projected : LongPoint {1, 1})) << c.what;
    }
    grid.FreeNodeCache();
    EXPECT_FALSE(grid.HasNodeCache());
    grid.projections = 0;
    LongPoint point;
    grid.NodePosition(1, 1, point);
    grid.NodePosition(1, 1, point);
    EXPECT_EQ(grid.projections, 2) << "without a cache every position is projected";
    // Four rows of cells have node rows 0 to 4. Rows outside are refused before anything is
    // projected, which the unchanged count below confirms.
    EXPECT_FALSE(grid.NodePosition(1, 5, point)) << "below the south pole";
    EXPECT_FALSE(grid.NodePosition(1, -1, point)) << "above the north pole";
    EXPECT_EQ(grid.projections, 2);
}

TEST(SkyGridNodeCacheTest, ACacheMadeAgainAfterBeingFreedHoldsNoEarlierNode)
{
    // A freed cache keeps its memory for the next: the next must still
    // start with every node not computed.
    const SphereGridTableSet set(8, 4);
    ScriptedSphereGrid grid(kFrameEquatorJ2000, 8, 4, &set.Tables(), nullptr);
    grid.AllocateNodeCache();
    grid.next = {120, -340};
    LongPoint point;
    grid.NodePosition(3, 2, point);
    grid.FreeNodeCache();
    grid.AllocateNodeCache();
    ASSERT_TRUE(grid.HasNodeCache());
    grid.next = {7, 9};
    grid.NodePosition(3, 2, point);
    EXPECT_EQ(point, (LongPoint {7, 9}));
    // One projection for each cache: a node left over from the first would give a count of 1 and
    // the old point.
    EXPECT_EQ(grid.projections, 2);
}

TEST_F(SkyGridTest, AFillNeedingMoreSpansThanRowsLosesNoCell)
{
    // A wide view on a grid of three rows: runs overhang the rows they came
    // from on both sides, and the fill holds more spans than the grid has
    // rows. A stack kept to the rows would drop spans and leave three cells
    // unmarked.
    const SphereGridTableSet set(36, 3);
    TSphereGrid grid(kFrameEquatorJ2000, 36, 3, &set.Tables(), nullptr);
    Look(kCmdOrientGalactic, 0.74578111737101982, -0.65950778621486206, 150.080368901713);
    ExpectReferenceCells(grid, WholeView(), "three rows");
    // Shows that the span stack is not limited to the three rows, which the comparison above
    // depends on.
    EXPECT_GT(grid.GetSpanStack().Capacity(), grid.GetRows());
}

TEST_F(SkyGridTest, GridsOfTheSameGeometryShareTheirVisibleCells)
{
    const SphereGridTableSet set(36, 18);
    // Equal values in separate storage: geometry must be compared by content, not by the address
    // of the tables.
    const SphereGridTableSet equalSet(36, 18);
    TSphereGrid source(kFrameEquatorJ2000, 36, 18, &set.Tables(), nullptr);
    // Tables of the same sizes with one row entry moved.
    std::vector<Fract31> movedRowSine(set.Tables().rowSine.begin(), set.Tables().rowSine.end());
    // The smallest possible change of a fixed-point entry, so a comparison with any tolerance
    // would fail.
    movedRowSine[5] += 1;
    SphereGridTables moved = set.Tables();
    moved.rowSine = movedRowSine;

    TSphereGrid twin(kFrameEquatorJ2000, 36, 18, &equalSet.Tables(), nullptr);
    TSphereGrid otherFrame(kFrameGalactic, 36, 18, &set.Tables(), nullptr);
    // Tables for 18 rows have 19 row entries, more than 17 rows need, so this grid is accepted and
    // differs from the source in its row count alone.
    TSphereGrid fewerRows(kFrameEquatorJ2000, 36, 17, &set.Tables(), nullptr);
    TSphereGrid otherTables(kFrameEquatorJ2000, 36, 18, &moved, nullptr);
    ScriptedSphereGrid otherKind(kFrameEquatorJ2000, 36, 18, &set.Tables(), nullptr);
    struct ShareCase {
        const char* what;
        const TSkyGrid& grid;
        bool shares;
    };
    const ShareCase cases[] = {
        {"equal tables of its own", twin, true},
        {"another frame", otherFrame, false},
        {"fewer rows", fewerRows, false},
        {"one table entry differs", otherTables, false},
        {"another kind of grid", otherKind, false},
    };
    for (const ShareCase& c : cases) {
        EXPECT_EQ(source.SharesGeometryWith(c.grid), c.shares) << c.what;
        // Asked both ways round, since the answer must not depend on which grid is the source.
        EXPECT_EQ(c.grid.SharesGeometryWith(source), c.shares) << c.what;
    }

    Look(kCmdOrientEquatorial, 2.0, 0.5, 70.0);
    const LongRect rect {40, 30, 500, 700};
    source.ComputeVisibleCells(*view_, rect, false);
    twin.CopyVisibleCells(source, true);
    EXPECT_TRUE(twin.HasNodeCache()) << "as a computation that clears the cache";
    EXPECT_EQ(twin.GetVisibleBounds(), source.GetVisibleBounds());
    EXPECT_EQ(twin.GetClipRect(), rect);
    EXPECT_EQ(twin.GetProjection(), projection_.get());
    // Emptying the source first shows that the twin holds its own copy of the mask: with shared
    // bits, its walk below would find nothing.
    const CellSet shown = TakeEveryCell(source);
    // Guards the comparison below against passing on two empty sets.
    EXPECT_GT(shown.size(), 20U);
    EXPECT_EQ(TakeEveryCell(twin), shown);
    EXPECT_EQ(CodeOf([&] { fewerRows.CopyVisibleCells(source, false); }), platform::kCodeAssertion);
}

} // namespace
