/*
 * Checks the planet settings: how they survive being written and read at several stream versions,
 * what their defaults are, how the path colour pairs stay in step and how the menu command acts.
 * MakeUnusual supplies a set whose fields are moved away from the defaults, so that a field
 * skipped in writing, reading, resetting or copying shows up. VersionFieldsOf gathers the fields
 * that older records lack into one struct, which a single comparison covers. The command test runs
 * against fakes that record the actions made.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "framework/io/handle_stream.h"
#include "framework/ports/program_values.h"
#include "framework/windows/window.h"
#include "graphics/drawing_utilities.h"
#include "skydata/ports/layer_action.h"
#include "solarsystem/planet_options.h"
#include "tests/skydata/option_record.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/options_fakes.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"

namespace {

// The planet fields that old records lack, for comparing them at once.
struct PlanetVersionFields {
    bool labels;
    bool enhancedOrbits;
    bool showPericentre;
    bool showAscendingNodes;
    bool showDescendingNodes;
    bool hidePathsWhileScrolling;
    bool pathMarks;
    bool pathDates;
    std::int16_t pathMarkStep;
    TRGBColour localPathColour;
    TRGBColour celestialPathColour;
    bool dropFlag;
    std::int32_t orbitBrightness;

    // Compares all members, so a new field joins in by itself. VersionFieldsOf, PrintTo and the
    // expected rows still need it added by hand.
    friend bool operator==(const PlanetVersionFields&, const PlanetVersionFields&) = default;
};

PlanetVersionFields VersionFieldsOf(const TPlanetOptions& set)
{
    // The braces fill the struct by position, in the order of its declaration. The first eight
    // members are all bool, so two swapped here would compile and compare the wrong fields.
    return {set.labelsShown,         set.enhancedOrbits,   set.showPericentre,      set.showAscendingNodes,
            set.showDescendingNodes, set.hidePathsWhileScrolling, set.pathMarks,    set.pathDates,
            set.pathMarkStep,        set.localPathColour,  set.celestialPathColour, set.dropFlag,
            set.orbitBrightness};
}

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; without it a
// mismatch would be printed as raw bytes.
void PrintTo(const PlanetVersionFields& f, std::ostream* os)
{
    *os << "labels " << f.labels << " orbits " << f.enhancedOrbits << f.showPericentre << f.showAscendingNodes
        << f.showDescendingNodes << " paths " << f.hidePathsWhileScrolling << f.pathMarks << f.pathDates << " step "
        << f.pathMarkStep << " local " << f.localPathColour.red << ',' << f.localPathColour.green << ','
        << f.localPathColour.blue << " celestial " << f.celestialPathColour.red << ','
        << f.celestialPathColour.green << ',' << f.celestialPathColour.blue << " drop " << f.dropFlag
        << " brightness " << f.orbitBrightness;
}

// A set with every field away from both its default and the values old
// records stand for.
void MakeUnusual(TPlanetOptions& set)
{
    set.SetDefaults();
    set.labelsShown = true;
    set.lowGraphics = true;
    set.showNames = false;
    set.showSymbols = true;
    set.ringTextureByte = 7;
    set.showGuides = true;
    set.surfaceGrid = false;
    set.gridNumbers = true;
    set.showMeridian = false;
    set.showEquator = false;
    set.showPoleSticks = false;
    set.phaseStyle = kPhaseSharpGood;
    set.renderedSurface = false;
    set.showAtmosphere = false;
    set.showCastShadows = false;
    set.shadowSwitch = true;
    set.earthMoonTargets = true;
    set.enhancedOrbits = false;
    set.showPericentre = false;
    set.showAscendingNodes = false;
    set.showDescendingNodes = false;
    set.hidePathsWhileScrolling = false;
    set.pathMarks = false;
    set.pathDates = true;
    set.pathMarkStep = 42;
    // The setters also update the matching chart colours, which hold the inverse. Assigning the
    // fields directly would leave the pairs out of step.
    set.SetLocalPathColour({0x1111, 0x2222, 0x3333});
    set.SetCelestialPathColour({0xF000, 0x8000, 0x0100});
    set.dropFlag = true;
    set.orbitBrightness = 20000;
}

TEST(PlanetOptions, OlderRecordsGiveTheirMissingFieldsTheValuesTheyMeant)
{
    TPlanetOptions set;
    MakeUnusual(set);
    const PlanetVersionFields all = VersionFieldsOf(set);
    const TRGBColour green{0, 0xCCCC, 0};
    const TRGBColour red{0xCCCC, 0, 0};
    // A row lists what has to come back at that version. A value from the unusual set was kept in
    // the record, a default was filled in on reading: at version 7 the four orbit switches come
    // back false as set, but the path step is 10, not 42. The labels are true in every row and
    // can't tell the two apart; the next test does that.
    const struct {
        std::int32_t version;
        PlanetVersionFields read;
    } cases[] = {
        // Labels from the symbols (names are off), every orbit switch on,
        // the default paths, no drop flag, full brightness.
        {2, {true, true, true, true, true, true, true, false, 10, green, red, false, 0x10000}},
        // The labels flag of its own; the rest as above.
        {3, {true, true, true, true, true, true, true, false, 10, green, red, false, 0x10000}},
        // The orbit switches from here on.
        {7, {true, false, false, false, false, true, true, false, 10, green, red, false, 0x10000}},
        // The labels flag travels in the base record from here on.
        {8, {true, false, false, false, false, true, true, false, 10, green, red, false, 0x10000}},
        // The paths, then the drop flag, then the brightness.
        {10, {true, false, false, false, false, false, false, true, 42, set.localPathColour,
              set.celestialPathColour, true, 0x10000}},
        {11, all},
        {kCurrentStreamVersion, all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const auto read = ReadBackRecord<TPlanetOptions>(set, c.version);
        EXPECT_EQ(c.read, VersionFieldsOf(*read));
        EXPECT_FALSE(read->lowGraphics) << "never kept across sessions";
        EXPECT_EQ(read->ringTextureByte, 7);
        EXPECT_EQ(read->phaseStyle, kPhaseSharpGood);
        EXPECT_TRUE(read->shadowSwitch && read->earthMoonTargets && read->gridNumbers && read->showGuides);
        EXPECT_FALSE(read->surfaceGrid || read->renderedSurface || read->showCastShadows || read->showNames);
        // Holds whether the path colours were kept, as at version 10, or filled in, as at version
        // 2.
        EXPECT_EQ(read->localPathChartColour, InvertColourValue(read->localPathColour));
        EXPECT_EQ(read->celestialPathChartColour, InvertColourValue(read->celestialPathColour));
        EXPECT_EQ(read->tag, TPlanetOptions::kClassId);
        EXPECT_EQ(read->id, kPlanetsLayerId);
        EXPECT_EQ(read->group, 3);
    }
}

TEST(PlanetOptions, RecordsBeforeTheLabelsFlagShowLabelsForNamesOrSymbols)
{
    const struct {
        bool names;
        bool symbols;
        bool labels;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.names << c.symbols);
        TPlanetOptions set;
        MakeUnusual(set);
        // Set against the expected answer, so that taking this flag over instead of working it out
        // from names and symbols would fail in each row.
        set.labelsShown = !c.labels;
        set.showNames = c.names;
        set.showSymbols = c.symbols;
        EXPECT_EQ(ReadBackRecord<TPlanetOptions>(set, 2)->labelsShown, c.labels);
    }
}

TEST(PlanetOptions, ReadingThenWritingAlwaysWritesNoLowGraphicsAndTheObsoleteFour)
{
    TPlanetOptions set;
    MakeUnusual(set);
    LHandleStream written;
    set.Write(written, kCurrentStreamVersion);
    // Damage both bytes as an old writer might have left them.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(written.GetLength()));
    // Writing has moved the marker on, so it goes back to the start before the bytes are read.
    written.SetMarker(0, platform::PositionMode::FromStart);
    written.ReadBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    LHandleStream base;
    TOptionSet plain;
    plain.Write(base, kCurrentStreamVersion);
    // The plain base set is written only for its length, which is where the planet fields begin in
    // the full record. The low graphics byte comes first and the obsolete one ten bytes later.
    const auto planetStart = static_cast<std::size_t>(base.GetLength());
    // MakeUnusual turned lowGraphics on, so a 0 here shows that Write doesn't pass the field on.
    // If the layout moves, the ASSERT lines stop the test before the wrong bytes are changed.
    ASSERT_EQ(bytes[planetStart], 0);
    ASSERT_EQ(bytes[planetStart + 10], 4);
    bytes[planetStart] = 1;
    bytes[planetStart + 10] = 99;

    LHandleStream damaged;
    damaged.WriteBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    // The constructor starts reading after the first four bytes that Write puts out; from 0 it
    // would take each field from the wrong place.
    damaged.SetMarker(4, platform::PositionMode::FromStart);
    const TPlanetOptions read(damaged);
    EXPECT_FALSE(read.lowGraphics);
    // Writes out what was read from the damaged record, to show that neither the 1 nor the 99 is
    // carried along.
    LHandleStream again;
    read.Write(again, kCurrentStreamVersion);
    std::vector<std::uint8_t> rewritten(static_cast<std::size_t>(again.GetLength()));
    again.SetMarker(0, platform::PositionMode::FromStart);
    again.ReadBlock(rewritten.data(), static_cast<std::int32_t>(rewritten.size()));
    EXPECT_EQ(rewritten[planetStart], 0);
    EXPECT_EQ(rewritten[planetStart + 10], 4);
}

TEST(PlanetOptions, TheTwoDefaultsDifferOnlyInTheGuidesAndCopyingTakesEveryField)
{
    TPlanetOptions normal;
    // Made unusual first, so that a field SetDefaults failed to reset would keep its odd value and
    // be caught below.
    MakeUnusual(normal);
    normal.SetDefaults();
    TPlanetOptions other;
    MakeUnusual(other);
    other.SetOtherDefaults();
    EXPECT_FALSE(normal.showGuides);
    EXPECT_TRUE(other.showGuides);
    other.showGuides = false;
    for (const TPlanetOptions* set : {&normal, &other}) {
        EXPECT_TRUE(set->shown);
        EXPECT_FALSE(set->lessDetailWhileScrolling || set->labelsShown || set->lowGraphics);
        // The parentheses around the braced value keep the preprocessor from splitting the macro's
        // arguments at its commas.
        EXPECT_EQ(set->colour, (TRGBColour{0xCCCC, 0xCCCC, 0xCCCC}));
        EXPECT_EQ((PlanetVersionFields{false, true, true, true, true, true, true, false, 10, {0, 0xCCCC, 0},
                                       {0xCCCC, 0, 0}, false, 0x10000}),
                  VersionFieldsOf(*set));
        EXPECT_EQ(set->phaseStyle, kPhaseGradualBest);
        EXPECT_TRUE(set->renderedSurface && set->showAtmosphere && set->showNames && set->showCastShadows);
        EXPECT_TRUE(set->showMeridian && set->showEquator && set->showPoleSticks && set->surfaceGrid);
        EXPECT_FALSE(set->showSymbols || set->gridNumbers || set->shadowSwitch || set->earthMoonTargets);
        EXPECT_EQ(set->ringTextureByte, 0);
        EXPECT_EQ(set->localPathChartColour, InvertColourValue(set->localPathColour));
    }

    TPlanetOptions unusual;
    MakeUnusual(unusual);
    TPlanetOptions copy;
    // A copy keeps lowGraphics, unlike a trip through a record, which brings it back as false.
    copy.CopyFrom(unusual);
    EXPECT_EQ(VersionFieldsOf(unusual), VersionFieldsOf(copy));
    EXPECT_EQ(copy.ringTextureByte, 7);
    EXPECT_TRUE(copy.lowGraphics && copy.shadowSwitch && copy.showGuides);
    EXPECT_EQ(copy.celestialPathChartColour, unusual.celestialPathChartColour);
}

TEST(PlanetOptions, ChartPathColoursFollowTheNormalOnesBothWays)
{
    TPlanetOptions set;
    const TRGBColour orange{0xFFFF, 0x8000, 0};
    set.SetLocalPathColour(orange);
    EXPECT_EQ(set.localPathChartColour, InvertColourValue(orange));
    const TRGBColour darkBlue{0, 0, 0x3000};
    set.SetCelestialPathChartColour(darkBlue);
    EXPECT_EQ(set.celestialPathChartColour, darkBlue);
    EXPECT_EQ(set.celestialPathColour, InvertColourValue(darkBlue));
    // Without this, an inversion that returned its input unchanged would pass the check above.
    EXPECT_NE(set.celestialPathColour, darkBlue);
    EXPECT_EQ(set.localPathColour, orange) << "the other colour is left alone";
}

TEST(PlanetOptions, ThePlanetsCommandShowsAndHidesOrWithShiftTogglesTheLabels)
{
    ProgramResources resources;
    FakeLayerActions actions;
    FakeSkyState state;
    TPlanetOptions set;
    set.SetDefaults();
    // These start out different from what is expected, so the first call has to set them.
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 text;
    set.FindCommandStatus(kPlanetsCommand, &state, enabled, usesMark, mark, text);
    EXPECT_TRUE(enabled && usesMark);
    EXPECT_EQ(mark, LWindow::kCheckMark);
    {
        // Shift counts as held only while this object lives, so the calls after the block are
        // plain commands. The shifted one turns the labels on, leaves shown alone and makes no
        // action.
        HeldShiftKey shift;
        ASSERT_TRUE(set.ObeyCommand(kPlanetsCommand, &state));
        EXPECT_TRUE(set.labelsShown);
        EXPECT_TRUE(set.shown);
        EXPECT_TRUE(actions.made.empty());
    }
    ASSERT_TRUE(set.ObeyCommand(kPlanetsCommand, &state));
    EXPECT_FALSE(set.shown);
    EXPECT_TRUE(state.changed);
    set.FindCommandStatus(kPlanetsCommand, &state, enabled, usesMark, mark, text);
    EXPECT_EQ(mark, 0);
    ASSERT_TRUE(set.ObeyCommand(kPlanetsCommand, &state));
    EXPECT_TRUE(set.shown);
    // One action for each plain command, in the order of the calls: 37 for hiding, then 36 for
    // showing.
    EXPECT_EQ((std::vector<FakeLayerActions::Made>{{kLayerActionStrings, 37}, {kLayerActionStrings, 36}}),
              actions.made);
    LPascalString255 redo;
    LPascalString255 undo;
    // The front action is the hiding, made first, and the back one the showing. Redo and undo both
    // name what the action did, so undoing the hiding reads "Undo Hide" and not "Show".
    state.actions.front()->GetDescription(redo, undo);
    EXPECT_EQ(redo.Text(), "Redo Hide Planets");
    EXPECT_EQ(undo.Text(), "Undo Hide Planets");
    state.actions.back()->GetDescription(redo, undo);
    EXPECT_EQ(redo.Text(), "Redo Show Planets");

    // A null state is accepted: the command still counts as handled, and shown goes from true to
    // false.
    EXPECT_TRUE(set.ObeyCommand(kPlanetsCommand, nullptr));
    EXPECT_FALSE(set.shown) << "toggled directly";
    // A command that isn't this set's own is refused, and asking for its status has to clear
    // enabled, which came back true above.
    EXPECT_FALSE(set.ObeyCommand(kPlanetsCommand + 2, &state));
    set.FindCommandStatus(kPlanetsCommand + 2, &state, enabled, usesMark, mark, text);
    EXPECT_FALSE(enabled);
    LPascalString255 name;
    set.GetName(name);
    EXPECT_EQ(name.Text(), "Planets");
}

} // namespace
