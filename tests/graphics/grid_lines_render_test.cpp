/*
 * Draws the lines and labels of a sky grid into a black image and checks pixels near projected
 * grid nodes. The fixture builds the shared tables and the grid; a test aims the view, lets the
 * visible cells be computed, draws with a style and then samples segments between nodes. White
 * marks ordinary lines and red the emphasised ones. Some tests compute the cells themselves and
 * hide a few, which must happen before drawing without recomputing them. Label tests compare
 * against an image of the lines alone, so that only text pixels count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <string>

#include "astro/frame_codes.h"
#include "framework/core/pascal_string.h"
#include "framework/drawing/draw_context.h"
#include "framework/drawing/text_style.h"
#include "graphics/clipped_pen.h"
#include "graphics/grid_line_steps.h"
#include "graphics/sphere_grid.h"
#include "graphics/sphere_grid_tables.h"
#include "sky_grid_fixture.h"
#include "tests/graphics/image_test_support.h"
#include "tests/support/pixel_colours.h"
#include "tests/support/program_resources.h"

namespace {

constexpr TRGBColour kLineColour {0xFFFF, 0xFFFF, 0xFFFF};
constexpr TRGBColour kEmphasisColour {0xFFFF, 0, 0};

// The guide grid of 144 x 72 drawn into an 800 x 600 black image.
class GridLinesRenderTest : public SkyGridFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(canvas_.ok);
        // The shared tables must exist before the grid is given a pointer to them.
        BuildSharedSphereGridTables();
        grid_ = std::make_unique<TSphereGrid>(kFrameEquatorJ2000, kFineSphereColumns, kFineSphereRows,
                                              &FineSphereGridTables(), nullptr);
        // The pen is global, so its clip rectangle is set to this image for each test.
        gSkyPen.SetClipRect({0, 0, kViewSize.height, kViewSize.width});
    }

    // Clears the image and draws the lines of the view's visible cells.
    void Draw(const GridLineStyle& style, bool computeCells = true)
    {
        // A caller that has hidden cells passes false, since computing them again would bring the
        // hidden ones back.
        if (computeCells) {
            grid_->ComputeVisibleCells(*view_, WholeView(), true);
        }
        canvas_.image.BeginDrawing();
        canvas_.image.GetDevice()->FillRectangle({0, 0, kViewSize.width, kViewSize.height},
                                                 platform::DeviceBrush::Solid(0));
        grid_->DrawGridLines(*view_, style);
        // Left open on return, so the helpers can read pixels straight after drawing.
        canvas_.image.BeginPixelAccess();
    }

    static GridLineStyle Style(std::uint8_t spacing = kGridSpacingMedium)
    {
        GridLineStyle style;
        style.lineColour = kLineColour;
        style.emphasisColour = kEmphasisColour;
        style.spacing = spacing;
        style.grid = true;
        return style;
    }

    LongPoint Node(std::int16_t column, std::int16_t row)
    {
        LongPoint point;
        // Fails the test when the node does not project, since the point would then be
        // meaningless.
        EXPECT_TRUE(grid_->NodePosition(column, row, point));
        return point;
    }

    // The colour found within a pixel of the middle of the straight segment
    // between two nodes: the line colours win over black.
    std::uint32_t SegmentColour(std::int16_t c0, std::int16_t r0, std::int16_t c1, std::int16_t r1)
    {
        const LongPoint a = Node(c0, r0);
        const LongPoint b = Node(c1, r1);
        const std::int32_t v = (a.v + b.v) / 2;
        const std::int32_t h = (a.h + b.h) / 2;
        // Keeps one pixel free on all sides, because the loop below also reads the neighbours of
        // the middle.
        EXPECT_TRUE(v > 0 && v < kViewSize.height - 1 && h > 0 && h < kViewSize.width - 1) << v << ", " << h;
        std::uint32_t found = 0;
        for (std::int32_t dv = -1; dv <= 1; ++dv) {
            for (std::int32_t dh = -1; dh <= 1; ++dh) {
                // The top byte is masked off, so only the colour channels are compared.
                const std::uint32_t pixel = canvas_.Pixel(h + dh, v + dv) & 0xFFFFFF;
                // Red replaces anything found so far; otherwise the first pixel that is not black
                // stays. A red line crossed by a white one therefore reads as red.
                found = pixel == kPixelRed || found == 0 ? pixel : found;
            }
        }
        return found;
    }
    std::uint32_t MeridianColour(std::int16_t column, std::int16_t row)
    {
        return SegmentColour(column, row, column, static_cast<std::int16_t>(row + 1));
    }
    std::uint32_t ParallelColour(std::int16_t column, std::int16_t row)
    {
        return SegmentColour(column, row, static_cast<std::int16_t>(column + 1), row);
    }

    ProgramResources resources_;
    image_test::SmallImage canvas_ {kViewSize.width, kViewSize.height};
    std::unique_ptr<TSphereGrid> grid_;
};

TEST_F(GridLinesRenderTest, MediumSpacingDrawsEveryHourAndEveryTenDegrees)
{
    Look(kCmdOrientEquatorial, 0.0, 0.0, 60.0);
    GridLineStyle style = Style();
    style.meridian = true;
    style.equator = true;
    Draw(style);
    // The grid has 2.5 degrees per column, so an hour is 6 columns and ten degrees are 4 rows.
    // Columns 132 to 141 lie on the other side of column 0. The sampled middles, such as row 33.5,
    // keep clear of the parallels at 32, 36 and 40, so a crossing line cannot be taken for a
    // meridian.
    for (std::int16_t column : {0, 3, 6, 9, 12, 132, 135, 138, 141}) {
        for (std::int16_t row : {30, 33, 38, 41}) {
            const std::uint32_t expected = column == 0 ? kPixelRed : (column % 6 == 0 ? kPixelWhite : 0);
            EXPECT_EQ(MeridianColour(column, row), expected) << "meridian " << column << " at row " << row;
        }
    }
    for (std::int16_t row : {28, 30, 32, 34, 36, 38, 40, 42, 44}) {
        // The middles at columns 2.5 and 140.5 lie between the meridians at 0, 6 and 138, so only
        // a parallel can colour them.
        for (std::int16_t column : {2, 140}) {
            const std::uint32_t expected = row == 36 ? kPixelRed : (row % 4 == 0 ? kPixelWhite : 0);
            EXPECT_EQ(ParallelColour(column, row), expected) << "parallel " << row << " at column " << column;
        }
    }
}

TEST_F(GridLinesRenderTest, NearAPoleOnlyEveryTwelfthMeridianIsDrawn)
{
    Look(kCmdOrientEquatorial, 0.3, Radians(80.0), 40.0);
    Draw(Style());
    // Row 2 is sampled about 6 degrees from the pole, where only columns 0, 12 and 24 remain; by
    // row 5, about 14 degrees away, columns 6 and 18 are drawn as well.
    for (std::int16_t column : {0, 6, 12, 18, 24}) {
        EXPECT_EQ(MeridianColour(column, 2), column % 12 == 0 ? kPixelWhite : 0) << "meridian " << column << " at row 2";
        EXPECT_EQ(MeridianColour(column, 5), kPixelWhite) << "meridian " << column << " at row 5";
    }
}

TEST_F(GridLinesRenderTest, TheZeroMeridianMarksThePoles)
{
    Look(kCmdOrientEquatorial, 0.3, Radians(88.0), 10.0);
    GridLineStyle style = Style();
    // With the grid flag off, only the zero meridian and its mark at the pole may appear, which
    // the count of white pixels further down confirms.
    style.grid = false;
    style.meridian = true;
    Draw(style);
    // A triangle from the pole to two corners about 0.0085 radian away.
    const LongPoint pole = Node(0, 0);
    LongPoint left;
    LongPoint right;
    // Unit vectors scaled by 2^31: 12884901 is 0.006, and two such components give an angle of
    // about 0.0085 radian from the pole.
    ASSERT_TRUE(grid_->ProjectDirection({-12884901, 12884901, 2147406336}, left));
    ASSERT_TRUE(grid_->ProjectDirection({-12884901, -12884901, 2147406336}, right));
    EXPECT_GT(std::abs(left.h - pole.h) + std::abs(left.v - pole.v), 30) << "well apart at this field";
    const auto middle = [](LongPoint a, LongPoint b) { return LongPoint {(a.v + b.v) / 2, (a.h + b.h) / 2}; };
    // A red pixel next to the middle of each side shows that the triangle is closed, not just that
    // its corners were touched.
    for (const LongPoint& p : {middle(pole, left), middle(left, right), middle(right, pole)}) {
        bool red = false;
        for (std::int32_t dv = -1; dv <= 1; ++dv) {
            for (std::int32_t dh = -1; dh <= 1; ++dh) {
                red = red || (canvas_.Pixel(p.h + dh, p.v + dv) & 0xFFFFFF) == kPixelRed;
            }
        }
        EXPECT_TRUE(red) << "a side through " << p.v << ", " << p.h;
    }
    int white = 0;
    for (std::int32_t v = 0; v < kViewSize.height; ++v) {
        for (std::int32_t h = 0; h < kViewSize.width; ++h) {
            white += (canvas_.Pixel(h, v) & 0xFFFFFF) == kPixelWhite ? 1 : 0;
        }
    }
    EXPECT_EQ(white, 0) << "no other line without the grid flag";
    EXPECT_EQ(MeridianColour(6, 1), 0u);
    EXPECT_EQ(MeridianColour(0, 1), kPixelRed);
}

TEST_F(GridLinesRenderTest, ASegmentBetweenTwoHiddenCellsLiftsThePen)
{
    Look(kCmdOrientEquatorial, 0.0, 0.0, 60.0);
    grid_->ComputeVisibleCells(*view_, WholeView(), true);
    // Hide the cells on both sides of meridian 6 at row 37.
    const std::int16_t k = static_cast<std::int16_t>(kFineSphereColumns + 6);
    // Taking a cell reports whether it was visible, so the assertion also proves that there was
    // something to hide.
    ASSERT_TRUE(grid_->TakeVisibleCell(k, 37));
    ASSERT_TRUE(grid_->TakeVisibleCell(static_cast<std::int16_t>(k - 1), 37));
    Draw(Style(), false);
    EXPECT_EQ(MeridianColour(6, 36), kPixelWhite);
    EXPECT_EQ(MeridianColour(6, 37), 0u) << "nothing drawn across the hidden cells";
    EXPECT_EQ(MeridianColour(6, 38), kPixelWhite) << "the line starts again with a move";
}

// A view that prints with a pen three pixels wide.
class PrintingSkyView : public FakeSkyView {
public:
    using FakeSkyView::FakeSkyView;
    double GetPrintPenSize() const override { return 3.0; }
};

TEST_F(GridLinesRenderTest, PrintingWidensTheEmphasisedLinesAlone)
{
    Look(kCmdOrientEquatorial, 0.0, 0.0, 60.0);
    PrintingSkyView printing(&state_, projection_.get());
    printing.printing = true;
    GridLineStyle style = Style();
    style.meridian = true;
    style.equator = true;
    grid_->ComputeVisibleCells(printing, WholeView(), true);
    // Draw always uses the fixture's own view, so the same steps are repeated here with the
    // printing one.
    canvas_.image.BeginDrawing();
    canvas_.image.GetDevice()->FillRectangle({0, 0, kViewSize.width, kViewSize.height}, platform::DeviceBrush::Solid(0));
    grid_->DrawGridLines(printing, style);
    canvas_.image.BeginPixelAccess();
    // The width of the line across a row of pixels through a segment's middle.
    const auto widthAcross = [this](std::int16_t column, std::int16_t row, std::uint32_t colour) {
        const LongPoint a = Node(column, row);
        const LongPoint b = Node(column, static_cast<std::int16_t>(row + 1));
        const std::int32_t v = (a.v + b.v) / 2;
        int width = 0;
        for (std::int32_t h = (a.h + b.h) / 2 - 6; h <= (a.h + b.h) / 2 + 6; ++h) {
            width += (canvas_.Pixel(h, v) & 0xFFFFFF) == colour ? 1 : 0;
        }
        return width;
    };
    EXPECT_EQ(widthAcross(0, 33, kPixelRed), 3) << "the zero meridian";
    // Meridians on both sides of the zero one are measured, so a wide pen that stays set after the
    // emphasised line is noticed whichever way the columns are walked.
    EXPECT_EQ(widthAcross(6, 33, kPixelWhite), 1) << "a meridian after it";
    EXPECT_EQ(widthAcross(138, 33, kPixelWhite), 1) << "a meridian before it";
}

// The width of the lit pixels of the label band right of a node: the
// labels drawn less the lines alone.
class GridLabelsRenderTest : public GridLinesRenderTest {
protected:
    // The width of the label pixels in the band from `top` to `bottom`
    // below the node's row, from the node's column on.
    std::int32_t LabelWidth(const std::vector<std::uint32_t>& lines, LongPoint node, std::int32_t top,
                            std::int32_t bottom, std::int32_t& left)
    {
        // Starts beyond any possible offset so that the first differing pixel replaces it. When
        // nothing differs it keeps this value and the width returned is 0.
        left = 100000;
        std::int32_t right = -1;
        for (std::int32_t v = node.v + top; v < node.v + bottom; ++v) {
            // Starts one column right of the node and stops before 60, which limits the search to
            // this node's own label.
            for (std::int32_t h = node.h + 1; h < node.h + 60; ++h) {
                const std::uint32_t pixel = canvas_.Pixel(h, v) & 0xFFFFFF;
                // The saved image is row after row, as Pixels builds it, hence v * width + h. A
                // label pixel that has the colour of the line beneath it does not count.
                if (pixel != lines[static_cast<std::size_t>(v * kViewSize.width + h)]) {
                    left = std::min(left, h - node.h);
                    right = std::max(right, h - node.h);
                }
            }
        }
        return right < 0 ? 0 : right - left + 1;
    }

    std::vector<std::uint32_t> Pixels()
    {
        std::vector<std::uint32_t> pixels;
        for (std::int32_t v = 0; v < kViewSize.height; ++v) {
            for (std::int32_t h = 0; h < kViewSize.width; ++h) {
                pixels.push_back(canvas_.Pixel(h, v) & 0xFFFFFF);
            }
        }
        return pixels;
    }

    std::int16_t TextWidth(const char* text)
    {
        // Measured with the font at run time rather than written down as a number, so the expected
        // widths follow whatever font is in use.
        LTextStyle style;
        style.UseApplicationFont();
        style.ApplyScaled(1.0);
        return gDrawContext.StringWidth(LPascalString255(text).RawString());
    }
};

TEST_F(GridLabelsRenderTest, HoursCountWithOrAgainstTheColumns)
{
    Look(kCmdOrientEquatorial, 0.0, 0.0, 60.0);
    Draw(Style());
    // Taken without numbers and compared with each labelled drawing below, which works only while
    // the view stays the same.
    const std::vector<std::uint32_t> lines = Pixels();
    struct LabelCase {
        bool hoursFollowColumns;
        std::int16_t column;
        const char* hours;
    };
    // Column 138 is 6 short of a full turn of 144, one hour the other way from column 6. Counting
    // against the columns makes column 6 read 24 - 1 = 23h and column 138 read 1h; counting along
    // them swaps the two.
    const LabelCase cases[] = {
        {false, 6, "23h"},
        {false, 138, "1h"},
        {false, 0, "0h"},
        {true, 6, "1h"},
        {true, 138, "23h"},
    };
    for (const LabelCase& c : cases) {
        GridLineStyle style = Style();
        style.numbers = true;
        style.hoursFollowColumns = c.hoursFollowColumns;
        Draw(style);
        // The label of row 32 lies right of node 32, the hours above its
        // row and the latitude, "10°", 11 pixels lower.
        const LongPoint node = Node(c.column, 32);
        std::int32_t left = 0;
        // Two pixels of slack, since the inked width may differ a little from the measured text
        // width.
        EXPECT_NEAR(LabelWidth(lines, node, -9, 2, left), TextWidth(c.hours), 2) << c.hours;
        EXPECT_NEAR(left, 3, 1) << c.hours;
        // Row 32 is 4 rows from the equator at row 36, which gives 10 degrees. The degree sign is
        // the single byte 0xB0, as in Latin-1.
        EXPECT_NEAR(LabelWidth(lines, node, 4, 13, left), TextWidth("10\xB0"), 2) << c.hours << " latitude";
    }
}

TEST_F(GridLabelsRenderTest, LabelsOnlyOnEveryFourthRow)
{
    Look(kCmdOrientEquatorial, 0.0, 0.0, 60.0);
    Draw(Style());
    const std::vector<std::uint32_t> lines = Pixels();
    GridLineStyle style = Style();
    style.numbers = true;
    Draw(style);
    std::int32_t left = 0;
    for (std::int16_t row : {28, 32, 40, 44}) {
        EXPECT_GT(LabelWidth(lines, Node(6, row), -9, 2, left), 0) << "row " << row;
    }
    // These rows fall between the labelled ones, which are 4 apart, and must add no pixels to the
    // lines.
    for (std::int16_t row : {30, 34, 42}) {
        EXPECT_EQ(LabelWidth(lines, Node(6, row), -9, 2, left), 0) << "row " << row;
    }
}

TEST_F(GridLabelsRenderTest, ALabelAfterALiftedPenStaysAtItsNode)
{
    // Meridian 6 stops above row 31 and starts again at row 32 with a move:
    // its label of row 32 still belongs beside node 32, not where the line
    // last ended.
    Look(kCmdOrientEquatorial, 0.0, 0.0, 60.0);
    // A fatal assertion only leaves the function it stands in, so one in this lambda ends the
    // lambda and not the test.
    const auto hideBesideMeridian = [this] {
        const std::int16_t k = static_cast<std::int16_t>(kFineSphereColumns + 6);
        grid_->ComputeVisibleCells(*view_, WholeView(), true);
        ASSERT_TRUE(grid_->TakeVisibleCell(k, 31));
        ASSERT_TRUE(grid_->TakeVisibleCell(static_cast<std::int16_t>(k - 1), 31));
    };
    hideBesideMeridian();
    Draw(Style(), false);
    const std::vector<std::uint32_t> lines = Pixels();
    // The cells are computed and hidden afresh, so both images have the same gap and their
    // difference is the labels alone.
    hideBesideMeridian();
    GridLineStyle style = Style();
    style.numbers = true;
    Draw(style, false);
    std::int32_t left = 0;
    EXPECT_NEAR(LabelWidth(lines, Node(6, 32), -9, 2, left), TextWidth("23h"), 2);
    EXPECT_NEAR(left, 3, 1);
    // No line reaches node 31 from below and its row is not a labelled one, so a label moved there
    // would show up.
    EXPECT_EQ(LabelWidth(lines, Node(6, 31), -9, 2, left), 0);
}

} // namespace
