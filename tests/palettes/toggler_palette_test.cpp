/*
 * Drives the Toggler palette by refreshes, clicks, direct messages, idle passes and its close box,
 * and reads back control values, visibility, undo steps and opened dialogs. Two kinds of sky serve
 * this: the fixture's own state, where real commands make undo steps, and a fake whose command
 * answers the test sets. MakeToggler comes first in the tests, because the lookups of controls and
 * panes search the palette it makes. AddLayerRows follows where the layer types' rows matter, and
 * a sky is made active where commands need a receiver.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/application/periodical.h"
#include "framework/controls/graphic_button.h"
#include "framework/windows/window.h"
#include "framework/windows/window_layering.h"
#include "palettes/toggler_button.h"
#include "platform/installed.h"
#include "platform/resource_manager.h"
#include "platform/tool_tips.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/ports/toggler_palette.h"
#include "skydata/stars/star_options.h"
#include "skyview/ports/shell_dialogs.h"
#include "tests/palettes/toggler_palette_fixture.h"
#include "tests/skyview/skyview_fakes.h"
#include "tests/skyview/undo_item_text.h"

namespace {

constexpr std::int32_t kTogglerHorizon = 5001;
constexpr std::int32_t kTogglerInfo = 6000;
constexpr std::int32_t kTogglerHorizonOptions = 15001;
constexpr platform::FourCC kTogglerHorizonBackdrop = platform::MakeFourCC("BkHo");

// The layout's toggles and options buttons where the palette stands them.
struct TogglerRow {
    // Serves as the toggle's pane id and its value message alike, so a click sends the command
    // itself.
    std::int32_t command;
    std::int16_t top;
    // A toggle starts at 3, so 64 reaches the right edge at 67 alone, while 52 ends at 55 and
    // leaves the rest to the options button from 54 to 67.
    std::int16_t width;
    // Where there is one, its id is the command plus 10000, as in 6000 and 16000.
    std::int32_t optionsButton;  // 0: none
    platform::FourCC optionSet;
};
// Kept in the order in which Toggles() returns the layout's toggles, since the test compares them
// index by index. Tops go down by 15 from 4 to 124, so the last row ends at 137 in a palette 139
// high.
constexpr TogglerRow kTogglerRows[] = {
    {6006, 4, 64, 0, 0},
    {6000, 19, 52, 16000, platform::MakeFourCC("InOp")},
    {6001, 34, 52, 16001, platform::MakeFourCC("LSOp")},
    {6002, 49, 52, 16002, platform::MakeFourCC("CSOp")},
    {6003, 64, 52, 16003, platform::MakeFourCC("ESOp")},
    {6004, 79, 52, 16004, platform::MakeFourCC("GSOp")},
    {6005, 94, 52, 16005, platform::MakeFourCC("CoOp")},
    {5002, 109, 64, 0, 0},
    {5001, 124, 52, 15001, platform::MakeFourCC("HoOp")},
};

// A sky state whose command status a test sets, that counts the commands
// reaching it and can fail as a broken step would.
class TogglerStatusSkyState : public TSkyState {
public:
    TogglerStatusSkyState() : TSkyState(nullptr) {}

    struct Status {
        bool enabled;
        bool usesMark;
        std::uint16_t mark;
    };

    // A failing lookup throws before it writes to the out parameters. Otherwise an entry in
    // answers wins over everyCommand, and the name is left as the caller passed it.
    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& /*name*/) override
    {
        if (failing) {
            throw std::runtime_error("status lookup failed");
        }
        const auto found = answers.find(command);
        const Status status = found != answers.end() ? found->second : everyCommand;
        enabled = status.enabled;
        usesMark = status.usesMark;
        mark = status.mark;
    }
    bool ObeyCommand(std::int32_t command, void* /*param*/) override
    {
        // Noted before the throw, so a test can tell a step that failed from a command that did
        // not arrive.
        obeyed.push_back(command);
        if (failing) {
            throw std::runtime_error("the step failed");
        }
        return true;
    }
    // Goes straight to ObeyCommand, so a command sent either way is recorded once.
    bool ProcessCommand(std::int32_t command, void* param) override { return ObeyCommand(command, param); }

    // Enabled with a check mark, so a refresh sets toggles to 1 until a test says otherwise.
    Status everyCommand {true, true, LWindow::kCheckMark};
    std::map<std::int32_t, Status> answers;
    std::vector<std::int32_t> obeyed;
    bool failing = false;
};

