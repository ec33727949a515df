// The sky view's commands and keys: the status of every command (this
// view's own answer, none while a modal window is up, none for an absent
// service), the keys and the commands they stand for, the coalesced zoom,
// elevation and scroll steps, the flips, Return Home, Solar System View, and
// where the posted actions land.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "astro/event_sound_ids.h"
#include "astro/frame_codes.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/preference_records.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "astro/solar_body.h"
#include "astro/space_flight_location.h"
#include "astro/space_location.h"
#include "astro/standard_projection.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "framework/windows/window_layering.h"
#include "graphics/offscreen_image.h"
#include "platform/deferred_destruction.h"
#include "platform/error_codes.h"
#include "platform/toolbox_event_codes.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_point_selection.h"
#include "skydata/milkyway/milky_way_options.h"
#include "skydata/options/option_set.h"
#include "skydata/ports/info_windows.h"
#include "skyview/location_actions.h"
#include "skyview/ports/object_dialogs.h"
#include "skyview/ports/online_images.h"
#include "skyview/sky_document_window.h"
#include "skyview/sky_view_commands.h"
#include "skyview/undo_history.h"
#include "solarsystem/solar_body_selection.h"
#include "tests/framework/command_status_answer.h"
#include "tests/skyview/scoped_home_location.h"
#include "tests/skyview/scripted_keys.h"
#include "tests/skyview/sky_document_fixture.h"
#include "tests/skyview/space_flight_fixture.h"
#include "tests/skyview/undo_item_text.h"

namespace {

// Lies strictly between the smallest and the largest scale, so a view that starts here can zoom
// both ways.
constexpr double kCommandTestScale = 500.0;

// Builds a key-down event whose message holds just the character, with zero for the other part.
// The modifiers travel in the event; code that asks for the keys held down needs ScriptedKeys as
// well.
platform::ToolboxEvent CommandKey(std::uint8_t character, std::uint16_t modifiers = 0)
{
    platform::ToolboxEvent event;
    event.kind = platform::kKeyDownEvent;
    event.message = platform::MakeKeyMessage(0, character);
    event.modifiers = modifiers;
    return event;
}

// Notes which view each dialog was asked for. Find Again depends on a flag that starts false, so a
// test must turn it on to see the command enabled.
class CommandObjectDialogs : public TObjectDialogs {
public:
    void OpenFindDialog(TSkyView& view) override { findViews.push_back(&view); }
    void FindAgain(TSkyView& view) override { findAgainViews.push_back(&view); }
    bool CanFindAgain(TSkyView& /*view*/) override { return canFindAgain; }
    void OpenGoToDialog() override { ++goToDialogs; }

    bool canFindAgain = false;
    std::vector<TSkyView*> findViews;
    std::vector<TSkyView*> findAgainViews;
    int goToDialogs = 0;
};

// An image is available unless a test says otherwise, which keeps apart a missing service and a
// present one with nothing to show.
class CommandOnlineImages : public TOnlineImages {
public:
    bool ImageAvailable(TSkyView& /*view*/) override { return available; }
    void OpenImage(TSkyView& view) override { opened.push_back(&view); }

    bool available = true;
    std::vector<TSkyView*> opened;
};

class CommandInfoWindows : public TInfoWindowOpener {
public:
    void OpenInfoWindow(std::int16_t layoutId, const TSkyObjectSelection& /*selection*/,
                        TSkyViewLayersInterface* /*view*/) override
    {
        layouts.push_back(layoutId);
    }

    // One entry for each window asked for, so the size tells how many objects got one.
    std::vector<std::int16_t> layouts;
};

// Telescope commands and their views go into two lists in step: entry n of one belongs to entry n
// of the other.
class CommandPlugIns : public TPlugInManagerInterface {
public:
    void TestDrawnObject(PlugInObjectRecord& /*record*/) override {}
    void TelescopeCommand(std::int32_t command, TSkyViewLayersInterface& view) override
    {
        telescope.push_back(command);
        views.push_back(&view);
    }

    std::vector<std::int32_t> telescope;
    std::vector<TSkyViewLayersInterface*> views;
};

class CommandToolsPalette : public ViewToolsPalette {
public:
    void RedrawElevationIndicator() override { ++elevationRedraws; }
    int elevationRedraws = 0;
};

// A view that notes the commands its keys stand for instead of obeying them.
class CommandKeyView : public TSkyView {
public:
    using TSkyView::TSkyView;
    // Returning true makes the key count as handled, and skipping the base class keeps the view
    // unchanged, so many keys can be tried on one view.
    bool ObeyCommand(std::int32_t command, void* /*param*/) override
    {
        obeyed.push_back(command);
        return true;
    }

    std::vector<std::int32_t> obeyed;
};

// Sky views of the built sky over a stopped clock. Moves to objects are not
// animated, so that nothing runs on ticks.
class SkyViewCommandTest : public SkyViewFixture {
protected:
    // The viewing location is a point in space, not on a body's surface. Tests that need a surface
    // set their own, and the Return Home test relies on the kind being different at the start.
    SkyViewCommandTest()
    {
        records_.preferences.panToFoundObjects = 0;
        state_->GetTimeFlow()->SetFlowMode(kFlowStopped, false);
        auto space = std::make_unique<TSpaceLocation>(state_.get());
        space->SetPositionFromEcliptic({1.0, 0.0, 0.0});
        state_->SetViewingLocation(std::move(space));
    }

    // The body found is dereferenced at once, so the id must belong to a body of the built sky.
    std::unique_ptr<TSkyObjectSelection> BodySelection(std::int32_t id)
    {
        return MakeSolarBodySelection(*state_->FindBody(id));
    }

    // Selects the sky direction under the middle of the view; the screen point takes the vertical
    // coordinate first. The check is an EXPECT because a fatal assertion cannot be used in a
    // function that returns a value.
    std::unique_ptr<TSkyObjectSelection> PointSelection(TSkyView& view)
    {
        FixedVector3 direction;
        EXPECT_TRUE(view.GetProjection()->ScreenToSky({kViewHeight / 2, kViewWidth / 2}, kFrameEquatorJ2000,
                                                      direction));
        return std::make_unique<TSkyPointSelection>(direction);
    }

