/*
 * Checks how a stepper field answers keys and commands, mostly through two tables whose rows each
 * send one input and compare what was counted. Input goes to the current keyboard target, not to
 * the field directly, so a click on the first field has to come before it. The view and fields are
 * counting doubles: what is checked is which calls the base classes make, not a change of value.
 * The rows of a table share one fixture, so each clicks the field and clears the counts before its
 * own input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "tests/palettes/stepper_test_views.h"

namespace {

using StepperKeyFixture = stepper_test::ViewFixture<TStepperView>;

// Where the keyboard target is after a key.
enum class StepperTargetAfter { kSameField, kNextField, kApplication };

// One key typed into the first field, `gap` ticks after a key typed at
// `previousKeyAt`, the field answering steps with `stepAnswer`.
struct StepperKeyRow {
    const char* name;
    std::uint8_t character;
    std::uint16_t modifiers;
    std::uint32_t previousKeyAt;
    // Added to previousKeyAt in 32 bits, so the sum may wrap past zero. The rows at 119 and 120
    // pin the limit: 120 is the first gap that starts a new entry.
    std::uint32_t gap;
    // What Increment and Decrement return; false stands for a refused step. TypeKey does not look
    // at it.
    bool stepAnswer;
    // What is expected.
    bool handled;
    std::optional<bool> startNew;   // none: TypeKey not called
    // Calls of the view's Apply and Load. A refused key, a refused step and Tab load without
    // applying.
    int applies;
    int loads;
    // Calls, not successes: a refused step up still counts 1 here.
    int increments;
    int decrements;
    StepperTargetAfter targetAfter;
};

// 16 ticks before the count wraps: a gap of 32 ends at tick 16 and one of 120 at tick 104, yet
// unsigned subtraction still gives 32 and 120.
constexpr std::uint32_t kStepperNearWrap = 0xFFFFFFF0u;
constexpr std::uint16_t kStepperNoModifiers = 0;
constexpr auto kSame = StepperTargetAfter::kSameField;

// Values are positional, in the order of the struct's fields, so a field inserted there shifts the
// values in each row.
const std::vector<StepperKeyRow> kStepperKeyRows = {
    {"digit in quick succession extends", '7', kStepperNoModifiers, 1000, 30, true, true, false, 1, 1, 0, 0, kSame},
    {"digit 119 ticks later extends", '7', kStepperNoModifiers, 1000, 119, true, true, false, 1, 1, 0, 0, kSame},
    {"digit 120 ticks later starts anew", '7', kStepperNoModifiers, 1000, 120, true, true, true, 1, 1, 0, 0, kSame},
    {"digit across the tick wrap extends", '7', kStepperNoModifiers, kStepperNearWrap, 32, true, true, false, 1, 1, 0, 0,
     kSame},
    {"digit 120 ticks across the wrap starts anew", '7', kStepperNoModifiers, kStepperNearWrap, 120, true, true, true, 1,
     1, 0, 0, kSame},
    // Refused: nothing applied, the shown value reloaded all the same.
    {"refused letter is swallowed", 'x', kStepperNoModifiers, 1000, 30, true, true, false, 0, 1, 0, 0, kSame},
    {"Alt leaves the key to the menus", '7', platform::kModifierAltCommand, 1000, 30, true, false, std::nullopt, 0, 0, 0,
     0, kSame},
    {"Tab moves to the next field", 9, kStepperNoModifiers, 1000, 30, true, true, std::nullopt, 0, 1, 0, 0,
     StepperTargetAfter::kNextField},
    {"Return applies and ends editing", 13, kStepperNoModifiers, 1000, 30, true, true, std::nullopt, 1, 1, 0, 0,
     StepperTargetAfter::kApplication},
    {"Escape keeps the edit like Return", 27, kStepperNoModifiers, 1000, 30, true, true, std::nullopt, 1, 1, 0, 0,
     StepperTargetAfter::kApplication},
    {"left arrow steps down", 28, kStepperNoModifiers, 1000, 30, true, true, std::nullopt, 1, 1, 0, 1, kSame},
    {"down arrow steps down", 31, kStepperNoModifiers, 1000, 30, true, true, std::nullopt, 1, 1, 0, 1, kSame},
    {"minus steps down", '-', kStepperNoModifiers, 1000, 30, true, true, std::nullopt, 1, 1, 0, 1, kSame},
    {"right arrow steps up", 29, kStepperNoModifiers, 1000, 30, true, true, std::nullopt, 1, 1, 1, 0, kSame},
    {"up arrow steps up", 30, kStepperNoModifiers, 1000, 30, true, true, std::nullopt, 1, 1, 1, 0, kSame},
    {"plus steps up", '+', kStepperNoModifiers, 1000, 30, true, true, std::nullopt, 1, 1, 1, 0, kSame},
    {"refused step only reloads", 30, kStepperNoModifiers, 1000, 30, false, true, std::nullopt, 0, 1, 1, 0, kSame},
    {"refused step down only reloads", '-', kStepperNoModifiers, 1000, 30, false, true, std::nullopt, 0, 1, 0, 1, kSame},
};

TEST_F(StepperKeyFixture, KeyTable)
{
    for (const StepperKeyRow& row : kStepperKeyRows) {
        SCOPED_TRACE(row.name);
        ticks = row.previousKeyAt;
        // An earlier row may have left the target on the second field or the application; the
        // click brings it back.
        ClickField(*first);
        // This digit uses up the click's own fresh start and sets the last key's time to
        // previousKeyAt, so that only the gap decides whether the row's digit extends the entry.
        ASSERT_TRUE(Press('0'));
        ResetCounts();
        // Set in each row because ResetCounts leaves it alone.
        first->stepAnswer = row.stepAnswer;
        ticks = row.previousKeyAt + row.gap;

        EXPECT_EQ(Press(row.character, row.modifiers), row.handled);

        if (row.startNew.has_value()) {
            ASSERT_EQ(first->typed.size(), 1u);
            EXPECT_EQ(first->typed[0].first, row.character);
            EXPECT_EQ(first->typed[0].second, *row.startNew);
            // Every typed key, refused or not, restarts the two seconds.
            EXPECT_EQ(first->GetLastKeyTicks(), ticks);
        } else {
            EXPECT_TRUE(first->typed.empty());
        }
        EXPECT_EQ(view->applies, row.applies);
        EXPECT_EQ(view->loads, row.loads);
        EXPECT_EQ(first->increments, row.increments);
        EXPECT_EQ(first->decrements, row.decrements);
        // Holds for Tab too: the key that moves the target is not typed into the field it arrives
        // at.
        EXPECT_TRUE(second->typed.empty());
        switch (row.targetAfter) {
        case StepperTargetAfter::kSameField:
            EXPECT_EQ(LCommander::GetTarget(), first);
            break;
        case StepperTargetAfter::kNextField:
            EXPECT_EQ(LCommander::GetTarget(), second);
            break;
        case StepperTargetAfter::kApplication:
            EXPECT_EQ(LCommander::GetTarget(), Application());
            EXPECT_FALSE(view->GetUpArrow()->IsVisible());
            break;
        }
    }
}

TEST_F(StepperKeyFixture, ClickMakesTheNextDigitStartANewEntry)
{
    ClickField(*first);
    ASSERT_TRUE(Press('1'));
    ticks += 10;
    ASSERT_TRUE(Press('9'));
    ticks += 10;
    // Only 10 ticks pass between the '9' and the '5', so a pause cannot be what starts the new
    // entry; the click is.
    ClickField(*first);
    ASSERT_TRUE(Press('5'));
    const std::vector<std::pair<std::uint8_t, bool>> expected {{'1', true}, {'9', false}, {'5', true}};
    EXPECT_EQ(first->typed, expected);
}

// One command given to the field being edited through the commander chain,
// as the menus, the toolbar and the tab group give it.
struct StepperCommandRow {
    const char* name;
    std::int32_t command;
    bool stepAnswer;
    bool fieldEnabled;
    bool handled;
    int applies;
    int loads;
    int increments;
    int decrements;
};

const std::vector<StepperCommandRow> kStepperCommandRows = {
    {"Up steps up and applies", TStepperField::kCmdStepUp, true, true, true, 1, 1, 1, 0},
    {"Down steps down and applies", TStepperField::kCmdStepDown, true, true, true, 1, 1, 0, 1},
    {"refused Up only reloads", TStepperField::kCmdStepUp, false, true, true, 0, 1, 1, 0},
    {"refused Down only reloads", TStepperField::kCmdStepDown, false, true, true, 0, 1, 0, 1},
    {"Tab selection taken while enabled", LTabGroup::kCmdTabSelect, true, true, true, 0, 0, 0, 0},
    {"Tab selection refused while disabled", LTabGroup::kCmdTabSelect, true, false, false, 0, 0, 0, 0},
    {"other commands go up the chain", 4007, true, true, false, 0, 0, 0, 0},
};

TEST_F(StepperKeyFixture, CommandTable)
{
    for (const StepperCommandRow& row : kStepperCommandRows) {
        SCOPED_TRACE(row.name);
        ClickField(*first);
        ResetCounts();
        first->stepAnswer = row.stepAnswer;
        if (!row.fieldEnabled) {
            first->Disable();
        }
        EXPECT_EQ(LCommander::GetTarget()->ProcessCommand(row.command, nullptr), row.handled);
        // The next row clicks this same field, so it must not stay disabled.
        first->Enable();
        EXPECT_EQ(view->applies, row.applies);
        EXPECT_EQ(view->loads, row.loads);
        EXPECT_EQ(first->increments, row.increments);
        EXPECT_EQ(first->decrements, row.decrements);
    }
}

TEST_F(StepperKeyFixture, TabSkipsADisabledField)
{
    // It shares the first field's tab group and sits right below the second: 27 + 11 = 38.
    auto* third = new stepper_test::CountingField(window_test::PaneFrame(*view, 21, 38, 29, 11),
                                                  first->GetSuperCommander());
    // Finished by hand, because the view's FinishCreate already ran in SetUp.
    third->FinishCreate();
    second->Disable();
    ClickField(*first);
    ASSERT_TRUE(Press(9));
    EXPECT_EQ(LCommander::GetTarget(), third);
}

} // namespace