// Options dialogs that note, when they open, whether the stars' current set
// already holds the sky's hidden stars.
class TogglerCapturingDialogs : public RecordingOptionsDialogs {
public:
    // Keeps a reference to the list, which must outlive this object.
    explicit TogglerCapturingDialogs(TSkyLayerTypeList& types) : types_(types) {}

    void OpenOptionsDialog(TSkyState* state, std::int32_t panelId, bool flag) override
    {
        RecordingOptionsDialogs::OpenOptionsDialog(state, panelId, flag);
        // Read at the moment of opening, because the question is whether the capture came before
        // the dialog. The base class has recorded the same opening just above, so both lists share
        // their indexes.
        starsShownWhenOpened.push_back(types_.FindLayerType(kStarsLayerId)->currentOptions->shown);
    }

    static constexpr std::int32_t kStarsLayerId = 9000;
    std::vector<bool> starsShownWhenOpened;

private:
    TSkyLayerTypeList& types_;
};

class TogglerPaletteTest : public TogglerPaletteFixture {
protected:
    // A sky of the fake state in a window of its own, the active one.
    TogglerStatusSkyState& ActiveStatusSky()
    {
        auto state = std::make_unique<TogglerStatusSkyState>();
        // The reference is taken before the move; moving the unique_ptr leaves the object where it
        // is, so it stays valid for as long as its new owner keeps the state.
        TogglerStatusSkyState& status = *state;
        ActiveViewOf(std::move(state));
        return status;
    }

    // Every pane of the palette at any depth with its visibility, enabled
    // state and (for a control) value.
    std::vector<std::int32_t> StateOfEveryPaneBut(const std::vector<LPane*>& skipped) const
    {
        std::vector<std::int32_t> states;
        CollectPaneStates(*toggler_, skipped, states);
        return states;
    }
    // Appends four numbers a pane, depth first: id, visible state, enabled state and value, with
    // -1 for a pane that is no control. Two snapshots compare equal only if the panes also come in
    // the same order.
    static void CollectPaneStates(const LView& view, const std::vector<LPane*>& skipped,
                                  std::vector<std::int32_t>& states)
    {
        LPane* pane = nullptr;
        // Items count from 1, and GetItem returning false past the last one ends the loop.
        for (std::int32_t index = 1; view.GetSubPanes().GetItem(index, &pane); ++index) {
            if (std::find(skipped.begin(), skipped.end(), pane) != skipped.end()) {
                // Leaves out the pane's own subpanes too, as the descent comes later in the loop.
                continue;
            }
            const auto* control = dynamic_cast<const LControl*>(pane);
            states.insert(states.end(), {pane->GetPaneID(), pane->GetVisibleState(), pane->GetEnabledState(),
                                         control != nullptr ? control->GetValue() : -1});
            if (const auto* subview = dynamic_cast<const LView*>(pane)) {
                CollectPaneStates(*subview, skipped, states);
            }
        }
    }
};