    TViewingLocation& Location() { return *state_->GetViewingLocation(); }
    std::int32_t HistoryCount() { return state_->GetUndoHistory().GetCount(); }

    PreferenceRecords records_;
    // Declared after the record it points to, so it is destroyed first and the record is still
    // alive when it is uninstalled. The palette below keeps the same order.
    platform::ScopedInstall<PreferenceRecords> installedRecords_ {&records_};
    CommandToolsPalette tools_;
    platform::ScopedInstall<TToolsPaletteInterface> installedTools_ {&tools_};
};

TEST_F(SkyViewCommandTest, StatusFollowsTheSkyTheViewAndTheServices)
{
    TSkyView& view = MakeShownView(kCommandTestScale);
    // A row brings the sky, the view or the services into a state and names the answer expected in
    // it. Whatever a row arranges must be undone at the end of the loop or set again by the rows
    // that depend on it.
    struct Row {
        const char* name;
        std::int32_t command;
        std::function<void()> arrange;
        bool enabled;
    };
    CommandObjectDialogs dialogs;
    CommandOnlineImages images;
    CommandInfoWindows infoWindows;
    // Held by pointer so that a row can install the services and the end of the loop can remove
    // them. The rows that expect an absent service depend on that removal.
    std::unique_ptr<platform::ScopedInstall<TObjectDialogs>> dialogsInstalled;
    std::unique_ptr<platform::ScopedInstall<TOnlineImages>> imagesInstalled;
    std::unique_ptr<platform::ScopedInstall<TInfoWindowOpener>> infoInstalled;
    const auto installServices = [&] {
        dialogsInstalled = std::make_unique<platform::ScopedInstall<TObjectDialogs>>(&dialogs);
        imagesInstalled = std::make_unique<platform::ScopedInstall<TOnlineImages>>(&images);
        infoInstalled = std::make_unique<platform::ScopedInstall<TInfoWindowOpener>>(&infoWindows);
    };
    // These put a selection straight into the sky state. A body and a sky point are both needed
    // because Get Info and Lock accept the body and refuse the point, while Select None takes the
    // point too.
    const auto selectBody = [&] { state_->SetSelection(BodySelection(kSunId)); };
    const auto selectPoint = [&] { state_->SetSelection(PointSelection(view)); };
    const Row rows[] = {
        {"Copy without an outline", kCmdCopy, [] {}, false},
        {"Copy with an outline", kCmdCopy, [&] { view.DrawFeedbackOutline({30, 30, 90, 120}); }, true},
        {"Get Info without information windows", kCmdGetInfo, selectBody, false},
        {"Get Info of a body", kCmdGetInfo, [&] { installServices(); selectBody(); }, true},
        {"Get Info of a sky point", kCmdGetInfo, [&] { installServices(); selectPoint(); }, false},
        {"Get Info of four objects",
         kCmdGetInfo,
         [&] {
             // The selection is empty when a row begins, so adding four bodies one by one gives
             // exactly four. That is too many for Get Info, although the service is installed and
             // one body is enough.
             installServices();
             for (const std::int32_t id : {kSunId, kEarthId, kMoonId, 6}) {
                 state_->AddToSelection(BodySelection(id));
             }
         },
         false},
        {"Find without the dialogs", kCmdFind, [] {}, false},
        {"Find", kCmdFind, installServices, true},
        {"Go To without the dialogs", kCmdGoTo, [] {}, false},
        {"Go To", kCmdGoTo, installServices, true},
        {"Find Again not available", kCmdFindAgain, installServices, false},
        {"Find Again", kCmdFindAgain, [&] { installServices(); dialogs.canFindAgain = true; }, true},
        {"Centre without a selection", kCmdCentreSelection, [] {}, false},
        {"Centre one body", kCmdCentreSelection, selectBody, true},
        {"Lock on one body", kCmdLockOnSelection, selectBody, true},
        {"Lock on a sky point", kCmdLockOnSelection, selectPoint, false},
        {"Lock on two bodies",
         kCmdLockOnSelection,
         [&] {
             selectBody();
             state_->AddToSelection(BodySelection(kEarthId));
         },
         false},
        {"Select None without a selection", kCmdSelectNone, [] {}, false},
        {"Select None", kCmdSelectNone, selectPoint, true},
        {"the projection submenu", kCmdProjectionSubmenu, [] {}, true},
        {"the flip submenu", kCmdFlipSubmenu, [] {}, true},
        {"Zoom In at the largest scale", kCmdZoomIn, [&] { view.GetProjection()->SetScale(kMaximumSkyScale); }, false},
        {"Zoom In", kCmdZoomIn, [] {}, true},
        {"Zoom Out at the smallest scale",
         kCmdZoomOut,
         [&] { view.GetProjection()->SetScale(view.GetProjection()->GetMinimumScale()); },
         false},
        {"Zoom Out", kCmdZoomOut, [] {}, true},
        {"Lower Elevation at the lowest", kCmdLowerElevation,
         [&] { Location().SetElevation(Location().GetMinimumElevation()); }, false},
        {"Lower Elevation", kCmdLowerElevation, [&] { Location().SetElevation(1000.0); }, true},
        {"Increase Elevation at the highest", kCmdRaiseElevation,
         [&] { Location().SetElevation(TSpaceLocation::kMaximumElevation); }, false},
        {"Increase Elevation", kCmdRaiseElevation, [&] { Location().SetElevation(1000.0); }, true},
        {"Digitized Sky Survey without online images", kCmdDigitizedSkySurvey, [] {}, false},
        {"Digitized Sky Survey, no image here", kCmdDigitizedSkySurvey,
         [&] { installServices(); images.available = false; }, false},
        {"Digitized Sky Survey", kCmdDigitizedSkySurvey, installServices, true},
        {"Standard Field of View", kCmdStandardFieldOfView, [] {}, true},
        {"Return Home", kCmdReturnHomeView, [] {}, true},
        {"Move Left", kCmdMoveLeft, [] {}, true},
        {"Look West", kCmdLookWest, [] {}, true},
        {"Zenith", kCmdLookAtZenith, [] {}, true},
        {"Solar System View", kCmdSolarSystemView, [] {}, true},
        {"an unknown command asks the super-commander", 9999, [] {}, false},
    };
    for (const Row& row : rows) {
        row.arrange();
        EXPECT_EQ(CommandStatusOf(view, row.command).enabled, row.enabled) << row.name;

        // The same arranged state is asked a second time with a modal window up, and then every
        // command must be disabled. Rows that expect true show that the window makes the
        // difference.
        auto* modal = new LWindow(SkyViewWindows::Info(window_test::kDialog, 0));
        modal->Show();
        ASSERT_EQ(GetActiveModalWindow(), modal);
        EXPECT_FALSE(CommandStatusOf(view, row.command).enabled) << row.name << ", under a modal window";
        // The window must go before the next row, whose first question assumes that no modal
        // window is up.
        delete modal;

        // Puts back the outline, scale, selection, flags and services. The elevation is not put
        // back, so each of the four elevation rows sets its own.
        view.EraseFeedbackOutline();
        view.GetProjection()->SetScale(kCommandTestScale);
        state_->SetSelection(nullptr);
        dialogs.canFindAgain = false;
        images.available = true;
        dialogsInstalled.reset();
        imagesInstalled.reset();
        infoInstalled.reset();
    }
}

TEST_F(SkyViewCommandTest, MarksShowTheProjectionAndTheFlipMode)
{
    TSkyView& view = MakeShownView();
    // Pairs a flip command with the commands that must carry a check mark after it. A flip on both
    // axes marks three: its own mode and the two toggles.
    struct Row {
        std::int32_t flipMode;
        std::vector<std::int32_t> marked;
    };
    // The standard projection's command is expected to be marked just in the row without a flip;
    // with a flip in force its mark is zero like the others not listed.
    const Row rows[] = {
        {kCmdFlipNone, {kCmdFlipNone, TStandardProjection::kCommand}},
        {kCmdFlipHorizontal, {kCmdFlipHorizontal, kCmdToggleHorizontalFlip}},
        {kCmdFlipVertical, {kCmdFlipVertical, kCmdToggleVerticalFlip}},
        {kCmdFlipBoth, {kCmdFlipBoth, kCmdToggleHorizontalFlip, kCmdToggleVerticalFlip}},
    };
    // All nine must be enabled and use a mark in every flip mode. A mark of zero is thus an answer
    // of its own, telling that the mark is taken off, not that the command has none.
    const std::int32_t marking[] = {kCmdFirstProjection,     TStandardProjection::kCommand,
                                    kCmdLastProjection,      kCmdFlipHorizontal,
                                    kCmdFlipVertical,        kCmdFlipBoth,
                                    kCmdFlipNone,            kCmdToggleHorizontalFlip,
                                    kCmdToggleVerticalFlip};
    for (const Row& row : rows) {
        ASSERT_TRUE(view.ObeyCommand(row.flipMode, nullptr));
        EXPECT_EQ(view.GetFlipMode(), row.flipMode);
        for (const std::int32_t command : marking) {
            const CommandStatusAnswer status = CommandStatusOf(view, command);
            const bool marked = std::find(row.marked.begin(), row.marked.end(), command) != row.marked.end();
            EXPECT_TRUE(status.enabled && status.usesMark) << row.flipMode << " " << command;
            EXPECT_EQ(status.mark, marked ? LWindow::kCheckMark : 0) << row.flipMode << " " << command;
        }
    }
}

TEST_F(SkyViewCommandTest, StatusIsTheViewsOwnWhetherActiveOrNot)
{
    // An elevation between the limits leaves both elevation commands enabled, so the loop at the
    // end can expect true for all four.
    Location().SetElevation(1000.0);
    TSkyView& largest = MakeShownView(kMaximumSkyScale);
    TSkyView& view = MakeShownView(kCommandTestScale);
    // The active view is at the largest scale and cannot zoom in. If the status came from the
    // active view, the other view would wrongly get the same answer.
    SetActiveSkyView(&largest);
    ASSERT_EQ(ActiveSkyView(), &largest);
    EXPECT_TRUE(CommandStatusOf(view, kCmdZoomIn).enabled) << "not the active view's scale";
    EXPECT_FALSE(CommandStatusOf(largest, kCmdZoomIn).enabled);

    SetActiveSkyView(nullptr);
    ASSERT_EQ(ActiveSkyView(), nullptr);
    for (const std::int32_t command : {kCmdZoomIn, kCmdZoomOut, kCmdLowerElevation, kCmdRaiseElevation}) {
        EXPECT_TRUE(CommandStatusOf(view, command).enabled) << command << ", with no active sky view";
    }
}

TEST_F(SkyViewCommandTest, KeysStandForTheirCommandsAndControlLeavesThemToTheMenus)
{
    LWindow& window = MakeWindow();
    // Built by hand because the view must be of the recording class. It needs FinishCreate before
    // it is given keys.
    auto* view = new CommandKeyView(window_test::PaneFrame(window, kViewLeft, kViewTop, kViewWidth, kViewHeight),
                                    SViewInfo {kViewWidth, kViewHeight, 0, 0, 1, 1, 0}, *state_, 0.5, 3.0, -1.0,
                                    true);
    view->FinishCreate();
    struct Row {
        std::uint8_t character;
        std::int32_t command;
    };
    // Codes 28 to 31 stand for the moves left, right, up and down. Both plus and equals zoom in,
    // and the letters work in either case.
    const Row rows[] = {
        {28, kCmdMoveLeft},  {29, kCmdMoveRight}, {30, kCmdMoveUp},       {31, kCmdMoveDown},
        {'+', kCmdZoomIn},   {'=', kCmdZoomIn},   {'-', kCmdZoomOut},     {'N', kCmdLookNorth},
        {'n', kCmdLookNorth}, {'S', kCmdLookSouth}, {'s', kCmdLookSouth}, {'E', kCmdLookEast},
        {'e', kCmdLookEast},  {'W', kCmdLookWest},  {'w', kCmdLookWest},  {'Z', kCmdLookAtZenith},
        {'z', kCmdLookAtZenith},
    };
    for (const Row& row : rows) {
        // Alt and Shift must not change which command a key stands for. The list is cleared before
        // each press, so exactly one command has to be there afterwards.
        for (const std::uint16_t modifiers : {std::uint16_t {0}, platform::kModifierAlt, platform::kModifierShift}) {
            view->obeyed.clear();
            EXPECT_TRUE(view->HandleKeyPress(CommandKey(row.character, modifiers))) << int {row.character};
            EXPECT_EQ(view->obeyed, std::vector<std::int32_t> {row.command}) << int {row.character};
        }
        // With Control the press must be refused as well as not obeyed: the false result is what
        // leaves the key to be handled elsewhere.
        view->obeyed.clear();
        EXPECT_FALSE(view->HandleKeyPress(CommandKey(row.character, platform::kModifierControl)))
            << int {row.character} << " with Control";
        EXPECT_TRUE(view->obeyed.empty()) << int {row.character} << " with Control";
    }
    // Keys that stand for no command are refused too, among them Return (13) and Escape (27).
    for (const std::uint8_t other : {std::uint8_t {'a'}, std::uint8_t {'x'}, std::uint8_t {13}, std::uint8_t {27}}) {
        EXPECT_FALSE(view->HandleKeyPress(CommandKey(other))) << int {other};
    }
    EXPECT_TRUE(view->obeyed.empty());
}

TEST_F(SkyViewCommandTest, ARunOfZoomStepsIsOneUndoStepAndOtherActionsEndTheRun)
{
    TSkyView& view = MakeShownView(kCommandTestScale);
    const std::int32_t before = HistoryCount();
    // Each press multiplies the scale by one plus the zoom step, so ten presses compound to the
    // tenth power. They still add a single entry to the history, and one undo returns from there
    // to 500.
    for (int press = 0; press < 10; ++press) {
        EXPECT_TRUE(view.HandleKeyPress(CommandKey('+')));
    }
    EXPECT_NEAR(view.GetProjection()->GetScale(), kCommandTestScale * std::pow(1.0 + kDefaultZoomStep, 10), 1e-6);
    EXPECT_EQ(HistoryCount(), before + 1);
    EXPECT_EQ(UndoMenuItemText(*state_), "Undo Magnification Change");
    state_->GetUndoHistory().Undo();
    EXPECT_NEAR(view.GetProjection()->GetScale(), kCommandTestScale, 1e-6) << "one undo goes back to the start";

    // A non-null parameter asks for the big step, which adds four steps at once instead of
    // compounding them: with a step of 0.1 the factor would be 1.4, not 1.4641.
    int bigStep = 1;
    view.ObeyCommand(kCmdZoomIn, &bigStep);
    EXPECT_NEAR(view.GetProjection()->GetScale(), kCommandTestScale * (1.0 + 4.0 * kDefaultZoomStep), 1e-6)
        << "a parameter asks for a big step";

    // A zoom, a deselection and a zoom again are three steps: the
    // deselection ends the run of zooms.
    state_->SetSelection(BodySelection(kEarthId));
    // Counted after the big step, which already has its entry. The first zoom-out joins that entry
    // and adds none, the deselection adds one, and the second zoom-out starts a new run and adds
    // another, which makes two.
    const std::int32_t runStart = HistoryCount();
    view.ObeyCommand(kCmdZoomOut, nullptr);
    view.ObeyCommand(kCmdSelectNone, nullptr);
    view.ObeyCommand(kCmdZoomOut, nullptr);
    EXPECT_EQ(HistoryCount(), runStart + 2) << "the first zoom-out joins the big step's run";
    EXPECT_EQ(UndoMenuItemText(*state_), "Undo Magnification Change");
    // Takes back just the second zoom-out. The deselection is then the next step to undo, and
    // undoing it brings the Earth's selection back.
    state_->GetUndoHistory().Undo();
    EXPECT_EQ(UndoMenuItemText(*state_), "Undo Deselection");
    state_->GetUndoHistory().Undo();
    EXPECT_TRUE(state_->HasSelection());
}

TEST_F(SkyViewCommandTest, AFailedImageSetUpPostsAndChangesNothing)
{
    TSkyView& view = MakeShownView(kCommandTestScale);
    // From 1000 the elevation can go either way, so a failed elevation command cannot be mistaken
    // for one that was at its limit.
    Location().SetElevation(1000.0);
    // A selection in the view itself, which a successful move drops. Its survival shows that the
    // command stopped before it changed the view.
    view.SetSelection(PointSelection(view), false, false);
    for (const std::int32_t command : {kCmdZoomIn, kCmdZoomOut, kCmdLowerElevation, kCmdRaiseElevation, kCmdMoveUp,
                                       kCmdMoveLeft}) {
        const std::int32_t count = HistoryCount();
        const double scale = view.GetProjection()->GetScale();
        const SphericalPosition gaze = view.GetProjection()->GetDirection();
        const double elevation = Location().GetElevation();
        // The failure is switched on just around the command and off again at once, so that the
        // next pass begins with working allocations. The command must report false.
        TOffscreenImage::FailAllocationsForTesting(1);
        EXPECT_FALSE(view.ObeyCommand(command, nullptr)) << command;
        TOffscreenImage::FailAllocationsForTesting(0);
        // The values are compared exactly, not within a tolerance, because a command that fails
        // must not have written to them at all.
        EXPECT_EQ(HistoryCount(), count) << command;
        EXPECT_EQ(view.GetProjection()->GetScale(), scale) << command;
        EXPECT_EQ(view.GetProjection()->GetDirection(), gaze) << command;
        EXPECT_EQ(Location().GetElevation(), elevation) << command;
        EXPECT_NE(view.GetViewSelection(), nullptr) << command;
    }
    // Move Up failed in the loop and now succeeds, which shows that the failures came from the
    // image set-up and leave nothing behind that blocks later commands.
    EXPECT_TRUE(view.ObeyCommand(kCmdMoveUp, nullptr)) << "the next set-up succeeds";
    EXPECT_EQ(view.GetViewSelection(), nullptr) << "a move deselects in the view";
}

TEST_F(SkyViewCommandTest, MovesStepAFifteenthOfTheFieldAndAltAFifthOfThat)
{
    TSkyView& view = MakeShownView(kCommandTestScale);
    double horizontal = 0.0;
    double vertical = 0.0;
    view.GetFieldOfView(horizontal, vertical);
    const double step = 1.0 / 15.0;
    // Gives the expected change in gaze, not a final position. Up and down change the latitude by
    // a share of the vertical field, left and right the longitude by a share of the horizontal
    // one, and moving right lowers the longitude. For a field of 0.6 a step is 0.04, and with Alt
    // 0.008.
    struct Row {
        std::int32_t command;
        std::uint8_t key;
        bool alt;
        double latitude;
        double longitude;
    };
    const Row rows[] = {
        {kCmdMoveUp, 30, false, vertical * step, 0.0},
        {kCmdMoveDown, 31, false, -vertical * step, 0.0},
        {kCmdMoveRight, 29, false, 0.0, -horizontal * step},
        {kCmdMoveLeft, 28, false, 0.0, horizontal * step},
        {kCmdMoveUp, 30, true, vertical * step * 0.2, 0.0},
        {kCmdMoveLeft, 28, true, 0.0, horizontal * step * 0.2},
    };
    scripted_keys::ScriptedKeys keys;
    const std::int32_t before = HistoryCount();
    for (const Row& row : rows) {
        // Alt is held through the scripted keys because a command obeyed directly carries no
        // modifiers; it has to find the key down.
        if (row.alt) {
            keys.Press(Qt::Key_Alt, "");
        }
        for (const bool byKey : {false, true}) {
            // Read again before every move, since the moves add up across the rows and nothing
            // resets the gaze.
            const SphericalPosition start = view.GetProjection()->GetDirection();
            if (byKey) {
                EXPECT_TRUE(view.HandleKeyPress(CommandKey(row.key, row.alt ? platform::kModifierAlt : 0)));
            } else {
                EXPECT_TRUE(view.ObeyCommand(row.command, nullptr));
            }
            const SphericalPosition moved = view.GetProjection()->GetDirection();
            EXPECT_NEAR(moved.latitude - start.latitude, row.latitude, 1e-9) << row.command << " " << byKey;
            EXPECT_NEAR(moved.longitude - start.longitude, row.longitude, 1e-9) << row.command << " " << byKey;
        }
        if (row.alt) {
            keys.Release(Qt::Key_Alt, "");
        }
    }
    // Six rows, each moved once by command and once by key, make twelve moves. They share one
    // entry even though direction, step size and way of calling vary.
    EXPECT_EQ(HistoryCount(), before + 1) << "a run of moves is one step";
    EXPECT_EQ(UndoMenuItemText(*state_), "Undo Scroll");
}

TEST_F(SkyViewCommandTest, ElevationStepsJumpsAndTheirOneUndoStep)
{
    TSkyView& view = MakeShownView();
    // The rows need a location on a surface: its lowest elevation is one metre, and its indicator
    // is not the Tools palette's.
    state_->SetViewingLocation(std::make_unique<TPlanetSurfaceLocation>(state_.get(), kEarthId));
    const double ratio = records_.preferences.elevationStepRatio;
    struct Row {
        const char* name;
        double from;
        std::int32_t command;
        int key;
        double expected;
    };
    // The up step is 0.34 of the current elevation, so 1000 becomes 1340, or 1680 with Shift. Down
    // uses a separate ratio chosen so that 1340 returns to 1000: 340 / 1340 is about 0.2537. With
    // Shift, 1000 then falls to about 492.5. From 1 a proportional step would give 1.34, but the
    // smallest step of 1 takes it to 2.
    const Row rows[] = {
        {"up by the step", 1000.0, kCmdRaiseElevation, 0, 1340.0},
        {"Shift doubles the step", 1000.0, kCmdRaiseElevation, Qt::Key_Shift, 1680.0},
        {"down by the ratio", 1340.0, kCmdLowerElevation, 0, 1000.0},
        {"Shift doubles the step down", 1000.0, kCmdLowerElevation, Qt::Key_Shift, 1000.0 - 2000.0 * ratio},
        {"from the lowest, the smallest step", 1.0, kCmdRaiseElevation, 0, 2.0},
        {"Alt climbs to the highest", 10.0, kCmdRaiseElevation, Qt::Key_Alt, TSpaceLocation::kMaximumElevation},
        {"Alt drops to one metre", 5.0e9, kCmdLowerElevation, Qt::Key_Alt, 1.0},
    };
    scripted_keys::ScriptedKeys keys;
    for (const Row& row : rows) {
        Location().SetElevation(row.from);
        // The key is held only while the command runs. The command gets no event, so the held key
        // is the one way it can learn of Shift or Alt.
        if (row.key != 0) {
            keys.Press(row.key, "");
        }
        EXPECT_TRUE(view.ObeyCommand(row.command, nullptr)) << row.name;
        if (row.key != 0) {
            keys.Release(row.key, "");
        }
        // The tolerance grows with the expected value, because the results range from one metre up
        // to the highest elevation.
        EXPECT_NEAR(Location().GetElevation(), row.expected, row.expected * 1e-12) << row.name;
    }
    // Relies on the last row, which leaves the elevation at one metre. A row added after it would
    // have to end there as well.
    EXPECT_FALSE(CommandStatusOf(view, kCmdLowerElevation).enabled) << "at the lowest elevation";
    EXPECT_EQ(tools_.elevationRedraws, 0) << "a surface location has its own indicator";

    auto space = std::make_unique<TSpaceLocation>(state_.get());
    space->SetPositionFromEcliptic({1.0, 0.0, 0.0});
    state_->SetViewingLocation(std::move(space));
    // Ends the run of elevation steps made on the surface. Otherwise the first step below could
    // join that entry and the count would not rise by one.
    state_->SetLastActionTag(kNoActionTag);
    const double start = Location().GetElevation();
    const std::int32_t before = HistoryCount();
    for (int step = 0; step < 3; ++step) {
        EXPECT_TRUE(view.ObeyCommand(kCmdRaiseElevation, nullptr));
    }
    // Three steps compound: with a step of 0.34 the elevation would grow by 1.34 cubed, about 2.41
    // times.
    EXPECT_NEAR(Location().GetElevation(), start * std::pow(1.0 + records_.preferences.elevationStep, 3), start * 1e-9);
    EXPECT_EQ(tools_.elevationRedraws, 3) << "in space the Tools palette redraws its indicator";
    EXPECT_EQ(HistoryCount(), before + 1);
    EXPECT_EQ(UndoMenuItemText(*state_), "Undo Elevation Change");
    // One undo takes back all three steps, as they share one entry.
    state_->GetUndoHistory().Undo();
    EXPECT_NEAR(Location().GetElevation(), start, start * 1e-9);
}

TEST_F(SkyViewCommandTest, FlipTogglesAddOrTakeAwayOneFlipAndTwiceReturn)
{
    TSkyView& view = MakeShownView(kCommandTestScale);
    struct Row {
        std::int32_t from;
        std::int32_t toggle;
        std::int32_t to;
    };
    // Covers both toggles from all four modes. Toggling the horizontal flip from the vertical mode
    // gives both, and toggling it again gives vertical back, so the other axis is never lost.
    const Row rows[] = {
        {kCmdFlipNone, kCmdToggleHorizontalFlip, kCmdFlipHorizontal},
        {kCmdFlipHorizontal, kCmdToggleHorizontalFlip, kCmdFlipNone},
        {kCmdFlipVertical, kCmdToggleHorizontalFlip, kCmdFlipBoth},
        {kCmdFlipBoth, kCmdToggleHorizontalFlip, kCmdFlipVertical},
        {kCmdFlipNone, kCmdToggleVerticalFlip, kCmdFlipVertical},
        {kCmdFlipVertical, kCmdToggleVerticalFlip, kCmdFlipNone},
        {kCmdFlipHorizontal, kCmdToggleVerticalFlip, kCmdFlipBoth},
        {kCmdFlipBoth, kCmdToggleVerticalFlip, kCmdFlipHorizontal},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(view.ObeyCommand(row.from, nullptr));
        // Taken after the starting mode is set, so that the later comparison covers the two
        // toggles alone.
        const SphericalPosition gaze = view.GetProjection()->GetDirection();
        EXPECT_TRUE(view.ObeyCommand(row.toggle, nullptr));
        EXPECT_EQ(view.GetFlipMode(), row.to) << row.from << " " << row.toggle;
        EXPECT_TRUE(view.ObeyCommand(row.toggle, nullptr));
        EXPECT_EQ(view.GetFlipMode(), row.from) << row.from << " " << row.toggle << " twice";
        EXPECT_NEAR(view.GetProjection()->GetScale(), kCommandTestScale, 1e-9);
        EXPECT_NEAR(view.GetProjection()->GetDirection().latitude, gaze.latitude, 1e-12);
    }
}

TEST_F(SkyViewCommandTest, ReturnHomeClearsBothSelectionsAndUndoesInOneStep)
{
    // Supplies the home location while the test runs. The command throws without one, as the next
    // test shows.
    const ScopedHomeLocation home;
    TSkyView& view = MakeShownView(kCommandTestScale);
    // Known home values for the gaze; after the command the azimuth must appear as the longitude
    // and the altitude as the latitude.
    records_.savedState.homeGazeAzimuth = 1.0;
    records_.savedState.homeGazeAltitude = 0.3;
    // The sky and the view each hold a selection of their own, and the command has to clear both.
    state_->SetSelection(BodySelection(kEarthId));
    view.SetSelection(PointSelection(view), false, false);
    const std::uint8_t kindBefore = Location().GetKind();
    ASSERT_NE(kindBefore, kSurfaceLocationKind);

    EXPECT_TRUE(view.ObeyCommand(kCmdReturnHomeView, nullptr));
    EXPECT_EQ(view.GetViewSelection(), nullptr);
    EXPECT_FALSE(state_->HasSelection());
    EXPECT_EQ(Location().GetKind(), kSurfaceLocationKind);
    EXPECT_EQ(Location().GetBody(), state_->FindBody(kEarthId));
    EXPECT_DOUBLE_EQ(view.GetProjection()->GetScale(), view.GetProjection()->GetDefaultScale());
    EXPECT_NEAR(view.GetProjection()->GetDirection().longitude, 1.0, 1e-9);
    EXPECT_NEAR(view.GetProjection()->GetDirection().latitude, 0.3, 1e-9);
    EXPECT_EQ(application_.sounds.back(), kSoundReturnHome);
    EXPECT_EQ(UndoMenuItemText(*state_), "Undo Return Home");

    // A single undo must bring back the location, the sky's selection and the scale together.
    state_->GetUndoHistory().Undo();
    EXPECT_EQ(Location().GetKind(), kindBefore);
    EXPECT_TRUE(state_->HasSelection());
    EXPECT_NEAR(view.GetProjection()->GetScale(), kCommandTestScale, 1e-6);
}

TEST_F(SkyViewCommandTest, ReturnHomeWithoutAHomeLocationChangesNothing)
{
    TSkyView& view = MakeShownView(kCommandTestScale);
    state_->SetSelection(BodySelection(kEarthId));
    view.SetSelection(PointSelection(view), false, false);
    const SphericalPosition gaze = view.GetProjection()->GetDirection();
    const std::int32_t count = HistoryCount();
    // No home location is set here, so the command throws the nil-object code. The checks that
    // follow hold only if the home is looked up before any selection, gaze, scale or history entry
    // is touched.
    EXPECT_EQ(window_test::ThrownCode([&view] { view.ObeyCommand(kCmdReturnHomeView, nullptr); }),
              static_cast<std::int32_t>(platform::kCodeNilObject));
    EXPECT_TRUE(state_->HasSelection());
    EXPECT_NE(view.GetViewSelection(), nullptr);
    EXPECT_EQ(view.GetProjection()->GetDirection(), gaze);
    EXPECT_NEAR(view.GetProjection()->GetScale(), kCommandTestScale, 1e-9);
    EXPECT_EQ(HistoryCount(), count);
}

TEST_F(SkyViewCommandTest, SolarSystemViewLooksDownOnTheSunWithoutFeetOrMilkyWay)
{
    TSkyView& view = MakeShownView(kCommandTestScale);
    TSkyLayer* milkyWay = state_->FindLayerEntry(kMilkyWayLayerId);
    ASSERT_NE(milkyWay, nullptr);
    ASSERT_NE(milkyWay->options, nullptr);
    // Each setting is first put opposite to what the command should leave: the Milky Way and the
    // feet shown, the orientation equatorial, the orbit flags clear. Without this the later checks
    // could pass even if the command did nothing.
    milkyWay->options->Show();
    ASSERT_TRUE(state_->GetSkyOptions().ShowsFeet());
    state_->ObeyCommand(kCmdOrientEquatorial, nullptr);
    TSolarBody* root = state_->GetRootBody();
    ASSERT_NE(root, nullptr);
    root->ClearShowOrbitFlags();

    EXPECT_TRUE(view.ObeyCommand(kCmdSolarSystemView, nullptr));
    EXPECT_FALSE(milkyWay->options->shown);
    EXPECT_FALSE(state_->GetSkyOptions().ShowsFeet());
    EXPECT_EQ(state_->GetOrientation(), kCmdOrientLocal);
    EXPECT_EQ(Location().GetKind(), kSurfaceLocationKind);
    EXPECT_EQ(Location().GetBody(), root);
    EXPECT_TRUE(root->GetShowOrbit());
    // The selection is made in the view, not in the sky, so the view is the one asked for it, and
    // it must be the same root body the location stands on.
    const auto* selected = dynamic_cast<const TSolarBodySelection*>(view.GetViewSelection());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->bodyNumber, root->GetId());
    EXPECT_DOUBLE_EQ(view.GetProjection()->GetScale(), view.GetProjection()->GetDefaultScale());

