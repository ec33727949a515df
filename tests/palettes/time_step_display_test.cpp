/*
 * Checks the time-step display, which edits a count from 1 to 999 and a unit from 1 to 8, against
 * the time flow it is aimed at. SetFlowStep sets the flow and reloads the display; Click and Press
 * then act as the user, and an accepted key is written to the flow at once. Undo works on a
 * coarser scale: a visit to the display, across both fields, posts one step if it ends with a
 * changed value. The last tests take the target away or replace it in mid edit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astro/time_flow.h"
#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "framework/widgets/repeat_icon_button.h"
#include "framework/windows/window.h"
#include "palettes/time_step_display.h"
#include "palettes/time_step_fields.h"
#include "platform/input_events.h"
#include "platform/ticks.h"
#include "platform/toolbox_event_codes.h"
#include "skyview/sky_state.h"
#include "skyview/undo_history.h"
#include "tests/palettes/time_step_display_fixture.h"

namespace {

constexpr std::uint8_t kStepUpKey = 30;
constexpr std::uint8_t kStepDownKey = 31;

TEST(TimeStepTexts, TheCountIsDrawnWithLeadingZeros)
{
    EXPECT_EQ(TStepCountField::CountText(1).Text(), "001");
    EXPECT_EQ(TStepCountField::CountText(42).Text(), "042");
    EXPECT_EQ(TStepCountField::CountText(999).Text(), "999");
}

// Units count from 1, so unit n is names[n - 1]; unit 0 lies outside the range and gives an empty
// text.
TEST_F(StepDisplayFixture, UnitNamesComeFromTheTimeTexts)
{
    const char* const names[] = {"seconds", "minutes", "hours", "sidereal days",
                                 "days",    "sidereal m.", "lunar m.", "years"};
    for (std::uint8_t unit = 1; unit <= 8; ++unit) {
        EXPECT_EQ(TStepUnitField::UnitName(unit).Text(), names[unit - 1]) << static_cast<int>(unit);
    }
    EXPECT_EQ(TStepUnitField::UnitName(0).Text(), "");
}

TEST_F(StepDisplayFixture, StandsAsTheStepPaneWithArrowsAtItsRightEdge)
{
    EXPECT_EQ(display_->GetPaneID(), static_cast<std::int32_t>(TTimeStepDisplay::kPaneId));
    EXPECT_EQ(display_->CountField().GetPaneID(), static_cast<std::int32_t>(TStepCountField::kPaneId));
    EXPECT_EQ(display_->UnitField().GetPaneID(), static_cast<std::int32_t>(TStepUnitField::kPaneId));
    SPoint32 arrow {};
    display_->GetUpArrow()->GetFrameLocation(arrow);
    SPoint32 origin {};
    display_->GetFrameLocation(origin);
    EXPECT_EQ(arrow.h - origin.h, kStepDisplayWidth - TTimeStepDisplay::kArrowInset);
    EXPECT_EQ(arrow.v - origin.v, TTimeStepDisplay::kArrowTop);
    EXPECT_FALSE(display_->GetUpArrow()->IsVisible());
    Click(display_->UnitField());
    EXPECT_TRUE(display_->GetUpArrow()->IsVisible());
    EXPECT_TRUE(display_->GetDownArrow()->IsVisible());
    Leave();
    EXPECT_FALSE(display_->GetUpArrow()->IsVisible());
}

// One edit: the step before, the field, the keys, the flow's step after
// them, and whether any key was applied.
struct StepRow {
    const char* name;
    StepValue start;
    bool onUnit;
    std::vector<std::uint8_t> keys;
    StepValue after;
    // Compared with the sky's changed mark, which a refused key must leave unset.
    bool applied;
};

// Digits push in from the right and keep three places: 1, 2, 3, 4 give 1, 12, 123 and then 234.
// The same rule turns 5, 0, 0, 0 into 000, which is raised to the minimum of 1. With the pause
// between them, 4 and 7 give 7 and not 47.
TEST_F(StepDisplayFixture, KeysAndArrowsSetTheFlowsStepAtOnce)
{
    const std::vector<StepRow> rows = {
        {"digits shift in and keep the last three", {10, 2}, false, {'1', '2', '3', '4'}, {234, 2}, true},
        {"a first 0 gives 1", {10, 2}, false, {'0'}, {1, 2}, true},
        {"shifted-in zeros give 1", {10, 2}, false, {'5', '0', '0', '0'}, {1, 2}, true},
        {"a pause starts a new entry", {10, 2}, false, {'4', kStepPause, '7'}, {7, 2}, true},
        {"a letter is refused", {10, 2}, false, {'x'}, {10, 2}, false},
        {"count up stops at 999", {998, 2}, false, {kStepUpKey, '+', kStepUpKey}, {999, 2}, true},
        {"count down stops at 1", {2, 2}, false, {kStepDownKey, '-', kStepDownKey}, {1, 2}, true},
        {"D selects days", {10, 2}, true, {'D'}, {10, 5}, true},
        {"either case", {10, 2}, true, {'y', 't', 'l', 's', 'h', 'm', 'd'}, {10, 5}, true},
        {"T sidereal months", {10, 2}, true, {'T'}, {10, 6}, true},
        {"L lunar months", {10, 2}, true, {'l'}, {10, 7}, true},
        {"X, digits and other letters are refused", {10, 3}, true, {'X', '4', 'e'}, {10, 3}, false},
        {"sidereal days by the arrows only", {10, 3}, true, {kStepUpKey}, {10, 4}, true},
        {"unit up stops at years", {10, 7}, true, {kStepUpKey, kStepUpKey, '+'}, {10, 8}, true},
        {"unit down stops at seconds", {10, 2}, true, {kStepDownKey, kStepDownKey, '-'}, {10, 1}, true},
    };
    for (const StepRow& row : rows) {
        SCOPED_TRACE(row.name);
        SetFlowStep(row.start);
        state_->SetChanged(false);
        // The two fields are of different classes, so both branches are cast to their common base
        // for the conditional to compile.
        Click(row.onUnit ? static_cast<TStepperField&>(display_->UnitField())
                         : static_cast<TStepperField&>(display_->CountField()));
        for (const std::uint8_t key : row.keys) {
            Press(key);
        }
        // Every accepted key has already reached the flow.
        EXPECT_EQ(FlowStep(), row.after);
        EXPECT_EQ(display_->EditedCount(), row.after.count);
        EXPECT_EQ(display_->EditedUnit(), row.after.unit);
        EXPECT_EQ(state_->IsChanged(), row.applied);
        Leave();
    }
}

// The first three visits end with the value they began with: nothing typed, unit 2 to 3 and back,
// and keys pressed against 999 and years. The history must stay empty through them.
TEST_F(StepDisplayFixture, OneVisitIsOneUndoableChange)
{
    SetFlowStep({10, 2});
    TUndoHistory& history = state_->GetUndoHistory();

    // Leaving without a change, or with the step put back, posts nothing;
    // nor does a step against a limit.
    Click(display_->CountField());
    Press(platform::kCharReturn);
    Click(display_->UnitField());
    Press(kStepUpKey);
    Press(kStepDownKey);
    Leave();
    SetFlowStep({999, 8});
    Click(display_->CountField());
    Press(kStepUpKey);
    Press(platform::kCharTab);
    Press(kStepUpKey);
    Leave();
    EXPECT_EQ(history.GetCount(), 0);

    SetFlowStep({10, 2});
    Click(display_->CountField());
    // The digits make 25 and H makes unit 3; Tab keeps the visit open, so both changes share one
    // undo step.
    Press('2');
    Press('5');
    Press(platform::kCharTab);
    ASSERT_EQ(LCommander::GetTarget(), &display_->UnitField());
    Press('H');
    Press(platform::kCharReturn);
    EXPECT_EQ(LCommander::GetTarget(), &application_);
    EXPECT_EQ(FlowStep(), (StepValue {25, 3}));
    EXPECT_TRUE(state_->IsChanged());
    ASSERT_EQ(history.GetCount(), 1);
    // rfind from position 0 gives 0 only when the text starts with these words, so more may follow
    // them.
    EXPECT_EQ(UndoText().rfind("Undo Time Step Change", 0), 0u) << UndoText();

    history.Undo();
    EXPECT_EQ(FlowStep(), (StepValue {10, 2}));
    history.Redo();
    EXPECT_EQ(FlowStep(), (StepValue {25, 3}));
}

// -- The target's lifetime --

TEST_F(StepDisplayFixture, ASkyThatGoesWhileEditedIsForgottenWithoutAnAction)
{
    Click(display_->CountField());
    Press('3');
    state_.reset();
    EXPECT_EQ(display_->GetShownTarget(), nullptr);
    EXPECT_FALSE(display_->CountField().IsVisible());
    // Either outcome is accepted for the keyboard target; if the field still has it, a further key
    // must not need a sky.
    if (LCommander::GetTarget() == &display_->CountField()) {
        Press('4');
    }
    // With no target left, ending the edit, loading and applying have nothing to act on and only
    // have to return.
    Leave();
    display_->Load();
    display_->Apply();
}

TEST_F(StepDisplayFixture, AChangeOfSkyMidEditPostsIntoTheOldSky)
{
    std::unique_ptr<TSkyState> other = MakeState();
    SetFlowStep({10, 2});
    // Both skies start from the same step, so a 3 written to the wrong one would show.
    other->GetTimeFlow()->SetStep(10, 2);
    Click(display_->CountField());
    Press('3');
    display_->SetTarget(other.get());
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), 1);
    EXPECT_EQ(other->GetUndoHistory().GetCount(), 0);
    EXPECT_NE(LCommander::GetTarget(), &display_->CountField());
    EXPECT_EQ(FlowStep(), (StepValue {3, 2}));
    EXPECT_EQ(StepOf(*other), (StepValue {10, 2}));
    EXPECT_EQ(display_->EditedCount(), 10) << "the display shows the new sky";
    // Detached first, because `other` is destroyed on the next line, before the display.
    display_->SetTarget(nullptr);
    other.reset();
}

} // namespace
