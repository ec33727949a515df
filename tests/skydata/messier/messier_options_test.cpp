/*
 * These tests check a Messier option set through four routes: reading back a stored record of a
 * given version, SetDefaults and Reset, CopyFrom, and the menu command. The first three start from
 * one odd set, whose values mostly differ from the defaults, so a field that a call leaves
 * untouched stands out. The command test starts from the defaults instead, and watches both the
 * set and the actions left in the fake state. Chart colours are checked as the inverse of the
 * normal ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/io/handle_stream.h"
#include "framework/ports/program_values.h"
#include "framework/windows/window.h"
#include "graphics/drawing_utilities.h"
#include "skydata/messier/messier_options.h"
#include "skydata/ports/layer_action.h"
#include "tests/skydata/option_record.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/options_fakes.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"

namespace {

// The three channels differ within each colour and between the two, so swapped channels or swapped
// colours cannot compare equal.
constexpr TRGBColour kOddOutline{0x1234, 0x5678, 0x9ABC};
constexpr TRGBColour kOddFill{0x4321, 0x0101, 0x2020};

// A set with every Messier field away from its defaults.
void MakeOddMessierSet(TMessierOptions& set)
{
    set.SetDefaults();
    set.labelsShown = true;
    set.numbers = false;
    set.names = false;
    set.symbols = true;
    set.pictures = false;
    set.quality = 2;
    set.brightness = 0x8000;
    set.outline = false;
    set.fill = false;
    set.outlineColour = kOddOutline;
    set.fillColour = kOddFill;
    // The chart colours are worked out from the outline and fill colours, so this comes after both
    // assignments. Called earlier, it would leave the chart copies matching the default colours.
    set.DeriveAreaChartColours();
}

TEST(MessierOptions, RecordsOfEachVersionReadTheirFieldsAndDefaultTheMissingOnes)
{
    TMessierOptions set;
    MakeOddMessierSet(set);
    // The set that is stored has outline and fill off, so a true in this table is a default.
    // Version 4 gives defaults for all four fields, version 5 brings its own outline flag only,
    // and from 7 on all four come from the record.
    const struct {
        std::int32_t version;
        bool outline;
        bool fill;
        TRGBColour outlineColour;
        TRGBColour fillColour;
    } cases[] = {
        {4, true, true, {0x2222, 0x2222, 0x2222}, {0x1111, 0, 0}},
        {5, false, true, {0x2222, 0x2222, 0x2222}, {0x1111, 0, 0}},
        {7, false, false, kOddOutline, kOddFill},
        {8, false, false, kOddOutline, kOddFill},
        {kCurrentStreamVersion, false, false, kOddOutline, kOddFill},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const auto read = ReadBackRecord<TMessierOptions>(set, c.version);
        EXPECT_TRUE(read->labelsShown) << "own byte up to 7, the base's from 8";
        EXPECT_FALSE(read->numbers || read->names || read->pictures);
        EXPECT_TRUE(read->symbols);
        EXPECT_EQ(2, read->quality);
        EXPECT_EQ(0x8000, read->brightness);
        EXPECT_EQ(c.outline, read->outline);
        EXPECT_EQ(c.fill, read->fill);
        EXPECT_EQ(c.outlineColour, read->outlineColour);
        EXPECT_EQ(c.fillColour, read->fillColour);
        // The inverse is taken of the expected colour, not of the stored one. For version 4 that
        // is the inverse of {0x1111, 0, 0}, so a chart copy derived from kOddFill would fail.
        EXPECT_EQ(InvertColourValue(c.fillColour), read->chartFillColour) << "chart copies recomputed";
        EXPECT_EQ(InvertColourValue(c.outlineColour), read->chartOutlineColour);
        EXPECT_EQ(kMessierLayerId, read->id);
    }
}

TEST(MessierOptions, BrightnessReadIsHeldToTheBlittersRange)
{
    const struct {
        std::int32_t written;
        std::int32_t read;
    } cases[] = {{-5, 0}, {0, 0}, {0xE666, 0xE666}, {0x10000, 0x10000}, {0x20000, 0x10000}};
    // Values beyond either end move to that end, -5 to 0 and 0x20000 to 0x10000, while the ends
    // themselves and 0xE666 come back unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        TMessierOptions set;
        MakeOddMessierSet(set);
        set.brightness = c.written;
        EXPECT_EQ(c.read, ReadBackRecord<TMessierOptions>(set, kCurrentStreamVersion)->brightness);
    }
}

TEST(MessierOptions, SetDefaultsResetAndCopyFrom)
{
    ProgramResources resources;
    TMessierOptions defaults;
    // Starting from odd values means that SetDefaults must write the fields itself; a freshly
    // built set might already hold them.
    MakeOddMessierSet(defaults);
    defaults.SetDefaults();
    TMessierOptions reset;
    MakeOddMessierSet(reset);
    reset.Reset();
    const TRGBColour white{0xFFFF, 0xFFFF, 0xFFFF};
    const TRGBColour grey{0x2222, 0x2222, 0x2222};
    const TRGBColour darkRed{0x1111, 0, 0};
    // Both calls must agree on everything checked here. They part over shown, symbols and
    // brightness, which are checked separately below.
    for (const TMessierOptions* set : {&defaults, &reset}) {
        EXPECT_FALSE(set->labelsShown || set->lessDetailWhileScrolling);
        EXPECT_TRUE(set->numbers && set->names && set->pictures && set->outline && set->fill);
        EXPECT_EQ(3, set->quality);
        EXPECT_EQ(grey, set->outlineColour);
        EXPECT_EQ(darkRed, set->fillColour);
        EXPECT_EQ(white, set->colour);
        EXPECT_EQ(InvertColourValue(grey), set->chartOutlineColour);
        EXPECT_EQ(InvertColourValue(darkRed), set->chartFillColour);
        EXPECT_EQ(InvertColourValue(white), set->chartColour);
    }
    EXPECT_TRUE(defaults.shown);
    EXPECT_FALSE(defaults.symbols);
    EXPECT_EQ(0xE666, defaults.brightness);
    EXPECT_FALSE(reset.shown);
    EXPECT_TRUE(reset.symbols);
    EXPECT_EQ(0x10000, reset.brightness);

    TMessierOptions odd;
    MakeOddMessierSet(odd);
    TMessierOptions copy;
    // Reset leaves shown false and the flags such as numbers and names true, the opposite of the
    // odd set, so those results can only come from CopyFrom.
    copy.Reset();
    copy.CopyFrom(odd);
    EXPECT_TRUE(copy.shown && copy.labelsShown && copy.symbols);
    EXPECT_FALSE(copy.numbers || copy.names || copy.pictures || copy.outline || copy.fill);
    EXPECT_EQ(2, copy.quality);
    EXPECT_EQ(0x8000, copy.brightness);
    EXPECT_EQ(kOddOutline, copy.outlineColour);
    EXPECT_EQ(odd.chartFillColour, copy.chartFillColour);
}

TEST(MessierOptions, TheMessierCommandShowsAndHidesOrWithShiftTogglesTheLabels)
{
    ProgramResources resources;
    FakeLayerActions actions;
    FakeSkyState state;
    TMessierOptions set;
    set.SetDefaults();
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 text;
    set.FindCommandStatus(kMessierCommand, &state, enabled, usesMark, mark, text);
    EXPECT_TRUE(enabled && usesMark);
    EXPECT_EQ(LWindow::kCheckMark, mark);
    {
        HeldShiftKey shift;
        ASSERT_TRUE(set.ObeyCommand(kMessierCommand, &state));
        EXPECT_TRUE(set.labelsShown && set.shown);
        EXPECT_TRUE(actions.made.empty()) << "a shown set only toggles its labels";
    }
    // Hidden and without labels, the set needs both changes from a single shifted command.
    set.Hide();
    set.labelsShown = false;
    {
        HeldShiftKey shift;
        ASSERT_TRUE(set.ObeyCommand(kMessierCommand, &state));
        EXPECT_TRUE(set.labelsShown);
        ASSERT_EQ(1U, actions.made.size()) << "a hidden set is shown with an undo action";
    }
    LPascalString255 redo;
    LPascalString255 undo;
    state.actions.back()->GetDescription(redo, undo);
    EXPECT_EQ("Redo Show Objects", redo.Text());
    EXPECT_EQ("Undo Show Objects", undo.Text());
    // Shown again, the set makes the next command, now without Shift, a hide. Only its undo text
    // is compared.
    set.Show();
    ASSERT_TRUE(set.ObeyCommand(kMessierCommand, &state));
    state.actions.back()->GetDescription(redo, undo);
    EXPECT_EQ("Undo Hide Objects", undo.Text());
    EXPECT_FALSE(set.ObeyCommand(kMessierCommand + 1, &state));
    set.FindCommandStatus(kMessierCommand + 1, &state, enabled, usesMark, mark, text);
    // The flag was still true from the first status call, so the call for the foreign command has
    // to clear it.
    EXPECT_FALSE(enabled);
    LPascalString255 name;
    set.GetName(name);
    EXPECT_EQ("Messier", name.Text());
}

} // namespace
