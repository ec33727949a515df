/*
 * Checks the Milky Way's options, its visibility rule, the checks on its file and the loading of a
 * data folder, all without drawing. The options tests work on bare option sets, which they write
 * to a stream and read back, reset to defaults or drive by a command. The fixture tests write
 * polygon files into a scratch folder, some damaged on purpose, and build layers or layer types
 * from them.
 */
#include "skydata/milkyway/milky_way_layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "framework/io/handle_stream.h"
#include "platform/error_codes.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/milkyway/register_milkyway.h"
#include "skydata/options/option_set_list.h"
#include "skydata/sky_data_classes.h"
#include "tests/skydata/milkyway/milky_way_fixture.h"
#include "tests/skydata/option_record.h"
#include "tests/support/code_of.h"
#include "tests/support/program_resources.h"

namespace {

using MilkyWayLayerTest = MilkyWayFixture;

TEST(MilkyWayOptionsTest, RecordsBeforeVersionThreeReadTheHideFlagAsOn)
{
    TMilkyWayOptions set;
    set.SetDefaults();
    set.SetFillColour({0x1000, 0x2000, 0x3000});
    // Off is the opposite of what a version 2 record must read as, so the two versions give
    // different answers: true for 2, where the stored state is not used, and false for 3.
    set.hideWhenNarrow = false;
    for (const std::int32_t version : {2, 3}) {
        const auto read = ReadBackRecord<TMilkyWayOptions>(set, version);
        EXPECT_EQ(read->fillColour, set.fillColour) << version;
        EXPECT_EQ(read->chartFillColour, set.chartFillColour) << "recomputed on reading, version " << version;
        EXPECT_EQ(read->hideWhenNarrow, version < 3) << version;
    }
}

TEST(MilkyWayOptionsTest, DefaultsOfTheMilkyWayAndOfTheFurtherSets)
{
    TMilkyWayOptions milkyWay;
    TMilkyWayVariantOptions further;
    // Both sets are first moved away from their defaults, so the checks below see the work of
    // SetDefaults and not values left by a constructor.
    milkyWay.Hide();
    further.hideWhenNarrow = false;
    milkyWay.SetDefaults();
    further.SetDefaults();
    EXPECT_TRUE(milkyWay.shown && further.shown);
    EXPECT_TRUE(milkyWay.hideWhenNarrow && further.hideWhenNarrow);
    EXPECT_EQ(milkyWay.fillColour, (TRGBColour{0, 0, 0x121E}));
    EXPECT_EQ(further.fillColour, (TRGBColour{0x3821, 0, 0}));
    EXPECT_EQ(further.tag, TMilkyWayVariantOptions::kClassId);
    EXPECT_EQ(further.id, 2050);
    EXPECT_EQ(further.group, 2);
}

TEST(MilkyWayOptionsTest, TheCommandPostsAnUndoableActionOrTogglesWithoutASky)
{
    TMilkyWayOptions set;
    set.SetDefaults();
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 text;
    set.FindCommandStatus(kMilkyWayCommand, nullptr, enabled, usesMark, mark, text);
    EXPECT_TRUE(enabled && usesMark);
    EXPECT_EQ(mark, 18);
    // The next command number does not belong to the set, so it is neither enabled here nor obeyed
    // below.
    set.FindCommandStatus(kMilkyWayCommand + 1, nullptr, enabled, usesMark, mark, text);
    EXPECT_FALSE(enabled);

    EXPECT_FALSE(set.ObeyCommand(kMilkyWayCommand + 1, nullptr));
    // Without a sky the flag flips directly, from shown to hidden.
    EXPECT_TRUE(set.ObeyCommand(kMilkyWayCommand, nullptr));
    EXPECT_FALSE(set.shown);
    FakeSkyState state;
    FakeLayerActions layerActions;
    // With a sky the same command goes through an action posted to the state, and the flag flips
    // back to shown.
    EXPECT_TRUE(set.ObeyCommand(kMilkyWayCommand, &state));
    EXPECT_TRUE(set.shown);
    EXPECT_EQ(state.actions.size(), 1u);
}

TEST(MilkyWayOptionsTest, AFurtherSetWritesItsTagAloneAndAListPassesOverIt)
{
    ProgramResources resources;
    RegisterSkyDataClasses();
    TMilkyWayVariantOptions further;
    further.SetDefaults();
    TMilkyWayOptions written;
    written.SetDefaults();
    written.SetFillColour({0x4000, 0x5000, 0x6000});
    written.hideWhenNarrow = false;

    LHandleStream tagOnly;
    further.Write(tagOnly, kCurrentStreamVersion);
    // Four bytes hold the tag and nothing more, so neither the colours nor the hide flag of a
    // further set reach the stream.
    EXPECT_EQ(tagOnly.GetLength(), 4);

    LHandleStream list;
    // The record that is only a tag goes first: the second one reads back correctly only if the
    // reader steps over exactly those four bytes.
    WriteOptionSetList({&further, &written}, list, kCurrentStreamVersion);
    // Writing leaves the marker at the end, so it is moved back before the list is read.
    list.SetMarker(0, platform::PositionMode::FromStart);
    TMilkyWayVariantOptions residentFurther;
    residentFurther.SetDefaults();
    // A colour unlike both the default and the written one, so that any restoring would show.
    residentFurther.SetFillColour({1, 2, 3});
    TMilkyWayOptions resident;
    resident.SetDefaults();
    // The count is 2 because the further set's record is counted as well, although it changes
    // nothing.
    EXPECT_EQ(ReadOptionSetList({&residentFurther, &resident}, list, kCurrentStreamVersion), 2);
    EXPECT_EQ(resident.fillColour, written.fillColour);
    EXPECT_FALSE(resident.hideWhenNarrow);
    EXPECT_EQ(residentFurther.fillColour, (TRGBColour{1, 2, 3})) << "never restored";
}

TEST_F(MilkyWayLayerTest, ShownOnlyUnderADarkSkyAndInWideViewsWhileHideIsOn)
{
    MakeLayer(WriteTestPolygonFile(folder.Path() / "Milky Way.ssd", kMilkyWayFileKind, {GazeSquare()}));
    // Both limits are exclusive: a sky limit of 800 hides the layer and 801 shows it, a field of
    // 25 degrees hides it and 26 shows it. Turning the flag off lifts the width rule alone, so 800
    // at 60 degrees stays hidden while 801 at 25 degrees is shown.
    const struct {
        std::int16_t skyLimit;
        double fieldDegrees;
        bool hide;
        bool shown;
    } cases[] = {
        {800, 60.0, true, false}, {801, 60.0, true, true},  {800, 60.0, false, false},
        {801, 25.0, true, false}, {801, 26.0, true, true},  {801, 25.0, false, true},
    };
    for (const auto& c : cases) {
        background->limit = c.skyLimit;
        LookAt(c.fieldDegrees);
        // LookAt changes only the view, so the layer is attached again before it is asked.
        layer->AttachToView(*view_);
        LayerOptions().hideWhenNarrow = c.hide;
        EXPECT_EQ(layer->IsShown(false), c.shown) << c.skyLimit << " " << c.fieldDegrees << " " << c.hide;
    }
}

TEST_F(MilkyWayLayerTest, AFileWhoseCountsRunPastTheirCellIsRefused)
{
    // One polygon of three vertices, from which each damaged run is made by a single change.
    // Raising byte 11 makes the vertex count promise more than the run holds, and raising byte 3
    // does the same for the polygon count.
    std::vector<std::uint8_t> good = PolygonRun({{{50.0, 10.0}, {55.0, 10.0}, {55.0, 15.0}}});
    std::vector<std::uint8_t> longVertexCount = good;
    longVertexCount[11] += 1;
    std::vector<std::uint8_t> longPolygonCount = good;
    longPolygonCount[3] += 1;
    // The opposite damage: the counts fit, but a byte is left over after the last polygon.
    std::vector<std::uint8_t> trailingBytes = good;
    trailingBytes.push_back(0);
    const struct {
        const char* name;
        std::vector<std::uint8_t> run;
        std::int32_t code;
    } cases[] = {
        {"good", good, 0},
        {"vertex count past the run", longVertexCount, platform::kCodeAssertion},
        {"polygon count past the run", longPolygonCount, platform::kCodeAssertion},
        {"bytes after the last polygon", trailingBytes, platform::kCodeAssertion},
        {"no polygons", {0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        // Each case gets a file of its own, named after it.
        const auto path = WriteRawPolygonRun(folder.Path() / (std::string(c.name) + ".ssd"), c.run);
        // The refusal has to come while the file is opened or the type is constructed, since
        // nothing else happens in the lambda; 0 stands for no error.
        EXPECT_EQ(CodeOf([&] { TMilkyWayLayerType type(OpenChunkedCatalogue(path, ECatalogueAccess::kLoaded)); }),
                  c.code)
            << c.name;
    }
}

TEST_F(MilkyWayLayerTest, TheLoaderKeepsTheFirstMilkyWayAndMakesATypeOfEachFurtherSet)
{
    ProgramResources resources;
    // The loading has to be installed before ReadDataFolder, which finds the kinds of file through
    // it.
    InstallMilkyWayDataLoading();
    const auto data = folder.Path() / "data";
    std::filesystem::create_directories(data);
    // B is written before A, so A being kept cannot come from the order of writing.
    WriteTestPolygonFile(data / "B Milky Way.ssd", kMilkyWayFileKind, {GazeSquare()});
    WriteTestPolygonFile(data / "A Milky Way.ssd", kMilkyWayFileKind, {GazeSquare()});
    WriteTestPolygonFile(data / "C Clouds.ssd", kFurtherPolygonsFileKind, {GazeSquare()});
    WriteTestPolygonFile(data / "D Clouds.ssd", kFurtherPolygonsFileKind, {GazeSquare()});
    TSkyLayerTypeList list;
    list.ReadDataFolder(nullptr, data, ECatalogueAccess::kMapped);

    std::vector<TSkyLayerType*> milkyWays;
    std::vector<TSkyLayerType*> further;
    // Positions in the list count from 1, so the last one equals Count().
    for (std::int32_t position = 1; position <= list.Count(); ++position) {
        TSkyLayerType* type = list.TypeAt(position);
        (type->id == kMilkyWayLayerId ? milkyWays : further).push_back(type);
    }
    // Asserted rather than expected, because the lines below index the first element.
    ASSERT_EQ(milkyWays.size(), 1u);
    EXPECT_EQ(static_cast<TMilkyWayLayerType*>(milkyWays[0])->Catalogue().Spec().path.filename(), "A Milky Way.ssd");
    EXPECT_EQ(milkyWays[0]->subId, 2000);
    ASSERT_EQ(further.size(), 2u);
    for (TSkyLayerType* type : further) {
        EXPECT_EQ(type->id, TMilkyWayVariantLayerType::kLayerId);
        EXPECT_EQ(type->subId, TMilkyWayVariantLayerType::kDrawingOrder);
        EXPECT_EQ(type->currentOptions->tag, TMilkyWayVariantOptions::kClassId);
        EXPECT_FALSE(type->AddOptionsMenuItems(0));
    }
}

} // namespace