    // The gaze is read after a paint, when the view has been drawn with the Sun selected. Straight
    // down is a latitude of minus half pi, about -1.5708.
    Paint(view);
    EXPECT_NEAR(view.GetProjection()->GetDirection().latitude, -std::numbers::pi / 2, 1e-6)
        << "above the selected Sun the view looks straight down";
}

TEST_F(SkyViewCommandTest, LaterPartsCommandsReachTheirServicesOnlyWhenInstalled)
{
    TSkyView& view = MakeShownView();
    // Two objects are selected so that Get Info has to open one window for each.
    state_->SetSelection(BodySelection(kEarthId));
    state_->AddToSelection(BodySelection(kMoonId));
    // The order matters for the last four: the telescope commands are compared in the order in
    // which they were obeyed.
    const std::int32_t serviceCommands[] = {kCmdGetInfo,
                                            kCmdFind,
                                            kCmdFindAgain,
                                            kCmdGoTo,
                                            kCmdDigitizedSkySurvey,
                                            kCmdTelescopeUpdateTime,
                                            kCmdTelescopeUpdateLocation,
                                            kCmdTelescopeSlew,
                                            kCmdTelescopeSync};
    // No service is installed yet, so each command must return false, which passes it on instead
    // of swallowing it.
    for (const std::int32_t command : serviceCommands) {
        EXPECT_FALSE(view.ObeyCommand(command, nullptr)) << command << " is left to the super-commander";
    }

    CommandObjectDialogs dialogs;
    CommandOnlineImages images;
    CommandInfoWindows infoWindows;
    CommandPlugIns plugIns;
    // The installs come after the services they point to, so they are undone before the services
    // are destroyed.
    const platform::ScopedInstall<TObjectDialogs> dialogsInstalled(&dialogs);
    const platform::ScopedInstall<TOnlineImages> imagesInstalled(&images);
    const platform::ScopedInstall<TInfoWindowOpener> infoInstalled(&infoWindows);
    const platform::ScopedInstall<TPlugInManagerInterface> plugInsInstalled(&plugIns);
    for (const std::int32_t command : serviceCommands) {
        EXPECT_TRUE(view.ObeyCommand(command, nullptr)) << command;
    }
    EXPECT_EQ(infoWindows.layouts.size(), 2U) << "one window for each selected object";
    EXPECT_EQ(dialogs.findViews, std::vector<TSkyView*> {&view});
    EXPECT_EQ(dialogs.findAgainViews, std::vector<TSkyView*> {&view});
    EXPECT_EQ(dialogs.goToDialogs, 1);
    EXPECT_EQ(images.opened, std::vector<TSkyView*> {&view});
    EXPECT_EQ(plugIns.telescope, (std::vector<std::int32_t> {kCmdTelescopeUpdateTime, kCmdTelescopeUpdateLocation,
                                                             kCmdTelescopeSlew, kCmdTelescopeSync}));
    // All four telescope commands must name this view, which a count of the commands alone would
    // not show.
    EXPECT_EQ(plugIns.views, std::vector<TSkyViewLayersInterface*>(4, &view));
}