TEST_F(TogglerPaletteTest, TheResourceFileBuildsNineTogglesAndSevenOptionsButtonsWithTheirTips)
{
    TTogglerPalette& palette = MakeToggler();
    ASSERT_EQ(TogglerPalette(), &palette);
    EXPECT_EQ(PaletteHeight(), 139);
    const std::vector<LControl*> toggles = Toggles();
    // Stops the test on a mismatch, because the loop below indexes toggles by the table's size.
    ASSERT_EQ(toggles.size(), std::size(kTogglerRows));
    const std::string toggleTip = platform::IndexedString(TTogglerPalette::kHelpList + 1000, 1);
    const std::string optionsTip = platform::IndexedString(TTogglerPalette::kHelpList + 1000, 2);
    // The wording is pinned here because the tips found on the palette are only compared with
    // these two strings.
    EXPECT_EQ(toggleTip, "Toggles Display On/Off");
    EXPECT_EQ(optionsTip, "Options Button");
    const platform::HostWindow* host = palette.GetHostWindow();
    // Asks for the tip at the middle of the pane's frame, vertical coordinate first. For the
    // toggle at top 19 that is (19 + 32) / 2 = 25 down and (3 + 55) / 2 = 29 across.
    const auto tipAt = [host](const LPane& pane) {
        const platform::ToolboxRect frame = PortFrame(pane);
        return platform::ToolTipService::Shared().TextAt(
            host, {static_cast<std::int16_t>((frame.top + frame.bottom) / 2),
                   static_cast<std::int16_t>((frame.left + frame.right) / 2)});
    };
    for (std::size_t index = 0; index < std::size(kTogglerRows); ++index) {
        const TogglerRow& row = kTogglerRows[index];
        SCOPED_TRACE(row.command);
        LControl& toggle = *toggles[index];
        EXPECT_EQ(toggle.GetPaneID(), row.command);
        EXPECT_EQ(toggle.GetValueMessage(), row.command);
        // The rectangle lists top, left, bottom, right; a toggle is 13 high, which leaves a gap of
        // 2 before the next row.
        EXPECT_EQ(PortFrame(toggle), (platform::ToolboxRect {row.top, 3, static_cast<std::int16_t>(row.top + 13),
                                                             static_cast<std::int16_t>(3 + row.width)}));
        EXPECT_EQ(tipAt(toggle), toggleTip);
        if (row.optionsButton != 0) {
            LControl& button = Control(row.optionsButton);
            EXPECT_TRUE(TTogglerPalette::IsOptionsButton(button));
            // A layout button carries the tag of its option set in the user constant.
            EXPECT_EQ(button.GetUserCon(), static_cast<std::int32_t>(row.optionSet));
            EXPECT_EQ(PortFrame(button), (platform::ToolboxRect {row.top, 54, static_cast<std::int16_t>(row.top + 13), 67}));
            EXPECT_EQ(button.GetEnabledState(), LPane::kStateOn) << "the application opens the options dialogs";
        }
    }
    // The greyed backdrops, their captions and the labels stand as the
    // layout made them.
    const platform::FourCC backdrops[] = {platform::MakeFourCC("BkLo"), platform::MakeFourCC("BkDa"),
                                          platform::MakeFourCC("BkHo")};
    for (const platform::FourCC id : {backdrops[0], backdrops[1], backdrops[2], platform::MakeFourCC("Guid"),
                                      platform::MakeFourCC("Data")}) {
        const LPane& pane = Pane(id);
        EXPECT_EQ(pane.GetVisibleState(), LPane::kStateOn) << id;
        EXPECT_EQ(pane.GetUserCon(), 0) << id;
        // The backdrops alone must be views with a caption as their first subpane; the two labels
        // are checked just for visibility and user constant.
        if (std::find(std::begin(backdrops), std::end(backdrops), id) != std::end(backdrops)) {
            const auto* backdrop = dynamic_cast<const LView*>(&pane);
            ASSERT_NE(backdrop, nullptr) << id;
            LPane* caption = nullptr;
            ASSERT_TRUE(backdrop->GetSubPanes().GetItem(1, &caption)) << id;
            EXPECT_EQ(caption->GetPaneID(), 0) << id;
            EXPECT_EQ(caption->GetVisibleState(), LPane::kStateOn) << id;
        }
    }
}

