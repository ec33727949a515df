/*
 * Checks the set of star options: what it reads from records of several stream versions, its
 * defaults and copying, and its answer to the Stars command. The star fields of a set are gathered
 * into one comparable value, so a field changed by mistake shows up along with those expected. The
 * command test follows one set from step to step, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/windows/window.h"
#include "skydata/ports/layer_action.h"
#include "skydata/stars/star_options.h"
#include "tests/skydata/option_record.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/options_fakes.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"

namespace {

// The star fields of a set, for comparing whole sets at once.
struct StarFields {
    bool labels;
    bool standardNames;
    bool showMagnitudes;
    std::int16_t labelCount;
    bool antialiased;
    bool starColours;
    std::int16_t sizeOffset;
    double spareValue;
    bool properName;
    bool bayerLetter;
    bool flamsteedNumber;
    bool includeConstellation;

    friend bool operator==(const StarFields&, const StarFields&) = default;
};

// Fills the struct by position, as the braces in the tests do. Neighbouring bools could swap
// without a word from the compiler, so the order must match the struct's.
StarFields FieldsOf(const TStarOptions& set)
{
    return {set.labelsShown,   set.standardNames, set.showMagnitudes, set.labelCount,
            set.antialiased,   set.starColours,   set.sizeOffset,     set.spareValue,
            set.properName,    set.bayerLetter,   set.flamsteedNumber, set.includeConstellation};
}

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so it must
// stay in the namespace of StarFields.
void PrintTo(const StarFields& f, std::ostream* os)
{
    *os << "labels " << f.labels << " standard " << f.standardNames << " magnitudes " << f.showMagnitudes
        << " count " << f.labelCount << " anti " << f.antialiased << " colours " << f.starColours << " offset "
        << f.sizeOffset << " spare " << f.spareValue << " proper " << f.properName << " bayer " << f.bayerLetter
        << " flamsteed " << f.flamsteedNumber << " constellation " << f.includeConstellation;
}

TEST(StarOptions, OlderRecordsGiveTheirMissingFieldsTheOldValues)
{
    // Every field away from both its default and its old value.
    TStarOptions set;
    set.labelsShown = true;
    set.standardNames = false;
    set.showMagnitudes = true;
    set.labelCount = 33;
    set.antialiased = false;
    set.starColours = false;
    set.sizeOffset = -40;
    set.spareValue = 2.5;
    set.properName = false;
    set.bayerLetter = true;
    set.flamsteedNumber = true;
    set.includeConstellation = false;
    const StarFields all = FieldsOf(set);
    const struct {
        std::int32_t version;
        StarFields read;
    } cases[] = {
        // The labels flag and the anti-aliasing only.
        {2, {true, true, false, 10, false, true, 150, 0.0, true, false, false, true}},
        // Everything but the name-part switches.
        {5, {true, false, true, 33, false, false, -40, 2.5, true, false, false, true}},
        // The labels flag travels in the base record from here on.
        {8, all},
        {20, all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Writes the set as a record of that version and reads it into another set. A field the
        // version lacks gets its old value, not the default: properName comes back true, while
        // SetDefaults gives false.
        const auto read = ReadBackRecord<TStarOptions>(set, c.version);
        EXPECT_EQ(c.read, FieldsOf(*read));
        EXPECT_EQ(TStarOptions::kClassId, read->tag);
        EXPECT_EQ(9000, read->id);
        EXPECT_EQ(3, read->group);
    }

    // SetDefaults differs from the old values in the name parts.
    TStarOptions defaults;
    defaults.SetDefaults();
    EXPECT_EQ((StarFields{false, true, false, 10, true, true, 150, 0.0, false, true, false, true}),
              FieldsOf(defaults));
    EXPECT_TRUE(defaults.shown);
    EXPECT_TRUE(defaults.lessDetailWhileScrolling);
    EXPECT_EQ((TRGBColour{0xAAAA, 0, 0}), defaults.colour);
    // 0xFFFF - 0xAAAA = 0x5555. Only the brightness of the colour is turned round, so green and
    // blue stay 0 instead of going to 0xFFFF.
    EXPECT_EQ((TRGBColour{0x5555, 0, 0}), defaults.chartColour) << "the value inverted";

    TStarOptions copy;
    copy.CopyFrom(set);
    EXPECT_EQ(all, FieldsOf(copy));
}

TEST(StarOptions, ALabelCountReadIsHeldToThePanelsRange)
{
    // The range is 1 to 80 with both ends included; a count outside it moves to the nearer end
    // instead of being refused.
    const struct {
        std::int16_t written;
        std::int16_t read;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {80, 80}, {5000, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        TStarOptions set;
        set.labelCount = c.written;
        EXPECT_EQ(c.read, ReadBackRecord<TStarOptions>(set, kCurrentStreamVersion)->labelCount);
    }
}

TEST(StarOptions, TheStarsCommandShowsAndHidesOrWithShiftTogglesTheLabels)
{
    ProgramResources resources;
    FakeLayerActions actions;
    FakeSkyState state;
    TStarOptions set;
    set.SetDefaults();
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 text;
    set.FindCommandStatus(kStarsCommand, &state, enabled, usesMark, mark, text);
    EXPECT_TRUE(enabled && usesMark);
    EXPECT_EQ(LWindow::kCheckMark, mark);

    {
        // Shift counts as held until the end of this block, which keeps it away from the plain
        // commands that follow. Toggling the labels makes no layer action, unlike showing and
        // hiding the stars.
        HeldShiftKey shift;
        ASSERT_TRUE(set.ObeyCommand(kStarsCommand, &state));
        EXPECT_TRUE(set.labelsShown);
        EXPECT_TRUE(set.shown);
        EXPECT_TRUE(actions.made.empty());
        ASSERT_TRUE(set.ObeyCommand(kStarsCommand, &state));
        EXPECT_FALSE(set.labelsShown);
    }

    state.changed = false;
    ASSERT_TRUE(set.ObeyCommand(kStarsCommand, &state));
    EXPECT_FALSE(set.shown);
    EXPECT_TRUE(state.changed);
    ASSERT_TRUE(set.ObeyCommand(kStarsCommand, &state));
    EXPECT_TRUE(set.shown);
    // The defaults show the stars, so the first plain command hides them, with text 39, and the
    // second shows them, with text 38.
    EXPECT_EQ((std::vector<FakeLayerActions::Made>{{kLayerActionStrings, 39}, {kLayerActionStrings, 38}}),
              actions.made);
    LPascalString255 redo;
    LPascalString255 undo;
    state.actions.front()->GetDescription(redo, undo);
    EXPECT_EQ("Undo Hide Stars", undo.Text());
    state.actions.back()->GetDescription(redo, undo);
    EXPECT_EQ("Redo Show Stars", redo.Text());

    // Without a state there is nowhere to keep an undoable action, so the set flips its flag
    // itself and still reports the command as obeyed.
    EXPECT_TRUE(set.ObeyCommand(kStarsCommand, nullptr));
    EXPECT_FALSE(set.shown) << "toggled directly";
    EXPECT_FALSE(set.ObeyCommand(kStarsCommand + 1, &state));
    // The flag is still true from the first query, so this shows that the call clears it for a
    // command that is not the set's own.
    set.FindCommandStatus(kStarsCommand + 1, &state, enabled, usesMark, mark, text);
    EXPECT_FALSE(enabled);

    LPascalString255 name;
    set.GetName(name);
    EXPECT_EQ("Stars", name.Text());
}

} // namespace
