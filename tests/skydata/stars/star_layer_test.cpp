/*
 * Tests the star layer against the fixture's fake view, background and small catalogues. A typical
 * test adds catalogues, adjusts the layer type or the options, calls MakeLayer, draws, and then
 * reads the layer's fields, the catalogues' visitor counters or the canvas pixels. Stars and view
 * centres are placed by an offset from the gaze, so a star and the pixel where it is looked for
 * come from the same number. The last test works without the fixture: it writes catalogue files
 * and has a layer type list read them.
 */
#include "astro/frame_codes.h"
#include "skydata/stars/star_layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "tests/skydata/stars/star_layer_fixture_view.h"

namespace {

class StarLayerTest : public StarLayerFixture {
protected:
    // The view's limit L and base B for stars.
    std::int16_t ViewLimit(std::int16_t& base) const
    {
        std::int16_t scrolling = 0;
        return state_.magnitudeLimits.StarLimitsForView(*view_, base, scrolling);
    }
    // Draws again with the limits worked out afresh.
    void DrawAfresh(bool quick = false)
    {
        view_->fullRedraw = true;
        Draw(quick);
        view_->fullRedraw = false;
    }
    // The view's centre pixel, whose direction the sky moves to.
    FixedVector3 DirectionAtOffset(double raOffset)
    {
        return TestStarDirection(kGazeRightAscension + raOffset, kGazeDeclination);
    }
};

TEST_F(StarLayerTest, LimitsFollowQuickModeAndNeverPassTheSkyLimit)
{
    AddCatalogue("Stars", {StarNearGaze(1, 300)});
    MakeLayer();
    // Outside basic mode the offset is added to the base. An offset of 200 keeps the limit and the
    // base apart, so the cases below can tell which of the two a drawing used.
    state_.magnitudeLimits.basicMode = false;
    state_.magnitudeLimits.starOffset = 200;
    std::int16_t base = 0;
    const std::int16_t limit = ViewLimit(base);
    ASSERT_EQ(limit, base + 200);

    enum class Expect { kLimit, kBase, kSkyLimit };
    // Quick drawing falls back to the base only when quickHide is set as well, and a bright sky
    // lowers whatever those two flags chose. In the last row the base would apply, but the sky
    // limit of base - 50 is lower still and wins.
    const struct {
        bool quick;
        bool quickHide;
        bool brightSky;
        Expect expect;
    } cases[] = {
        {false, true, false, Expect::kLimit},
        {true, true, false, Expect::kBase},
        {true, false, false, Expect::kLimit},
        {false, false, true, Expect::kSkyLimit},
        {true, true, true, Expect::kSkyLimit},
    };
    for (const auto& c : cases) {
        type.quickHide = c.quickHide;
        const std::int16_t skyLimit = static_cast<std::int16_t>(base - 50);
        background->limit = c.brightSky ? skyLimit : kNoSkyLimit;
        DrawAfresh(c.quick);
        const std::int16_t expected = c.expect == Expect::kLimit ? limit : c.expect == Expect::kBase ? base : skyLimit;
        EXPECT_EQ(layer->faintestMagnitude, expected) << c.quick << c.quickHide << c.brightSky;
        EXPECT_EQ(layer->GetSkyLimit(), expected);
        // The size reference depends on the base and not on the limit in force, so cutting the
        // faint stars does not shift it.
        EXPECT_EQ(layer->sizeReference, base + kDefaultStarSizeOffset);
    }
}

TEST_F(StarLayerTest, AMovingSkyThatJumpsFartherThanTheViewDrawsNothingFainterThan899)
{
    MakeLayer();
    std::int16_t base = 0;
    const std::int16_t limit = ViewLimit(base);
    ASSERT_GT(limit, kMovingSkyFaintest);

    // The cap needs three things at once: a sky that runs forward or backward or is being dragged,
    // a large jump, and basic mode. The first three rows have them all; the other four each lack
    // one, and the ordinary limit holds. Real-time flow does not count as moving here.
    const struct {
        std::int32_t flow;
        bool dragging;
        double jump;   // radians from the recorded centre
        bool basic;
        std::int16_t expected;
    } cases[] = {
        {kFlowForward, false, 0.5, true, kMovingSkyFaintest},
        {kFlowBackward, false, 0.5, true, kMovingSkyFaintest},
        {kFlowStopped, true, 0.5, true, kMovingSkyFaintest},
        {kFlowStopped, false, 0.5, true, limit},
        {kFlowRealTime, false, 0.5, true, limit},
        {kFlowForward, false, 0.01, true, limit},
        {kFlowForward, false, 0.5, false, limit},
    };
    for (const auto& c : cases) {
        state_.GetTimeFlow()->SetFlowMode(c.flow, false);
        view_->trackerDragging = c.dragging;
        state_.magnitudeLimits.basicMode = c.basic;
        view_->lastFullDrawing =
            FakeSkyView::FullDrawing{kWholeImage, DirectionAtOffset(c.jump), projection_->GetScale()};
        DrawAfresh();
        EXPECT_EQ(layer->faintestMagnitude, c.expected) << c.flow << c.dragging << c.jump << c.basic;
    }
}

TEST_F(StarLayerTest, ACatalogueWhoseBrightestStarIsAtTheLimitIsSkipped)
{
    // Faint enough to be single-pixel dots.
    AddCatalogue("Drawn", {StarNearGaze(1, 950, 0.01)});
    AddCatalogue("Skipped", {StarNearGaze(2, 1000, -0.01)});
    type.antialiased = false;
    MakeLayer();
    // The background brings the layer's limit down to 1000. A brightest star of 950 lets its
    // catalogue through; one of exactly 1000 does not.
    background->limit = 1000;
    Draw();
    ASSERT_EQ(layer->faintestMagnitude, 1000);

    canvas.image.BeginDrawing();
    canvas.image.BeginPixelAccess();
    for (const auto& [offset, lit] : {std::pair{0.01, true}, std::pair{-0.01, false}}) {
        Point16 point;
        ASSERT_TRUE(projection_->SkyToScreenShort(kFrameEquatorJ2000, DirectionAtOffset(offset), point));
        EXPECT_EQ(canvas.Pixel(point.h, point.v) != 0, lit) << offset;
    }
    canvas.image.EndDrawing();
}

TEST_F(StarLayerTest, ChartAndPrintedViewsTakeTheChartVisitorOthersSpritesOrDots)
{
    TestStarCatalogue& catalogue = AddCatalogue("Stars", {StarNearGaze(1, 300)});
    MakeLayer();
    enum class Visitor { kChart, kDots, kSprites };
    // A chart or printed view overrides the antialiasing switch: row one has it on, row two off,
    // and both take the chart visitor. In the last two rows the switch chooses between sprites and
    // dots.
    const struct {
        bool chartView;
        bool printing;
        bool antialiased;
        Visitor expected;
    } cases[] = {
        {true, false, true, Visitor::kChart},
        {false, true, false, Visitor::kChart},
        {false, false, true, Visitor::kSprites},
        {false, false, false, Visitor::kDots},
    };
    for (const auto& c : cases) {
        view_->chartView = c.chartView;
        view_->printing = c.printing;
        type.antialiased = c.antialiased;
        catalogue.chartRuns = catalogue.dotRuns = catalogue.spriteRuns = 0;
        Draw();
        EXPECT_EQ(catalogue.chartRuns > 0, c.expected == Visitor::kChart) << c.chartView << c.printing;
        EXPECT_EQ(catalogue.dotRuns > 0, c.expected == Visitor::kDots) << c.chartView << c.printing;
        EXPECT_EQ(catalogue.spriteRuns > 0, c.expected == Visitor::kSprites) << c.chartView << c.printing;
    }
}

TEST_F(StarLayerTest, TheGlobalStarSettingsTravelBetweenTheLayerTypeAndItsOptionSets)
{
    MakeLayer();
    type.sizeOffset = 320;
    type.spareValue = 2.5;
    type.antialiased = false;
    layer->SyncOptions();
    EXPECT_EQ(CurrentOptions().sizeOffset, 320);
    EXPECT_EQ(CurrentOptions().spareValue, 2.5);
    EXPECT_FALSE(CurrentOptions().antialiased);

    CurrentOptions().sizeOffset = -40;
    CurrentOptions().spareValue = 7.0;
    CurrentOptions().antialiased = true;
    // SyncOptions carried the values from the type to the options; TakeOptions carries them back,
    // but only when given true. After the call with false the type still has 320, not the edited
    // -40.
    layer->TakeOptions(false);
    EXPECT_EQ(type.sizeOffset, 320);
    layer->TakeOptions(true);
    EXPECT_EQ(type.sizeOffset, -40);
    EXPECT_EQ(type.spareValue, 7.0);
    EXPECT_TRUE(type.antialiased);
}

TEST_F(StarLayerTest, LabelsSurviveAHitTestBetweenAChangeAndTheNextDrawing)
{
    std::vector<TestStar> stars;
    // Twelve stars of magnitudes 200 to 750 compete for ten labels, so the list is filled to its
    // count. Star 1 sits at offset 0.002 * 0 - 0.01 = -0.01, where the hit test below looks for
    // it.
    for (std::uint32_t i = 0; i < 12; ++i) {
        stars.push_back(StarNearGaze(i + 1, static_cast<std::int16_t>(200 + 50 * i), 0.002 * i - 0.01, 0.001 * i));
    }
    AddCatalogue("Stars", stars);
    CurrentOptions().labelsShown = true;
    MakeLayer();
    Draw();
    ASSERT_NE(layer->labelList, nullptr);
    EXPECT_EQ(layer->labelList->Count(), 10);

    // The raised stamp makes the drawn list out of date. The hit test must leave that list alone
    // all the same, which the comparison of pointers watches; replacing it is the next drawing's
    // work.
    ++state_.drawingStamp;
    const TLabelList* drawnList = layer->labelList.get();
    std::int32_t distance = 0;
    Point16 centre;
    ASSERT_TRUE(projection_->SkyToScreenShort(kFrameEquatorJ2000, DirectionAtOffset(-0.01), centre));
    const auto found = layer->FindObjectAt(*view_, centre, distance);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetIdentityCode(), 1u);
    EXPECT_EQ(layer->labelList.get(), drawnList);