TEST_F(TogglerPaletteTest, TheBuiltLayerTypesAddOneRowEachFifteenPixelsLowerInATallerWindow)
{
    MakeToggler();
    // Measured before the rows are added, so that the label's growth can be checked at the end.
    const int dataHeight = PortFrame(Pane(platform::MakeFourCC("Data"))).bottom - Top(Pane(platform::MakeFourCC("Data")));
    AddLayerRows();

    const std::vector<LControl*> toggles = Toggles();
    ASSERT_EQ(toggles.size(), std::size(kTogglerRows) + 6);
    std::vector<std::string> titles;
    int custom = 0;
    // Starts after the nine toggles of the layout, so the added rows alone are checked.
    for (std::size_t index = std::size(kTogglerRows); index < toggles.size(); ++index) {
        LControl& toggle = *toggles[index];
        LPascalString255 title;
        toggle.GetDescriptor(title);
        titles.emplace_back(title.Text());
        SCOPED_TRACE(titles.back());
        const auto row = static_cast<int>(index - std::size(kTogglerRows));
        // The first added row stands at 139, the old palette height, and the sixth at 139 + 75 =
        // 214. That one ends at 227, again 2 short of the new height of 229.
        const auto top = static_cast<std::int16_t>(139 + 15 * row);
        EXPECT_EQ(PortFrame(toggle), (platform::ToolboxRect {top, 3, static_cast<std::int16_t>(top + 13), 55}));
        EXPECT_EQ(toggle.GetUserCon(), toggle.GetPaneID());
        EXPECT_EQ(toggle.GetValueMessage(), toggle.GetPaneID());

        // Its options button beside it, by tag, or for the custom catalogue
        // by its layer id under a negative pane id.
        const std::int32_t command = toggle.GetPaneID();
        LPane* button = toggler_->FindPaneByID(10000 + command);
        if (button == nullptr) {
            // The negative id marks the custom catalogue's button, whose user constant is looked
            // up as a layer id instead of being a tag.
            button = toggler_->FindPaneByID(-(10000 + command));
            ASSERT_NE(button, nullptr);
            ++custom;
            const TSkyLayerType* type = types_->FindLayerType(button->GetUserCon());
            ASSERT_NE(type, nullptr) << "the catalogue's number is its layer id";
            EXPECT_EQ(static_cast<const LControl*>(button)->GetValueMessage(), button->GetPaneID());
        }
        EXPECT_TRUE(TTogglerPalette::IsOptionsButton(*button));
        EXPECT_EQ(PortFrame(*button), (platform::ToolboxRect {top, 54, static_cast<std::int16_t>(top + 13), 67}));
        EXPECT_EQ(button->GetEnabledState(), LPane::kStateOn) << "the application opens the options dialogs";
    }
    // Exactly one row took the negative id branch; the other five found their button under the
    // positive id.
    EXPECT_EQ(custom, 1);
    // Sorted because the test checks which rows exist and not the order in which the layer types
    // add them.
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string> {"Comets", "Messier", "Milky Way", "NGC and IC Objects", "Planets", "Stars"}));

    EXPECT_EQ(PaletteHeight(), 139 + 6 * 15);
    // These two panes move down by the full 90 pixels, from 124 to 214, while the Data label below
    // keeps its top at 137 and stretches instead.
    EXPECT_EQ(Top(Pane(platform::MakeFourCC("Plac"))), 124 + 6 * 15);
    EXPECT_EQ(Top(Pane(platform::MakeFourCC("OPla"))), 124 + 6 * 15);
    const LPane& data = Pane(platform::MakeFourCC("Data"));
    EXPECT_EQ(Top(data), 137);
    EXPECT_EQ(PortFrame(data).bottom - Top(data), dataHeight + 6 * 15) << "the label grows with the palette";
}

