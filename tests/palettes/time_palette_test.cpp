/*
 * Drives the Time palette with clicks and typed keys, then compares the active sky's time flow,
 * its undo history and what the palette shows. A test makes the palette first and then aims it at
 * a sky; with no active sky view the displays have no target. Direct calls on Flow() set up a
 * starting point or stand for changes made elsewhere, and they post no undo step. A second sky is
 * swapped into state_, since MakeShownView shows the sky held there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/palette_placements.h"
#include "astro/core/calendar.h"
#include "astro/event_sound_ids.h"
#include "astro/space_location.h"
#include "palettes/date_time_fields.h"
#include "palettes/julian_date_dialog.h"
#include "palettes/time_step_fields.h"
#include "palettes/tools_palette_panes.h"
#include "platform/deferred_destruction.h"
#include "skyview/sky_status_panes.h"
#include "skyview/time_actions.h"
#include "tests/palettes/julian_date_field_keys.h"
#include "tests/palettes/time_palette_fixture.h"
#include "tests/skyview/sky_fixture.h"

namespace {

constexpr std::uint8_t kReturnKey = 13;
constexpr std::uint8_t kTabKey = 9;
constexpr std::uint8_t kDownArrowKey = 31;
// The buttons that act on a sky.
constexpr platform::FourCC kSkyButtons[] = {platform::MakeFourCC("SysT"), platform::MakeFourCC("SetJ"),
                                            platform::MakeFourCC("sbac"), platform::MakeFourCC("spla")};

std::string Keys(std::initializer_list<std::uint8_t> keys)
{
    return std::string(keys.begin(), keys.end());
}

class TimePaletteTest : public TimePaletteFixture {
protected:
    // The date the display shows, as numbers.
    std::vector<int> Shown() const
    {
        // EditedDate belongs to the display, so the result can lag behind the flow: a day set
        // directly with SetJulianDay appears here only after the display reloads.
        const CalendarDate& date = DateTime().EditedDate();
        return {date.year, date.month, date.day, date.hour, date.minute, date.second};
    }
    bool FlowButtonOn(platform::FourCC id) const { return TimeControl(id).GetValue() == 1; }
    bool Enabled(platform::FourCC id) const { return TimeControl(id).GetEnabledState() == LPane::kStateOn; }
    // The Julian-date dialog whose field is the keyboard target; null for
    // none.
    static TJulianDateDialog* OpenDialog()
    {
        // Climbs from the keyboard target through its super commanders, since the target is the
        // edit field and the dialog stands above it.
        for (LCommander* commander = LCommander::GetTarget(); commander != nullptr;
             commander = commander->GetSuperCommander()) {
            if (auto* dialog = dynamic_cast<TJulianDateDialog*>(commander)) {
                return dialog;
            }
        }
        return nullptr;
    }
};

// The last row clicks Stop on a time already stopped. Its sound of 0 marks the case where a click
// must leave both the sounds and the undo count as they were.
TEST_F(TimePaletteTest, FlowButtonsSetTheModeOnceWithItsSoundAndUndoStep)
{
    struct Row {
        platform::FourCC button;
        std::int32_t inForce;
        std::int32_t mode;
        std::int16_t sound;
        const char* undo;
    };
    const Row rows[] = {
        {platform::MakeFourCC("Reve"), kFlowStopped, kFlowBackward, kSoundTimeFlowsBackward, "Undo Time Flow"},
        {platform::MakeFourCC("Stop"), kFlowForward, kFlowStopped, kSoundTimeStops, "Undo Time Stop"},
        {platform::MakeFourCC("Forw"), kFlowStopped, kFlowForward, kSoundTimeFlowsForward, "Undo Time Flow"},
        {platform::MakeFourCC("Real"), kFlowStopped, kFlowRealTime, kSoundTimeFollowsRealTime, "Undo Real Time"},
        {platform::MakeFourCC("Stop"), kFlowStopped, kFlowStopped, 0, ""},
    };
    MakeTimePalette();
    ActiveSkyAt(kJ2000);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        Flow().SetFlowMode(row.inForce, false);
        const std::int32_t steps = UndoCount();
        app_->sounds.clear();
        ClickAt(TimeControl(row.button));
        EXPECT_EQ(Flow().GetFlowMode(), row.mode);
        EXPECT_TRUE(FlowButtonOn(row.button));
        if (row.sound == 0) {
            EXPECT_TRUE(app_->sounds.empty());
            EXPECT_EQ(UndoCount(), steps);
        } else {
            EXPECT_EQ(app_->sounds, std::vector<std::int16_t> {row.sound});
            EXPECT_EQ(UndoCount(), steps + 1);
            EXPECT_EQ(UndoText(), row.undo);
        }
    }
}

// With no active sky view a flow button silently sets the application's default mode instead of a
// sky's, while the buttons that need a sky stay disabled.
TEST_F(TimePaletteTest, WithoutASkyViewTheFlowButtonsChooseTheModeOfNewSkies)
{
    MakeTimePalette();
    EXPECT_TRUE(Enabled(platform::MakeFourCC("Forw")));
    for (const platform::FourCC id : kSkyButtons) {
        EXPECT_FALSE(Enabled(id));
    }
    EXPECT_EQ(DateTime().GetShownTarget(), nullptr);
    EXPECT_EQ(TimeStep().GetShownTarget(), nullptr);

    app_->sounds.clear();
    ClickAt(TimeControl(platform::MakeFourCC("Forw")));
    EXPECT_EQ(app_->defaultFlowMode, kFlowForward);
    EXPECT_TRUE(app_->sounds.empty());
    const std::unique_ptr<TSkyState> fresh = MakeState();
    EXPECT_EQ(fresh->GetTimeFlow()->GetFlowMode(), kFlowForward) << "a new sky starts with the chosen mode";
}

// A step of count 1 and unit 3 is one hour, so a step button moves the Julian day by 1/24.
TEST_F(TimePaletteTest, SetToNowAndSingleStepsPostTheirStepsOnlyWhileTimeStands)
{
    MakeTimePalette();
    ActiveSkyAt(kJ2000);
    Flow().SetStep(1, 3);

    ClickAt(TimeControl(platform::MakeFourCC("SysT")));
    EXPECT_EQ(app_->sounds.back(), kSoundTimeSetToNow);
    EXPECT_EQ(UndoText(), "Undo Time Change");
    // Julian day 2460000.0 is noon of 24 February 2023, so the time set has to lie later than
    // that.
    EXPECT_GT(Flow().GetJulianDay(), 2460000.0);

    Flow().SetJulianDay(kJ2000, false);
    ClickAt(TimeControl(platform::MakeFourCC("spla")));
    EXPECT_EQ(app_->sounds.back(), kSoundTimeStepForward);
    EXPECT_NEAR(Flow().GetJulianDay(), kJ2000 + 1.0 / 24.0, 1e-9);
    EXPECT_EQ(UndoText(), "Undo Time Step");
    ClickAt(TimeControl(platform::MakeFourCC("sbac")));
    EXPECT_EQ(app_->sounds.back(), kSoundTimeStepBackward);
    EXPECT_NEAR(Flow().GetJulianDay(), kJ2000, 1e-9);

    Flow().SetFlowMode(kFlowForward, false);
    const std::int32_t steps = UndoCount();
    ClickAt(TimeControl(platform::MakeFourCC("spla")));
    ClickAt(TimeControl(platform::MakeFourCC("sbac")));
    EXPECT_EQ(UndoCount(), steps) << "no step is undone while time runs";
}

// The button's click has to close the hour edit before the step is made. Posted the other way
// round, the first Undo would take back the typing.
TEST_F(TimePaletteTest, AButtonEndsTheEditFirstSoItsStepLiesAboveTheEdits)
{
    MakeTimePalette();
    ActiveSkyAt(kJ2000);
    Flow().SetStep(1, 3);
    ClickAt(DateTime().HourField());
    Type("15");
    ClickAt(TimeControl(platform::MakeFourCC("spla")));
    EXPECT_EQ(UndoText(), "Undo Time Step");
    EXPECT_EQ(Shown(), (std::vector<int> {2000, 1, 1, 16, 0, 0}));
    // Typing made 12:00 into 15:00 and the step made it 16:00. Undo peels these off in reverse, so
    // the edit's own text comes to the top after the first one.
    Undo();
    EXPECT_EQ(UndoText(), "Undo Time Change");
    Undo();
    EXPECT_DOUBLE_EQ(Flow().GetJulianDay(), kJ2000);
    EXPECT_EQ(Shown(), (std::vector<int> {2000, 1, 1, 12, 0, 0}));
}

TEST_F(TimePaletteTest, TheActiveSkyViewRetargetsBothDisplaysAndTheButtons)
{
    MakeTimePalette();
    TSkyView& first = ActiveSkyAt(kJ2000);
    Flow().SetStep(7, 5);
    Flow().SetFlowMode(kFlowForward, false);
    timePalette_->ShowFlowMode();
    EXPECT_EQ(DateTime().GetShownTarget(), state_.get());
    EXPECT_EQ(TimeStep().GetShownTarget(), state_.get());
    EXPECT_TRUE(FlowButtonOn(platform::MakeFourCC("Forw")));
    for (const platform::FourCC id : kSkyButtons) {
        EXPECT_TRUE(Enabled(id));
    }

    // A second sky, stopped at another time.
    std::unique_ptr<TSkyState> other = MakeState();
    // 2000 is a leap year of 366 days, so this is noon of 1 January 2001; 365 days would still
    // fall in 2000.
    other->GetTimeFlow()->SetJulianDay(kJ2000 + 366.0, false);
    other->GetTimeFlow()->SetFlowMode(kFlowStopped, false);
    // After the swap `other` owns the first sky, which has to stay alive because the first view is
    // activated again below.
    std::swap(state_, other);
    TSkyView& second = MakeShownView();
    SetActiveSkyView(&second);
    EXPECT_EQ(DateTime().GetShownTarget(), state_.get());
    EXPECT_EQ(Shown()[0], 2001);
    EXPECT_TRUE(FlowButtonOn(platform::MakeFourCC("Stop")));

    SetActiveSkyView(nullptr);
    EXPECT_EQ(DateTime().GetShownTarget(), nullptr);
    EXPECT_EQ(TimeStep().GetShownTarget(), nullptr);
    EXPECT_FALSE(Enabled(platform::MakeFourCC("SysT")));
    EXPECT_FALSE(Enabled(platform::MakeFourCC("SetJ")));
    EXPECT_TRUE(Enabled(platform::MakeFourCC("Real")));
    SetActiveSkyView(&first);
    EXPECT_TRUE(Enabled(platform::MakeFourCC("SetJ")));
    // The first view is active again by now, so the palette no longer aims at the second. The
    // second window goes while its sky still exists; that sky dies with `other` at the end of the
    // test.
    delete second.GetContainingWindow();
    std::swap(state_, other);
}

// Changes that reach the sky by other ways than typing must reload the date display too.
TEST_F(TimePaletteTest, TheSkiesOwnChangesReloadTheShownDateOfTheActiveSkyOnly)
{
    MakeTimePalette();
    ActiveSkyAt(kJ2000);

    // An undone time change.
    ClickAt(TimeControl(platform::MakeFourCC("spla")));
    Undo();
    EXPECT_EQ(Shown()[3], 12);

    // A new viewing location with another zone.
    auto surface = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
    // The offset is in seconds: three hours ahead turns the shown 12 into 15. Daylight saving is
    // off, as it could shift the hour further.
    surface->SetZoneOffset(3 * 3600);
    surface->SetDaylightSaving(false);
    state_->SetViewingLocation(std::move(surface));
    EXPECT_EQ(Shown()[3], 15);

    // A sky read from a document into the active sky.
    const std::unique_ptr<TSkyState> stored = MakeState();
    stored->GetTimeFlow()->SetJulianDay(kJ2000 + 10.0, false);
    const std::string bytes = WriteSkyStateBytes(*stored);
    state_->Read(*SkyStreamOf(bytes), kCurrentStreamVersion);
    EXPECT_EQ(Shown()[2], 11);

    // Another window's time changes nothing here.
    Flow().SetJulianDay(kJ2000 + 20.0, false);
    LWindow& elsewhere = MakeWindow();
    timePalette_->TimeChanged(&elsewhere);
    timePalette_->TimeChanged(nullptr);
    EXPECT_EQ(Shown()[2], 11);
    timePalette_->TimeChanged(state_->GetSkyWindow());
    EXPECT_EQ(Shown()[2], 21);
    delete &elsewhere;
}

// Six user actions each leave one undo step. states[0] is the start and states[n] the state after
// action n, while undoTexts[n - 1] names action n; the walk at the end relies on both lists
// keeping this order.
TEST_F(TimePaletteTest, ScriptedSessionWalksBackAndForthThroughEveryStep)
{
    MakeTimePalette();
    ActiveSkyAt(kJ2000);
    Flow().SetStep(1, 3);
    struct State {
        double julianDay;
        std::int32_t count;
        std::uint8_t unit;
        std::int32_t mode;
    };
    const auto now = [this] {
        const TTimeFlow::CountedStep step = Flow().GetCountedStep();
        return State {Flow().GetJulianDay(), step.count, step.unit, Flow().GetFlowMode()};
    };
    std::vector<State> states {now()};
    std::vector<std::string> undoTexts;

    // 1. The hour and minute, typed.
    ClickAt(DateTime().HourField());
    // Tab moves from the hour to the minute and Return ends the edit. Both fields together make
    // one undo step, which the count of six below relies on.
    Type(Keys({'1', '0', kTabKey, '3', '0', kReturnKey}));
    IdlePass();
    EXPECT_EQ(Shown(), (std::vector<int> {2000, 1, 1, 10, 30, 0}));
    EXPECT_EQ(UndoText(), "Undo Time Change");
    states.push_back(now());
    undoTexts.push_back(UndoText());

    // 2. One step forward while time stands.
    ClickAt(TimeControl(platform::MakeFourCC("spla")));
    EXPECT_NEAR(Flow().GetJulianDay(), states.back().julianDay + 1.0 / 24.0, 1e-9);
    EXPECT_EQ(UndoText(), "Undo Time Step");
    states.push_back(now());
    undoTexts.push_back(UndoText());

    // 3. A step of five days, left by a click on the background.
    ClickAt(TimeStep().CountField());
    Type(Keys({'5', kTabKey, 'D'}));
    ClickAtPoint(100, 58);
    EXPECT_EQ(now().count, 5);
    EXPECT_EQ(now().unit, 5);
    EXPECT_EQ(UndoText(), "Undo Time Step Change");
    states.push_back(now());
    undoTexts.push_back(UndoText());

    IdlePass();

    // 4. Time flows forward: one step per interval.
    ClickAt(TimeControl(platform::MakeFourCC("Forw")));
    EXPECT_EQ(app_->sounds.back(), kSoundTimeFlowsForward);
    EXPECT_EQ(UndoText(), "Undo Time Flow");
    undoTexts.push_back(UndoText());
    const double before = Flow().GetJulianDay();
    // The sky drawn, one interval later an idle pass steps the running time.
    Paint(*ActiveSkyView());
    ASSERT_FALSE(ActiveSkyView()->IsRedrawPending());
    ticks_ += app_->stepInterval + 1;
    ActiveSkyView()->SpendTime(platform::ToolboxEvent {});
    EXPECT_NEAR(Flow().GetJulianDay(), before + 5.0, 1e-9);
    EXPECT_EQ(Shown()[2], 6);
    // Recorded only after time has advanced, so states[4] holds 6 January. Undoing action 5
    // returns there, and undoing action 4 has to take back the five days as well as the mode.
    states.push_back(now());

    // 5. Ctrl+Down, through the application's key handling, stops it.
    platform::ToolboxEvent controlDown;
    controlDown.kind = platform::kKeyDownEvent;
    controlDown.message = platform::MakeKeyMessage(0, kDownArrowKey);
    controlDown.modifiers = platform::kModifierControl;
    ASSERT_TRUE(app_->HandleKeyPress(controlDown));
    EXPECT_EQ(UndoText(), "Undo Time Stop");
    states.push_back(now());
    undoTexts.push_back(UndoText());

    // 6. A Julian day, typed into the dialog.
    ClickAt(TimeControl(platform::MakeFourCC("SetJ")));
    const TJulianDateDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr) << "the dialog's field is the keyboard target";
    // Julian days turn at noon, so .5 is midnight: 2451545.0 is noon of 1 January 2000 and this
    // value the start of 2 January.
    TypeIntoJulianField(*dialog, "2451545.5");
    Type(Keys({kReturnKey}));
    platform::DestroyDeferredObjects();
    EXPECT_EQ(Shown(), (std::vector<int> {2000, 1, 2, 0, 0, 0}));
    EXPECT_EQ(UndoText(), "Undo Time Change");
    states.push_back(now());
    undoTexts.push_back(UndoText());

    // 7. Six Undos walk back through every state, six Redos forward again.
    for (int step = 6; step > 0; --step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(UndoText(), undoTexts[step - 1]);
        Undo();
        const State undone = now();
        EXPECT_NEAR(undone.julianDay, states[step - 1].julianDay, 1e-9);
        EXPECT_EQ(undone.count, states[step - 1].count);
        EXPECT_EQ(undone.unit, states[step - 1].unit);
        EXPECT_EQ(undone.mode, states[step - 1].mode);
    }
    EXPECT_EQ(UndoText(), "");
    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE(step);
        // "Undo" and "Redo" are both four letters long, so dropping them leaves the same action
        // name on both sides.
        EXPECT_EQ(RedoText().substr(4), undoTexts[step - 1].substr(4));
        Redo();
        EXPECT_EQ(now().mode, states[step].mode);
        EXPECT_EQ(now().count, states[step].count);
    }
    EXPECT_DOUBLE_EQ(Flow().GetJulianDay(), kJ2000 + 0.5);
}

// Neither the outside mode changes nor the Undo may take the keyboard from the minute field, make
// a sound or post a step.
TEST_F(TimePaletteTest, AModeChangedElsewhereMovesTheButtonsAndLeavesTheEditAlone)
{
    MakeTimePalette();
    ActiveSkyAt(kJ2000);
    ClickAt(TimeControl(platform::MakeFourCC("Forw")));
    ClickAt(DateTime().MinuteField());
    const std::int32_t steps = UndoCount();
    app_->sounds.clear();

    // Chart view stops the clock; the 'TFLO' undo turns the flow back.
    Flow().SetFlowMode(kFlowStopped, false);
    EXPECT_TRUE(FlowButtonOn(platform::MakeFourCC("Stop")));
    EXPECT_EQ(LCommander::GetTarget(), &DateTime().MinuteField());
    // Puts the flow forward again so that undoing the Forw click has a visible effect: the lit
    // button moves back to Stop.
    Flow().SetFlowMode(kFlowForward, false);
    Undo();
    EXPECT_TRUE(FlowButtonOn(platform::MakeFourCC("Stop")));
    EXPECT_EQ(LCommander::GetTarget(), &DateTime().MinuteField());
    EXPECT_TRUE(app_->sounds.empty());
    // The count is unchanged after the Undo because the history still counts the undone entry,
    // which stays there for a Redo.
    EXPECT_EQ(UndoCount(), steps);
}

// The palette's visibility, the Tools switch and the stored placement have to agree after closing
// and after showing again.
TEST_F(TimePaletteTest, TheCloseBoxTurnsTheToolsSwitchOffAndTheWindowMenuShowsItAgain)
{
    MakeTimePalette();
    palette_->SetPaletteButton(EPaletteButton::kTime, true);
    ASSERT_TRUE(timePalette_->IsVisible());

    timePalette_->AttemptClose();
    EXPECT_FALSE(timePalette_->IsVisible());
    EXPECT_EQ(Control(kTimeSwitchPane).GetValue(), 0);
    const WindowPlacement& placement = app_->Placement(kTimePlacementId);
    EXPECT_EQ(placement.shown, 0);
    const platform::ToolboxRect content = timePalette_->GetContentRectOnScreen();
    EXPECT_EQ(placement.right - placement.left, content.right - content.left);

    app_->ObeyCommand(kCmdToggleTimePalette, nullptr);
    EXPECT_TRUE(timePalette_->IsVisible());
    EXPECT_EQ(placement.shown, 1);
    app_->SavePalettePlacements();
    WindowPlacement saved;
    ASSERT_TRUE(app_->LoadWindowPlacement(kTimePlacementId, saved));
    EXPECT_EQ(saved.shown, 1);

    // Without a Tools palette the close box hides the palette itself.
    app_->SetPaletteWindows(timePalette_, nullptr, nullptr, nullptr);
    // The application was given null pointers first, so it holds none to the deleted palette;
    // palette_ is cleared for the same reason.
    delete palette_;
    palette_ = nullptr;
    timePalette_->AttemptClose();
    EXPECT_FALSE(timePalette_->IsVisible());
}

// Activate has two outcomes here: a target in a palette field is left alone, while a target at the
// application, above the document, is brought back down to the document.
TEST_F(TimePaletteTest, TheActivationComingBackToTheDocumentLeavesTheKeysWithTheClickedField)
{
    MakeTimePalette();
    ActiveSkyAt(kJ2000);
    const std::unique_ptr<LWindow> document(new LWindow(SkyViewWindows::Info(
        window_test::kDocument, 2, LWindow::kAttrEnabled | LWindow::kAttrTargetable)));
    document->Show();
    document->Activate();
    ASSERT_TRUE(document->IsOnDuty());

    // The window system hands the activation back to the document after a
    // click on a palette: the field keeps the keys.
    ClickAt(DateTime().HourField());
    document->Activate();
    EXPECT_TRUE(DateTime().HourField().IsTarget());
    Type("10");
    EXPECT_EQ(DateTime().EditedDate().hour, 10);

    // A target that moved above the active document comes back to it.
    LCommander::SwitchTarget(gApplication);
    document->Activate();
    EXPECT_TRUE(document->IsOnDuty());
}

// Both edits must land in the sky they were typed for. Clicking the count field ends the hour
// edit, and the change of active view ends the step edit, which gives the two steps counted in the
// old history.
TEST_F(TimePaletteTest, AnActiveWindowChangeMidEditPutsTheStepIntoTheOldSky)
{
    MakeTimePalette();
    ActiveSkyAt(kJ2000);
    // Bound to the object and not to the pointer, so it still names the first sky after state_ is
    // swapped.
    TSkyState& old = *state_;
    const std::int32_t oldSteps = old.GetUndoHistory().GetCount();
    ClickAt(DateTime().HourField());
    Type("9");
    ClickAt(TimeStep().CountField());
    Type("4");

    std::unique_ptr<TSkyState> other = MakeState();
    std::swap(state_, other);
    TSkyView& second = MakeShownView();
    SetActiveSkyView(&second);
    EXPECT_EQ(old.GetUndoHistory().GetCount(), oldSteps + 2) << "the time and the step changes";
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), 0);
    SetActiveSkyView(nullptr);
    delete second.GetContainingWindow();
    std::swap(state_, other);
}

} // namespace
