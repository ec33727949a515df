/*
 * Draws Milky Way polygons into an 800 x 600 image and checks the pixels: the fill colour, the dot
 * pattern, the closing of outlines and the absence of gaps where pieces meet. A test makes the
 * layer from a file, sets its options, aims the view and draws, then asks PointAt where a sky
 * position landed and reads the pixel there. MakeLayer has to come before LayerOptions, LookAtBand
 * and Draw, since all three go through the layer pointer it sets. The last two tests read the
 * built data file instead of polygons written for the occasion.
 */
#include "astro/frame_codes.h"
#include "skydata/milkyway/milky_way_layer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <filesystem>
#include <utility>
#include <vector>

#include "framework/ports/program_values.h"
#include "tests/skydata/milkyway/milky_way_fixture.h"

namespace {

constexpr TRGBColour kTestFill{0xFFFF, 0x8000, 0};

class MilkyWayRenderTest : public MilkyWayFixture {
protected:
    // IsShown needs a sky limit above 800, so 1200 leaves the sky dark enough for the layer.
    MilkyWayRenderTest() { background->limit = 1200; }
    // The screen depth is a global that the shallow-screen test lowers; putting it back in the
    // destructor also covers a test that ends early.
    ~MilkyWayRenderTest() override { gScreenDepth = 32; }

    // The projected point of a sky position in degrees.
    LongPoint PointAt(double raDegrees, double decDegrees)
    {
        LongPoint point;
        const double ra = Radians(raDegrees);
        const double dec = Radians(decDegrees);
        // The unit vector is scaled by 2147483647, one less than 2 to the power 31, so that a
        // component of exactly 1.0 still fits in 32 bits with a sign: RA 0, Dec 0 gives
        // (2147483647, 0, 0).
        projection_->SkyToScreenLong(kFrameEquatorJ2000,
                                     {static_cast<Fract31>(std::cos(dec) * std::cos(ra) * 2147483647.0),
                                      static_cast<Fract31>(std::cos(dec) * std::sin(ra) * 2147483647.0),
                                      static_cast<Fract31>(std::sin(dec) * 2147483647.0)},
                                     point);
        return point;
    }

    // Looks at a sky position in degrees with a field of view in degrees
    // across the view.
    void LookAtBand(double raDegrees, double decDegrees, double fieldDegrees)
    {
        Look(kCmdOrientEquatorial, Radians(raDegrees), Radians(decDegrees), fieldDegrees);
        view_->frame = WholeView();
        // 0.75 is 600 / 800, the height's share of the width, so a field of 100 degrees across is
        // 75 degrees high.
        view_->fieldOfView = std::make_pair(Radians(fieldDegrees), Radians(fieldDegrees * 0.75));
        gSkyPen.SetClipRect(WholeView());
        // Attaching comes last, once frame and field are set. The fixture's LookAt leaves this
        // step to its caller, because the constructor runs it before there is a layer.
        layer->AttachToView(*view_);
    }

