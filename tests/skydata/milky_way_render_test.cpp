/*
 * These tests paint Milky Way polygons through the layer and compare canvas pixels with the
 * expected fill. Most write a small polygon file into a scratch folder, make a layer from it, set
 * the fill colour and draw; the last uses the built data file. PointAt sends a sky position
 * through the fixture's projection, so the pixels to check are named by right ascension and
 * declination. The cases cover seams between cells, outlines reaching behind the viewer, dotted
 * and chart painting, and an empty cell.
 */
#include "skydata/milky_way_layer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <filesystem>

#include "framework/ports/program_values.h"
#include "tests/skydata/milky_way_fixture.h"

namespace {

constexpr TRGBColour kTestFill{0xFFFF, 0x8000, 0};

class MilkyWayRenderTest : public MilkyWayFixture {
protected:
    MilkyWayRenderTest() { background->limit = 1200; }
    // gScreenDepth is global and one test lowers it, so it is put back here for whatever runs
    // next.
    ~MilkyWayRenderTest() override { gScreenDepth = 32; }

    // The projected point of a sky position in degrees.
    LongPoint PointAt(double raDegrees, double decDegrees)
    {
        LongPoint point;
        const double ra = Radians(raDegrees);
        const double dec = Radians(decDegrees);
        // The position becomes a unit vector in fixed point. The factor is 2^31 - 1, not 2^31, so
        // that a component of exactly 1.0 still fits a signed 32-bit value.
        projection_->SkyToScreenLong(kFrameEquatorJ2000,
                                     {static_cast<Fract31>(std::cos(dec) * std::cos(ra) * 2147483647.0),
                                      static_cast<Fract31>(std::cos(dec) * std::sin(ra) * 2147483647.0),
                                      static_cast<Fract31>(std::sin(dec) * 2147483647.0)},
                                     point);
        return point;
    }
};

TEST_F(MilkyWayRenderTest, APolygonAcrossCellEdgesIsPaintedWholeInItsColour)
{
    MakeLayer(WriteTestPolygonFile(folder.Path() / "Milky Way.ssd", kMilkyWayFileKind, {GazeSquare()}));
    LayerOptions().SetFillColour(kTestFill);
    Draw();
    const std::uint32_t fill = Value(kTestFill);
    // Inside each of the four cells the square crosses, and on the cell
    // edges between them: no seam.
    for (const auto& [ra, dec] : {std::pair{52.0, 12.0}, {62.0, 12.0}, {52.0, 22.0}, {62.0, 22.0}, {60.0, 20.0},
                                  {60.0, 15.0}, {55.0, 20.0}}) {
        // The first four points lie in the four cells, (60, 20) on the corner where they meet, and
        // the last two on one edge each, at declination 20 and right ascension 60.
        const LongPoint p = PointAt(ra, dec);
        EXPECT_EQ(Pixel(p.h, p.v), fill) << ra << " " << dec;
    }
    const LongPoint outside = PointAt(45.0, 17.0);
    EXPECT_EQ(Pixel(outside.h, outside.v), 0u);
}

TEST_F(MilkyWayRenderTest, APolygonPartlyBehindTheViewerIsStillPaintedClosed)
{
    // Reaches from the gaze to the far side of the sky.
    const OutlinePolygon behind{{220.0, -20.0}, {250.0, -20.0}, {250.0, 20.0}, {220.0, 20.0}};
    OutlinePolygon band;
    // The band runs east along declination 5 and back west along 25, 24 points each way. Returning
    // in the opposite direction keeps the outline from crossing itself. It spans 230 degrees of
    // right ascension, more than half the way round, so no gaze has all of it in front.
    for (double ra = 30.0; ra <= 260.0; ra += 10.0) {
        band.push_back({ra, 5.0});
    }
    for (double ra = 260.0; ra >= 30.0; ra -= 10.0) {
        band.push_back({ra, 25.0});
    }
    MakeLayer(WriteTestPolygonFile(folder.Path() / "Milky Way.ssd", kMilkyWayFileKind, {band, behind}));
    LayerOptions().SetFillColour(kTestFill);
    LookAt(40.0);
    Draw();
    const LongPoint centre = PointAt(57.3, 17.2);
    EXPECT_EQ(Pixel(centre.h, centre.v), Value(kTestFill));
    const LongPoint above = PointAt(57.3, 35.0);
    EXPECT_EQ(Pixel(above.h, above.v), 0u) << "the outline closes along the band's northern edge";
}

TEST_F(MilkyWayRenderTest, ShallowScreensAndPaperWithoutColourGetBlackDotsChartsTheChartColour)
{
    MakeLayer(WriteTestPolygonFile(folder.Path() / "Milky Way.ssd", kMilkyWayFileKind, {GazeSquare()}));
    LayerOptions().SetFillColour(kTestFill);
    const std::uint32_t normal = Value(kTestFill);
    const std::uint32_t chart = Value(LayerOptions().chartFillColour);
    // If the two colours were equal, the table below could not tell normal painting from chart
    // painting.
    ASSERT_NE(normal, chart);
    // Dots are expected below 4 bits of depth, and on a printer without colour even at 32. A
    // colour printer takes the chart colour although chartView is off.
    const struct {
        const char* name;
        std::int16_t depth;
        bool printing;
        bool colourPrinter;
        bool chartView;
        bool dots;
        std::uint32_t fill;   // when not dotted
    } cases[] = {
        {"2-bit screen", 2, false, false, false, true, 0},
        {"3-bit screen", 3, false, false, false, true, 0},
        {"4-bit screen", 4, false, false, false, false, normal},
        {"black-and-white printer", 32, true, false, false, true, 0},
        {"colour printer", 32, true, true, false, false, chart},
        {"chart view", 32, false, false, true, false, chart},
    };
    const LongPoint p = PointAt(57.3, 17.2);
    // Clearing the low three bits rounds down to a multiple of 8, 403 to 400 for instance, so that
    // row and column below are also the row and bit of the pattern.
    const std::int32_t left = p.h & ~7;
    const std::int32_t top = p.v & ~7;
    for (const auto& c : cases) {
        gScreenDepth = c.depth;
        view_->printing = c.printing;
        view_->colourPrinter = c.colourPrinter;
        view_->chartView = c.chartView;
        canvas.image.BeginDrawing();
        // White is laid down anew for each case: it removes the previous painting and lets the
        // gaps between black dots be checked too.
        canvas.image.GetDevice()->FillRectangle({0, 0, 800, 600}, platform::DeviceBrush::Solid(0xFFFFFF));
        layer->Draw(*view_, canvas.image, kWholeImage, false);
        canvas.image.EndDrawing();
        for (std::int32_t row = 0; row < 8; ++row) {
            const std::uint8_t bits = kMilkyWayDotPattern[static_cast<std::size_t>(row)];
            for (std::int32_t column = 0; column < 8; ++column) {
                // The highest bit is the leftmost pixel, so a row of 0x88 would have dots in
                // columns 0 and 4.
                const bool dot = (bits & (0x80 >> column)) != 0;
                const std::uint32_t expected = c.dots ? (dot ? 0u : 0xFFFFFFu) : c.fill;
                EXPECT_EQ(Pixel(left + column, top + row), expected) << c.name << " " << row << " " << column;
            }
        }
    }
}

TEST_F(MilkyWayRenderTest, ACellWithoutPolygonsDrawsNothing)
{
    // The four zero bytes are a polygon count of 0, with nothing after it.
    MakeLayer(WriteRawPolygonRun(folder.Path() / "Empty.ssd", {0, 0, 0, 0}));
    LayerOptions().SetFillColour(kTestFill);
    Draw();
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(MilkyWayRenderTest, TheShippedBandThroughSagittariusIsPaintedWithoutSeams)
{
    MakeLayer(std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Milky Way.ssd");
    LayerOptions().SetFillColour({0x3000, 0x3800, 0x6000});
    Look(kCmdOrientEquatorial, Radians(270.0), Radians(-25.0), 100.0);
    view_->frame = WholeView();
    // 100 by 75 degrees has the same 4 to 3 shape as the 800 by 600 canvas. The frame and field
    // are set before AttachToView, so the layer is attached to the finished view.
    view_->fieldOfView = std::make_pair(Radians(100.0), Radians(75.0));
    gSkyPen.SetClipRect(WholeView());
    layer->AttachToView(*view_);
    Draw();
    const std::uint32_t fill = Value(LayerOptions().fillColour);
    // The galactic centre, and points on cell edges near it (RA 260, 270,
    // Dec -20, -30), lie deep inside the band.
    for (const auto& [ra, dec] : {std::pair{266.4, -28.9}, {270.0, -25.0}, {260.0, -30.0}, {270.0, -30.0},
                                  {266.0, -20.0}}) {
        const LongPoint p = PointAt(ra, dec);
        EXPECT_EQ(Pixel(p.h, p.v), fill) << ra << " " << dec;
    }
    QImage shot(800, 600, QImage::Format_RGB32);
    for (std::int32_t v = 0; v < 600; ++v) {
        for (std::int32_t h = 0; h < 800; ++h) {
            shot.setPixel(h, v, Pixel(h, v));
        }
    }
    const std::filesystem::path output = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skydata";
    std::filesystem::create_directories(output);
    EXPECT_TRUE(shot.save(QString::fromStdString((output / "milky-way-sagittarius.png").string()), "PNG"));
}

} // namespace
