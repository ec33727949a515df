/*
 * Drives sky views in real windows and checks how they answer messages, resizing, activation, idle
 * time and the mouse. Counting listeners, selections, palettes and a plug-in manager record what a
 * view sends out, and the tests compare those counts before and after one step. Much of the state
 * is shared by the whole program, such as the active view, the installed palettes, the tick source
 * and the mouse, so the fixtures set it up first and the order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "framework/application/application.h"
#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/core/listener.h"
#include "framework/windows/window_layering.h"
#include "platform/cursor_obscuring.h"
#include "platform/ticks.h"
#include "skydata/layers/sky_point_selection.h"
#include "tests/skyview/options_fixture.h"
#include "tests/skyview/sky_view_fixture.h"

namespace {

// Counts the messages of one kind a broadcaster sends.
class SkyViewMessageCounter : public LListener {
public:
    explicit SkyViewMessageCounter(std::int32_t message) : message_(message) {}
    void ListenToMessage(std::int32_t message, void* /*param*/) override { count += message == message_ ? 1 : 0; }
    int count = 0;

private:
    std::int32_t message_;
};

// A selected sky point that counts its highlighted drawings.
class SkyViewMessageSelection : public TSkyPointSelection {
public:
    SkyViewMessageSelection(const FixedVector3& point, int& drawn) : TSkyPointSelection(point), drawn_(drawn) {}
    // A copy shares the counter through the reference, so drawings are counted whether the
    // original or a clone is drawn. The counter must outlive the last drawing of any copy.
    std::unique_ptr<TSkyObjectSelection> Clone() const override
    {
        return std::make_unique<SkyViewMessageSelection>(*this);
    }
    void DrawSelected(TSkyViewLayersInterface& /*view*/) override { ++drawn_; }

private:
    int& drawn_;
};

using SkyViewTest = SkyViewFixture;

TEST_F(SkyViewTest, SelectionMessagesDrawTheHighlightedLabels)
{
    TSkyView& view = MakeShownView();
    int drawn = 0;
    state_->AddToSelection(std::make_unique<SkyViewMessageSelection>(FixedVector3 {0x7FFFFFFF, 0, 0}, drawn));
    state_->AddToSelection(std::make_unique<SkyViewMessageSelection>(FixedVector3 {0, 0x7FFFFFFF, 0}, drawn));
    // Adding the objects may already have drawn labels, so the count starts afresh before each
    // message.
    drawn = 0;
    // The message is handed straight to the view and the state's selection is not emptied, so both
    // objects are still there to be drawn.
    view.ListenToMessage(kMsgSelectionCleared, nullptr);
    EXPECT_EQ(drawn, 2) << "every selected object";
    drawn = 0;
    view.ListenToMessage(kMsgObjectSelected, nullptr);
    EXPECT_EQ(drawn, 1) << "the first only";
}

TEST_F(SkyViewTest, SetProjectionKindMakesTheKindAndBroadcastsOnce)
{
    TSkyView& view = MakeShownView();
    SkyViewMessageCounter replaced(kMsgProjectionReplaced);
    view.AddListener(&replaced);
    // No kind follows itself, since asking for the present kind announces nothing. The list ends
    // with 4802, which the check below relies on.
    for (const std::int32_t kind : {4813, 4814, 4815, 4802}) {
        const int before = replaced.count;
        view.SetProjectionKind(kind, 0.2, 1.0, 300.0);
        EXPECT_EQ(view.GetProjection()->GetProjectionCommand(), kind);
        EXPECT_EQ(replaced.count, before + 1) << kind;
    }
    const TSkyProjection* projection = view.GetProjection();
    // Neither the present kind nor the unknown 4999 makes a new projection: the pointer stays the
    // same and the count stays at the four changes of the loop.
    view.SetProjectionKind(4802, 0.0, 0.0, 100.0);
    view.SetProjectionKind(4999, 0.0, 0.0, 100.0);
    EXPECT_EQ(view.GetProjection(), projection);
    EXPECT_EQ(replaced.count, 4);
}

