/*
 * Checks the comets' option set in two ways: its values must survive being stored in different
 * stream versions, copied and reset, and its menu command must change the right flag and make the
 * right undoable action.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/ports/program_values.h"
#include "framework/windows/window.h"
#include "skydata/ports/layer_action.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/planet_options.h"
#include "tests/skydata/option_record.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/options_fakes.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"

namespace {

TEST(CometOptions, RecordsCarryTheLabelsFlagInFrontOfTheTailsUpToVersionSeven)
{
    TCometOptions set;
    set.SetDefaults();
    // These four values differ from the defaults checked below, so a field that was skipped or
    // read from the wrong place shows up.
    set.labelsShown = true;
    set.showTails = false;
    set.tailQuality = kTailDraft;
    set.tailBrightness = 12345;
    // Versions 7 and 8 lie on either side of the change in the record's layout.
    for (const std::int32_t version : {7, 8, kCurrentStreamVersion}) {
        SCOPED_TRACE(version);
        const auto read = ReadBackRecord<TCometOptions>(set, version);
        EXPECT_TRUE(read->labelsShown);
        EXPECT_FALSE(read->showTails);
        EXPECT_EQ(read->tailQuality, kTailDraft);
        EXPECT_EQ(read->tailBrightness, 12345);
        EXPECT_EQ(read->tag, TCometOptions::kClassId);
        EXPECT_EQ(read->id, kPlanetsLayerId);
        EXPECT_EQ(read->group, 3);
    }

    TCometOptions copy;
    copy.CopyFrom(set);
    EXPECT_EQ(copy.tailBrightness, 12345);
    EXPECT_EQ(copy.tailQuality, kTailDraft);
    EXPECT_FALSE(copy.showTails);

    // Both ways of resetting start from the altered copy, so each default must really be written.
    for (const bool other : {false, true}) {
        TCometOptions defaults;
        defaults.CopyFrom(set);
        other ? defaults.SetOtherDefaults() : defaults.SetDefaults();
        EXPECT_TRUE(defaults.shown);
        EXPECT_FALSE(defaults.labelsShown || defaults.lessDetailWhileScrolling);
        EXPECT_TRUE(defaults.showTails);
        EXPECT_EQ(defaults.tailQuality, kTailBest);
        EXPECT_EQ(defaults.tailBrightness, 0x10000);
    }
}

TEST(CometOptions, TheCometsCommandShowsAndHidesOrWithShiftTogglesTheLabels)
{
    ProgramResources resources;
    FakeLayerActions actions;
    FakeSkyState state;
    TCometOptions set;
    set.SetDefaults();
    // Both flags start false, so finding them true proves that the call set them.
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 text;
    set.FindCommandStatus(kCometsCommand, &state, enabled, usesMark, mark, text);
    EXPECT_TRUE(enabled && usesMark);
    EXPECT_EQ(mark, LWindow::kCheckMark);
    {
        // Shift counts as held only within this block. The command then flips the labels and makes
        // no action, unlike the two plain commands after it.
        HeldShiftKey shift;
        ASSERT_TRUE(set.ObeyCommand(kCometsCommand, &state));
        EXPECT_TRUE(set.labelsShown);
        EXPECT_TRUE(actions.made.empty());
    }
    // The set starts shown, so the first command hides the comets (string 52) and the second shows
    // them again (string 51). The front action is therefore the hiding one.
    ASSERT_TRUE(set.ObeyCommand(kCometsCommand, &state));
    ASSERT_TRUE(set.ObeyCommand(kCometsCommand, &state));
    EXPECT_EQ((std::vector<FakeLayerActions::Made>{{kLayerActionStrings, 52}, {kLayerActionStrings, 51}}),
              actions.made);
    LPascalString255 redo;
    LPascalString255 undo;
    state.actions.front()->GetDescription(redo, undo);
    EXPECT_EQ(redo.Text(), "Redo Hide Comets");
    state.actions.back()->GetDescription(redo, undo);
    EXPECT_EQ(undo.Text(), "Undo Show Comets");
    EXPECT_FALSE(set.ObeyCommand(kPlanetsCommand, &state)) << "the planets' command is not the comets'";
    LPascalString255 name;
    set.GetName(name);
    EXPECT_EQ(name.Text(), "Comets");
}

} // namespace
