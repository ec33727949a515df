/*
 * Sends mouse presses to a sky view and checks what they leave behind: the selected names, the
 * undo text and count, the sounds, the beeps and the active view. The fixture supplies the sky,
 * the view, the click helpers and the named points. The test classes here add a palette whose tool
 * can be switched, a pane that counts clicks, and a beep counter. A palette, preference record or
 * service counts as present just while its scoped install lives, so the order of installs and
 * clicks within a test matters. Several tests build on the selection left by their earlier clicks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astro/ports/preference_records.h"
#include "platform/beep.h"
#include "platform/cursors.h"
#include "platform/installed.h"
#include "platform/toolbox_event_codes.h"
#include "skydata/ports/info_windows.h"
#include "skyview/ports/palettes.h"
#include "tests/skyview/scripted_keys.h"
#include "tests/skyview/sky_view_click_fixture.h"

namespace {

// A Tools palette with a chosen tool in force that notes the views whose
// cursor it set.
class ClickToolsPalette : public CountingToolsPalette {
public:
    // Reads the field on each call, so a test can change tools between two clicks without
    // installing another palette.
    std::uint8_t EffectiveTool() const override { return tool; }
    void AdjustCursor(TSkyView& view) override { cursorViews.push_back(&view); }

    std::uint8_t tool = kObjectSelectionTool;
    std::vector<TSkyView*> cursorViews;
};

// A pane inside the sky view, such as a recording button, that counts its
// clicks.
class ClickSubpane : public LPane {
public:
    using LPane::LPane;
    void ClickSelf(const MouseDownRecord& /*record*/) override { ++clicks; }
    int clicks = 0;
};

class SkyViewClickTest : public SkyViewClickFixture {
protected:
    // The hook captures this fixture, so it must not outlive it. The count of opened information
    // windows is reached through a static call and is set back to zero, so that a test does not
    // start from the count of an earlier one.
    SkyViewClickTest()
    {
        platform::SetBeepHookForTesting([this] { ++beeps_; });
        ClickObjectSelection::InfoWindowsOpened() = 0;
    }
    // An empty function takes the hook out again; otherwise a later beep would count into a
    // destroyed fixture.
    ~SkyViewClickTest() override { platform::SetBeepHookForTesting({}); }

    std::string UndoText() const { return UndoHistoryItemText(*sky_); }

    int beeps_ = 0;
};

