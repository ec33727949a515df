/*
 * Checks the constellation option set apart from any panel or drawing: its stored form in several
 * stream versions, its defaults and copying, its paired ordinary and chart colours, and its menu
 * command. Many of the tests begin with MakeOddConstellationSet, which moves the fields off their
 * defaults, so a field that is skipped in reading, resetting or copying shows up. The stream tests
 * write a set in a given version and read it into another one, then compare field by field.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "framework/ports/program_values.h"
#include "framework/windows/window.h"
#include "graphics/drawing_utilities.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/options/option_set_list.h"
#include "skydata/sky_data_classes.h"
#include "skydata/ports/layer_action.h"
#include "tests/skydata/option_record.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/options_fakes.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"

namespace {

// The three channels of a colour differ from one another, and the colours differ too, so swapped
// channels or swapped fields do not go unnoticed.
constexpr TRGBColour kOddFigureColour{0x1234, 0x5678, 0x9ABC};
constexpr TRGBColour kOddBoundaryColour{0x4321, 0x0101, 0x2020};
constexpr TRGBColour kOddLabelColour{0x0F0F, 0xF0F0, 0x3333};

// A set with every constellation field away from its defaults.
void MakeOddConstellationSet(TConstellationOptions& set)
{
    // Fills the fields not listed below, such as those of the base class, before the constellation
    // fields are overwritten.
    set.SetDefaults();
    set.labelsShown = false;
    set.astronomicalNames = false;
    set.commonNames = true;
    set.boundaries = true;
    set.figures = false;
    set.figureStyle = kAstronomicalFigureStyle;
    set.zodiacOnly = true;
    set.pictures = true;
    set.brightness = 0x4000;
    set.quality = 2;
    set.figureColour = kOddFigureColour;
    set.boundaryColour = kOddBoundaryColour;
    set.colour = kOddLabelColour;
    // Both calls have to come after the three colours are set, because the chart twins are
    // computed from them; called earlier they would hold the twins of the default colours.
    set.DeriveChartColour();
    set.DeriveChartColours();
}

TEST(ConstellationOptions, RecordsOfEachVersionReadTheirFieldsAndDefaultTheMissingOnes)
{
    TConstellationOptions set;
    MakeOddConstellationSet(set);
    // The first row holds what a record without picture fields reads as: no pictures, quality 3
    // and brightness 0x10000, the top of the range and not the 0x8000 that SetDefaults() gives.
    const struct {
        std::int32_t version;
        bool pictures;
        std::int32_t brightness;
        std::int32_t quality;
        TRGBColour labelColour;
    } cases[] = {
        // Before version 6 the record holds the label colour in place of the
        // picture fields; it is skipped and the base's default stands.
        {5, false, 0x10000, 3, kDefaultLabelColour},
        {6, true, 0x4000, 2, kOddLabelColour},
        {7, true, 0x4000, 2, kOddLabelColour},
        {8, true, 0x4000, 2, kOddLabelColour},
        {kCurrentStreamVersion, true, 0x4000, 2, kOddLabelColour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // The set is written in the given version and read into a new object, so the expectations
        // below describe what survives in that version.
        const auto read = ReadBackRecord<TConstellationOptions>(set, c.version);
        EXPECT_FALSE(read->labelsShown) << "own byte up to 7, the base's from 8";
        EXPECT_FALSE(read->astronomicalNames || read->figures);
        EXPECT_TRUE(read->commonNames && read->boundaries && read->zodiacOnly);
        EXPECT_EQ(kAstronomicalFigureStyle, read->figureStyle);
        EXPECT_EQ(c.pictures, read->pictures);
        EXPECT_EQ(c.brightness, read->brightness);
        EXPECT_EQ(c.quality, read->quality);
        EXPECT_EQ(kOddFigureColour, read->figureColour);
        EXPECT_EQ(kOddBoundaryColour, read->boundaryColour);
        EXPECT_EQ(c.labelColour, read->colour);
        EXPECT_EQ(InvertColourValue(kOddFigureColour), read->chartFigureColour) << "chart twins recomputed";
        EXPECT_EQ(InvertColourValue(kOddBoundaryColour), read->chartBoundaryColour);
        EXPECT_EQ(kConstellationLayerId, read->id);
        EXPECT_EQ(TConstellationOptions::kGroup, read->group);
    }

    // The labels flag survives in both places it is kept.
    set.labelsShown = true;
    // The loop above saw the flag only as false. Reading it as true on both sides of the change at
    // version 8 shows that it comes from the record in either place.
    EXPECT_TRUE(ReadBackRecord<TConstellationOptions>(set, 7)->labelsShown);
    EXPECT_TRUE(ReadBackRecord<TConstellationOptions>(set, 8)->labelsShown);
}

// The set inside an option-set list, as documents and options files hold it,
// reads back whole in each version. When ORVANTA_OPTION_LIST_SEEDS names a
// folder, each list is also stored there, behind the fuzz harness's version
// byte.
TEST(ConstellationOptions, ListsReadBackWholeInEveryVersion)
{
    RegisterSkyDataClasses();
    TConstellationOptions written;
    MakeOddConstellationSet(written);
    const char* seedFolder = std::getenv("ORVANTA_OPTION_LIST_SEEDS");
    for (const std::int32_t version : {5, 6, 8, kCurrentStreamVersion}) {
        SCOPED_TRACE(version);
        LHandleStream stream;
        WriteOptionSetList({&written}, stream, version);
        // Writing leaves the marker at the end of the data, so it goes back to the start before
        // the list is read.
        stream.SetMarker(0, platform::PositionMode::FromStart);
        TConstellationOptions read;
        // After Reset() the common names and the zodiac flag are off, so finding them on below
        // means they came from the stream.
        read.Reset();
        ReadOptionSetList({&read}, stream, version);
        // The reader has to consume exactly what was written: a field skipped or read twice would
        // leave the marker short of the end or push later fields out of place.
        EXPECT_EQ(stream.GetMarker(), stream.GetLength());
        EXPECT_TRUE(read.commonNames && read.zodiacOnly && read.boundaries);
        EXPECT_EQ(kOddBoundaryColour, read.boundaryColour);
        EXPECT_EQ(version >= 6, read.pictures);
        if (seedFolder != nullptr) {
            std::ofstream seed(std::string(seedFolder) + "/constellations-version-" + std::to_string(version),
                               std::ios::binary);
            // The byte is one less than the version, so a version 5 list is stored behind a 4. It
            // goes first, and the list's own bytes follow unchanged.
            seed.put(static_cast<char>(version - 1));
            // Reading the list moved the marker to the end, so it is rewound again before the
            // whole stream is copied out.
            stream.SetMarker(0, platform::PositionMode::FromStart);
            std::vector<char> bytes(static_cast<std::size_t>(stream.GetLength()));
            stream.ReadBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
            seed.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
    }
}

// Values outside 0 to 0x10000 are pulled to the nearer end after a round trip: -1 becomes 0 and
// 0x10001 becomes 0x10000, while both ends and 0x8000 pass unchanged. The field itself accepts any
// number, so the limit is tested through a record and not by assignment.
TEST(ConstellationOptions, BrightnessReadIsHeldToTheBlittersRange)
{
    const struct {
        std::int32_t written;
        std::int32_t read;
    } cases[] = {{-1, 0}, {0, 0}, {0x8000, 0x8000}, {0x10000, 0x10000}, {0x10001, 0x10000}, {INT32_MAX, 0x10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        TConstellationOptions set;
        MakeOddConstellationSet(set);
        set.brightness = c.written;
        EXPECT_EQ(c.read, ReadBackRecord<TConstellationOptions>(set, kCurrentStreamVersion)->brightness);
    }
}

TEST(ConstellationOptions, SetDefaultsResetAndCopyFrom)
{
    ProgramResources resources;
    TConstellationOptions defaults;
    // Both sets start odd and shown, so a field that SetDefaults() or Reset() failed to write
    // would keep its odd value and fail below.
    MakeOddConstellationSet(defaults);
    defaults.Show();
    defaults.SetDefaults();
    TConstellationOptions reset;
    MakeOddConstellationSet(reset);
    reset.Show();
    reset.Reset();
    const TRGBColour figureColour{0x7D74, 0x7E00, 0x1FC3};
    const TRGBColour boundaryColour{0x4EDC, 0x4F33, 0x13F7};
    const TRGBColour labelColour{0xA8F2, 0xA9AD, 0x2AC5};
    // The values on which the two calls agree are checked together; the ones on which they differ
    // follow after the loop.
    for (const TConstellationOptions* set : {&defaults, &reset}) {
        EXPECT_FALSE(set->shown || set->lessDetailWhileScrolling);
        EXPECT_TRUE(set->astronomicalNames && set->figures);
        EXPECT_FALSE(set->commonNames || set->zodiacOnly || set->pictures);
        EXPECT_EQ(kTavFigureStyle, set->figureStyle);
        EXPECT_EQ(0x8000, set->brightness);
        EXPECT_EQ(3, set->quality);
        EXPECT_EQ(figureColour, set->figureColour);
        EXPECT_EQ(boundaryColour, set->boundaryColour);
        EXPECT_EQ(labelColour, set->colour);
        EXPECT_EQ(InvertColourValue(figureColour), set->chartFigureColour);
        EXPECT_EQ(InvertColourValue(boundaryColour), set->chartBoundaryColour);
        EXPECT_EQ(InvertColourValue(labelColour), set->chartColour);
    }
    // SetDefaults() gives labels, no boundaries and text of size 16, while Reset() gives
    // boundaries, no labels and size 20. Swapping one call for the other would therefore change
    // what a new set displays.
    EXPECT_TRUE(defaults.labelsShown);
    EXPECT_FALSE(defaults.boundaries);
    EXPECT_EQ(16, defaults.textStyle->GetSize());
    EXPECT_FALSE(reset.labelsShown);
    EXPECT_TRUE(reset.boundaries);
    EXPECT_EQ(20, reset.textStyle->GetSize());

    TConstellationOptions odd;
    MakeOddConstellationSet(odd);
    odd.Show();
    TConstellationOptions copy;
    // Reset() gives the copy known values that mostly differ from the odd set's, so the matches
    // below have to come from CopyFrom().
    copy.Reset();
    copy.CopyFrom(odd);
    EXPECT_TRUE(copy.shown && copy.commonNames && copy.boundaries && copy.zodiacOnly && copy.pictures);
    EXPECT_FALSE(copy.labelsShown || copy.astronomicalNames || copy.figures);
    EXPECT_EQ(kAstronomicalFigureStyle, copy.figureStyle);
    EXPECT_EQ(0x4000, copy.brightness);
    EXPECT_EQ(2, copy.quality);
    EXPECT_EQ(kOddFigureColour, copy.figureColour);
    EXPECT_EQ(kOddBoundaryColour, copy.boundaryColour);
    EXPECT_EQ(odd.chartFigureColour, copy.chartFigureColour);
    EXPECT_EQ(odd.chartBoundaryColour, copy.chartBoundaryColour);
    EXPECT_EQ(kOddLabelColour, copy.colour);
}

// The flag says which colour of the pair is being edited. With true the picked colour becomes the
// chart colour and its inverse the ordinary one; with false it is the other way round. The getters
// take the same flag, so asking with the value used for picking returns the picked colour.
TEST(ConstellationOptions, APickedColourSetsTheEditedOneAndItsInvertedTwin)
{
    const TRGBColour picked{0xEEEE, 0x2222, 0x8888};
    TConstellationOptions set;
    set.SetDefaults();
    set.SetBoundaryColour(picked, true);
    EXPECT_EQ(picked, set.chartBoundaryColour) << "chart colours are edited";
    EXPECT_EQ(InvertColourValue(picked), set.boundaryColour);
    set.SetFigureColour(picked, false);
    EXPECT_EQ(picked, set.figureColour);
    EXPECT_EQ(InvertColourValue(picked), set.chartFigureColour);
    EXPECT_EQ(picked, set.FigureColour(false));
    EXPECT_EQ(InvertColourValue(picked), set.FigureColour(true));
    EXPECT_EQ(picked, set.BoundaryColour(true));
}

TEST(ConstellationOptions, TheConstellationsCommandShowsAndHidesOrWithShiftTogglesTheNames)
{
    ProgramResources resources;
    FakeLayerActions actions;
    FakeSkyState state;
    TConstellationOptions set;
    set.SetDefaults();
    bool enabled = false;
    bool usesMark = false;
    // Starts as a check mark so that the 0 expected for a hidden set proves the call cleared it.
    std::uint16_t mark = LWindow::kCheckMark;
    LPascalString255 text;
    set.FindCommandStatus(kConstellationsCommand, &state, enabled, usesMark, mark, text);
    EXPECT_TRUE(enabled && usesMark);
    EXPECT_EQ(0, mark) << "hidden: no check mark";

    // Without Shift a hidden set is shown through an undoable action.
    ASSERT_TRUE(set.ObeyCommand(kConstellationsCommand, &state));
    ASSERT_EQ(1U, actions.made.size());
    EXPECT_EQ(TConstellationOptions::kShowConstellationsItem, actions.made.back().item);
    LPascalString255 redo;
    LPascalString255 undo;
    state.actions.back()->GetDescription(redo, undo);
    EXPECT_EQ("Redo Show Constellations", redo.Text());
    EXPECT_EQ("Undo Show Constellations", undo.Text());
    EXPECT_TRUE(state.changed);

    // The command went through a recorded action, so the test shows the set itself and does not
    // depend on that action having been carried out.
    set.Show();
    set.FindCommandStatus(kConstellationsCommand, &state, enabled, usesMark, mark, text);
    EXPECT_EQ(LWindow::kCheckMark, mark);
    {
        // The inner block limits how long Shift is held: it is released before the next command,
        // which has to take the ordinary path again.
        HeldShiftKey shift;
        ASSERT_TRUE(set.ObeyCommand(kConstellationsCommand, &state));
        EXPECT_FALSE(set.labelsShown) << "Shift on a shown set toggles the names";
        EXPECT_TRUE(set.shown);
        // Toggling the names changes the set directly, so the count of actions stays at the one
        // made by the earlier command.
        EXPECT_EQ(1U, actions.made.size());
    }
    // The set is still shown and Shift is up, so the same command now offers to hide it, and the
    // action's texts change to match.
    ASSERT_TRUE(set.ObeyCommand(kConstellationsCommand, &state));
    state.actions.back()->GetDescription(redo, undo);
    EXPECT_EQ("Redo Hide Constellations", redo.Text());
    EXPECT_EQ("Undo Hide Constellations", undo.Text());

    // Without a sky state the shown flag toggles directly.
    const std::size_t made = actions.made.size();
    // Begins from a known shown state, so the two toggles go to hidden and back to shown.
    set.Show();
    ASSERT_TRUE(set.ObeyCommand(kConstellationsCommand, nullptr));
    EXPECT_FALSE(set.shown);
    ASSERT_TRUE(set.ObeyCommand(kConstellationsCommand, nullptr));
    EXPECT_TRUE(set.shown);
    EXPECT_EQ(made, actions.made.size());

    // The neighbouring number stands for a command the set does not handle, which it has to turn
    // down and not treat as its own.
    EXPECT_FALSE(set.ObeyCommand(kConstellationsCommand + 1, &state));
    // The enabled flag is still true from the last query, so the false expected below has to be
    // written by this call.
    set.FindCommandStatus(kConstellationsCommand + 1, &state, enabled, usesMark, mark, text);
    EXPECT_FALSE(enabled);
    LPascalString255 name;
    set.GetName(name);
    EXPECT_EQ("Constellations", name.Text());
}

} // namespace