// Each palette is declared before the install that points to it. Members are destroyed in reverse,
// so the install is undone while its palette still exists.
class SkyViewActiveTest : public SkyViewFixture {
protected:
    // Looks the menu up at each call, so it gives the text as it stands now. The shortcut follows
    // a tab in the same string.
    std::string ItemText(std::int16_t item)
    {
        LPascalString255 text;
        gMenuBarRegistry->FindMenu(2)->GetItemText(item, text);
        return std::string(text.Text());
    }

    // Sums the four palettes, so one change of the active view adds 4: the test below expects 4
    // after activation and 8 once the view is gone.
    int PaletteNotices() const
    {
        return time_.activeViewChanges + toggler_.activeViewChanges + tools_.activeViewChanges
               + planets_.activeViewChanges;
    }

    OptionsMenuBar menus_;
    ViewTimePalette time_;
    platform::ScopedInstall<TTimePaletteInterface> installedTime_ {&time_};
    ViewTogglerPalette toggler_;
    ViewToolsPalette tools_;
    platform::ScopedInstall<TToolsPaletteInterface> installedTools_ {&tools_};
    ViewPlanetsPalette planets_;
    platform::ScopedInstall<TPlanetsPaletteInterface> installedPlanets_ {&planets_};
    ViewPlugInManager plugIns_;
    platform::ScopedInstall<TPlugInManagerInterface> installedPlugIns_ {&plugIns_};
};

TEST_F(SkyViewActiveTest, ActivatingATrackingViewMakesItActiveAndDestroyingItLeavesNone)
{
    LWindow& window = MakeWindow();
    TSkyView& view = MakeView(window);
    view.Activate();
    EXPECT_EQ(ActiveSkyView(), &view);
    EXPECT_EQ(PaletteNotices(), 4) << "10201 once to each palette";
    EXPECT_EQ(ItemText(1), "Options...\tCtrl+E");
    EXPECT_EQ(ItemText(2), "Magnitudes...\tCtrl+M");
    ASSERT_EQ(plugIns_.frontViews.size(), 1u);
    EXPECT_EQ(plugIns_.frontViews.back(), &view);

    // The view is destroyed along with its window, and it must stop being the active one on the
    // way. The reference is dead from here on, so the checks ask for null and for the default menu
    // texts.
    delete &window;
    EXPECT_EQ(ActiveSkyView(), nullptr);
    EXPECT_EQ(PaletteNotices(), 8);
    EXPECT_EQ(ItemText(1), "Default Options...\tCtrl+E");
    EXPECT_EQ(ItemText(2), "Default Magnitudes...\tCtrl+M");
    ASSERT_EQ(plugIns_.frontViews.size(), 2u);
    EXPECT_EQ(plugIns_.frontViews.back(), nullptr);
}

// The last argument of MakeView turns tracking off. Activating such a view leaves the palettes and
// the plug-in manager without any notice.
TEST_F(SkyViewActiveTest, AViewWithoutTrackingDoesNotBecomeActive)
{
    LWindow& window = MakeWindow();
    TSkyView& view = MakeView(window, -1.0, false);
    view.Activate();
    EXPECT_EQ(ActiveSkyView(), nullptr);
    EXPECT_EQ(PaletteNotices(), 0);
    EXPECT_TRUE(plugIns_.frontViews.empty());
}

TEST_F(SkyViewActiveTest, BecomingActiveSetsTheSleepUnit)
{
    LApplication application;
    // Starts from 0 so that a 6 set earlier cannot pass for the view's doing.
    application.SetSleepTime(0);
    TSkyView& view = MakeShownView();
    SetActiveSkyView(&view);
    EXPECT_EQ(application.GetSleepTime(), 6);
}