    // The pixels of thin unpainted lines inside the painted area, where
    // pieces that share a border fail to meet: groups of unpainted pixels
    // (touching by side or corner, away from the image's rim) each of which
    // has painted pixels on both sides, left and right or above and below.
    // The tip of a real dark notch belongs to the larger dark area behind it.
    std::int32_t SeamPixels(std::uint32_t fill)
    {
        constexpr std::int32_t kSeamWidth = 800;
        constexpr std::int32_t kSeamHeight = 600;
        std::vector<bool> paintedPixels;
        paintedPixels.reserve(static_cast<std::size_t>(kSeamWidth * kSeamHeight));
        for (std::int32_t v = 0; v < kSeamHeight; ++v) {
            for (std::int32_t h = 0; h < kSeamWidth; ++h) {
                // Only the exact fill value counts as painted, so a blended edge pixel is
                // unpainted here.
                paintedPixels.push_back(Pixel(h, v) == fill);
            }
        }
        const auto at = [](std::int32_t h, std::int32_t v) { return static_cast<std::size_t>(v * kSeamWidth + h); };
        const auto painted = [&](std::int32_t h, std::int32_t v) { return paintedPixels[at(h, v)]; };
        const auto flanked = [&](std::int32_t h, std::int32_t v) {
            // The rim test stands first so that the neighbours read after it lie inside the image.
            // It also means a rim pixel is never flanked, so a dark group that reaches the rim is
            // not a seam.
            return h > 0 && v > 0 && h < kSeamWidth - 1 && v < kSeamHeight - 1 &&
                   ((painted(h - 1, v) && painted(h + 1, v)) || (painted(h, v - 1) && painted(h, v + 1)));
        };
        // at(0, 600) is 600 * 800 = 480000, one past the last index, and so serves as the number
        // of pixels.
        std::vector<bool> seen(at(0, kSeamHeight), false);
        std::int32_t seams = 0;
        for (std::int32_t v = 0; v < kSeamHeight; ++v) {
            for (std::int32_t h = 0; h < kSeamWidth; ++h) {
                if (painted(h, v) || seen[at(h, v)]) {
                    continue;
                }
                // The group is both the result and the queue of a flood fill: the loop walks it by
                // index while new pixels are added at its end.
                std::vector<std::pair<std::int32_t, std::int32_t>> group{{h, v}};
                seen[at(h, v)] = true;
                bool thin = true;
                for (std::size_t next = 0; next < group.size(); ++next) {
                    // Taken as a copy, since emplace_back below may move the vector's storage and
                    // leave a reference dangling.
                    const auto [gh, gv] = group[next];
                    // One pixel that is not flanked rules out the whole group, yet the fill runs
                    // on, so that the remaining pixels are marked as seen and cannot start a
                    // smaller group that looks thin.
                    thin = thin && flanked(gh, gv);
                    for (std::int32_t dv = -1; dv <= 1; ++dv) {
                        for (std::int32_t dh = -1; dh <= 1; ++dh) {
                            const std::int32_t nh = gh + dh;
                            const std::int32_t nv = gv + dv;
                            // The bounds are tested before painted and seen are indexed. The
                            // centre pixel of the 3 x 3 block drops out here too, being marked
                            // already.
                            if (nh < 0 || nv < 0 || nh >= kSeamWidth || nv >= kSeamHeight || painted(nh, nv) ||
                                seen[at(nh, nv)]) {
                                continue;
                            }
                            // Marked when queued, not when visited, or a pixel with several
                            // neighbours in the group would be added and counted more than once.
                            seen[at(nh, nv)] = true;
                            group.emplace_back(nh, nv);
                        }
                    }
                }
                // A gap one pixel high and ten long between painted rows adds 10. A hole of 2 x 2
                // pixels adds nothing, as each of its pixels has an unpainted one beside it and
                // another above or below.
                seams += thin ? static_cast<std::int32_t>(group.size()) : 0;
            }
        }
        return seams;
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
        const LongPoint p = PointAt(ra, dec);
        EXPECT_EQ(Pixel(p.h, p.v), fill) << ra << " " << dec;
    }
    // Five degrees west of the square's edge at RA 50, so the black background has to remain.
    const LongPoint outside = PointAt(45.0, 17.0);
    EXPECT_EQ(Pixel(outside.h, outside.v), 0u);
}

TEST_F(MilkyWayRenderTest, APolygonPartlyBehindTheViewerIsStillPaintedClosed)
{
    // Reaches from the gaze to the far side of the sky.
    const OutlinePolygon behind{{220.0, -20.0}, {250.0, -20.0}, {250.0, 20.0}, {220.0, 20.0}};
    // The band is one strip, out along Dec 5 from RA 30 to 260 and back along Dec 25, with 24
    // vertices each way. The gaze is at RA 57.3, Dec 17.2, so its opposite point, RA 237.3, Dec
    // -17.2, falls inside the other polygon.
    OutlinePolygon band;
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
    // If the two colours were equal, the cases that expect the chart colour could not tell it from
    // the normal one.
    ASSERT_NE(normal, chart);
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
    // Clearing the low three bits moves the corner to a multiple of 8, for instance 403 to 400,
    // because the dot pattern is expected to repeat from the image's origin.
    const std::int32_t left = p.h & ~7;
    const std::int32_t top = p.v & ~7;
    for (const auto& c : cases) {
        // Each pass sets all four inputs, so no case inherits a value from the one before.
        gScreenDepth = c.depth;
        view_->printing = c.printing;
        view_->colourPrinter = c.colourPrinter;
        view_->chartView = c.chartView;
        canvas.image.BeginDrawing();
        // White instead of the black that the fixture's Draw uses, as black dots would not show on
        // black.
        canvas.image.GetDevice()->FillRectangle({0, 0, 800, 600}, platform::DeviceBrush::Solid(0xFFFFFF));
        layer->Draw(*view_, canvas.image, kWholeImage, false);
        canvas.image.EndDrawing();
        for (std::int32_t row = 0; row < 8; ++row) {
            const std::uint8_t bits = kMilkyWayDotPattern[static_cast<std::size_t>(row)];
            for (std::int32_t column = 0; column < 8; ++column) {
                // The highest bit is the leftmost pixel: a row byte of 0x88 would put dots in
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
    // Four zero bytes are a polygon count of zero: a valid run with nothing to paint.
    MakeLayer(WriteRawPolygonRun(folder.Path() / "Empty.ssd", {0, 0, 0, 0}));
    LayerOptions().SetFillColour(kTestFill);
    Draw();
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(MilkyWayRenderTest, TheShippedBandThroughSagittariusIsPaintedWithoutSeams)
{
    MakeLayer(std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Milky Way.ssd");
    LayerOptions().SetFillColour({0x3000, 0x3800, 0x6000});
    LookAtBand(270.0, -25.0, 100.0);
    Draw();
    const std::uint32_t fill = Value(LayerOptions().fillColour);
    // The galactic centre, and points on cell edges near it (RA 260, 270,
    // Dec -20, -30), lie deep inside the band.
    for (const auto& [ra, dec] : {std::pair{266.4, -28.9}, {270.0, -25.0}, {260.0, -30.0}, {270.0, -30.0},
                                  {266.0, -20.0}}) {
        const LongPoint p = PointAt(ra, dec);
        EXPECT_EQ(Pixel(p.h, p.v), fill) << ra << " " << dec;
    }
    EXPECT_EQ(SeamPixels(fill), 0) << "where pieces meet";
    QImage shot(800, 600, QImage::Format_RGB32);
    for (std::int32_t v = 0; v < 600; ++v) {
        // The picture is written out for looking at; the test itself only checks that saving
        // worked.
        for (std::int32_t h = 0; h < 800; ++h) {
            shot.setPixel(h, v, Pixel(h, v));
        }
    }
    const std::filesystem::path output = std::filesystem::path(ORVANTA_TEST_OUTPUT_DIR) / "skydata";
    std::filesystem::create_directories(output);
    EXPECT_TRUE(shot.save(QString::fromStdString((output / "milky-way-sagittarius.png").string()), "PNG"));
}

TEST_F(MilkyWayRenderTest, TheShippedBandIsPaintedWithoutSeamsWhereItsPiecesMeet)
{
    MakeLayer(std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Milky Way.ssd");
    LayerOptions().SetFillColour({0x3000, 0x3800, 0x6000});
    const std::uint32_t fill = Value(LayerOptions().fillColour);
    // Fields over the cuts that split the band into pieces (along Dec 36
    // and -1, RA 0 and 225) and over the cell edges that split it again,
    // wide and close up (shown however narrow the field).
    const struct {
        const char* name;
        double ra;
        double dec;
        double field;
    } fields[] = {
        {"Cygnus", 310.0, 38.0, 60.0},
        {"Cassiopeia", 5.0, 60.0, 60.0},
        {"Auriga", 85.0, 30.0, 60.0},
        {"Monoceros", 100.0, 0.0, 60.0},
        {"Crux", 190.0, -60.0, 60.0},
        {"Norma", 235.0, -50.0, 40.0},
        {"Aquila", 290.0, 0.0, 30.0},
        {"Scorpius", 255.0, -37.0, 30.0},
        {"whole band", 270.0, 0.0, 200.0},
        {"Cygnus close up", 305.5, 35.9, 5.0},
        {"Scorpius close up", 249.7, -35.6, 5.0},
    };
    // With the flag on, IsShown turns false at 25 degrees and below, which takes in both 5-degree
    // fields.
    LayerOptions().hideWhenNarrow = false;
    for (const auto& field : fields) {
        // LookAtBand attaches the layer again for each field, and Draw blackens the image first,
        // so nothing of the previous field is counted.
        LookAtBand(field.ra, field.dec, field.field);
        Draw();
        EXPECT_EQ(SeamPixels(fill), 0) << field.name;
    }
}

} // namespace
