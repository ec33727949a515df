/*
 * Checks an onscreen info set without opening its panel: what its records keep in each stream
 * version, what its defaults and name are, and how its command shows and hides it. ChangeFields
 * and ExpectFields belong together, as the first moves the fields to the values the second looks
 * for, so a field lost on the way through a record or a copy shows up. A field added to the set
 * needs a line in both. The command test runs one set through several calls in order, each
 * starting from the state the last one left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/windows/window.h"
#include "skydata/onscreen/onscreen_info_options.h"
#include "tests/skydata/option_record.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"

namespace {

// Moves every field of the set away from its default.
void ChangeFields(TOnscreenInfoOptions& set)
{
    // The three fields set to false in this function are the ones that are true by default; the
    // other flags go the opposite way.
    set.showLocationName = false;
    set.showLocationPosition = true;
    set.showJulianDate = true;
    set.showLocalDateTime = true;
    set.showUniversalDateTime = false;
    set.showGaze = true;
    set.showChartCentre = true;
    set.showFieldOfView = true;
    set.corner = 3;
    set.showIndicator = true;
    set.indicatorDiameter = 0.25;
    set.showIndicatorDiameter = false;
    set.showOrientation = true;
}

// Expects the values of ChangeFields, except in the groups a record may lack. Where a flag is
// false, the fields of that group must hold their defaults instead.
void ExpectFields(const TOnscreenInfoOptions& read, bool withIndicator, bool withOrientation)
{
    EXPECT_FALSE(read.showLocationName);
    EXPECT_TRUE(read.showLocationPosition);
    EXPECT_TRUE(read.showJulianDate);
    EXPECT_TRUE(read.showLocalDateTime);
    EXPECT_FALSE(read.showUniversalDateTime);
    EXPECT_TRUE(read.showGaze);
    EXPECT_EQ(read.corner, 3);
    EXPECT_EQ(read.showChartCentre, withIndicator);
    EXPECT_EQ(read.showFieldOfView, withIndicator);
    EXPECT_EQ(read.showIndicator, withIndicator);
    EXPECT_EQ(read.indicatorDiameter, withIndicator ? 0.25 : TOnscreenInfoOptions::kDefaultIndicatorDiameter);
    // Turned round because this field is on by default and ChangeFields switches it off: a record
    // that holds it gives false, one without it gives true.
    EXPECT_EQ(read.showIndicatorDiameter, !withIndicator);
    EXPECT_EQ(read.showOrientation, withOrientation);
}

TEST(OnscreenInfoOptions, RecordsOfEachVersionReadBackWhatTheyHold)
{
    ProgramResources resources;
    TOnscreenInfoOptions set;
    ChangeFields(set);
    // Version 5 holds neither group, 8 holds the indicator group but not the orientation, and 9
    // and 20 hold both.
    for (std::int32_t version : {5, 8, 9, 20}) {
        SCOPED_TRACE(version);
        const auto read = ReadBackRecord<TOnscreenInfoOptions>(set, version);
        ExpectFields(*read, version >= 6, version >= 9);
        EXPECT_EQ(read->tag, TOnscreenInfoOptions::kClassId);
        EXPECT_EQ(read->id, 60000);
        EXPECT_EQ(read->group, 5);
    }
    // A copy passes through no stream version, so both groups must arrive.
    TOnscreenInfoOptions copy;
    copy.CopyFrom(set);
    ExpectFields(copy, true, true);
}

TEST(OnscreenInfoOptions, DefaultsAreHiddenRedTwelvePointNameAndTime)
{
    ProgramResources resources;
    TOnscreenInfoOptions set;
    ChangeFields(set);
    // Shown first, so that the hidden state checked below can only come from SetDefaults.
    set.Show();
    set.SetDefaults();
    EXPECT_FALSE(set.shown);
    EXPECT_FALSE(set.lessDetailWhileScrolling);
    EXPECT_EQ(set.textStyle->GetSize(), 12);
    EXPECT_EQ(set.colour, (TRGBColour {0xCCCC, 0, 0}));
    EXPECT_TRUE(set.showLocationName);
    EXPECT_TRUE(set.showUniversalDateTime);
    EXPECT_FALSE(set.showLocalDateTime || set.showJulianDate || set.showGaze || set.showChartCentre
                 || set.showFieldOfView || set.showIndicator || set.showOrientation || set.showLocationPosition);
    EXPECT_EQ(set.corner, 0);
    EXPECT_EQ(set.indicatorDiameter, TOnscreenInfoOptions::kDefaultIndicatorDiameter);
    EXPECT_TRUE(set.showIndicatorDiameter);
    LPascalString255 name;
    set.GetName(name);
    EXPECT_EQ(name.Text(), "Onscreen Info");
}

TEST(OnscreenInfoOptions, TheCommandShowsAndHidesWithOrWithoutASkyState)
{
    ProgramResources resources;
    FakeLayerActions actions;
    FakeSkyState state;
    TOnscreenInfoOptions set;
    // These start out opposite to the expected answers, so the first status call has to write all
    // three itself.
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 1;
    LPascalString255 text;
    set.FindCommandStatus(kCmdOnscreenInfo, &state, enabled, usesMark, mark, text);
    EXPECT_TRUE(enabled && usesMark);
    EXPECT_EQ(mark, 0);

    ASSERT_TRUE(set.ObeyCommand(kCmdOnscreenInfo, &state));
    EXPECT_TRUE(set.shown);
    EXPECT_TRUE(state.changed);
    set.FindCommandStatus(kCmdOnscreenInfo, nullptr, enabled, usesMark, mark, text);
    EXPECT_EQ(mark, LWindow::kCheckMark);
    ASSERT_TRUE(set.ObeyCommand(kCmdOnscreenInfo, &state));
    EXPECT_FALSE(set.shown);
    // Each toggle with a sky state makes one layer action, 30 for showing and 31 for hiding.
    EXPECT_EQ(actions.made, (std::vector<FakeLayerActions::Made> {{kLayerActionStrings, 30}, {kLayerActionStrings, 31}}));
    LPascalString255 redo;
    LPascalString255 undo;
    // The last action made is the hiding one, so its undo text names Hide.
    state.actions.back()->GetDescription(redo, undo);
    EXPECT_EQ(undo.Text(), "Undo Hide Guide");

    // Without a state the set still toggles but makes no action, so the count stays at two.
    EXPECT_TRUE(set.ObeyCommand(kCmdOnscreenInfo, nullptr));
    EXPECT_TRUE(set.shown) << "toggled directly";
    EXPECT_EQ(actions.made.size(), 2u);
    // A command number that is not the set's own is neither obeyed nor enabled.
    EXPECT_FALSE(set.ObeyCommand(kCmdOnscreenInfo + 1, &state));
    set.FindCommandStatus(kCmdOnscreenInfo + 1, &state, enabled, usesMark, mark, text);
    EXPECT_FALSE(enabled);
}

} // namespace
