/*
 * Checks the sky and space flight windows from the outside: titles and Window menu items,
 * placement on screen, screen modes, the toolbar and the hiding of palettes. The fixture supplies
 * the shared sky state, and two made-up screens stand in for the real ones, so that expected
 * positions can be written as plain numbers. Palettes, preferences and the command target reach
 * the windows through global installs, so a test puts them in place before the call that reads
 * them. Expected rectangles are mostly measured from the window first and then compared after a
 * change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astro/ports/preference_records.h"
#include "framework/application/event_dispatcher.h"
#include "framework/commands/undoable_action.h"
#include "framework/io/handle_stream.h"
#include "framework/windows/window_toolbar.h"
#include "platform/host_window.h"
#include "platform/screen_geometry.h"
#include "platform/screen_metrics.h"
#include "skyview/sky_frame_view.h"
#include "skyview/sky_window.h"
#include "skyview/sky_window_toolbar.h"
#include "skyview/space_flight_view.h"
#include "skyview/space_flight_window.h"
#include "skyview/undo_history.h"
#include "skyview/view_action.h"
#include "tests/skyview/sky_view_fixture.h"
#include "tests/support/fake_application_shell.h"

namespace {

// A Tools palette whose window the test places.
class WindowToolsPalette : public CountingToolsPalette {
public:
    // Answers with whatever the field holds at the time of the call, so a test can install the
    // palette first and give it a window, or another one, later.
    LWindow* PaletteWindow() override { return window; }
    LWindow* window = nullptr;
};

// An undo step with the text "Scroll".
class WindowScrollStep : public LUndoableAction {
public:
    WindowScrollStep() : LUndoableAction(kViewActionRedoStrings, 2, true) {}

protected:
    // Empty on purpose: the toolbar test needs the step only for its text and for its move from
    // the undo side to the redo side.
    void RedoSelf() override {}
    void UndoSelf() override {}
};

// The toolbar's target: obeys every command, disables one.
class WindowToolbarTarget : public LCommander {
public:
    WindowToolbarTarget() : LCommander(nullptr) {}
    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255&) override
    {
        // With the default of 0, commands such as 102 and 103 are enabled; setting the field to
        // 103 turns off that one command.
        enabled = command != disabled;
        usesMark = false;
        mark = 0;
    }
    bool ObeyCommand(std::int32_t command, void*) override
    {
        received.push_back(command);
        // The flag is read while the command is being handled, because a test that looked after
        // the click could not tell when it was raised.
        flagRaised = GetUpdateCommandStatus();
        return true;
    }

    std::int32_t disabled = 0;
    std::vector<std::int32_t> received;
    bool flagRaised = false;
};

// DeviceRect is written left, top, right, bottom, while ToolboxRect below is top, left, bottom,
// right. The second screen starts at x = 1024, exactly where the main one ends, so a left edge of
// 1200 lies on the second screen.
constexpr platform::DeviceRect kMainScreen {0, 0, 1024, 768};
constexpr platform::DeviceRect kSecondScreen {1024, 0, 2048, 768};

// Puts two screens of 1024 x 768 side by side for the length of a test, and offers helpers that
// make a shown window and measure panes.
class SkyWindowTest : public SkyViewFixture {
protected:
    SkyWindowTest()
    {
        // The full and the available rectangles are the same, so no strip of either screen is
        // reserved and standard bounds do not depend on the machine running the test.
        platform::SetScreenRectanglesForTesting(std::vector<platform::DeviceRect> {kMainScreen, kSecondScreen});
        platform::SetAvailableScreenRectanglesForTesting(std::vector<platform::DeviceRect> {kMainScreen, kSecondScreen});
    }
    ~SkyWindowTest() override
    {
        // The overrides are global, so they are taken away here; otherwise they would carry over
        // into tests that use other screens.
        platform::SetAvailableScreenRectanglesForTesting(std::nullopt);
        platform::SetScreenRectanglesForTesting(std::nullopt);
    }

    // The window is created with new and handed out by reference. A test that needs it gone before
    // its own end deletes it through its address.
    TSkyWindow& MakeSkyWindow()
    {
        auto* window = new TSkyWindow(MakeSkyWindowInfo(), *state_, nullptr);
        window->Show();
        return *window;
    }

    static SDimension16 FrameSizeOf(const LPane& pane)
    {
        SDimension16 size;
        pane.GetFrameSize(size);
        return size;
    }

    // Gives the pane's frame in port coordinates, which lets a test compare it with the toolbar's
    // height and the client area's height.
    static platform::ToolboxRect PortFrameOf(const LPane& pane)
    {
        platform::ToolboxRect rect {};
        pane.CalcPortFrameRect(rect);
        return rect;
    }
};

TEST_F(SkyWindowTest, UntitledWindowsTakeTheFirstFreeNumber)
{
    std::vector<std::string> titles;
    // The windows stay open during the loop, so their names remain taken: the first gets no
    // number, the second 1 and the third 2.
    for (int i = 0; i < 3; ++i) {
        TSkyWindow& window = MakeSkyWindow();
        window.SetUntitledName();
        titles.push_back(WindowMenuRecordingShell::TitleOf(window));
    }
    EXPECT_EQ(titles, (std::vector<std::string> {"Orvanta - untitled", "Orvanta - untitled1", "Orvanta - untitled2"}));
}

TEST_F(SkyWindowTest, WindowMenuItemFollowsTheTitleAndGoesWithTheWindow)
{
    // The shell has to exist before the window, since the first expected call is the one made
    // while the window is being created and shown.
    WindowMenuRecordingShell shell;
    TSkyWindow& window = MakeSkyWindow();
    EXPECT_EQ(shell.calls, (std::vector<std::string> {"add Orvanta"}));
    window.SetUntitledName();
    shell.calls.clear();
    window.SetDescriptor(LPascalString255("Comet.ovf"));
    // A new title is a removal under the old name followed by an addition under the new one, so
    // the order of the two calls matters.
    EXPECT_EQ(shell.calls, (std::vector<std::string> {"remove Orvanta - untitled", "add Comet.ovf"}));
    shell.calls.clear();
    delete &window;
    EXPECT_EQ(shell.calls, (std::vector<std::string> {"remove Comet.ovf"}));
}

TEST_F(SkyWindowTest, KindCodesNameTheTwoDocumentWindows)
{
    TSkyWindow& sky = MakeSkyWindow();
    EXPECT_EQ(sky.KindCode(), platform::MakeFourCC("Sky_"));
    // The flight window is neither shown nor given a mode here, so the full screen mode checked
    // below comes from its constructor.
    auto* flight = new TSpaceFlightWindow(MakeSpaceFlightWindowInfo(), *state_);
    EXPECT_EQ(flight->KindCode(), platform::MakeFourCC("Spac"));
    EXPECT_EQ(flight->GetScreenMode(), TSkyDocumentWindow::kFullScreen);
    EXPECT_TRUE(flight->IsFullScreen());
    EXPECT_FALSE(flight->IsMenuBarShown());
    ASSERT_NE(flight->GetFlightView(), nullptr);
    EXPECT_EQ(flight->GetFlightView()->GetSuperView(), flight);
}

TEST_F(SkyWindowTest, ASpaceFlightWindowTakesTheFeetAwayAndNeverPutsThemBack)
{
    ASSERT_TRUE(state_->GetSkyOptions().ShowsFeet());
    auto* first = new TSpaceFlightWindow(MakeSpaceFlightWindowInfo(), *state_);
    EXPECT_FALSE(state_->GetSkyOptions().ShowsFeet());
    // The second window opens while the flag is already off and must leave it so. The flag belongs
    // to the shared state, not to a window.
    auto* second = new TSpaceFlightWindow(MakeSpaceFlightWindowInfo(), *state_);
    EXPECT_FALSE(state_->GetSkyOptions().ShowsFeet()) << "a flight document opens with the flag it was saved with";
    delete second;
    delete first;
}

TEST_F(SkyWindowTest, StandardBoundsLeaveRoomForAToolsPaletteDockedAtTheScreensLeftEdge)
{
    WindowToolsPalette tools;
    // Declared after the palette it installs, so it is destroyed first and the interface does not
    // outlive its object.
    const platform::ScopedInstall<TToolsPaletteInterface> installed(&tools);
    TSkyWindow& window = MakeSkyWindow();
    window.DoSetBounds({100, 1200, 500, 1700});   // on the second screen
    auto* palette = new LWindow(SkyViewWindows::Info(window_test::kPalette, 1));
    palette->Show();

    // Measured while the palette still answers with a null window, which makes this the baseline
    // without a docked palette.
    platform::ToolboxRect plain {};
    window.CalcStandardBounds(plain);
    EXPECT_GE(plain.left, kSecondScreen.left);

    struct Case {
        std::int32_t paletteLeft;   // from the second screen's left edge
        bool moved;
    };
    // Offsets of 3 and -4 from the screen's left edge count as docked, and 6 does not, so a
    // palette slightly off the edge on either side still makes room.
    for (const Case& c : {Case {3, true}, Case {6, false}, Case {-4, true}}) {
        const platform::DeviceRect before = palette->GetHostWindow()->FrameRectOnScreen();
        const platform::ToolboxRect content = palette->GetContentRectOnScreen();
        // DoSetPosition places the content's corner, but the cases speak of the outer frame.
        // Adding the border's width converts one to the other: with a border of 5, an offset of 3
        // needs the content at 1024 + 3 + 5 = 1032.
        const std::int32_t border = content.left - before.left;
        palette->DoSetPosition({content.top, static_cast<std::int16_t>(kSecondScreen.left + c.paletteLeft + border)});
        const platform::DeviceRect frame = palette->GetHostWindow()->FrameRectOnScreen();
        // Confirms that the frame landed where the case wants it; without this a failed move would
        // look like a wrong answer from the window.
        ASSERT_EQ(frame.left, kSecondScreen.left + c.paletteLeft);

        tools.window = palette;
        platform::ToolboxRect bounds {};
        window.CalcStandardBounds(bounds);
        // The left edge moves by the palette's frame width plus one pixel, so a frame 60 wide
        // shifts it by 61. The right edge stays, which makes the window narrower and does not push
        // it along.
        const std::int32_t expectedLeft = plain.left + (c.moved ? frame.right - frame.left + 1 : 0);
        EXPECT_EQ(bounds.left, expectedLeft) << "palette at " << c.paletteLeft;
        EXPECT_EQ(bounds.right, plain.right);
        EXPECT_EQ(bounds.top, plain.top);
    }

    // At the standard bounds, the window answers that it is there.
    window.DoZoom(true);
    // The palette is still installed and docked at -4 from the last case, so the standard bounds
    // here are the ones that leave room for it.
    platform::ToolboxRect bounds {};
    EXPECT_TRUE(window.CalcStandardBounds(bounds));
}

TEST_F(SkyWindowTest, OpenedWindowUsesOnlyAPlacementOnAScreenWithASize)
{
    TSkyWindow& model = MakeSkyWindow();
    LHandleStream viewState;
    // One saved view state serves the windows below, which are given the same 20 when they read it
    // back.
    model.GetSkyView()->WriteViewState(viewState, 20);
    platform::ToolboxRect standard {};
    model.CalcStandardBounds(standard);

    struct Case {
        const char* name;
        WindowPlacement placement;
        bool used;
    };
    // The placements start with top, left, bottom, right. The third has left and right both at
    // 140, hence no width, and the fourth repeats the first one's rectangle with the last field
    // set to 1, so that field alone makes the difference.
    const Case cases[] = {
        {"on screen", {120, 140, 420, 600, 1, 0}, true},
        {"off every screen", {-900, -900, -500, -400, 1, 0}, false},
        {"zero width", {120, 140, 420, 140, 1, 0}, false},
        {"zoomed", {120, 140, 420, 600, 1, 1}, false},
    };
    for (const Case& c : cases) {
        // Reading moves the stream's marker, so it goes back to the start before the next window
        // reads the same state.
        viewState.SetMarker(0, platform::PositionMode::FromStart);
        auto* window = new TSkyWindow(MakeSkyWindowInfo(), *state_, nullptr, c.placement, viewState, 20);
        const platform::ToolboxRect expected =
                c.used ? platform::ToolboxRect {c.placement.top, c.placement.left, c.placement.bottom, c.placement.right}
                       : standard;
        EXPECT_EQ(window->GetContentRectOnScreen(), expected) << c.name;
        EXPECT_EQ(window->GetBounds(), expected) << c.name;
        EXPECT_TRUE(window->IsVisible()) << c.name;
        delete window;
    }
    viewState.SetMarker(0, platform::PositionMode::FromStart);
    // With no placement at all the window falls back to the standard bounds, just as it does for
    // an unusable one.
    auto* unplaced = new TSkyWindow(MakeSkyWindowInfo(), *state_, nullptr, std::nullopt, viewState, 20);
    EXPECT_EQ(unplaced->GetContentRectOnScreen(), standard);
}

TEST_F(SkyWindowTest, ScreenModesGoFullScreenAndBackToTheNormalBounds)
{
    TSkyWindow& window = MakeSkyWindow();
    window.DoSetBounds({100, 120, 500, 720});
    const platform::ToolboxRect normal = window.GetContentRectOnScreen();
    TSkyFrameView& frame = *window.GetFrameView();
    // Measures how much larger the frame view is than the window. The pair (2, 2) means two pixels
    // more in width and in height; full screen adds the scroll bar allowance on top of that.
    auto frameOverWindow = [&] {
        const SDimension16 frameSize = FrameSizeOf(frame);
        const SDimension16 windowSize = FrameSizeOf(window);
        return std::pair {frameSize.width - windowSize.width, frameSize.height - windowSize.height};
    };
    ASSERT_EQ(frameOverWindow(), (std::pair {2, 2}));

    window.SetScreenMode(TSkyDocumentWindow::kFullScreen);
    EXPECT_TRUE(window.IsFullScreen());
    EXPECT_FALSE(window.IsMenuBarShown());
    // GetBounds keeps answering with the normal bounds during full screen, and the window's
    // content must return to that same rectangle at the end.
    EXPECT_EQ(window.GetBounds(), normal);
    EXPECT_EQ(frameOverWindow(), (std::pair {2 + TSkyFrameView::kScrollBarAllowanceWidth,
                                             2 + TSkyFrameView::kScrollBarAllowanceHeight}));

    window.SetScreenMode(TSkyDocumentWindow::kFullScreenWithMenuBar);
    EXPECT_TRUE(window.IsFullScreen());
    EXPECT_TRUE(window.IsMenuBarShown());
    EXPECT_TRUE(window.GetToolbar()->IsVisible());

    // The marker is stored without effect; the mode after it applies again.
    window.SetScreenMode(TSkyDocumentWindow::kScreenModeMarker);
    EXPECT_EQ(window.GetScreenMode(), TSkyDocumentWindow::kScreenModeMarker);
    EXPECT_TRUE(window.IsMenuBarShown());
    window.SetScreenMode(TSkyDocumentWindow::kFullScreenWithMenuBar);
    EXPECT_TRUE(window.IsFullScreen());
    EXPECT_EQ(frameOverWindow(), (std::pair {2 + TSkyFrameView::kScrollBarAllowanceWidth,
                                             2 + TSkyFrameView::kScrollBarAllowanceHeight}));

    window.SetScreenMode(TSkyDocumentWindow::kNormalScreen);
    EXPECT_FALSE(window.IsFullScreen());
    EXPECT_TRUE(window.IsMenuBarShown());
    EXPECT_EQ(window.GetContentRectOnScreen(), normal);
    EXPECT_EQ(frameOverWindow(), (std::pair {2, 2}));
}

TEST_F(SkyWindowTest, FullScreenModesMoveAToolsPaletteOffTheBarsAndBackAfterwards)
{
    WindowToolsPalette tools;
    const platform::ScopedInstall<TToolsPaletteInterface> installed(&tools);
    TSkyWindow& window = MakeSkyWindow();
    window.DoSetBounds({100, 300, 500, 900});
    auto* palette = new LWindow(SkyViewWindows::Info(window_test::kPalette, 1));
    palette->Show();
    tools.window = palette;
    auto contentTopLeft = [&] {
        const platform::ToolboxRect content = palette->GetContentRectOnScreen();
        return platform::ToolboxPoint {content.top, content.left};
    };
    // The menu bar's and the toolbar's bottom on the screen, as the mode
    // shows them.
    auto barsBottom = [&] {
        // Worked out afresh at each call, because the shown menu bar's height changes with the
        // screen mode.
        return kMainScreen.top + window.GetHostWindow()->ShownMenuBarHeight() + window.LWindow::GetToolbar()->Height();
    };
    ASSERT_GT(window.LWindow::GetToolbar()->Height(), 0);

    // A palette in the screen's top-left corner, as at the first start.
    const platform::ToolboxPoint corner {30, 4};
    palette->DoSetPosition(corner);
    // Kept to show that the palette is pushed straight down: its top must clear the bars while its
    // left edge stays as it was.
    const std::int32_t frameLeft = palette->GetHostWindow()->FrameRectOnScreen().left;
    // Switches between the two full screen modes without passing through the normal one. The
    // corner checked afterwards must therefore survive several moves and not be replaced by an
    // in-between position.
    for (const std::int16_t mode : {TSkyDocumentWindow::kFullScreenWithMenuBar, TSkyDocumentWindow::kFullScreen,
                                    TSkyDocumentWindow::kFullScreenWithMenuBar}) {
        window.SetScreenMode(mode);
        // Uses the outer frame, not the content, so that the palette's title bar has to be clear
        // of the bars as well.
        const platform::DeviceRect frame = palette->GetHostWindow()->FrameRectOnScreen();
        EXPECT_GE(frame.top, barsBottom()) << "mode " << mode;
        EXPECT_EQ(frame.left, frameLeft) << "mode " << mode;
    }
    window.SetScreenMode(TSkyDocumentWindow::kNormalScreen);
    EXPECT_EQ(contentTopLeft(), corner) << "back in its corner";

    // Moved by the user while full screen, it stays where it was put.
    window.SetScreenMode(TSkyDocumentWindow::kFullScreen);
    const platform::ToolboxPoint chosen {200, 500};
    palette->DoSetPosition(chosen);
    window.SetScreenMode(TSkyDocumentWindow::kNormalScreen);
    EXPECT_EQ(contentTopLeft(), chosen);

    // A palette clear of the bars is left where it is.
    window.SetScreenMode(TSkyDocumentWindow::kFullScreenWithMenuBar);
    EXPECT_EQ(contentTopLeft(), chosen);
    window.SetScreenMode(TSkyDocumentWindow::kNormalScreen);
    EXPECT_EQ(contentTopLeft(), chosen);
}

TEST_F(SkyWindowTest, ToolbarHoldsTheInitialButtonsWithImagesAndToolTips)
{
    struct Button {
        std::int32_t command;
        std::int32_t image;
        const char* toolTip;
    };
    // A null tool tip means it is not compared in the loop: Undo and Redo take their text from the
    // undo history and are checked separately. Entries with command 0 have image -1 and an empty
    // tip, and they count as buttons in the indexes.
    const std::vector<Button> expected {
        {111, 3, nullptr}, {3000, 4, nullptr}, {0, -1, ""}, {102, 5, "New"}, {103, 6, "Open"}, {105, 7, "Save"},
        {0, -1, ""}, {4001, 11, "Time"}, {4002, 12, "Location..."}, {0, -1, ""}, {4004, 9, "Find..."},
        {4015, 45, "Goto..."}, {4003, 44, "Get Info"}, {0, -1, ""}, {6111, 27, "Look North (N)"},
        {6113, 29, "Look East (E)"}, {6112, 28, "Look South (S)"}, {6114, 30, "Look West (W)"},
        {6124, 46, "Zenith (Z)"}, {0, -1, ""}, {4500, 8, "Options..."}, {4010, 42, "Chart View"}, {0, -1, ""},
        {5002, 35, "Daylight"}, {5001, 43, "Horizon"}, {5201, 39, "Stars"}, {5205, 40, "Messier Objects"},
        {5204, 41, "Planets"}, {6005, 38, "Constellations"}, {6001, 23, "Local Guides"},
        {6002, 24, "Equatorial Guides"}, {6003, 25, "Ecliptic Guides"}, {6004, 26, "Galactic Guides"}, {0, -1, ""},
        {5814, 36, "Horizontal Flip"}, {5815, 37, "Vertical Flip"},
    };
    TSkyWindow& window = MakeSkyWindow();
    LWindowToolbar& toolbar = *window.GetToolbar();
    // The sky window's own GetToolbar hides the base class's; both must lead to the same object,
    // and the cast brings the two pointers to one type.
    EXPECT_EQ(static_cast<LWindowBar*>(&toolbar), window.LWindow::GetToolbar());
    // Must stop the test on a mismatch, since the loop uses the button's index to look into the
    // expected list.
    ASSERT_EQ(toolbar.ButtonCount(), static_cast<std::int32_t>(expected.size()));
    for (std::int32_t i = 0; i < toolbar.ButtonCount(); ++i) {
        const Button& button = expected[static_cast<std::size_t>(i)];
        EXPECT_EQ(toolbar.ButtonCommand(i), button.command) << "button " << i;
        EXPECT_EQ(toolbar.ButtonImage(i), button.image) << "button " << i;
        if (button.toolTip != nullptr) {
            EXPECT_EQ(toolbar.ButtonToolTip(i), button.toolTip) << "button " << i;
        }
    }

    // Undo and Redo tell the state's next steps.
    EXPECT_EQ(toolbar.ButtonToolTip(0), "Can't Undo");
    EXPECT_EQ(toolbar.ButtonToolTip(1), "Can't Redo");
    // The history takes over the step. The tool tip changes without a toolbar update in between,
    // so the text follows the history when asked for.
    state_->GetUndoHistory().PostAction(std::make_unique<WindowScrollStep>());
    EXPECT_EQ(toolbar.ButtonToolTip(0), "Undo Scroll");
    state_->GetUndoHistory().Undo();
    EXPECT_EQ(toolbar.ButtonToolTip(1), "Redo Scroll");
}

TEST_F(SkyWindowTest, ToolbarCustomisationOffersFortyTwoButtonsWithTheirToolTips)
{
    TSkyWindow& window = MakeSkyWindow();
    LWindowToolbar& toolbar = *window.GetToolbar();
    const std::vector<std::string> texts = toolbar.CustomisationMenuTexts();
    ASSERT_EQ(texts.size(), 42u);
    EXPECT_EQ(texts.front(), "Cut");
    EXPECT_EQ(texts[10], "Print...");
    EXPECT_EQ(texts[30], "Look West (W)");
    EXPECT_EQ(texts[31], "Daylight");
    EXPECT_EQ(texts.back(), "Goto...");
    // Entry numbers in this menu differ from button numbers: Undo is entry 3 here but button 0 on
    // the toolbar. Cut is not among the initial buttons, so entry 0 is unchecked.
    EXPECT_FALSE(toolbar.IsCustomisationEntryChecked(0));
    EXPECT_TRUE(toolbar.IsCustomisationEntryChecked(3));   // Undo

    // Choosing an unchecked entry appends its button at the end; choosing it again takes the
    // button away, which brings the count back to the initial one.
    toolbar.ChooseCustomisationEntry(10);
    const std::int32_t last = toolbar.ButtonCount() - 1;
    EXPECT_EQ(toolbar.ButtonCommand(last), 109);
    EXPECT_EQ(toolbar.ButtonImage(last), 10);
    EXPECT_EQ(toolbar.ButtonToolTip(last), "Print...");
    EXPECT_TRUE(toolbar.IsCustomisationEntryChecked(10));
    toolbar.ChooseCustomisationEntry(10);
    EXPECT_EQ(toolbar.ButtonCount(), sky_toolbar::kInitialButtonCount);
}

TEST_F(SkyWindowTest, ToolbarButtonsSendTheirCommandsAndFollowTheTarget)
{
    TSkyWindow& window = MakeSkyWindow();
    LWindowToolbar& toolbar = *window.GetToolbar();
    WindowToolbarTarget target;
    // Command 103 is button 4, because the entry with command 0 at index 2 is counted too; button
    // 3 is command 102, which stays enabled.
    target.disabled = 103;
    LCommander::SetTarget(&target);
    LEventDispatcher dispatcher;
    // The buttons take their enabled state from the current target during this call, so the target
    // has to be set before it.
    dispatcher.UpdateToolbar();
    EXPECT_TRUE(toolbar.Native().IsButtonEnabled(3));
    EXPECT_FALSE(toolbar.Native().IsButtonEnabled(4));

    // Lowered first, so that a raised flag seen by the target must come from the click.
    LCommander::SetUpdateCommandStatus(false);
    toolbar.Native().ClickButton(3);
    EXPECT_EQ(target.received, (std::vector<std::int32_t> {102}));
    EXPECT_TRUE(target.flagRaised);
    // The target is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    LCommander::SetTarget(nullptr);
}

TEST_F(SkyWindowTest, ContentSitsBelowAShownToolbarAndAtTheTopWithoutOne)
{
    TSkyWindow& shown = MakeSkyWindow();
    ASSERT_TRUE(shown.GetToolbar()->IsVisible());
    const std::int16_t toolbarHeight = shown.GetToolbar()->Height();
    EXPECT_GT(toolbarHeight, 0);
    // The frame view reaches one pixel past the area it fills: a toolbar 30 high puts its top at
    // 29, and its bottom lies one pixel below the client area.
    EXPECT_EQ(PortFrameOf(*shown.GetFrameView()).top, toolbarHeight - 1);
    EXPECT_EQ(PortFrameOf(*shown.GetFrameView()).bottom, shown.GetHostWindow()->ClientHeight() + 1);

    PreferenceRecords records;
    records.savedState.toolbar = 0;
    // Installed before the second window is made, so that window starts with its toolbar hidden.
    // The records are declared first and so outlive the install.
    const platform::ScopedInstall<PreferenceRecords> installed(&records);
    TSkyWindow& hidden = MakeSkyWindow();
    EXPECT_FALSE(hidden.GetToolbar()->IsVisible());
    EXPECT_EQ(PortFrameOf(*hidden.GetFrameView()).top, -1);
    EXPECT_EQ(PortFrameOf(*hidden.GetFrameView()).bottom, hidden.GetHostWindow()->ClientHeight() + 1);
}

TEST_F(SkyWindowTest, MinimisingTheOnlySkyWindowHidesThePalettesUntilItIsRestored)
{
    // The attribute for hiding on suspend is what marks this window as one that goes away together
    // with the sky windows.
    auto* palette = new LWindow(SkyViewWindows::Info(window_test::kPalette, 1,
                                                     LWindow::kAttrEnabled | LWindow::kAttrHideOnSuspend));
    palette->Show();
    TSkyWindow& first = MakeSkyWindow();
    ASSERT_TRUE(palette->IsVisible());

    // The hooks are called directly, so the test does not depend on a window manager to minimise
    // and restore.
    first.MinimizeHook();
    EXPECT_FALSE(palette->IsVisible());
    first.RestoreHook();
    EXPECT_TRUE(palette->IsVisible());

    // With a second sky window open, minimising the first one leaves the palette in view.
    MakeSkyWindow();
    first.MinimizeHook();
    EXPECT_TRUE(palette->IsVisible());
}

} // namespace
