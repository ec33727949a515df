/*
 * Checks the pace of a held palette button, the size of an elevation step, and whole presses of
 * the zoom and elevation buttons on a real sky. The first two are tested as plain calculations;
 * the presses go through posted mouse events under the fixture's manual clock, which advances one
 * tick for each pass of the tracking loop. A press that steps the view must draw once per step,
 * play one sound and leave one undoable action. The last test adds a key typed during a press and
 * checks that it waits for the release.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <QKeyEvent>

#include "astro/space_location.h"
#include "astro/viewing_location.h"
#include "graphics/offscreen_image.h"
#include "palettes/paced_press.h"
#include "palettes/zoom_buttons.h"
#include "platform/accelerators.h"
#include "platform/key_filter.h"
#include "platform/qt/input_events_qt.h"
#include "skyview/location_actions.h"
#include "skyview/scroll_actions.h"
#include "tests/palettes/palette_press_fixture.h"

namespace {

// -- The pace of a held button --

struct PacePass {
    // The tick at which the button's tracking loop comes round, and whether the pointer is inside
    // the button then.
    std::uint32_t tick;
    bool inside;
};

// Answers the ticks of the passes that made a step. Start only sets the time: the first step comes
// from the pass at that same tick, so the list of passes has to include it.
std::vector<std::uint32_t> PaceStepTicks(std::uint32_t start, const std::vector<PacePass>& passes)
{
    TPressPace pace;
    pace.Start(start);
    std::vector<std::uint32_t> steps;
    for (const PacePass& pass : passes) {
        if (pace.TakeStep(pass.tick, pass.inside)) {
            steps.push_back(pass.tick);
        }
    }
    return steps;
}

// The outside range is counted from start, not in absolute ticks, and excludes its end: 21 and 28
// put the pointer outside for passes 21 to 27. Left at 0, the pointer stays inside throughout.
std::vector<PacePass> PacePassesEveryTick(std::uint32_t start, std::uint32_t count, std::uint32_t outsideFrom = 0,
                                          std::uint32_t outsideTo = 0)
{
    std::vector<PacePass> passes;
    for (std::uint32_t i = 0; i < count; ++i) {
        passes.push_back({start + i, !(i >= outsideFrom && i < outsideTo && outsideTo != 0)});
    }
    return passes;
}

TEST(PressPace, StepsAtThePressThenAfterTwentyTicksEveryFour)
{
    struct Row {
        const char* name;
        std::uint32_t start;
        std::vector<PacePass> passes;
        std::vector<std::uint32_t> steps;
    };
    // Sixteen ticks before the counter wraps: the step 20 ticks later falls on tick 4, so a plain
    // comparison of tick values would go wrong.
    const std::uint32_t nearWrap = 0xFFFFFFF0u;
    // Steps fall due at 0, 20, 24, 28 and so on. A pass outside makes no step but does not restart
    // the wait, so coming back at 28 steps at once. The late pass at 35 uses up everything due
    // from 24 to 32 in one step, yet the schedule stays in place: the next step is due at 36, not
    // four ticks after 35.
    const std::vector<Row> rows = {
        {"a click", 100, PacePassesEveryTick(100, 10), {100}},
        {"held 30 ticks", 0, PacePassesEveryTick(0, 30), {0, 20, 24, 28}},
        {"outside 21 to 27", 0, PacePassesEveryTick(0, 30, 21, 28), {0, 20, 28}},
        {"a late pass makes one step, not the missed ones", 0, {{0, true}, {20, true}, {35, true}, {36, true}},
         {0, 20, 35, 36}},
        {"across the tick wrap", nearWrap, PacePassesEveryTick(nearWrap, 30), {nearWrap, nearWrap + 20, nearWrap + 24,
                                                                               nearWrap + 28}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(PaceStepTicks(row.start, row.passes), row.steps) << row.name;
    }
}

// -- Elevation steps --

TEST(ElevationStep, AltJumpsShiftDoublesAndStepsAreAtLeastOneMetre)
{
    const double step = 0.34;
    // The share to take off so that a descent undoes a climb: 1000 goes up by 0.34 to 1340, and
    // 1340 less 0.34/1.34 of itself is 1000 again.
    const double ratio = step / (1.0 + step);
    struct Row {
        const char* name;
        double from;
        bool upward;
        bool alt;
        bool shift;
        double expected;
    };
    // From 0.5 m the step would be 0.17 m, so the one metre minimum applies and gives 1.5. Shift
    // doubles the fraction in both directions, so a Shift climb and descent do not cancel: 1000
    // goes to 1680 and back down to about 827.
    const Row rows[] = {
        {"Alt up: the highest elevation", 10.0, true, true, false, 1.04718509462e14},
        {"Alt down: one metre", 5.0e9, false, true, false, 1.0},
        {"from 0.5 m up: the smallest step", 0.5, true, false, false, 1.5},
        {"up by the step", 1000.0, true, false, false, 1340.0},
        {"Shift doubles up", 1000.0, true, false, true, 1680.0},
        {"down by the ratio", 1340.0, false, false, false, 1000.0},
        {"Shift doubles down", 1000.0, false, false, true, 1000.0 - 2.0 * 1000.0 * ratio},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(SteppedElevation(row.from, row.upward, row.alt, row.shift, step, ratio), row.expected,
                    row.expected * 1e-12)
            << row.name;
    }
    const double climbed = SteppedElevation(3.0e6, true, false, false, step, ratio);
    EXPECT_NEAR(SteppedElevation(climbed, false, false, false, step, ratio), 3.0e6, 1e-6)
        << "a climb and a descent return to the start";
}

// -- Presses on a real sky --

class PalettePressTest : public PalettePressFixture {};

TEST_F(PalettePressTest, AZoomPressStepsAtItsPaceAndIsOneMagnificationChange)
{
    struct Row {
        const char* name;
        std::uint32_t releaseTick;
        std::uint32_t leaveTick;
        std::uint32_t returnTick;
        int steps;
    };
    // Releasing at 30 lets passes 0 to 29 run, with steps at 0, 20, 24 and 28. Being outside from
    // 21 to 27 loses the step at 24 only.
    const Row rows[] = {
        {"released at tick 10", 10, 0, 0, 1},
        {"released at tick 30", 30, 0, 0, 4},
        {"outside from tick 21 to 27", 30, 21, 28, 3},
    };
    PressCountingSkyView& view = MakeActiveView();
    auto& zoomIn = MakeButton<TZoomButton>(1);
    double fieldOfView = 0.0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows press the same view one after another, so each starts from the scale and the
        // undo count that the last one left.
        const double scale = view.GetProjection()->GetScale();
        fieldOfView = view.GetFieldOfViewValue();
        const std::int32_t actions = UndoCount();
        view.fastDrawings = 0;
        tools_.fieldOfViewRedraws = 0;
        zoomIn.waits = 0;
        application_.sounds.clear();

        Press(zoomIn, row.releaseTick, row.leaveTick, row.returnTick);
        EXPECT_EQ(view.fastDrawings, row.steps);
        EXPECT_EQ(tools_.fieldOfViewRedraws, row.steps);
        // A step multiplies the scale by 1 + kDefaultZoomStep, so the logarithm of the whole
        // change over that of one step gives the number of steps.
        EXPECT_NEAR(std::log(view.GetProjection()->GetScale() / scale) / std::log(1.0 + kDefaultZoomStep), row.steps,
                    1e-6);
        // Thirty passes with four steps leave 26 waits. A pass that steps must not wait as well.
        EXPECT_EQ(zoomIn.waits, static_cast<int>(row.releaseTick) - row.steps) << "every other pass waits a tick";
        EXPECT_EQ(application_.sounds, (std::vector<std::int16_t> {9014}));
        EXPECT_EQ(UndoCount(), actions + 1);
        EXPECT_EQ(UndoText(), "Undo Magnification Change");
        EXPECT_TRUE(view.IsRedrawPending()) << "one full redraw after the release";
        EXPECT_FALSE(view.GetOffscreenImage().IsOn());
    }
    // Takes back the last row's press only, which is why fieldOfView is kept outside the loop and
    // holds the value from before that press.
    state_->GetUndoHistory().Undo();
    EXPECT_NEAR(view.GetFieldOfViewValue(), fieldOfView, 1e-12) << "one Undo takes back the whole press";
}

TEST_F(PalettePressTest, ZoomOutZoomsOutWithItsOwnSound)
{
    PressCountingSkyView& view = MakeActiveView();
    auto& zoomOut = MakeButton<TZoomButton>(0);
    const double scale = view.GetProjection()->GetScale();
    // Released before tick 20, so this is a click with a single step.
    Press(zoomOut, 5);
    EXPECT_LT(view.GetProjection()->GetScale(), scale);
    EXPECT_EQ(application_.sounds, (std::vector<std::int16_t> {9015}));
}

TEST_F(PalettePressTest, APressWithoutAViewOrImageDoesNothing)
{
    PressCountingSkyView& view = MakeActiveView();
    auto& zoomIn = MakeButton<TZoomButton>(1);
    auto& up = MakeButton<TElevationButton>(1);
    const double scale = view.GetProjection()->GetScale();
    const double elevation = state_->GetViewingLocation()->GetElevation();
    const std::int32_t actions = UndoCount();

    // The first press has an active view but cannot get its offscreen image. The failure is
    // switched off again before the later presses, so that those are refused for the missing view
    // alone.
    TOffscreenImage::FailAllocationsForTesting(1);
    Press(zoomIn, 10);
    TOffscreenImage::FailAllocationsForTesting(0);
    SetActiveSkyView(nullptr);
    Press(zoomIn, 10);
    Press(up, 10);

    // The view still exists after it stops being the active one, so it can show that none of the
    // three presses reached it.
    EXPECT_EQ(view.fastDrawings, 0);
    EXPECT_DOUBLE_EQ(view.GetProjection()->GetScale(), scale);
    EXPECT_DOUBLE_EQ(state_->GetViewingLocation()->GetElevation(), elevation);
    EXPECT_EQ(UndoCount(), actions);
    EXPECT_TRUE(application_.sounds.empty());
    EXPECT_EQ(tools_.fieldOfViewRedraws + tools_.elevationRedraws, 0);
}

TEST_F(PalettePressTest, AnElevationPressClimbsAndReloadsTheReadOutOnlyOffASurface)
{
    PressCountingSkyView& view = MakeActiveView();
    auto& up = MakeButton<TElevationButton>(1);
    auto& down = MakeButton<TElevationButton>(0);
    TPlanetSurfaceLocation* surface = &PutObserverOnEarth();
    surface->SetElevation(1000.0);
    const std::int32_t actions = UndoCount();
    const int refreshes = tools_.locationRefreshes;

    Press(up, 30);
    EXPECT_EQ(view.fastDrawings, 4);
    EXPECT_EQ(tools_.elevationRedraws, 4);
    // Four steps of 1.34 make about 3224 m.
    EXPECT_NEAR(surface->GetElevation(), 1000.0 * std::pow(1.34, 4), 1e-6);
    EXPECT_EQ(tools_.locationRefreshes, refreshes) << "on a surface the read-out keeps its latitude and longitude";
    EXPECT_EQ(UndoCount(), actions + 1);
    EXPECT_EQ(UndoText(), "Undo Elevation Change");
    EXPECT_EQ(application_.sounds, (std::vector<std::int16_t> {9018}));

    Press(down, 30);
    EXPECT_NEAR(surface->GetElevation(), 1000.0, 1e-6) << "as many steps down undo the climb";
    EXPECT_EQ(application_.sounds, (std::vector<std::int16_t> {9018, 9019}));
    state_->GetUndoHistory().Undo();
    // Undo takes back the descent alone, which leaves the observer at the top of the climb. The
    // elevation is asked of the sky and not of surface, since the sky's location may be replaced
    // from here on.
    EXPECT_NEAR(state_->GetViewingLocation()->GetElevation(), 1000.0 * std::pow(1.34, 4), 1e-6);

    state_->SetViewingLocation(std::make_unique<TSpaceLocation>(state_.get()));
    const double start = state_->GetViewingLocation()->GetElevation();
    const int spaceRefreshes = tools_.locationRefreshes;
    Press(up, 30);
    EXPECT_GT(state_->GetViewingLocation()->GetElevation(), start);
    EXPECT_EQ(tools_.locationRefreshes, spaceRefreshes + 4) << "off a surface each step reloads the read-out";
}

// Records each accelerator command with the zoom press's progress when it
// arrives.
class PressAcceleratorRouter final : public platform::KeyRouter {
public:
    // The state at the moment the command arrives. Looking at the view after the press could not
    // tell whether the command came during it or after it.
    struct Heard {
        std::int32_t command;
        int fastDrawings;
        std::int32_t actions;
    };

    bool DialogKey(const platform::ToolboxEvent&) override { return false; }
    bool AcceleratorCommand(std::int32_t command) override
    {
        heard.push_back({command, view->fastDrawings, state->GetUndoHistory().GetCount()});
        return true;
    }

    // Neither pointer is owned, and both must be set before a key can arrive, because
    // AcceleratorCommand uses them unchecked.
    PressCountingSkyView* view = nullptr;
    TSkyState* state = nullptr;
    std::vector<Heard> heard;
};

TEST_F(PalettePressTest, AToolKeyTypedDuringAPressActsOnlyAfterTheRelease)
{
    PressCountingSkyView& view = MakeActiveView();
    auto& zoomIn = MakeButton<TZoomButton>(1);
    PressAcceleratorRouter router;
    router.view = &view;
    router.state = state_.get();
    // Declared after the router, so it is uninstalled before the router is destroyed.
    const platform::ScopedInstall<platform::KeyRouter> installed(&router);
    platform::InstallInputFilter();
    platform::SetAcceleratorTable({{7500, "F3"}});
    platform::EnsureKeyFilter();
    const std::int32_t actions = UndoCount();

    alsoDuringPress_ = [this](std::uint32_t now) {
        // Tick 5 lies between the first step and the one at tick 20. A command let through at once
        // would record one drawing and no new action.
        if (now == 5) {
            QCoreApplication::postEvent(PaletteClient(),
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier, QString()));
        }
    };
    Press(zoomIn, 30);
    // The hook and the accelerator table are cleared once the press is over, so that the F3 key
    // means nothing to whatever runs later.
    alsoDuringPress_ = nullptr;
    platform::SetAcceleratorTable({});

    // Exactly one: the key is kept during the press, neither lost nor delivered a second time
    // after it.
    ASSERT_EQ(router.heard.size(), 1u);
    EXPECT_EQ(router.heard[0].command, 7500);
    EXPECT_EQ(router.heard[0].fastDrawings, 4) << "after every step of the press";
    EXPECT_EQ(router.heard[0].actions, actions + 1) << "after the press's action";
    EXPECT_EQ(UndoCount(), actions + 1);
}

} // namespace