TEST_F(SkyViewCommandTest, LookCommandsCentreTheirDirectionAndKeepTheSkysSelection)
{
    TSkyView& view = MakeShownView(kCommandTestScale);
    state_->SetSelection(BodySelection(kEarthId));
    struct Row {
        std::int32_t command;
        double azimuth;
        double altitude;
    };
    // The azimuth grows from north through west: west is a quarter turn, south a half and east
    // three quarters. The altitude is about 25 degrees for all four.
    const Row rows[] = {
        {kCmdLookNorth, 0.0, 0.43633194444444445},
        {kCmdLookSouth, std::numbers::pi, 0.43633194444444445},
        {kCmdLookEast, 4.71238898038469, 0.43633194444444445},
        {kCmdLookWest, 1.5707963267948966, 0.43633194444444445},
    };
    for (const Row& row : rows) {
        const std::int32_t count = HistoryCount();
        EXPECT_TRUE(view.ObeyCommand(row.command, nullptr));
        const SphericalPosition gaze = view.GetProjection()->GetGazeAltAz();
        EXPECT_NEAR(gaze.latitude, row.altitude, 1e-6) << row.command;
        // The remainder folds the difference into half a turn either way, so an azimuth of a full
        // turn counts as equal to north's zero.
        EXPECT_NEAR(std::remainder(gaze.longitude - row.azimuth, 2.0 * std::numbers::pi), 0.0, 1e-6) << row.command;
        // Unlike scroll steps, looks do not join into a run: each adds its own entry, even
        // straight after another look.
        EXPECT_EQ(HistoryCount(), count + 1);
        EXPECT_EQ(UndoMenuItemText(*state_), "Undo Goto Position");
        EXPECT_EQ(state_->GetSelectionCount(), 1) << "the sky's selection stays";
    }
    const double azimuth = view.GetProjection()->GetGazeAltAz().longitude;
    EXPECT_TRUE(view.ObeyCommand(kCmdLookAtZenith, nullptr));
    // The target is 0.00001 short of straight up, and the tolerance is fine enough to tell the two
    // apart. Short of the exact zenith the azimuth still has a meaning, but small errors in
    // direction turn into large ones in azimuth, hence its wider tolerance below.
    EXPECT_NEAR(view.GetProjection()->GetGazeAltAz().latitude, 1.5707863267948965, 1e-6);
    EXPECT_NEAR(std::remainder(view.GetProjection()->GetGazeAltAz().longitude - azimuth, 2.0 * std::numbers::pi), 0.0,
                1e-4)
        << "the zenith look keeps the azimuth";
}