TEST_F(TogglerPaletteTest, RefreshingSetsTogglesFromTheirCommandsAndTouchesNothingElse)
{
    MakeToggler();
    // An unnamed control (pane id 0 and user constant 0) of the kind a
    // layout may hold beside the toggles.
    SPaneInfo info;
    info.paneID = 0;
    info.width = 13;
    info.height = 13;
    info.top = 4;
    info.left = 70;
    // Placed in the palette itself, so the snapshots below include it among the panes a refresh
    // must leave alone.
    info.superView = toggler_;
    auto* unnamed = new LGraphicButton(info, 0, kGraphicTypePicture, 5011, 5010);
    unnamed->FinishCreate();
    unnamed->SetMaxValue(1);
    // Starts at 1 so that a refresh which took it for a toggle would be seen: the cases with a
    // mark of 0 would turn it to 0.
    unnamed->SetValue(1);
    const std::vector<LControl*> toggles = Toggles();
    const std::vector<LPane*> skipped(toggles.begin(), toggles.end());
    // Taken before a sky becomes active, so a change caused by the activation would show as well.
    const std::vector<std::int32_t> before = StateOfEveryPaneBut(skipped);

    TogglerStatusSkyState& sky = ActiveStatusSky();
    // Value and visibility are decided apart: the value is 1 when the command uses a mark and the
    // mark is not 0, and the toggle is shown when the command is enabled. The fourth case is
    // therefore hidden with value 1. The last repeats the first to prove that hidden toggles come
    // back.
    const struct {
        TogglerStatusSkyState::Status status;
        std::int32_t value;
        bool shown;
    } cases[] = {
        {{true, true, LWindow::kCheckMark}, 1, true},
        {{true, true, 0}, 0, true},
        {{true, false, LWindow::kCheckMark}, 0, true},
        {{false, true, LWindow::kCheckMark}, 1, false},
        {{false, false, 0}, 0, false},
        {{true, true, LWindow::kCheckMark}, 1, true},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::to_string(entry.status.enabled) + std::to_string(entry.status.usesMark) +
                     std::to_string(entry.status.mark));
        sky.everyCommand = entry.status;
        toggler_->RefreshToggles();
        for (const LControl* toggle : toggles) {
            EXPECT_EQ(toggle->GetValue(), entry.value) << toggle->GetPaneID();
            EXPECT_EQ(toggle->GetVisibleState() != LPane::kStateOff, entry.shown) << toggle->GetPaneID();
        }
        EXPECT_EQ(StateOfEveryPaneBut(skipped), before) << "backdrops, captions, labels and other panes";
    }
    // The refresh has changed toggle values several times over, and none of those changes may come
    // back as if the user had clicked.
    EXPECT_TRUE(sky.obeyed.empty()) << "refreshing sends no command";
    EXPECT_EQ(sky.GetUndoHistory().GetCount(), 0);
    EXPECT_TRUE(toggler_->IsListening());
}

TEST_F(TogglerPaletteTest, ListeningComesBackAfterAFailingStatusOrStep)
{
    MakeToggler();
    TogglerStatusSkyState& sky = ActiveStatusSky();
    sky.failing = true;
    // The error must reach the caller, and listening must be restored on the way out; a palette
    // left deaf would ignore later clicks.
    EXPECT_THROW(toggler_->RefreshToggles(), std::runtime_error);
    EXPECT_TRUE(toggler_->IsListening());
    std::int32_t value = 1;
    // The message is delivered directly rather than by a click, so the exception arrives here from
    // the palette's own handler.
    EXPECT_THROW(toggler_->ListenToMessage(kTogglerInfo, &value), std::runtime_error);
    EXPECT_EQ(sky.obeyed, (std::vector<std::int32_t> {kTogglerInfo}));
    EXPECT_TRUE(toggler_->IsListening());

    // Once the program ends it stays deaf.
    sky.failing = false;
    // From here on a refresh has to put back the state it found, not simply switch listening on.
    toggler_->TurnListeningOff();
    toggler_->RefreshToggles();
    EXPECT_FALSE(toggler_->IsListening());
    ClickAt(Control(kTogglerInfo));
    // The one entry is from the failing step above, so the click on the deaf palette sent no
    // command.
    EXPECT_EQ(sky.obeyed.size(), 1u);
}

