/*
 * Draws the constellation layer and checks the pixels around projected sky points: boundary edges,
 * labels, figures, pictures, print and chart colours, and highlights. The fixtures build on
 * ConstellationLayerFixture and change its tables, its view or its picture set. A test aims the
 * view with LookAt, sets options, draws, and then samples positions that depend on that view. A
 * few checks look past the pixels, at plug-in records, at the object found under a point and at
 * the plain arithmetic that cuts an edge into pieces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "astro/core/constants.h"
#include "astro/frame_codes.h"
#include "astro/ports/sky_application.h"
#include "framework/drawing/draw_context.h"
#include "framework/io/file_stream.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "tests/support/scratch_folder.h"
#include "tools/datawriter/constellation_art_fixture.h"
#include "skydata/constellations/constellation_precession.h"
#include "tests/skydata/constellations/constellation_layer_fixture.h"

namespace {

// Row numbers in the fixture's tables. The same numbers come back as catalogue numbers in the
// plug-in records and in the low part of identity codes, so reordering the tables shows up in
// several tests.
constexpr std::int32_t kRenderAndromeda = 0;
constexpr std::int32_t kRenderCygnus = 30;
constexpr std::int32_t kRenderOrion = 59;
constexpr std::int32_t kRenderTaurus = 78;
// Two colour scales are in use: Pixel() packs 8 bits a channel into one integer, so white is
// 0xFFFFFF, while TRGBColour has 16 bits a channel, so full red and full green are 0xFFFF each.
constexpr std::uint32_t kRenderWhite = 0xFFFFFF;
constexpr TRGBColour kRenderCurrent{0xFFFF, 0xFFFF, 0};

// Cygnus becomes a quadrilateral whose northern edge runs from 0h to 4h at
// declination 40 degrees, its eastern end raised in z by the given amount,
// with no figure and its label far away.
datawriter::ConstellationTables RaisedEdgeTables(std::int32_t raise)
{
    datawriter::ConstellationTables tables = datawriter::ConstellationFixtureTables();
    auto& cygnus = tables.constellations[kRenderCygnus];
    // Both angles are in degrees, so 4h of right ascension is passed as 60. The result is a unit
    // direction in the fixed-point form the tables hold.
    const auto corner = [](double rightAscension, double declination) {
        const double ra = rightAscension * kRadiansPerDegree;
        const double dec = declination * kRadiansPerDegree;
        const FixedVector3 fixed =
            VectorToFixed(Vector3(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)));
        return datawriter::FixedDirection{fixed.x, fixed.y, fixed.z};
    };
    datawriter::FixedDirection raised = corner(60.0, 40.0);
    // The height is copied from the other end of the edge and not from this corner's own rounded
    // value, so the two ends differ in z by exactly raise.
    raised[2] = corner(0.0, 40.0)[2] + raise;
    // The corners run round the box: the third and fourth are the ends of the northern edge, and
    // the fourth closes back to the first along the 0h meridian. The positions refer to the
    // equator of 1875, so a test has to precess them before it projects them.
    cygnus.boundary = {corner(0.0, 30.0), corner(60.0, 30.0), raised, corner(0.0, 40.0)};
    // Figure lines could light pixels close to the sampled points and be taken for an edge.
    cygnus.tavSticks.clear();
    cygnus.astroSticks.clear();
    return tables;
}

// A point of the end of Orion's name ("Area 59", centred on the label
// point, its base line through it) in a 10-degree view, well away from the
// figure's diagonal.
class OrionHighlight : public ConstellationLayerFixture {
protected:
    OrionHighlight() { LookAt(64.5, 1.0, 10.0); }

    LongPoint NameSample()
    {
        const LongPoint label = ScreenOf(64.5, 1.0);
        // LongPoint takes v before h. The sample lies 6 pixels above the base line, within the
        // height of the letters, and 22 to the right of the name's centre.
        return {label.v - 6, label.h + 22};
    }
};

// The art fixture's pictures read into the layer type's picture set, with a
// view on the data fixture's Orion box (right ascension 63 to 66 degrees)
// and the art fixture's Orion picture (78 to 89 degrees).
class ConstellationPictures : public ConstellationLayerFixture {
protected:
    ConstellationPictures()
    {
        const std::filesystem::path path = scratch_ / "Constellation Art.ssd";
        datawriter::WriteConstellationArtFixture(path);
        platform::FileSpec spec;
        platform::ThrowIfError(platform::MakeFileSpec(path, spec));
        auto stream = std::make_unique<LFileStream>(spec);
        stream->OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
        // One byte stands ahead of the picture data and has to be consumed first, or
        // ReadPictureData would start one byte too early.
        stream->ReadUInt8();
        type->GetConstellationPictures().ReadPictureData(stream);
        // From 74 degrees the far side of the box is 11 degrees away (63) and that of the picture
        // 15 (89), both less than half of the 40-degree view, so one drawing can show the two.
        LookAt(74.0, 0.0, 40.0);
        // Without boundaries no edge can light the sampled spot, and full brightness keeps the
        // white mark undimmed for the comparison with pure white.
        Options().boundaries = false;
        Options().pictures = true;
        Options().brightness = kConstellationFullBrightness;
    }

    // Where the picture's white mark over Betelgeuse lands.
    LongPoint Betelgeuse()
    {
        const datawriter::ArtFixtureAnchor& star = datawriter::kArtFixtureOrionAnchors[0];
        const double ra = star.rightAscension * kRadiansPerDegree;
        const double dec = star.declination * kRadiansPerDegree;
        LongPoint point;
        // EXPECT and not ASSERT, because GoogleTest's fatal macros return without a value and so
        // do not compile in a function that returns a point.
        EXPECT_TRUE(projection_->SkyToScreenLong(
            kFrameEquatorJ2000,
            VectorToFixed(Vector3(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec))), point));
        return point;
    }

    // Ready before the constructor body runs, which writes the art file into it.
    ScratchFolder scratch_;
};

// The raise has to be in the tables when the base fixture is built, so it is read in the
// initialiser list. That works because GetParam() is static and GoogleTest sets the parameter
// before it constructs the fixture.
class RaisedEdge : public ConstellationLayerFixture, public ::testing::WithParamInterface<std::int32_t> {
protected:
    RaisedEdge() : ConstellationLayerFixture(RaisedEdgeTables(GetParam())) {}
};

} // namespace

TEST_F(ConstellationLayerFixture, AParallelEdgeAcrossZeroHoursTakesTheShortArc)
{
    // Andromeda spans 23h50m to 0h10m; the nearest other boxes end at 354
    // degrees and start at 6.
    LookAt(0.0, 48.0, 40.0);
    Draw();
    Save("constellation_short_arc");
    const TRGBColour& boundary = Options().boundaryColour;
    EXPECT_TRUE(HasColourNear(ScreenOf(0.0, 50.0), 1, boundary)) << "the northern edge at 0h";
    EXPECT_TRUE(HasColourNear(ScreenOf(0.0, 46.0), 1, boundary)) << "the southern edge at 0h";
    EXPECT_TRUE(HasColourNear(ScreenOf(-2.5, 48.0), 1, boundary)) << "the western edge";
    // These points lie in the gaps between Andromeda's box, 357.5 to 2.5 degrees, and its
    // neighbours at 354 and 6. An edge drawn the long way round, from 2.5 up to 357.5, would cross
    // them, while the short arc leaves them dark.
    for (const double outside : {355.0, 356.0, 357.0, 3.0, 4.0, 5.0}) {
        EXPECT_FALSE(LitNear(ScreenOf(outside, 50.0), 2)) << "no wrong-way arc at " << outside;
        EXPECT_FALSE(LitNear(ScreenOf(outside, 46.0), 2)) << "no wrong-way arc at " << outside;
    }
}

// The argument is a squared length, so the limits grow with the square of the piece count:
// 65416074 is about 4 times 16354018, and 408850462 about 25 times. Neighbouring values pin the
// last chord of one count and the first of the next. A seventh piece would fall due near 36 times
// 16354018, about 588.7 million, but the largest 32-bit value still gives 6.
TEST(ConstellationLayerPieces, MeridianEdgesAreCutEveryFiveDegreesUpToSixPieces)
{
    struct Case {
        std::int64_t squaredChord;
        std::int32_t pieces;
    };
    const Case cases[] = {{0, 1},         {16354017, 1}, {16354018, 2}, {65416073, 2},  {65416074, 3},
                          {147186165, 3}, {147186166, 4}, {261664295, 4}, {261664296, 5}, {408850461, 5},
                          {408850462, 6}, {2147483647, 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.pieces, TConstellationLayer::MeridianPieces(c.squaredChord)) << c.squaredChord;
    }
}

TEST_P(RaisedEdge, EndsWithinTheToleranceMakeAParallelAndBeyondItAGreatCircle)
{
    LookAt(30.0, 38.0, 60.0);
    DrawHighlight(kRenderCygnus, TConstellationLayer::kCurrentColour, {0xFFFF, 0xFFFF, 0xFFFF});
    Save("constellation_raised_edge_" + std::to_string(GetParam()));
    // The limit belongs to the parallel side: a raise equal to the tolerance still makes a
    // parallel, and one unit more makes a great circle.
    const bool parallel = GetParam() <= kParallelEdgeZTolerance;
    // The middle of the edge lies at 30 degrees along the parallel; the
    // great circle through its ends rises to about 44.1 degrees there.
    const double greatCircle =
        std::atan(std::tan(40.0 * kRadiansPerDegree) / std::cos(std::numbers::pi / 6.0)) * kDegreesPerRadian;
    // The table's corners refer to the 1875 equator, so a sample point is turned to J2000 before
    // it is projected. Projected as it stands, it would land beside the drawn edge.
    const auto onScreen = [this](double ra, double dec) {
        LongPoint point;
        const double r = ra * kRadiansPerDegree;
        const double d = dec * kRadiansPerDegree;
        const FixedVector3 b1875 =
            VectorToFixed(Vector3(std::cos(d) * std::cos(r), std::cos(d) * std::sin(r), std::sin(d)));
        EXPECT_TRUE(projection_->SkyToScreenLong(
            kFrameEquatorJ2000, FixedMatrixTimesVector(kPrecessionB1875ToJ2000, b1875), point));
        return point;
    };
    // The pieces' inner ends are points of the chord, not of the sphere, so
    // the line runs a few pixels off the great circle itself; the two
    // answers lie about 50 pixels apart.
    EXPECT_EQ(parallel, LitNear(onScreen(30.0, 40.0), 1));
    // The ends are 60 degrees apart, so the middle is 30 degrees from either: tan 40 / cos 30 =
    // 0.8391 / 0.8660 = 0.969, whose arctangent is the 44.1 degrees sampled here.
    EXPECT_EQ(!parallel, LitNear(onScreen(30.0, greatCircle), 8));
    EXPECT_TRUE(LitNear(onScreen(30.0, 30.0), 1)) << "the southern edge is a parallel either way";
}

// The two raises are a single unit in z apart and meant to fall on either side of the tolerance,
// so both outcomes of the edge rule get drawn.
INSTANTIATE_TEST_SUITE_P(ZDifference, RaisedEdge, ::testing::Values(21474, 21475));

TEST_F(ConstellationLayerFixture, ALabelIsCentredOnItsDirection)
{
    // Antlia's box spans 6 to 12 degrees; its neighbours' names lie 6
    // degrees away on either side.
    LookAt(9.0, 48.0, 20.0);
    Options().boundaries = false;
    Options().labelsShown = true;
    Draw();
    const LongPoint centre = ScreenOf(9.0, 48.0);
    // The bounds start inside out, so the first lit pixel sets the four of them. If nothing is
    // lit, right stays below left and the assertion after the loop stops the test.
    std::int32_t left = 800;
    std::int32_t right = -1;
    std::int32_t top = 600;
    std::int32_t bottom = -1;
    for (std::int32_t v = centre.v - 30; v < centre.v + 30; ++v) {
        for (std::int32_t h = centre.h - 110; h < centre.h + 110; ++h) {
            if (Pixel(h, v) != 0) {
                left = std::min(left, h);
                right = std::max(right, h);
                top = std::min(top, v);
                bottom = std::max(bottom, v);
            }
        }
    }
    ASSERT_GT(right, left) << "\"Area 1\" is written";
    // Dividing by 2.0 keeps the half pixel: a name from 370 to 431 has its middle at 400.5, within
    // 2 of a centre at 400.
    EXPECT_NEAR(centre.h, (left + right) / 2.0, 2.0);
    // The vertical limits are loose: the lettering has to begin at or above the label point and
    // its lowest pixel may lie at most 20 pixels above it.
    EXPECT_LE(top, centre.v);
    EXPECT_GE(bottom, centre.v - 20);

    Options().astronomicalNames = false;
    Draw();
    EXPECT_FALSE(LitNear(centre, 30)) << "with neither name nothing is written";
}

TEST_F(ConstellationLayerFixture, ZodiacOnlyHidesOrionButStillHandsItToThePlugIns)
{
    // Created ahead of Draw() so that it is in place to collect the records the layer hands out.
    ConstellationRecordingPlugIns plugIns;
    LookAt(63.0, 0.0, 30.0);
    Options().zodiacOnly = true;
    Options().labelsShown = true;
    Draw();
    Save("constellation_zodiac_only");
    EXPECT_TRUE(HasColourNear(ScreenOf(61.5, 2.0), 1, Options().boundaryColour)) << "Taurus's northern edge";
    EXPECT_FALSE(LitNear(ScreenOf(64.5, 2.0), 2)) << "Orion's northern edge";

    // The result points into plugIns.records, so the lookup comes after the drawing that fills it.
    // It is null when the constellation was not handed over, which the assertions below check
    // before any use.
    const auto recordOf = [&plugIns](std::int32_t n) -> const PlugInObjectRecord* {
        for (const PlugInObjectRecord& record : plugIns.records) {
            if (record.catalogueNumber == n) {
                return &record;
            }
        }
        return nullptr;
    };
    const PlugInObjectRecord* taurus = recordOf(kRenderTaurus);
    const PlugInObjectRecord* orion = recordOf(kRenderOrion);
    ASSERT_NE(nullptr, taurus);
    ASSERT_NE(nullptr, orion);
    // Reads a field by its byte offset, which pins the record's memory layout and not just its
    // member names. Copying with memcpy avoids reading through a wrongly typed or misaligned
    // pointer.
    const auto bytes = [](const PlugInObjectRecord& record, std::size_t offset) {
        std::int32_t value = 0;
        std::memcpy(&value, reinterpret_cast<const char*>(&record) + offset, sizeof value);
        return value;
    };
    // Offset 32 tells the two apart: it is set for Taurus, which is in the zodiac, and zero for
    // Orion, which is handed over although it is hidden.
    EXPECT_EQ(0x5A6F6469, bytes(*taurus, 32));
    EXPECT_EQ(0, bytes(*orion, 32));
    // This is 0x43530000 plus Taurus's number, 78 or 0x4E, the same form as the identity code of
    // an object found under a point.
    EXPECT_EQ(0x4353004E, bytes(*taurus, 12));
    EXPECT_EQ(6000, bytes(*taurus, 16));
    EXPECT_EQ(kRenderTaurus, bytes(*taurus, 24));
    EXPECT_EQ(0, bytes(*taurus, 28));
    EXPECT_EQ(999, bytes(*taurus, 36));
    const FixedVector3 label = type->GetData().GetLabelDirection(kRenderTaurus);
    EXPECT_EQ(label.x, bytes(*taurus, 0));
    EXPECT_EQ(label.z, bytes(*taurus, 8));
    Point16 point;
    ASSERT_TRUE(projection_->SkyToScreenShort(kFrameEquatorJ2000, label, point));
    EXPECT_EQ(point.v, taurus->screenV);
    EXPECT_EQ(point.h, taurus->screenH);
    EXPECT_EQ(0, std::count_if(type->GetData().marks.begin(), type->GetData().marks.end(),
                               [](std::uint8_t mark) { return mark != 0; }))
        << "the label pass clears the marks";
}

TEST_F(ConstellationLayerFixture, BlackAndWhitePrintingDrawsBlackLinesAsWideAsThePrintScale)
{
    LookAt(64.5, 1.0, 40.0);
    Options().figures = true;
    Options().figureStyle = kTavFigureStyle;
    view_->printing = true;
    // Counts the dark pixels in a row of 17 centred on the point, which measures the width of a
    // line crossing that row. A dark pixel also has to be pure black, so grey or coloured ink
    // fails.
    const auto darkAlong = [this](const LongPoint& at) {
        std::int32_t dark = 0;
        for (std::int32_t h = at.h - 8; h <= at.h + 8; ++h) {
            if (Pixel(h, at.v) != kRenderWhite) {
                EXPECT_EQ(0U, Pixel(h, at.v)) << "black on paper";
                ++dark;
            }
        }
        return dark;
    };
    // Orion's eastern edge is a meridian; its figure crosses the box's
    // centre.
    view_->printScale = 4.0;
    Draw(kRenderWhite);
    Save("constellation_printing");
    EXPECT_GE(darkAlong(ScreenOf(66.0, 1.0)), 3) << "the boundary pen is 4 wide";
    // The figure is a sloping line, which can cover more pixels of a row than its pen is wide, so
    // its count is kept and compared with the one at the smaller scale instead of with a fixed
    // width.
    const std::int32_t wideFigure = darkAlong(ScreenOf(64.5, 1.0));
    view_->printScale = 1.9;
    Draw(kRenderWhite);
    EXPECT_EQ(1, darkAlong(ScreenOf(66.0, 1.0))) << "1.9 truncates to 1";
    const std::int32_t thinFigure = darkAlong(ScreenOf(64.5, 1.0));
    EXPECT_GE(thinFigure, 1);
    EXPECT_GT(wideFigure, thinFigure) << "the figure pen is 4 / 2 = 2 wide from a scale of 2 on";
}

TEST_F(ConstellationLayerFixture, ChartColoursAndColourPrintersTakeTheChartTwins)
{
    LookAt(64.5, 1.0, 40.0);
    view_->chartView = true;
    Draw();
    EXPECT_TRUE(HasColourNear(ScreenOf(66.0, 1.0), 1, Options().chartBoundaryColour));
    EXPECT_FALSE(HasColourNear(ScreenOf(66.0, 1.0), 1, Options().boundaryColour));
    // With the chart view off again, printing on a colour printer has to be enough by itself to
    // select the chart colours.
    view_->chartView = false;
    view_->printing = true;
    view_->colourPrinter = true;
    Draw();
    EXPECT_TRUE(HasColourNear(ScreenOf(66.0, 1.0), 1, Options().chartBoundaryColour));
}

TEST_F(OrionHighlight, ModeZeroDrawsEverythingInTheCurrentColour)
{
    // These options would hide the name, the boundary and, as Orion is outside the zodiac, the
    // constellation itself. The highlight has to override them while it draws and put them back
    // afterwards.
    Options().labelsShown = false;
    Options().boundaries = false;
    Options().zodiacOnly = true;
    DrawHighlight(kRenderOrion, TConstellationLayer::kCurrentColour, kRenderCurrent);
    Save("constellation_highlight_current");
    EXPECT_TRUE(HasColourNear(ScreenOf(66.0, 1.0), 1, kRenderCurrent)) << "boundary";
    // A quarter of the way along the figure's diagonal from (63, 0) to (66, 2): 63 + 3/4 = 63.75
    // and 2/4 = 0.5, away from the name at the centre.
    EXPECT_TRUE(HasColourNear(ScreenOf(63.75, 0.5), 1, kRenderCurrent)) << "figure";
    EXPECT_TRUE(HasColourNear(NameSample(), 3, kRenderCurrent)) << "name";
    EXPECT_FALSE(LitNear(ScreenOf(61.5, 1.0), 4)) << "Taurus is not drawn";
    EXPECT_TRUE(Options().zodiacOnly) << "the options are left as they were";
    EXPECT_FALSE(Options().boundaries);
    EXPECT_FALSE(Options().labelsShown);
    // The mode is kept in the layer, so it has to return to the option colours or it would carry
    // over into the next ordinary drawing.
    EXPECT_EQ(TConstellationLayer::kOptionColours, layer->colourMode);
}

TEST_F(OrionHighlight, ModeOneDrawsTheToolWindowsPartsInTheSelectionColour)
{
    application_.selectionColour = {0xFFFF, 0, 0xFFFF};
    // The parts are listed as name, boundary, figure and picture, so this asks for the boundary
    // and the figure.
    application_.selectedConstellationParts = {false, true, true, false};
    Options().figureStyle = kTavFigureStyle;
    DrawHighlight(kRenderOrion, TConstellationLayer::kToolWindowColours, kRenderCurrent);
    Save("constellation_highlight_tool_window");
    EXPECT_TRUE(HasColourNear(ScreenOf(66.0, 1.0), 1, application_.selectionColour)) << "boundary";
    EXPECT_TRUE(HasColourNear(ScreenOf(63.75, 0.5), 1, Options().figureColour)) << "the figure keeps its colour";

    application_.selectedConstellationParts = {true, false, false, false};
    DrawHighlight(kRenderOrion, TConstellationLayer::kToolWindowColours, kRenderCurrent);
    EXPECT_FALSE(LitNear(ScreenOf(66.0, 1.0), 2)) << "no boundary";
    EXPECT_FALSE(LitNear(ScreenOf(63.75, 0.5), 2)) << "no figure";
    EXPECT_TRUE(HasColourNear(NameSample(), 3, application_.selectionColour)) << "the name";
}

TEST_F(ConstellationLayerFixture, TheAndromedaSelectionIsAnsweredUnderThePoint)
{
    LookAt(0.0, 48.0, 40.0);
    const LongPoint inside = ScreenOf(1.0, 48.0);
    // Starts at -1 so that the 0 expected below proves the call wrote it.
    std::int32_t distance = -1;
    const auto found =
        layer->FindObjectAt(*view_, Point16{static_cast<std::int16_t>(inside.v), static_cast<std::int16_t>(inside.h)},
                            distance);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(0, distance);
    EXPECT_EQ(0x43530000U + kRenderAndromeda, found->GetIdentityCode());
}

TEST_F(ConstellationPictures, PicturesAreDrawnOnScreenButNeverInChartColoursOrOnPaper)
{
    Draw();
    Save("constellation_picture");
    EXPECT_TRUE(HasColourNear(Betelgeuse(), 2, {0xFFFF, 0xFFFF, 0xFFFF})) << "the picture's mark over its star";

    // The dark results from here on mean something only because the same spot was lit above; by
    // themselves they would also fit a wrongly placed sample.
    view_->chartView = true;
    Draw();
    EXPECT_FALSE(LitNear(Betelgeuse(), 3)) << "no pictures in chart colours";
    view_->chartView = false;
    view_->printing = true;
    view_->colourPrinter = true;
    Draw();
    EXPECT_FALSE(LitNear(Betelgeuse(), 3)) << "no pictures on paper";
}

TEST_F(ConstellationPictures, AHighlightWhosePictureIsNotDrawnShowsTheFigureInstead)
{
    // Only the picture is asked for, and chart colours rule pictures out. The figure then appears
    // although its own part is off, in the chart figure colour, and it lies in the data fixture's
    // box, not where the picture would have been.
    application_.selectedConstellationParts = {false, false, false, true};
    Options().figureStyle = kTavFigureStyle;
    view_->chartView = true;
    DrawHighlight(kRenderOrion, TConstellationLayer::kToolWindowColours, kRenderCurrent);
    EXPECT_FALSE(LitNear(Betelgeuse(), 3));
    EXPECT_TRUE(HasColourNear(ScreenOf(63.75, 0.5), 1, Options().chartFigureColour)) << "the figure falls back";
}