// Sky documents in real sky windows: the actions the view's commands post
// end in the sky state's history.
class SkyViewCommandWindowTest : public SkyDocumentFixture {
protected:
    SkyViewCommandWindowTest() { records_.preferences.panToFoundObjects = 0; }

    PreferenceRecords records_;
    platform::ScopedInstall<PreferenceRecords> installedRecords_ {&records_};
};

TEST_F(SkyViewCommandWindowTest, EveryPostedActionLandsInTheSkysHistoryWithItsText)
{
    const ScopedHomeLocation home;
    TSkyDocument& document = NewDocument();
    TSkyState& state = document.GetSkyState();
    state.GetTimeFlow()->SetFlowMode(kFlowStopped, false);
    TSkyView& view = *document.GetSkyView();
    // Sets the Moon directly in the sky state, so that the commands that need a selection have one
    // whatever the row before did to it.
    const auto selectMoon = [&state] { state.SetSelection(MakeSolarBodySelection(*state.FindBody(kMoonId))); };
    struct Row {
        std::int32_t command;
        std::function<void()> arrange;
        const char* undoText;
    };
    // No two neighbouring rows post the same kind of action, so none can join the entry before it.
    // The two rows that end in a magnification change are kept apart for this reason.
    const Row rows[] = {
        {kCmdZoomIn, [] {}, "Undo Magnification Change"},
        {kCmdRaiseElevation, [] {}, "Undo Elevation Change"},
        {kCmdMoveUp, [] {}, "Undo Scroll"},
        {kCmdLookNorth, [] {}, "Undo Goto Position"},
        {kCmdCentreSelection, selectMoon, "Undo Find"},
        {kCmdLockOnSelection, selectMoon, "Undo Find & Lock"},
        {kCmdSelectNone, selectMoon, "Undo Deselection"},
        {kCmdStandardFieldOfView, [] {}, "Undo Magnification Change"},
        {kCmdReturnHomeView, [] {}, "Undo Return Home"},
    };
    for (const Row& row : rows) {
        row.arrange();
        // Counted after the row is arranged, so that the rise of one comes from the command alone.
        const std::int32_t count = state.GetUndoHistory().GetCount();
        EXPECT_TRUE(view.ObeyCommand(row.command, nullptr)) << row.undoText;
        EXPECT_EQ(state.GetUndoHistory().GetCount(), count + 1) << row.undoText;
        EXPECT_EQ(UndoMenuItemText(state), row.undoText);
    }
    EXPECT_EQ(document.GetSkyView(), &view) << "the sky window stays";
}