TEST_F(TogglerPaletteTest, ARefreshUnderAModalWindowWaitsForTheIdlePassAfterIt)
{
    MakeToggler();
    TogglerStatusSkyState& sky = ActiveStatusSky();
    LControl& info = Control(kTogglerInfo);
    ASSERT_EQ(info.GetValue(), 1);

    auto* modal = new LWindow(SkyViewWindows::Info(window_test::kDialog, 0));
    modal->Show();
    ASSERT_EQ(GetActiveModalWindow(), modal);
    // Changed before the refresh, so that a stale toggle (1) and a refreshed one (0) can be told
    // apart.
    sky.everyCommand = {true, true, 0};
    toggler_->RefreshToggles();
    EXPECT_EQ(info.GetValue(), 1) << "nothing changes under the modal window";
    EXPECT_TRUE(toggler_->IsRefreshPending());
    // An idle pass while the modal window is still up must not use up the pending refresh.
    LPeriodical::DevoteTimeToIdlers({});
    EXPECT_EQ(info.GetValue(), 1);

    // With the window gone the next pass may refresh, after which the palette has no request
    // pending and stops idling.
    delete modal;
    LPeriodical::DevoteTimeToIdlers({});
    EXPECT_EQ(info.GetValue(), 0) << "the first idle pass without it refreshes";
    EXPECT_FALSE(toggler_->IsRefreshPending());
    EXPECT_FALSE(toggler_->IsIdling());
}

TEST_F(TogglerPaletteTest, AStarsClickHidesAndShowsThemInOneStepEachAndTheMenuMovesTheToggle)
{
    MakeToggler();
    AddLayerRows();
    ActiveView();
    LControl& stars = Control(kStarsCommand);
    ASSERT_EQ(stars.GetValue(), 1) << "the stars are shown";
    // Counted after the setup, so the checks below measure the clicks alone.
    const std::int32_t steps = UndoCount();

    ClickAt(stars);
    EXPECT_EQ(stars.GetValue(), 0);
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(HistoryItemText(*state_, true), "Undo Hide Stars");
    ClickAt(stars);
    EXPECT_EQ(stars.GetValue(), 1);
    // The second click adds a step of its own instead of undoing the first, so the history grows
    // by two.
    EXPECT_EQ(UndoCount(), steps + 2);
    EXPECT_EQ(HistoryItemText(*state_, true), "Undo Show Stars");
    EXPECT_TRUE(toggler_->IsListening());

    // The Display menu's item moves the toggle at once.
    state_->ProcessCommand(kStarsCommand, nullptr);
    EXPECT_EQ(stars.GetValue(), 0);
    state_->ProcessCommand(LCommander::kCmdUndo, nullptr);
    EXPECT_EQ(stars.GetValue(), 1);
}

TEST_F(TogglerPaletteTest, AClickWithoutASkyViewChangesNothingAndTheToggleShowsItsOldState)
{
    MakeToggler();
    AddLayerRows();
    // One toggle from the layer types' rows and one from the layout; no view has been made active
    // here.
    for (const std::int32_t command : {kStarsCommand, kTogglerInfo}) {
        SCOPED_TRACE(command);
        LControl& toggle = Control(command);
        const std::int32_t value = toggle.GetValue();
        const std::int32_t steps = UndoCount();
        ClickAt(toggle);
        EXPECT_EQ(toggle.GetValue(), value);
        EXPECT_EQ(UndoCount(), steps);
    }
}

TEST_F(TogglerPaletteTest, ADisabledHorizonCommandHidesItsToggleOverItsGreyedBackdrop)
{
    MakeToggler();
    TogglerStatusSkyState& sky = ActiveStatusSky();
    // Just the horizon is disabled; other commands fall back to everyCommand, which is why the
    // Info toggle stays visible.
    sky.answers[kTogglerHorizon] = {false, true, 0};
    toggler_->RefreshToggles();
    EXPECT_FALSE(Control(kTogglerHorizon).IsVisible());
    EXPECT_TRUE(Pane(kTogglerHorizonBackdrop).IsVisible());
    EXPECT_TRUE(Control(kTogglerHorizonOptions).IsVisible()) << "its options button stays";
    EXPECT_TRUE(Control(kTogglerInfo).IsVisible());

    // With its own answer gone the horizon takes the enabled default again, and the next refresh
    // must show the toggle.
    sky.answers.clear();
    toggler_->RefreshToggles();
    EXPECT_TRUE(Control(kTogglerHorizon).IsVisible());
}

