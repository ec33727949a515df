/*
 * Drives animated moves of a real sky view and checks where its gaze and scale end, which sounds
 * were asked for and what becomes of keys pressed meanwhile. Each test puts the key in place
 * first, held down or waiting in the event queue, because the move polls for input inside the one
 * call that runs it. The outcome is then read from the view's projection, the counters of the
 * shared application fake and the sky state. The fixture's clock advances whenever it is read, so
 * it is installed before a view exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astro/core/angle_between.h"
#include "astro/core/constants.h"
#include "astro/core/vector3.h"
#include "astro/frame_codes.h"
#include "astro/sky_projection.h"
#include "platform/accelerators.h"
#include "platform/installed.h"
#include "platform/key_filter.h"
#include "platform/qt/host_window_qt.h"
#include "platform/ticks.h"
#include "skydata/layers/sky_point_selection.h"
#include "skyview/scroll_actions.h"
#include "tests/skyview/scripted_keys.h"
#include "tests/skyview/sky_view_fixture.h"

namespace {

// Takes every accelerator command, noting it and the view's scale then.
class MoveAcceleratorRouter final : public platform::KeyRouter {
public:
    explicit MoveAcceleratorRouter(const TSkyProjection& projection) : projection_(projection) {}
    bool DialogKey(const platform::ToolboxEvent&) override { return false; }
    bool AcceleratorCommand(std::int32_t command) override
    {
        commands.push_back(command);
        // Read as the command runs, so each scale pairs with the command at the same index; a
        // command run in mid-move would leave a passing scale here.
        scales.push_back(projection_.GetScale());
        return true;
    }

    std::vector<std::int32_t> commands;
    std::vector<double> scales;

private:
    const TSkyProjection& projection_;
};


// Animated centring through a real sky view. Every drawing of a move is a
// real fast drawing of the sky; the microsecond clock makes each one take
// 50 ms, so that a move has few steps whatever the machine.
class SkyViewMoveTest : public SkyViewFixture {
protected:
    SkyViewMoveTest()
    {
        // Time passes only by being read: the first answer is 50,000, the second 100,000, so two
        // readings around a drawing lie 50 ms apart. A further reading between them would make
        // that 100 ms.
        platform::SetMicrosecondSourceForTesting([this] { return microseconds_ += 50'000; });
    }
    // The clock captures this fixture, so it is withdrawn before microseconds_ is destroyed and
    // before the base fixture closes its windows.
    ~SkyViewMoveTest() override { platform::SetMicrosecondSourceForTesting({}); }

    static FixedVector3 Gaze(TSkyView& view)
    {
        FixedVector3 gaze;
        view.GetProjection()->GetGazeVector(kFrameEquatorJ2000, gaze);
        return gaze;
    }

    // A sky point the given angle east of the view's gaze, on its equator.
    static FixedVector3 PointAway(TSkyView& view, double degrees)
    {
        SphericalPosition position = CartesianToSpherical(FixedToVector(Gaze(view)));
        // The latitude is kept, so the true separation equals the angle only when the gaze is on
        // the equator; from latitude 60, a step of 40 degrees spans only about 20.
        position.longitude += degrees * kRadiansPerDegree;
        return VectorToFixed(SphericalToCartesian(position));
    }

    std::uint64_t microseconds_ = 0;
    scripted_keys::ScriptedKeys keys_;
};

TEST_F(SkyViewMoveTest, SelectingWithAnAnimatedMoveKeepsTheObjectUnlessEscapeAbortsIt)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "escape held" : "no key");
        TSkyView& view = MakeShownView();
        view.GetProjection()->SetScale(4.0 * view.GetProjection()->GetDefaultScale());
        const FixedVector3 start = Gaze(view);
        const FixedVector3 target = PointAway(view, 40.0);
        // The fake serves both passes of the loop, so its record is emptied to keep the first
        // pass's sounds out of the second.
        application_.sounds.clear();
        application_.soundServices = 0;
        if (escape) {
            keys_.Press(Qt::Key_Escape, "\x1b");
        }
        view.SetSelection(std::make_unique<TSkyPointSelection>(target), false, true);
        if (escape) {
            keys_.Release(Qt::Key_Escape, "\x1b");
            EXPECT_EQ(view.GetViewSelection(), nullptr);
            EXPECT_EQ(application_.sounds, (std::vector<std::int16_t> {9003}));
            EXPECT_LT(AngleBetweenUnitVectors(Gaze(view), start), 1e-6) << "the gaze stays where it was";
        } else {
            EXPECT_NE(view.GetViewSelection(), nullptr);
            // Sound 9003 comes in both passes, 9002 only when the move completes.
            EXPECT_EQ(application_.sounds, (std::vector<std::int16_t> {9003, 9002}));
            EXPECT_LT(AngleBetweenUnitVectors(Gaze(view), target), 1e-6);
        }
        EXPECT_GE(application_.soundServices, 1);
    }
}

TEST_F(SkyViewMoveTest, AnimatedCentringWithZoomEndsAtTheTargetScaleUnlessAborted)
{
    struct Case {
        const char* name;
        int qtKey;
        const char* text;
        bool aborted;
    };
    const Case cases[] = {
        {"no key", 0, "", false},
        {"space held", Qt::Key_Space, " ", false},
        {"escape held", Qt::Key_Escape, "\x1b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSkyView& view = MakeShownView();
        TSkyProjection& projection = *view.GetProjection();
        const double standard = projection.GetDefaultScale();
        projection.SetScale(3.0 * standard);
        const FixedVector3 start = Gaze(view);
        const FixedVector3 target = PointAway(view, 60.0);
        application_.soundServices = 0;
        if (c.qtKey != 0) {
            keys_.Press(c.qtKey, c.text);
        }
        // The answer is true when the move was aborted. Space is held in one case to show that not
        // every key stops a move.
        EXPECT_EQ(view.CentreOnPosition(target, true, true, 5.0 * standard), c.aborted);
        if (c.qtKey != 0) {
            keys_.Release(c.qtKey, c.text);
        }
        EXPECT_EQ(application_.soundServices, 1);
        if (c.aborted) {
            // One zoom-out step was made before the key was tested.
            EXPECT_LT(AngleBetweenUnitVectors(Gaze(view), start), 1e-6);
            // The move zooms out before it turns, so an early abort leaves the gaze alone but the
            // scale already below its starting 3.0 times the default.
            EXPECT_LT(projection.GetScale(), 3.0 * standard);
        } else {
            EXPECT_LT(AngleBetweenUnitVectors(Gaze(view), target), 1e-6);
            EXPECT_DOUBLE_EQ(projection.GetScale(), 5.0 * standard);
        }
    }
}

TEST_F(SkyViewMoveTest, CentringAnObjectPlaysItsSoundAndPostsOneUndoableAction)
{
    TSkyView& view = MakeShownView();
    const FixedVector3 target = PointAway(view, 30.0);
    const TSkyPointSelection point(target);
    application_.sounds.clear();
    keys_.Press(Qt::Key_Space, " ");
    // Space is down throughout, yet the view must still arrive. Unlike the animated selection
    // above, a completed move here asks for 9003 alone.
    view.CentreObject(&point, 7, true, false, true, false, false);
    keys_.Release(Qt::Key_Space, " ");
    EXPECT_LT(AngleBetweenUnitVectors(Gaze(view), target), 1e-6);
    EXPECT_EQ(application_.sounds, (std::vector<std::int16_t> {9003}));
    EXPECT_EQ(state_->GetLastActionTag(), TSelectZoomAction::kTag);
}

TEST_F(SkyViewMoveTest, AnAcceleratorTypedDuringTheMoveRunsItsCommandAfterIt)
{
    TSkyView& view = MakeShownView();
    TSkyProjection& projection = *view.GetProjection();
    const double standard = projection.GetDefaultScale();
    projection.SetScale(3.0 * standard);
    MoveAcceleratorRouter router(projection);
    const platform::ScopedInstall<platform::KeyRouter> installRouter(&router);
    platform::SetAcceleratorTable({{111, "Ctrl+Z"}});
    platform::EnsureKeyFilter();
    // Waiting in the queue: the move's first input poll finds it.
    QCoreApplication::postEvent(platform::ClientWidgetOf(*view.GetContainingWindow()->GetHostWindow()),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a")));
    EXPECT_FALSE(view.CentreOnPosition(PointAway(view, 60.0), true, true, 2.0 * standard));
    EXPECT_TRUE(router.commands.empty()) << "no command runs in the middle of the move";
    QCoreApplication::processEvents();
    EXPECT_EQ(router.commands, (std::vector<std::int32_t> {111}));
    // The move starts at 3.0 times the default and ends at 2.0. The comparison is exact, so the
    // final scale has to be set outright, not merely approached by steps.
    EXPECT_EQ(router.scales, (std::vector<double> {2.0 * standard})) << "it runs once the move and zoom are done";
    // The table outlives the test, unlike the scoped router, so it is emptied by hand.
    platform::SetAcceleratorTable({});
}

} // namespace