TEST_F(SkyViewCommandWindowTest, SolarSystemViewAndReturnHomeFromAFlightReplaceTheWindowSafely)
{
    const ScopedHomeLocation home;
    for (const std::int32_t command : {kCmdSolarSystemView, kCmdReturnHomeView}) {
        TSkyDocument& document = NewDocument();
        TSkyState& state = document.GetSkyState();
        // Posting a flight location makes the document swap its window for a space-flight one,
        // which is the starting point both commands need.
        state.PostAction(
            std::make_unique<TLocationAction>(state, std::make_unique<TSpaceFlightLocation>(&state), 3, false));
        ASSERT_EQ(document.GetWindow()->KindCode(), TSkyDocumentWindow::kSpaceFlightWindowKind);
        // Destroys what the swap left for later, so that afterwards just the flight window remains
        // to be replaced.
        platform::DestroyDeferredObjects();

        // The view that obeys belongs to the window being replaced. Its destruction has to wait
        // until the call has returned, which is why the replaced objects are destroyed in a
        // separate step below.
        EXPECT_TRUE(document.GetSkyView()->ObeyCommand(command, nullptr)) << command;
        EXPECT_EQ(document.GetWindow()->KindCode(), TSkyDocumentWindow::kSkyWindowKind) << command;
        platform::DestroyDeferredObjects();
        // One window is left once the deferred objects are gone: the new one is listed and the old
        // one is not.
        EXPECT_EQ(LWindow::GetWindowList().Count(), 1) << command;
        // Deleting the document and then the deferred objects leaves no window from this pass,
        // which the next pass needs for its own count of one.
        delete &document;
        platform::DestroyDeferredObjects();
    }
}

// A space-flight view flies on its own keys: the sky view's keys are not
// its own.
class SkyViewCommandFlightTest : public SpaceFlightFixture {};

TEST_F(SkyViewCommandFlightTest, TheFlightViewLeavesTheSkyViewsKeysAlone)
{
    FlyFrom({1.0, 0.0, 0.0});
    TSpaceFlightView& view = MakeFlightView(200, 150);
    const double scale = view.GetProjection()->GetScale();
    const SphericalPosition gaze = view.GetProjection()->GetDirection();
    // One key from each group the sky view obeys: a zoom, a move and a look. The flight view must
    // refuse all three and keep its scale and gaze exactly as they were.
    for (const std::uint8_t key : {std::uint8_t {'+'}, std::uint8_t {28}, std::uint8_t {'n'}}) {
        EXPECT_FALSE(view.HandleKeyPress(CommandKey(key))) << int {key};
    }
    EXPECT_EQ(view.GetProjection()->GetScale(), scale);
    EXPECT_EQ(view.GetProjection()->GetDirection(), gaze);
}

} // namespace