TEST_F(TogglerPaletteTest, OptionsButtonsCaptureTheSkyThenOpenTheDialogOnTheirSet)
{
    TogglerCapturingDialogs dialogs(*types_);
    // Declared after dialogs, so it is destroyed first and the installation does not outlive the
    // object it points to.
    const platform::ScopedInstall<TOptionsDialogsInterface> installed(&dialogs);
    MakeToggler();
    AddLayerRows();
    ActiveView();
    // The sky hides its stars; the current sets still show them.
    state_->ProcessCommand(kStarsCommand, nullptr);
    ASSERT_TRUE(types_->FindLayerType(TogglerCapturingDialogs::kStarsLayerId)->currentOptions->shown);

    LControl& starsOptions = Control(10000 + kStarsCommand);
    ASSERT_EQ(starsOptions.GetEnabledState(), LPane::kStateOn);
    // One button comes from the layout and one from the added rows; both must carry the same tip.
    for (const LPane* button : {static_cast<const LPane*>(&Control(16000)), static_cast<const LPane*>(&starsOptions)}) {
        const platform::ToolboxRect frame = PortFrame(*button);
        EXPECT_EQ(platform::ToolTipService::Shared().TextAt(
                      toggler_->GetHostWindow(), {static_cast<std::int16_t>((frame.top + frame.bottom) / 2),
                                                  static_cast<std::int16_t>((frame.left + frame.right) / 2)}),
                  "Options Button")
            << button->GetPaneID();
    }
    ClickAt(starsOptions);
    LControl* custom = nullptr;
    // The catalogue's command is not fixed here, so its button is found by trying the negative id
    // for each toggle.
    for (const LControl* toggle : Toggles()) {
        if (LPane* pane = toggler_->FindPaneByID(-(10000 + toggle->GetPaneID()))) {
            custom = static_cast<LControl*>(pane);
        }
    }
    ASSERT_NE(custom, nullptr);
    ASSERT_EQ(custom->GetEnabledState(), LPane::kStateOn);
    ClickAt(*custom);

    ASSERT_EQ(dialogs.optionsOpened.size(), 2u);
    EXPECT_EQ(dialogs.optionsOpened[0].state, state_.get());
    EXPECT_EQ(dialogs.optionsOpened[0].panelId, static_cast<std::int32_t>(TStarOptions::kClassId));
    // The flag tells how to read panelId: false for the class id of an option set, true for a
    // catalogue's layer id.
    EXPECT_FALSE(dialogs.optionsOpened[0].flag);
    EXPECT_EQ(dialogs.starsShownWhenOpened[0], false) << "the sky's options were captured first";
    EXPECT_EQ(dialogs.optionsOpened[1].panelId, custom->GetUserCon());
    EXPECT_TRUE(dialogs.optionsOpened[1].flag) << "the custom catalogue's set by number";

    // Without a sky view an options button does nothing.
    SetActiveSkyView(nullptr);
    // The same button that opened a dialog above is clicked again, so the missing view is the one
    // thing that differs.
    ClickAt(starsOptions);
    EXPECT_EQ(dialogs.optionsOpened.size(), 2u);
}

TEST_F(TogglerPaletteTest, TheCloseBoxTurnsTheToolsDisplaySwitchOffOrHidesThePaletteAlone)
{
    TTogglerPalette& alone = MakeToggler();
    ASSERT_TRUE(alone.IsVisible());
    alone.AttemptClose();
    EXPECT_FALSE(alone.IsVisible()) << "without a Tools palette it hides itself";

    // Made only after the first close, since the earlier half needs to run with no Tools palette
    // present.
    RecordingToolsPalette tools;
    alone.Show();
    alone.AttemptClose();
    ASSERT_EQ(tools.buttons.size(), 1u);
    EXPECT_EQ(tools.buttons[0].button, EPaletteButton::kDisplay);
    EXPECT_FALSE(tools.buttons[0].on);
    // With a Tools palette the close box does both: it switches the display button off there, and
    // the palette still ends up hidden.
    EXPECT_FALSE(alone.IsVisible());
}

} // namespace
