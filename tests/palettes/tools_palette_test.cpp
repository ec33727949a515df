/*
 * Drives the tools palette the way the application and the user do: through SetTool(), commands,
 * simulated clicks and changes of the active sky view. The checks then read back the tool in
 * force, the cursor, the enabled state of the buttons, the sounds played and the placements
 * stored. The fixture supplies the application object, the sky state and helpers that make the
 * palette and an active view. What the palette looks up while it is being made, such as the saved
 * tool, movie support or installed hooks, has to be arranged before MakePalette(). Click counts,
 * movie support and screen rectangles are shared by the whole process, so tests reset or override
 * them explicitly.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>

#include <cstdint>
#include <string>
#include <vector>

#include "app/palette_placements.h"
#include "app/ports/mouse_info_palette.h"
#include "app/ports/preferences_dialog.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/preference_records.h"
#include "astro/sky_projection.h"
#include "framework/application/movie_readiness.h"
#include "framework/core/broadcaster.h"
#include "palettes/location_readout.h"
#include "palettes/tools_palette_panes.h"
#include "platform/cursors.h"
#include "platform/movie_writer.h"
#include "skyview/ports/shell_dialogs.h"
#include "skyview/sky_state.h"
#include "skyview/sky_window.h"
#include "platform/screen_geometry.h"
#include "tests/palettes/tools_palette_fixture.h"
#include "tests/framework/question_clicks.h"
#include "tests/framework/scripted_events.h"
#include "tests/skyview/scoped_home_location.h"
#include "tests/skyview/scripted_keys.h"

namespace {

using scripted_keys::ScriptedKeys;

constexpr platform::FourCC kToolsMagnifier = platform::MakeFourCC("Magn");
constexpr platform::FourCC kToolsPicture = platform::MakeFourCC("Pict");
constexpr platform::FourCC kToolsMovie = platform::MakeFourCC("Movi");

// Which keys a row holds while it asks for the tool in force.
struct ToolsHeldKeys {
    bool shift = false;
    bool control = false;
    bool space = false;
};

// Presses the keys and leaves them down; the caller's ScriptedKeys object must therefore stay in
// scope until the palette has been asked.
void ToolsHold(ScriptedKeys& keys, const ToolsHeldKeys& held)
{
    if (held.shift) {
        keys.Press(Qt::Key_Shift, "", Qt::ShiftModifier);
    }
    if (held.control) {
        keys.Press(Qt::Key_Control, "", Qt::ControlModifier);
    }
    if (held.space) {
        keys.Press(Qt::Key_Space, " ");
    }
}

class ToolsPaletteTest : public ToolsPaletteFixture {
protected:
    // The enabled states of the controls that follow the active view.
    std::vector<bool> ViewControls() const
    {
        std::vector<bool> states;
        // The order matters to callers, which compare whole vectors: the second entry is the
        // location button, the third and fourth are elevation, the fifth and sixth zoom.
        for (const platform::FourCC id : {kHomePane, kLocationButtonPane, kElevationUpPane, kElevationDownPane,
                                          kZoomInPane, kZoomOutPane, kStandardFieldPane}) {
            states.push_back(IsEnabled(id));
        }
        return states;
    }
};

TEST_F(ToolsPaletteTest, TheToolInForceFollowsShiftControlAndSpace)
{
    TToolsPalette& palette = MakePalette();
    struct Row {
        std::uint8_t tool;
        ToolsHeldKeys held;
        std::uint8_t inForce;
    };
    // With the grabber selected, Shift gives the magnifier and Control the object selector, and
    // adding Space turns these into the location scroller and the constellation selector. With the
    // other tools in these rows, Space gives the grabber whatever else is held. Shift or Control
    // alone leaves the selected tool in force, but both together bring the magnifier, as the
    // angular separation row shows.
    const Row rows[] = {
        {kGrabberTool, {}, kGrabberTool},
        {kGrabberTool, {true, false, false}, kMagnificationTool},
        {kGrabberTool, {true, false, true}, kLocationScrollerTool},
        {kGrabberTool, {false, true, false}, kObjectSelectionTool},
        {kGrabberTool, {false, true, true}, kConstellationSelectionTool},
        {kGrabberTool, {false, false, true}, kGrabberTool},
        {kObjectSelectionTool, {true, false, false}, kObjectSelectionTool},
        {kObjectSelectionTool, {false, false, true}, kGrabberTool},
        {kConstellationSelectionTool, {true, false, true}, kGrabberTool},
        {kMagnificationTool, {false, true, false}, kMagnificationTool},
        {kMagnificationTool, {false, true, true}, kGrabberTool},
        {kAngularSeparationTool, {true, true, false}, kMagnificationTool},
        {kPictureAreaTool, {false, false, false}, kPictureAreaTool},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "tool " << int(row.tool) << " shift " << row.held.shift << " control "
                                        << row.held.control << " space " << row.held.space);
        // Made anew for each row, since a row's expected tool holds only if no key from the row
        // before is still down.
        ScriptedKeys keys;
        palette.SetTool(row.tool);
        ASSERT_EQ(palette.GetTool(), row.tool);
        ToolsHold(keys, row.held);
        // GetTool() above gave the selected tool; this call works out the one in force from that
        // selection and the keys held now.
        EXPECT_EQ(palette.EffectiveTool(), row.inForce);
    }

    // The X server's auto-repeat sends releases while Space stays down: the
    // grabber stays in force through them.
    ScriptedKeys keys;
    palette.SetTool(kAngularSeparationTool);
    keys.Press(Qt::Key_Space, " ");
    // The last argument marks the event as auto-repeat, which is all that tells this release from
    // a real one.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", true);
    QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    // A plain QObject has no use for key events; it only gives sendEvent() a destination. Delivery
    // is synchronous, so the palette can be asked straight afterwards.
    QObject receiver;
    QCoreApplication::sendEvent(&receiver, &repeatRelease);
    EXPECT_EQ(palette.EffectiveTool(), kGrabberTool);
    QCoreApplication::sendEvent(&receiver, &repeatPress);
    // A real release, without the auto-repeat mark, ends the override and the selected tool comes
    // back.
    keys.Release(Qt::Key_Space, " ");
    EXPECT_EQ(palette.EffectiveTool(), kAngularSeparationTool);
}

TEST_F(ToolsPaletteTest, TheMagnifierCursorSaysWhetherTheClickCanZoom)
{
    TToolsPalette& palette = MakePalette();
    TSkyView& view = ActiveView();
    TSkyProjection& projection = *view.GetProjection();
    struct Row {
        bool widest;
        bool control;
        std::int16_t cursor;
    };
    // Control turns zooming in into zooming out. At the widest field only zooming in is possible,
    // and at the largest scale only zooming out, so the other two combinations show the "cannot
    // zoom" cursor.
    const Row rows[] = {
        {true, false, kZoomInCursor},
        {true, true, kCannotZoomCursor},
        {false, false, kCannotZoomCursor},
        {false, true, kZoomOutCursor},
    };
    palette.SetTool(kMagnificationTool);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "widest " << row.widest << " control " << row.control);
        // Scale and field run in opposite directions: the minimum scale shows the widest field.
        projection.SetScale(row.widest ? projection.GetMinimumScale() : kMaximumSkyScale);
        ScriptedKeys keys;
        ToolsHold(keys, {false, row.control, false});
        palette.AdjustCursor(view);
        // If the resource were missing, the comparison below could pass with null on both sides.
        ASSERT_NE(platform::GetCursorResource(row.cursor), nullptr) << "the resource file holds the cursor";
        EXPECT_EQ(platform::CurrentCursor(), platform::GetCursorResource(row.cursor));
    }
    palette.SetTool(kAngularSeparationTool);
    // The last row left the zoom-out cursor in place, so this also shows that another tool
    // replaces it.
    palette.AdjustCursor(view);
    EXPECT_EQ(platform::CurrentCursor(), platform::GetCursorResource(304));
}

TEST_F(ToolsPaletteTest, ZoomAndElevationControlsFollowTheActiveViewAtItsLimits)
{
    TToolsPalette& palette = MakePalette();
    palette.ActiveSkyViewChanged();
    // The parentheses matter: they make seven false entries, one for each control that
    // ViewControls() lists.
    EXPECT_EQ(ViewControls(), std::vector<bool>(7, false)) << "no view: all disabled";

    TSkyView& view = ActiveView();
    TSkyProjection& projection = *view.GetProjection();
    TViewingLocation& location = *view.GetSkyStateObject().GetViewingLocation();
    struct Row {
        const char* name;
        double scale;
        double elevation;
        bool zoomIn;
        bool zoomOut;
        bool up;
        bool down;
    };
    const double lowest = location.GetMinimumElevation();
    // Each limit switches off only the button that would go beyond it. At the minimum scale
    // zooming out is off, and at the lowest elevation going down is off; the second row is the
    // mirror image. The third, at four times the minimum scale and 1000 above the lowest
    // elevation, leaves all four on.
    const Row rows[] = {
        {"widest, on the ground", projection.GetMinimumScale(), lowest, true, false, true, false},
        {"largest scale, highest", kMaximumSkyScale, TPlanetSurfaceLocation::kMaximumElevation, false, true, false,
         true},
        {"between", projection.GetMinimumScale() * 4.0, lowest + 1000.0, true, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        projection.SetScale(row.scale);
        location.SetElevation(row.elevation);
        // The scale and the elevation were set directly on the model, so the test asks for both
        // updates itself before it reads the buttons.
        palette.UpdateZoomControls();
        palette.UpdateElevationControls();
        EXPECT_EQ(IsEnabled(kZoomInPane), row.zoomIn);
        EXPECT_EQ(IsEnabled(kZoomOutPane), row.zoomOut);
        EXPECT_TRUE(IsEnabled(kStandardFieldPane));
        EXPECT_EQ(IsEnabled(kElevationUpPane), row.up);
        EXPECT_EQ(IsEnabled(kElevationDownPane), row.down);
    }
}

TEST_F(ToolsPaletteTest, ActiveViewChangesEnableTheViewControlsAndRetargetTheReadout)
{
    TToolsPalette& palette = MakePalette();
    ASSERT_NE(palette.GetLocationReadout(), nullptr);
    TSkyView& view = ActiveView();
    // Between the limits; no Location dialog in this build.
    view.GetProjection()->SetScale(view.GetProjection()->GetMinimumScale() * 2.0);
    view.GetSkyStateObject().GetViewingLocation()->SetElevation(1000.0);
    // ActiveView() made the view active before its scale and elevation were changed, so the
    // palette is told once more to look at it.
    palette.ActiveSkyViewChanged();
    EXPECT_EQ(ViewControls(), (std::vector<bool> {true, false, true, true, true, true, true}));
    EXPECT_EQ(palette.GetLocationReadout()->GetShownTarget(), &view.GetSkyStateObject());
    // The tools and the screen modes are not the view's.
    for (const ToolPane& tool : kToolPanes) {
        // The movie tool is left out because its button depends on whether movies can be written,
        // not on the view.
        if (tool.paneID != kToolsMovie) {
            EXPECT_TRUE(IsEnabled(tool.paneID));
        }
    }

    // Here nothing calls ActiveSkyViewChanged() by hand: clearing the active view has to reach the
    // palette by itself.
    SetActiveSkyView(nullptr);
    EXPECT_EQ(ViewControls(), std::vector<bool>(7, false));
    EXPECT_EQ(palette.GetLocationReadout()->GetShownTarget(), nullptr);
}

TEST_F(ToolsPaletteTest, SelectingAToolPlaysItsSoundAndWithoutAViewStoresIt)
{
    TToolsPalette& palette = MakePalette();
    PreferenceRecords& records = *platform::Installed<PreferenceRecords>::Find();
    // Only 9076 is in the set of available sounds, so the magnifier plays its own sound and the
    // two tools after it use the fallback. The log is cleared after the palette is made, so that
    // nothing played during creation is counted.
    app_->soundSet = {9076};
    app_->sounds.clear();
    palette.SetTool(kMagnificationTool);
    palette.SetTool(kAngularSeparationTool);
    palette.SetTool(kObjectSelectionTool);
    EXPECT_EQ(app_->sounds, (std::vector<std::int16_t> {9076, kToolFallbackSound, kToolFallbackSound}));
    // With no view active, every selection is written to the saved state at once, so the last of
    // the three remains.
    EXPECT_EQ(records.savedState.savedTool, kObjectSelectionTool);

    // With a view the saved tool waits for "save options as default".
    ActiveView();
    palette.SetTool(kLocationScrollerTool);
    EXPECT_EQ(palette.GetTool(), kLocationScrollerTool);
    EXPECT_EQ(records.savedState.savedTool, kObjectSelectionTool);
}

TEST_F(ToolsPaletteTest, ToolCommandsSelectToolsAndUnusableToolsChangeNothing)
{
    // The order counts: first the muxer setting, then the initialization of movies, then the
    // palette, so that movie support is settled before the movie button is made.
    platform::SetMovieMuxerHiddenForTesting(false);
    ASSERT_EQ(InitQuickTimeMovies(), platform::kNoError);
    TToolsPalette& palette = MakePalette();
    // Commands and tool numbers do not run in the same order. The second and third commands select
    // tools 2 and 1, and the fifth and sixth select tools 5 and 4; the others match their offset.
    const std::uint8_t expected[] = {0, 2, 1, 3, 5, 4, 6, 7};
    for (std::int32_t index = 0; index < 8; ++index) {
        app_->ObeyCommand(kCmdFirstTool + index, nullptr);
        EXPECT_EQ(palette.GetTool(), expected[index]) << "command " << kCmdFirstTool + index;
        // The table of tool panes is indexed by tool number, not by command offset, hence the
        // lookup through the expected tool.
        EXPECT_EQ(Control(kToolPanes[expected[index]].paneID).GetValue(), 1);
    }
    palette.SetTool(kAngularSeparationTool);
    // Tool numbers end at 7, so 8 is the first value out of range; it must leave the selection
    // alone.
    palette.SetTool(8);
    EXPECT_EQ(palette.GetTool(), kAngularSeparationTool);

    // Without movies the movie tool cannot be pressed nor selected.
    delete palette_;
    palette_ = nullptr;
    app_->SetPaletteWindows(nullptr, nullptr, nullptr, nullptr);
    platform::SetMovieMuxerHiddenForTesting(true);
    InitQuickTimeMovies();
    TToolsPalette& noMovies = MakePalette();
    EXPECT_FALSE(IsEnabled(kToolsMovie));
    noMovies.SetTool(kPictureAreaTool);
    // The refused selection must leave both halves untouched: the picture tool stays selected, and
    // the movie button does not stay pressed.
    noMovies.SetTool(kMovieTool);
    EXPECT_EQ(noMovies.GetTool(), kPictureAreaTool);
    EXPECT_EQ(Control(kToolsMovie).GetValue(), 0);
    platform::SetMovieMuxerHiddenForTesting(false);
}

TEST_F(ToolsPaletteTest, TheSavedToolIsSelectedAtCreationUnlessItsButtonIsDisabled)
{
    platform::SetMovieMuxerHiddenForTesting(true);
    InitQuickTimeMovies();
    PreferenceRecords& records = *platform::Installed<PreferenceRecords>::Find();
    // The saved tool is read while the palette is being made, so it has to be in the records
    // before MakePalette(). With movies unavailable it names a disabled button, and the grabber is
    // taken instead.
    records.savedState.savedTool = kMovieTool;
    EXPECT_EQ(MakePalette().GetTool(), kGrabberTool);
    EXPECT_EQ(Control(kToolPanes[kGrabberTool].paneID).GetValue(), 1);
    platform::SetMovieMuxerHiddenForTesting(false);
}

TEST_F(ToolsPaletteTest, ADoubleClickOnTheMagnifierRestoresTheStandardField)
{
    TToolsPalette& palette = MakePalette();
    TSkyView& view = ActiveView();
    TSkyProjection& projection = *view.GetProjection();
    // A new view opens at the standard field, so its first scale is the value that the double
    // click has to restore.
    const double standard = projection.GetScale();
    projection.SetScale(standard * 8.0);
    LControl& magnifier = Control(kToolsMagnifier);
    MouseDownRecord click;
    // Both clicks carry this same time, so no interval lies between them and the second counts as
    // a double click.
    click.event.time = 1000;

    // The last click is remembered across panes and tests; left over, it could turn the first
    // click below into a second one.
    LPane::ForgetLastClick();
    // The count is brought up to date before the value changes, because the palette looks at it
    // when the button reports its new value.
    magnifier.UpdateClickCount(click);
    magnifier.SetValue(1);
    EXPECT_EQ(palette.GetTool(), kMagnificationTool);
    EXPECT_DOUBLE_EQ(projection.GetScale(), standard * 8.0) << "a single click only selects";

    magnifier.UpdateClickCount(click);
    ASSERT_EQ(LPane::GetClickCount(), 2);
    // The button already stands at 1. Setting it to 1 again must still reach the palette, or a
    // double click on the selected tool would do nothing.
    magnifier.SetValue(1);
    EXPECT_DOUBLE_EQ(projection.GetScale(), standard);
}

TEST_F(ToolsPaletteTest, APictureDoubleClickOutlinesTheSkyUntilTheNextToolChange)
{
    TToolsPalette& palette = MakePalette();
    // The sky's frame (the window) is larger than the view, as a sky
    // window's frame holds the scroll bars too: the outline must still show.
    LWindow& window = MakeWindow();
    auto* view = new TSkyView(window_test::PaneFrame(window, 6, 4, 280, 180), SViewInfo {280, 180, 0, 0, 1, 1, 0},
                              *state_, 0.5, 3.0, -1.0, true);
    view->FinishCreate();
    SetActiveSkyView(view);
    // Copied before any click, so that the later comparisons have an image without the outline.
    const QImage before = Paint(*view).copy();
    LControl& picture = Control(kToolsPicture);
    MouseDownRecord click;
    click.event.time = 1000;
    LPane::ForgetLastClick();
    picture.UpdateClickCount(click);
    picture.SetValue(1);
    EXPECT_FALSE(view->IsPictureOutlineShown()) << "a single click only selects";
    picture.UpdateClickCount(click);
    picture.SetValue(1);
    EXPECT_TRUE(view->IsPictureOutlineShown());
    // A reference rather than a copy: the comparison after the tool change reads the pixels as
    // they are then.
    const QImage& backing = platform::BackingImageOf(*window.GetHostWindow());
    EXPECT_NE(backing, before) << "the outline is drawn round the sky rectangle";

    palette.SetTool(kGrabberTool);
    EXPECT_FALSE(view->IsPictureOutlineShown());
    EXPECT_EQ(backing, before) << "the tool change erases it";
}

TEST_F(ToolsPaletteTest, TheCallersReachTheRealPalette)
{
    TToolsPalette& palette = MakePalette();
    ASSERT_EQ(ToolsPalette(), &palette);
    EXPECT_EQ(ToolsPalette()->PaletteWindow(), &palette);

    // 4007 clicks 'Home' as the user would, and the view goes home.
    const ScopedHomeLocation home;
    TSkyView& view = ActiveView();
    // Records the messages the button broadcasts. Exactly one, carrying the pane's id, shows that
    // the command went through the button and clicked it once.
    struct HomeListener : LListener {
        void ListenToMessage(std::int32_t message, void*) override { messages.push_back(message); }
        std::vector<std::int32_t> messages;
    } listener;
    Control(kHomePane).AddListener(&listener);
    view.GetSkyStateObject().ObeyCommand(kCmdReturnHome, nullptr);
    EXPECT_EQ(listener.messages, std::vector<std::int32_t> {static_cast<std::int32_t>(kHomePane)});

    // 4507 stores the palette's tool, once the user says yes.
    palette.SetTool(kAngularSeparationTool);
    ScriptedEventSource source;
    std::string asked;
    // The answer is queued before the command is sent, since the question is asked while
    // ObeyCommand() is still running. The text ends up in a local string, and finding it filled
    // proves that the question appeared.
    source.Add(true, [&asked] { alert_fixtures::ClickFrontQuestionButton(900, asked); });
    view.GetSkyStateObject().ObeyCommand(kCmdSaveOptionsAsDefault, nullptr);
    EXPECT_FALSE(asked.empty());
    EXPECT_EQ(platform::Installed<PreferenceRecords>::Find()->savedState.savedTool, kAngularSeparationTool);

    // Placement: frame and shown flag.
    WindowPlacement placement;
    palette.StorePlacement(placement);
    const platform::ToolboxRect content = palette.GetContentRectOnScreen();
    // Widths are compared, so the check does not depend on where on the screen the palette stands.
    EXPECT_EQ(placement.right - placement.left, content.right - content.left);
    EXPECT_EQ(placement.shown, 1);
}

TEST_F(ToolsPaletteTest, TheSkyWindowsStandardBoundsLeaveRoomForThePaletteAtTheScreensLeft)
{
    constexpr platform::DeviceRect kScreen {0, 0, 1280, 800};
    // Fixes both the whole and the usable screen at 1280 by 800, so that the bounds do not depend
    // on the machine running the test. Both overrides are taken off again at the end.
    platform::SetScreenRectanglesForTesting(std::vector<platform::DeviceRect> {kScreen});
    platform::SetAvailableScreenRectanglesForTesting(std::vector<platform::DeviceRect> {kScreen});
    TToolsPalette& palette = MakePalette();
    auto* window = new TSkyWindow(MakeSkyWindowInfo(), *state_, nullptr);
    window->Show();
    // The vertical coordinate comes first, so this puts the palette 600 from the left edge, where
    // the sky window need not make room for it. The bounds computed here are the baseline.
    palette.DoSetPosition({400, 600});
    platform::ToolboxRect away {};
    window->CalcStandardBounds(away);

    // Docked at the left edge, its frame's width is left uncovered.
    const platform::DeviceRect frameAway = palette.GetHostWindow()->FrameRectOnScreen();
    const platform::ToolboxRect content = palette.GetContentRectOnScreen();
    // Positions refer to the content, while docking concerns the frame around it. The difference
    // between the two left edges is the border: with content at 600 and a frame at 596, the
    // content goes to 4 and the frame to 0.
    palette.DoSetPosition({content.top, static_cast<std::int16_t>(content.left - frameAway.left)});
    const platform::DeviceRect frame = palette.GetHostWindow()->FrameRectOnScreen();
    ASSERT_EQ(frame.left, kScreen.left);
    platform::ToolboxRect docked {};
    window->CalcStandardBounds(docked);
    // One more than the frame's width is kept free: a frame 60 wide moves the left bound by 61.
    EXPECT_EQ(docked.left, away.left + (frame.right - frame.left) + 1);
    delete window;
    platform::SetAvailableScreenRectanglesForTesting(std::nullopt);
    platform::SetScreenRectanglesForTesting(std::nullopt);
}

TEST_F(ToolsPaletteTest, TheCloseBoxHidesThePaletteWhichKeepsItsTool)
{
    TToolsPalette& palette = MakePalette();
    palette.SetTool(kLocationScrollerTool);
    palette.AttemptClose();
    // Closing only hides the window, so the object is still there and the reference stays valid
    // for the checks that follow.
    EXPECT_EQ(ToolsPalette(), &palette);
    EXPECT_FALSE(palette.IsVisible());
    EXPECT_EQ(app_->Placement(kToolsPlacementId).shown, 0);
    EXPECT_EQ(palette.GetTool(), kLocationScrollerTool);

    // "Show Floating Palettes" brings it back, and "Hide" hides it again.
    app_->ObeyCommand(kCmdFloatingPalettes, nullptr);
    EXPECT_TRUE(palette.IsVisible());
    EXPECT_EQ(app_->Placement(kToolsPlacementId).shown, 1);
    app_->ObeyCommand(kCmdFloatingPalettes, nullptr);
    EXPECT_FALSE(palette.IsVisible());
    app_->ObeyCommand(kCmdFloatingPalettes, nullptr);
    EXPECT_TRUE(palette.IsVisible());
}

// Hooks of the dialogs and palettes that later work builds.
struct ToolsLocationOpener : TLocationDialogOpener {
    // Keeps only the address, so that a test can tell which sky state the dialog was asked to open
    // for.
    void OpenLocationDialog(TSkyState& state) override { opened.push_back(&state); }
    std::vector<TSkyState*> opened;
};
struct ToolsPreferencesOpener : TPreferencesDialogOpener {
    void OpenPreferencesDialog() override { ++opened; }
    int opened = 0;
};
struct ToolsMouseInfo : TMouseInfoPalette {
    // Gives null until a test assigns a window.
    LWindow* PaletteWindow() override { return window; }
    LWindow* window = nullptr;
};

TEST_F(ToolsPaletteTest, AbsentDialogsAndPalettesLeaveTheirButtonsDisabledAndInert)
{
    // The application installs its Preferences dialog's opener; taken away
    // here.
    const platform::ScopedInstall<TPreferencesDialogOpener> noPreferencesDialog(nullptr);
    TToolsPalette& palette = MakePalette();
    ActiveView();
    for (const platform::FourCC id : {kLocationButtonPane, kMouseInfoSwitchPane, kTogglerSwitchPane}) {
        EXPECT_FALSE(IsEnabled(id));
    }
    // Enabled and pressed are separate facts: the Planets switch is enabled because its palette
    // exists, yet reads 0 while that palette is not shown.
    for (const platform::FourCC id : {kMouseInfoSwitchPane, kPlanetsSwitchPane, kTogglerSwitchPane}) {
        EXPECT_EQ(Control(id).GetValue(), 0);
    }
    // The Time and Planets palettes are made with it from the program's
    // resources.
    EXPECT_TRUE(IsEnabled(kTimeSwitchPane));
    EXPECT_TRUE(IsEnabled(kPlanetsSwitchPane));
    app_->sounds.clear();
    // The message is handed over directly, because a disabled button would not send it. Neither
    // this nor the switch call below may play a sound or fail for want of a dialog or palette.
    palette.ListenToMessage(static_cast<std::int32_t>(kLocationButtonPane), nullptr);
    palette.SetPaletteButton(EPaletteButton::kDisplay, true);
    LControl& arrow = Control(kToolPanes[kObjectSelectionTool].paneID);
    MouseDownRecord click;
    LPane::ForgetLastClick();
    arrow.UpdateClickCount(click);
    // Two clicks with the same default time make a double click, which on this tool opens the
    // Preferences dialog when an opener is installed.
    arrow.UpdateClickCount(click);
    arrow.SetValue(1);
    EXPECT_EQ(app_->sounds, std::vector<std::int16_t> {kToolFallbackSound}) << "only the tool's own sound";
}

TEST_F(ToolsPaletteTest, InstalledHooksEnableTheButtonsAndReceiveTheirCalls)
{
    ToolsLocationOpener location;
    ToolsPreferencesOpener preferences;
    ToolsMouseInfo mouseInfo;
    LWindow mouseInfoWindow(SkyViewWindows::Info(window_test::kPalette, 1));
    mouseInfoWindow.SetSuperCommander(app_.get());
    mouseInfo.window = &mouseInfoWindow;
    const platform::ScopedInstall<TLocationDialogOpener> installedLocation(&location);
    const platform::ScopedInstall<TPreferencesDialogOpener> installedPreferences(&preferences);
    const platform::ScopedInstall<TMouseInfoPalette> installedMouseInfo(&mouseInfo);
    app_->CreatePalettes();
    // The fixture takes note of these two windows now, because SetPaletteWindows() below puts
    // others in their place in the application.
    timePaletteMade_ = app_->TimePaletteWindow();
    planetsPaletteMade_ = app_->PlanetsPaletteWindow();
    palette_ = dynamic_cast<TToolsPalette*>(app_->ToolsPaletteWindow());
    ASSERT_NE(palette_, nullptr);
    MakeOtherPalettes();
    delete palette_;
    palette_ = nullptr;
    app_->SetPaletteWindows(otherPalettes_[0], otherPalettes_[1], nullptr, otherPalettes_[2]);
    // Made again now that the application holds the other palettes.
    palette_ = dynamic_cast<TToolsPalette*>(CreateWindow(TToolsPalette::kLayoutId, app_.get()));
    palette_->Show();
    TToolsPalette& palette = *palette_;
    TSkyView& view = ActiveView();
    for (const platform::FourCC id :
         {kLocationButtonPane, kMouseInfoSwitchPane, kTimeSwitchPane, kPlanetsSwitchPane, kTogglerSwitchPane}) {
        EXPECT_TRUE(IsEnabled(id));
    }

    // Goes the whole way from the button through its message to the installed opener, which must
    // receive the active view's own state.
    Control(kLocationButtonPane).SimulateHotSpotClick(1);
    EXPECT_EQ(location.opened, std::vector<TSkyState*> {&view.GetSkyStateObject()});

    app_->sounds.clear();
    // One call has three effects, all checked here: the window's visibility, the stored placement
    // and the switch sound.
    palette.SetPaletteButton(EPaletteButton::kPlanets, true);
    EXPECT_TRUE(otherPalettes_[1]->IsVisible());
    EXPECT_EQ(app_->Placement(kPlanetsPlacementId).shown, 1);
    palette.SetPaletteButton(EPaletteButton::kPlanets, false);
    EXPECT_FALSE(otherPalettes_[1]->IsVisible());
    // The same switch seen from the user's side: changing the button's value shows the window
    // without a call to SetPaletteButton().
    Control(kMouseInfoSwitchPane).SetValue(1);
    EXPECT_TRUE(mouseInfoWindow.IsVisible());
    // One sound for each change: Planets on, Planets off, mouse info on.
    EXPECT_EQ(app_->sounds, (std::vector<std::int16_t> {kPaletteSwitchSound, kPaletteSwitchSound,
                                                         kPaletteSwitchSound}));

    LControl& arrow = Control(kToolPanes[kObjectSelectionTool].paneID);
    MouseDownRecord click;
    LPane::ForgetLastClick();
    arrow.UpdateClickCount(click);
    arrow.UpdateClickCount(click);
    arrow.SetValue(1);
    EXPECT_EQ(preferences.opened, 1);
    // The menu command uses the same opener as the double click, so the count goes from 1 to 2.
    app_->ObeyCommand(kCmdPreferences, nullptr);
    EXPECT_EQ(preferences.opened, 2);
    // The window is a local variable, so it is taken off the screen before it is destroyed.
    mouseInfoWindow.Hide();
}

} // namespace