TEST_F(SkyViewClickTest, SelectionToolClicksSelectAddRemoveAndClear)
{
    // The sky gets a constellation selection named Orion, which is the name the constellation
    // tool's row expects.
    MakeSky({}, std::make_shared<ClickObjectSelection>(FixedVector3 {0, 0, kFract31One}, -99999.9, "Orion"));
    ClickToolsPalette palette;
    const platform::ScopedInstall<TToolsPaletteInterface> installed(&palette);
    struct Step {
        const char* what;
        std::uint8_t tool;
        platform::ToolboxPoint at;
        std::uint16_t modifiers;
        std::vector<std::string> selected;
        const char* undo;
        std::vector<std::int16_t> sounds;
    };
    // The rows run in order on one sky, each starting from the selection the row before left. A
    // row that posts nothing therefore still expects the undo text of the last action posted.
    // Sound 9026 is expected where something becomes selected, and no sound where a click changes
    // nothing or deselects.
    const Step steps[] = {
        {"a click on S1 selects it", kObjectSelectionTool, kS1, 0, {"S1"}, "Undo Selection", {9026}},
        {"a click on S1 again changes nothing", kObjectSelectionTool, kS1, 0, {"S1"}, "Undo Selection", {}},
        {"Shift adds S2", kObjectSelectionTool, kS2, platform::kModifierShift, {"S1", "S2"}, "Undo Selection",
         {9026}},
        {"Shift on S2 again takes it out", kObjectSelectionTool, kS2, platform::kModifierShift, {"S1"},
         "Undo Deselection", {}},
        {"a click on S2 makes it the only one", kObjectSelectionTool, kS2, 0, {"S2"}, "Undo Selection", {9026}},
        {"empty sky clears the selection", kObjectSelectionTool, kEmptySky, 0, {}, "Undo Deselection", {}},
        {"empty sky without a selection posts nothing", kObjectSelectionTool, kEmptySky, 0, {}, "Undo Deselection",
         {}},
        {"the constellation tool selects the constellation", kConstellationSelectionTool, kS1, 0, {"Orion"},
         "Undo Selection", {9026}},
        {"an unknown tool is the arrow", 9, kS1, 0, {"S1"}, "Undo Selection", {9026}},
    };
    for (const Step& step : steps) {
        palette.tool = step.tool;
        // Cleared before each click, so that the comparison sees this row's sounds alone.
        application_.sounds.clear();
        Click(step.at, step.modifiers);
        EXPECT_EQ(SelectedNames(), step.selected) << step.what;
        EXPECT_EQ(UndoText(), step.undo) << step.what;
        EXPECT_EQ(application_.sounds, step.sounds) << step.what;
        EXPECT_EQ(ActiveSkyView(), view_) << step.what;
    }
    // Taken before the undo. Nine clicks post seven actions: the second click on S1 and the click
    // on empty sky without a selection add none. Undoing the last click goes from S1 back to
    // Orion.
    const std::int32_t posted = sky_->GetUndoHistory().GetCount();
    sky_->GetUndoHistory().Undo();
    EXPECT_EQ(SelectedNames(), (std::vector<std::string> {"Orion"})) << "undoing the last click";
    EXPECT_EQ(posted, 7);
}

TEST_F(SkyViewClickTest, TheConstellationToolOnEmptySkyClearsTheSelection)
{
    MakeSky();
    ClickToolsPalette palette;
    const platform::ScopedInstall<TToolsPaletteInterface> installed(&palette);
    // The arrow tool selects S1 first, so that the constellation tool has something to clear.
    Click(kS1);
    palette.tool = kConstellationSelectionTool;
    Click(kEmptySky);
    EXPECT_TRUE(SelectedNames().empty());
    EXPECT_EQ(UndoText(), "Undo Deselection");
}

TEST_F(SkyViewClickTest, TheHiddenChordsStoreAndBeepAndChangeNothingElse)
{
    MakeSky();
    PreferenceRecords records;
    const platform::ScopedInstall<PreferenceRecords> installedRecords(&records);
    scripted_keys::ScriptedKeys keys;
    // Doubling the scale moves the field of view away from the stored standard one. The assertion
    // below makes sure of that, since equal values would hide whether the second chord stored
    // anything.
    view_->GetProjection()->SetScale(2.0 * view_->GetProjection()->GetDefaultScale());
    const double altitude = view_->GetProjection()->GetAltitude();
    const double azimuth = view_->GetProjection()->GetAzimuth();
    double horizontal = 0.0;
    double vertical = 0.0;
    view_->GetFieldOfView(horizontal, vertical);
    ASSERT_NE(horizontal, records.savedState.standardFieldOfView);

    // With A and Z held, a click stores the gaze as the home gaze and beeps once. The standard
    // field must still be the old one.
    keys.Press(Qt::Key_A, "a");
    keys.Press(Qt::Key_Z, "z");
    Click(kS1);
    keys.Release(Qt::Key_Z, "z");
    EXPECT_EQ(records.savedState.homeGazeAltitude, altitude);
    EXPECT_EQ(records.savedState.homeGazeAzimuth, azimuth);
    EXPECT_NE(records.savedState.standardFieldOfView, horizontal);
    EXPECT_EQ(beeps_, 1);

    // A is still down from the first chord, so pressing M makes the second one. This click stores
    // the horizontal field and brings the beeps to two.
    keys.Press(Qt::Key_M, "m");
    Click(kS1);
    keys.Release(Qt::Key_M, "m");
    keys.Release(Qt::Key_A, "a");
    EXPECT_EQ(records.savedState.standardFieldOfView, horizontal);
    EXPECT_EQ(beeps_, 2);

    // Both clicks fell on S1, yet neither may select it, post an action, move the gaze or play a
    // sound.
    EXPECT_TRUE(SelectedNames().empty());
    EXPECT_EQ(sky_->GetUndoHistory().GetCount(), 0);
    EXPECT_EQ(view_->GetProjection()->GetAltitude(), altitude);
    EXPECT_TRUE(application_.sounds.empty());
}