TEST_F(SkyViewActiveTest, MessagesInvalidateOrDrawLabels)
{
    TSkyView& view = MakeShownView();
    struct Case {
        std::int32_t message;
        bool invalidates;
    };
    const Case cases[] = {
        {kMsgFieldOfViewChanged, true}, {kMsgGazeChanged, true},     {kMsgLocationChanged, true},
        {kMsgTimeChanged, true},        {kMsgOrientationChanged, true}, {kMsgSkyStateChanged, true},
        {kMsgMoonChanged, true},        {kMsgElevationChanged, false},
    };
    for (const Case& test : cases) {
        // Cleared before each message, or the flag set by the one before would hide a message that
        // does not invalidate.
        view.SetNeedsFullRedraw(false);
        view.ListenToMessage(test.message, nullptr);
        EXPECT_EQ(view.IsFullRedraw(), test.invalidates) << test.message;
    }

    // Taken after the loop, which has sent the same messages already. A changed field also moves
    // the state's drawing stamp on by one and updates the zoom once; a changed gaze is passed on
    // to the plug-ins once.
    const std::uint32_t stamp = state_->GetDrawingStamp();
    const int zoomUpdates = tools_.zoomUpdates;
    view.ListenToMessage(kMsgFieldOfViewChanged, nullptr);
    EXPECT_EQ(state_->GetDrawingStamp(), stamp + 1);
    EXPECT_EQ(tools_.zoomUpdates, zoomUpdates + 1);

    const int viewChanges = plugIns_.viewChanges;
    view.ListenToMessage(kMsgGazeChanged, nullptr);
    EXPECT_EQ(plugIns_.viewChanges, viewChanges + 1);
}

TEST_F(SkyViewTest, ResizingKeepsTheScaleAndTheRedrawFlag)
{
    TSkyView& view = MakeShownView(400.0);
    SkyViewMessageCounter resized(kMsgSkyViewResized);
    view.AddListener(&resized);
    double fieldBefore = 0.0;
    double verticalBefore = 0.0;
    view.GetFieldOfView(fieldBefore, verticalBefore);
    // Both values of the flag are tried, as resizing may neither set nor clear it. The width grows
    // by 100 and then shrinks by 100, so the frame is back at its first size and fieldBefore still
    // holds for the resize after the loop.
    for (const bool fullRedraw : {false, true}) {
        view.SetNeedsFullRedraw(fullRedraw);
        const double scale = view.GetProjection()->GetScale();
        view.ResizeFrameBy(fullRedraw ? -100 : 100, 0, false);
        EXPECT_DOUBLE_EQ(view.GetProjection()->GetScale(), scale);
        EXPECT_EQ(view.IsFullRedraw(), fullRedraw);
    }
    EXPECT_EQ(resized.count, 2);
    view.ResizeFrameBy(100, 0, false);
    double field = 0.0;
    double vertical = 0.0;
    view.GetFieldOfView(field, vertical);
    // At a fixed scale of 400, another 100 pixels of width add 100 / 400 = 0.25 to the field; the
    // height is unchanged and so is the vertical field.
    EXPECT_NEAR(field, fieldBefore + 100.0 / 400.0, 1e-12) << "a wider frame shows more sky";
    EXPECT_NEAR(vertical, verticalBefore, 1e-12);
}

// Counts the ticks a view's idle task lets the clock take, by the clock's
// tick deadline moving.
class SkyViewIdleTest : public SkyViewFixture {
protected:
    SkyViewIdleTest()
    {
        // The source reads now_ through this object, so the destructor must take it out before the
        // member is gone.
        platform::SetTickSourceForTesting([this] { return now_; });
        // The clock has to be running, or no idle pass could change the time.
        state_->GetTimeFlow()->SetFlowMode(kFlowForward, false);
    }
    ~SkyViewIdleTest() override { platform::SetTickSourceForTesting({}); }

    // Whether one idle pass, a long while after the last, changed the time.
    bool TicksOnce(TSkyView& view)
    {
        // The jump leaves any tick deadline far behind, so an unchanged time means that the view
        // held the clock back and not that it was too early.
        now_ += 100000;
        const double before = state_->GetTimeFlow()->GetJulianDay();
        view.SpendTime({});
        return state_->GetTimeFlow()->GetJulianDay() != before;
    }

    std::uint32_t now_ = 1000;
};

TEST_F(SkyViewIdleTest, TheClockTicksOnlyWithoutAPendingRedrawOrUnderAWatchingDialog)
{
    TSkyView& view = MakeShownView();
    view.SetNeedsFullRedraw(true);
    EXPECT_FALSE(TicksOnce(view));
    // A time change marks the view for a full redraw, which would stop the next tick, so the flag
    // is cleared before each try.
    view.SetNeedsFullRedraw(false);
    EXPECT_TRUE(TicksOnce(view));

    // Under a modal window its pane id decides: 3030 lets the clock go on, while 3041 and 3024
    // stop it. Each window is deleted before the next, so that the one under test is the active
    // modal one.
    for (const auto& [id, ticks] : {std::pair {3041, false}, std::pair {3030, true}, std::pair {3024, false}}) {
        auto* modal = new LWindow(SkyViewWindows::Info(window_test::kDialog, 0));
        modal->SetPaneID(id);
        modal->Show();
        ASSERT_EQ(GetActiveModalWindow(), modal);
        view.SetNeedsFullRedraw(false);
        EXPECT_EQ(TicksOnce(view), ticks) << id;
        delete modal;
    }
}