    Draw();
    ASSERT_NE(layer->labelList, nullptr);
    EXPECT_EQ(layer->labelList->Count(), 10);
    EXPECT_EQ(layer->labelGeneration, static_cast<std::int32_t>(state_.drawingStamp));
    // A drawing without a change draws the same labels again.
    const TLabelList* kept = layer->labelList.get();
    Draw();
    EXPECT_EQ(layer->labelList.get(), kept);
    EXPECT_EQ(layer->labelList->Count(), 10);
}

TEST_F(StarLayerTest, TheEleventhBrighterStarDisplacesTheFaintestLabel)
{
    std::vector<TestStar> stars;
    for (std::uint32_t i = 0; i < 11; ++i) {
        // Whatever order the cells give them in, the list keeps the ten
        // brightest.
        stars.push_back(StarNearGaze(i + 1, static_cast<std::int16_t>(1100 - 100 * i), 0.003 * i - 0.015));
    }
    AddCatalogue("Stars", stars);
    CurrentOptions().labelsShown = true;
    CurrentOptions().labelCount = 10;
    MakeLayer();
    Draw();
    // The faintest star, 1100, must be within the drawing limit. Were it cut there, ten stars
    // would remain and the count would be right without any label having been displaced.
    ASSERT_GE(layer->faintestMagnitude, 1100);
    ASSERT_NE(layer->labelList, nullptr);
    ASSERT_EQ(layer->labelList->Count(), 10);
    std::vector<std::int16_t> magnitudes;
    for (const LabelItem* item = layer->labelList->First(); item != nullptr; item = item->next.get()) {
        magnitudes.push_back(item->magnitude);
    }
    EXPECT_EQ(magnitudes, (std::vector<std::int16_t>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
    EXPECT_EQ(layer->labelThreshold, 1000);
}

TEST_F(StarLayerTest, FindAgainContinuesInTheCatalogueOfTheLastAnswer)
{
    TestStarCatalogue& bright = AddCatalogue("Bright", {StarNearGaze(1, 100)});
    TestStarCatalogue& faint = AddCatalogue("Faint", {StarNearGaze(2, 500)});
    bright.findsPerReset = 1;
    bright.foundNumber = 1;
    faint.findsPerReset = 2;
    faint.foundNumber = 2;
    type.findMenuItem = 10;
    MakeLayer();

    FakeFinder finder;
    // The first call gets 1 from Bright; when Bright has no more, the search moves on to Faint,
    // which gives 2 twice, and then null ends the loop. The index is left at 1, so the second
    // round succeeds only if the reset goes back to the first catalogue.
    for (int round = 0; round < 2; ++round) {
        layer->ResetObjectIterator();
        std::vector<std::uint32_t> found;
        while (auto selection = layer->NextObject(finder)) {
            found.push_back(selection->GetIdentityCode());
        }
        EXPECT_EQ(found, (std::vector<std::uint32_t>{1, 2, 2}));
        EXPECT_EQ(layer->searchIndex, 1);
    }
    layer->ResetObjectIterator();
    // The type answers to menu item 10. A finder made with 5 gets nothing, even straight after a
    // reset.
    FakeFinder otherKind(5);
    EXPECT_EQ(layer->NextObject(otherKind), nullptr);
}

TEST_F(StarLayerTest, OnChartViewsAStarsLabelStartsAtTheEdgeOfItsDisc)
{
    MakeLayer();
    layer->sizeReference = 1000;
    TestStarRecord record;
    record.direction = DirectionAtOffset(0.0);
    record.magnitude = 200;
    FixtureStarSelection selection(record);

    Point16 onScreen;
    ASSERT_TRUE(selection.ProjectToView(*view_, onScreen));
    view_->chartView = true;
    Point16 onChart;
    ASSERT_TRUE(selection.ProjectToView(*view_, onChart));
    EXPECT_EQ(layer->GetSymbolSize(*view_, 200), 9);
    // The disc for magnitude 200 against reference 1000 measures 9, and 9 / 2 = 4 in whole pixels,
    // so the chart label begins 4 pixels to the right at the same height.
    EXPECT_EQ(onChart.h, onScreen.h + 4);
    EXPECT_EQ(onChart.v, onScreen.v);
}

// Registers a maker for Guide Star Catalog region files while it lives.
class RegionMakerScope {
public:
    // Writes through a reference to the slot for this file kind. The destructor leaves null there,
    // not an earlier maker, so two of these scopes must not overlap.
    RegionMakerScope() { StarCatalogueMakerFor(EDataFileKind::kGuideStarRegion) = MakeTestStarCatalogue; }
    ~RegionMakerScope() { StarCatalogueMakerFor(EDataFileKind::kGuideStarRegion) = nullptr; }
    RegionMakerScope(const RegionMakerScope&) = delete;
    RegionMakerScope& operator=(const RegionMakerScope&) = delete;
};

TEST(StarLayerTypeTest, RegionFilesOfEqualLengthAreBothReadAndAnIdenticalCopyIsDropped)
{
    // Declared first and so destroyed last: the maker is in place during the reading, and the list
    // goes before the folder does.
    const RegionMakerScope maker;
    ScratchFolder folder;
    const auto first = folder / "first.ssd";
    const auto second = folder / "second.ssd";
    const auto copy = folder / "copy.ssd";
    const auto longer = folder / "longer.ssd";
    // The files first and second hold one star each and differ in its magnitude and number, which
    // keeps their lengths equal. The longer file starts with the star of first but has another
    // after it, so a shared beginning does not make a duplicate.
    WriteTestStarCatalogue(first, 7, {TestStar{0.5, 0.2, 700, 1}});
    WriteTestStarCatalogue(longer, 7, {TestStar{0.5, 0.2, 700, 1}, TestStar{0.6, 0.2, 720, 3}});
    WriteTestStarCatalogue(second, 7, {TestStar{0.5, 0.2, 710, 2}});
    std::filesystem::copy_file(first, copy);
    ASSERT_EQ(std::filesystem::file_size(first), std::filesystem::file_size(second));

    TSkyLayerTypeList list;
    for (const auto& file : {first, second, copy, longer}) {
        list.ReadDataFile(file, nullptr, ECatalogueAccess::kMapped);
    }
    auto* type = dynamic_cast<TStarLayerType*>(list.FindLayerType(kStarLayerId));
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->catalogues.size(), 3u);
    EXPECT_EQ(type->catalogues[0]->Spec().path, first);
    EXPECT_EQ(type->catalogues[1]->Spec().path, second);
    EXPECT_EQ(type->catalogues[2]->Spec().path, longer);
    EXPECT_TRUE(type->HasCatalogueFile(type->catalogues[0]->Spec()));
}

} // namespace