TEST_F(SkyViewClickTest, ADoubleClickOpensTheInfoWindowOnlyWithTheServiceAndOneSelection)
{
    MakeSky();
    Click(kS1);
    ASSERT_EQ(SelectedNames(), (std::vector<std::string> {"S1"}));
    const std::int32_t posted = sky_->GetUndoHistory().GetCount();

    // Without the service it is a single click, which leaves S1 selected.
    DoubleClick(kS1);
    EXPECT_EQ(ClickObjectSelection::InfoWindowsOpened(), 0);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string> {"S1"}));
    EXPECT_EQ(sky_->GetUndoHistory().GetCount(), posted);

    // The same double click now opens one window and posts nothing, so the history count stays as
    // it was.
    ClickInfoWindows service;
    const platform::ScopedInstall<TInfoWindowOpener> installed(&service);
    DoubleClick(kS1);
    EXPECT_EQ(ClickObjectSelection::InfoWindowsOpened(), 1);
    EXPECT_EQ(sky_->GetUndoHistory().GetCount(), posted);

    // With two selected the second press is a plain click again.
    Click(kS2, platform::kModifierShift);
    DoubleClick(kS2);
    EXPECT_EQ(ClickObjectSelection::InfoWindowsOpened(), 1);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string> {"S1", "S2"}));
}

TEST_F(SkyViewClickTest, TheCursorIsThePalettesOnlyOverTheActiveViewWithoutAModalWindow)
{
    MakeSky();
    // A set cursor other than null is needed to see the change, because the arrow shows up as a
    // null current cursor.
    const platform::CursorHandle hand = platform::GetCursorResource(303);
    ASSERT_NE(hand, nullptr);
    const platform::ToolboxEvent event {};

    platform::SetCursor(hand);
    SetActiveSkyView(view_);
    view_->AdjustCursorSelf({}, event);
    EXPECT_EQ(platform::CurrentCursor(), nullptr) << "without a Tools palette the arrow";

    ClickToolsPalette palette;
    const platform::ScopedInstall<TToolsPaletteInterface> installed(&palette);
    view_->AdjustCursorSelf({}, event);
    EXPECT_EQ(palette.cursorViews, (std::vector<TSkyView*> {view_}));

    // The test palette notes the view but sets no cursor, so the hand is put back here; without it
    // the arrow from the first case would make the last check pass by itself.
    platform::SetCursor(hand);
    SetActiveSkyView(nullptr);
    view_->AdjustCursorSelf({}, event);
    EXPECT_EQ(palette.cursorViews.size(), 1U);
    EXPECT_EQ(platform::CurrentCursor(), nullptr) << "another view is active: the arrow";
}

TEST_F(SkyViewClickTest, AClickOnOneOfTheViewsOwnPanesGoesToThatPane)
{
    MakeSky();
    // The pane is 10 by 10 and starts 5 to the left of and 5 above S1, so a click on S1 falls in
    // its middle while S2 lies outside it.
    auto* button = new ClickSubpane(window_test::PaneFrame(*view_, kS1.h - 5, kS1.v - 5, 10, 10));
    button->FinishCreate();
    Click(kS1);
    EXPECT_EQ(button->clicks, 1);
    EXPECT_TRUE(SelectedNames().empty());
    Click(kS2);
    EXPECT_EQ(button->clicks, 1);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string> {"S2"}));
}

} // namespace