TEST_F(SkyViewIdleTest, ARestingMouseOverTheViewHidesTheCursorUntilItMoves)
{
    TSkyView& view = MakeShownView();
    // Points are given with the vertical first. This one starts in the view's own coordinates and
    // goes through the window's port to the screen, where the mouse is placed.
    platform::ToolboxPoint inside {kViewTop + 30, kViewLeft + 40};
    view.LocalToPortPoint(inside);
    view.GetContainingWindow()->PortToGlobalPoint(inside);
    platform::MoveMouseForTesting(inside);

    Paint(view);
    EXPECT_FALSE(platform::IsCursorObscured()) << "the point is new";
    // The test alone moves the ticks, so the limit can be met exactly: after 99 ticks at rest the
    // cursor still shows, after 100 it is hidden.
    now_ += 99;
    // The rest is noticed while painting, so the sky is invalidated to give the next paint
    // something to draw.
    view.InvalidateSky();
    Paint(view);
    EXPECT_FALSE(platform::IsCursorObscured()) << "not rested long enough";
    now_ += 1;
    view.InvalidateSky();
    Paint(view);
    EXPECT_TRUE(platform::IsCursorObscured());

    // One pixel down is enough, and the cursor returns without another paint.
    platform::MoveMouseForTesting({static_cast<std::int16_t>(inside.v + 1), inside.h});
    EXPECT_FALSE(platform::IsCursorObscured());
}

TEST_F(SkyViewTest, AScreenPointFindsItsViewAndLocalPoint)
{
    LWindow& first = MakeWindow();
    TSkyView& a = MakeView(first);
    LWindow& second = MakeWindow();
    // Moved away from the first window, so that the two views lie at different places on the
    // screen.
    second.MoveBy(400, 250, false);
    TSkyView& b = MakeView(second);

    for (TSkyView* view : {&a, &b}) {
        // The same local point is taken to the screen from both views; the look-up must tell the
        // views apart and undo the conversion, giving 35, 45 back.
        platform::ToolboxPoint screen {35, 45};
        view->LocalToPortPoint(screen);
        view->GetContainingWindow()->PortToGlobalPoint(screen);
        platform::ToolboxPoint local {};
        EXPECT_EQ(TSkyView::ViewAtScreenPoint(screen, local), view);
        EXPECT_EQ(local, (platform::ToolboxPoint {35, 45}));
    }
    platform::ToolboxPoint beside {5, 5};  // in the window's content, left of the view
    first.PortToGlobalPoint(beside);
    platform::ToolboxPoint local {};
    EXPECT_EQ(TSkyView::ViewAtScreenPoint(beside, local), nullptr);

    EXPECT_EQ(FindSkyViewBySerial(b.GetSerial()), &b);
    // Of the two views, the look-up by state gives the one made first.
    EXPECT_EQ(FindSkyViewOfState(*state_), &a);
}

} // namespace

namespace {

// Asks for the same screen point with a window in front and again once it is gone. The view does
// not move in between, so the answer depends on the order of the windows and not just on the
// view's frame.
TEST_F(SkyViewTest, AWindowInFrontOfAViewHidesItFromScreenPoints)
{
    TSkyView& view = MakeShownView();
    platform::ToolboxPoint screen {35, 45};
    view.LocalToPortPoint(screen);
    view.GetContainingWindow()->PortToGlobalPoint(screen);
    auto* front = new LWindow(SkyViewWindows::Info(window_test::kDocument, 2));
    front->Show();
    platform::ToolboxPoint local {};
    EXPECT_EQ(TSkyView::ViewAtScreenPoint(screen, local), nullptr) << "the window in front covers the view";
    delete front;
    EXPECT_EQ(TSkyView::ViewAtScreenPoint(screen, local), &view);
}

} // namespace
