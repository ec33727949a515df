/*
 * Zooms, centres and selects in a shown sky view, then reads the effects back from the projection,
 * the view's selection, the undo history and the list of played sounds. A scale is pixels per
 * radian, so the frame's width divided by the scale is the horizontal field, and a larger scale
 * means a narrower field. The tests start from a known scale or gaze, make one call and compare
 * the new value with one worked out by hand. Limits and steps come from settings on the shared
 * application object, which some tests change midway, so the order of lines within a test matters.
 * Directions are fixed-point vectors in which 0x7FFFFFFF stands for 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "astro/frame_codes.h"
#include "astro/planet_surface_location.h"
#include "astro/reference_frames.h"
#include "astro/solar_body_record.h"
#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "astro/viewing_location.h"
#include "skydata/layers/sky_point_selection.h"
#include "skyview/scroll_actions.h"
#include "skyview/undo_history.h"
#include "solarsystem/solar_body_selection.h"
#include "tests/skyview/scripted_keys.h"
#include "tests/skyview/sky_view_fixture.h"

namespace {

// A third of π, in radians. The limit test goes a millionth to either side of it, so that rounding
// in the division from field to scale and back can't decide the result.
constexpr double kSixtyDegrees = 1.0471975511965976;

class SkyViewFieldTest : public SkyViewFixture {
protected:
    // A sky point a little off the view's centre, as a selection.
    std::unique_ptr<TSkyPointSelection> PointNearCentre(TSkyView& view)
    {
        FixedVector3 direction;
        EXPECT_TRUE(view.GetProjection()->ScreenToSky({kViewHeight / 2 + 20, kViewWidth / 2 + 30}, 4, direction));
        return std::make_unique<TSkyPointSelection>(direction);
    }

    void SetFlow(std::int32_t mode) { state_->GetTimeFlow()->SetFlowMode(mode, false); }
};

TEST_F(SkyViewFieldTest, FieldOfViewAndScaleConvert)
{
    TSkyView& view = MakeShownView(500.0);
    struct Case {
        double radiansPerPixel;
        double horizontal;
        double vertical;
    };
    // Each axis is capped at π on its own. At 0.015 radians per pixel the width reaches the cap,
    // for which 210 pixels are enough (210 x 0.015 = 3.15), while the height stays below it. At
    // 1.0 both are capped.
    const Case cases[] = {
        {1.0 / 500.0, kViewWidth / 500.0, kViewHeight / 500.0},
        {0.01, kViewWidth * 0.01, kViewHeight * 0.01},
        {0.015, std::numbers::pi, kViewHeight * 0.015},
        {1.0, std::numbers::pi, std::numbers::pi},  // a tiny scale
    };
    for (const Case& test : cases) {
        double horizontal = 0.0;
        double vertical = 0.0;
        view.FieldOfViewForScale(test.radiansPerPixel, horizontal, vertical);
        EXPECT_DOUBLE_EQ(horizontal, test.horizontal) << test.radiansPerPixel;
        EXPECT_DOUBLE_EQ(vertical, test.vertical) << test.radiansPerPixel;
    }
    double horizontal = 0.0;
    double vertical = 0.0;
    view.GetFieldOfView(horizontal, vertical);
    EXPECT_DOUBLE_EQ(horizontal, kViewWidth / 500.0);
    // The reverse conversion uses the width alone: half a radian across the frame needs twice the
    // width as scale.
    EXPECT_DOUBLE_EQ(view.ScaleForFieldOfView(0.5), kViewWidth / 0.5);

    view.SetFieldOfView(0.3);
    EXPECT_DOUBLE_EQ(view.GetProjection()->GetScale(), kViewWidth / 0.3);
    EXPECT_NEAR(view.GetFieldOfViewValue(), 0.3, 1e-12);

    view.SetFieldOfView(kSixtyDegrees - 1e-6);
    EXPECT_FALSE(view.ExceedsFieldLimit());
    view.SetFieldOfView(kSixtyDegrees + 1e-6);
    EXPECT_TRUE(view.ExceedsFieldLimit());
}

TEST_F(SkyViewFieldTest, ZoomStepsScaleByTheStepAndReportAStandstill)
{
    TSkyView& view = MakeShownView(1000.0);
    SetFlow(kFlowStopped);
    // The step in force is 0.12. Zooming in multiplies by 1.12 and zooming out divides by it, so a
    // pair of steps returns to 1000; multiplying by 0.88 would end at 985.6.
    EXPECT_TRUE(view.ZoomStep(true, false, false));
    EXPECT_NEAR(view.GetProjection()->GetScale(), 1120.0, 1e-9);
    EXPECT_TRUE(view.ZoomStep(false, false, false));
    EXPECT_NEAR(view.GetProjection()->GetScale(), 1000.0, 1e-9);
    // The fraction is multiplied, not the step repeated: 1 + 4 x 0.12 = 1.48, whereas four single
    // steps would give about 1.57.
    EXPECT_TRUE(view.ZoomStep(true, true, false));
    EXPECT_NEAR(view.GetProjection()->GetScale(), 1480.0, 1e-9) << "a big step is four steps' fraction";
    EXPECT_TRUE(view.ZoomStep(false, true, false));
    EXPECT_NEAR(view.GetProjection()->GetScale(), 1000.0, 1e-9);

    application_.zoomStep = 0.0;
    EXPECT_FALSE(view.ZoomStep(true, false, false)) << "a zero step leaves the scale";
    EXPECT_FALSE(view.ZoomStep(false, true, false));
    // The step must be back at its default before the next check, or the false result would come
    // from the zero step and not from the scale limit.
    application_.zoomStep = kDefaultZoomStep;
    view.GetProjection()->SetScale(-1.0);
    application_.fullSkyZoom = false;
    EXPECT_FALSE(view.ZoomStep(false, false, false)) << "the smallest scale is reached";
}

TEST_F(SkyViewFieldTest, ShiftDoublesAndAltHalvesTheZoomStep)
{
    TSkyView& view = MakeShownView(1000.0);
    SetFlow(kFlowStopped);
    scripted_keys::ScriptedKeys keys;
    struct Case {
        int key;
        bool bigStep;
        double scale;
    };
    // The key changes the step's fraction, before or after the factor of four alike. Shift gives
    // 0.24, Alt 0.06, Shift with a big step 0.96 and Alt with a big step 0.24, each added to 1 and
    // multiplied by 1000.
    const Case cases[] = {
        {Qt::Key_Shift, false, 1240.0}, {Qt::Key_Alt, false, 1060.0}, {Qt::Key_Shift, true, 1960.0},
        {Qt::Key_Alt, true, 1240.0},
    };
    for (const Case& test : cases) {
        view.GetProjection()->SetScale(1000.0);
        // The key has to be down during the zoom and up again before the next case, or two
        // modifiers would act together.
        keys.Press(test.key, "");
        view.ZoomStep(true, test.bigStep, false);
        keys.Release(test.key, "");
        EXPECT_NEAR(view.GetProjection()->GetScale(), test.scale, 1e-9) << test.key << " " << test.bigStep;
    }
}

TEST_F(SkyViewFieldTest, ZoomingInPastHalfADegreeInRealTimeFollowsTheCentre)
{
    // Half a degree over the frame's width.
    const double halfDegreeScale = kViewWidth / 0.00872663888888889;
    struct Case {
        std::int32_t flow;
        bool selected;
        bool follows;
    };
    // Following starts only when time runs in real time and nothing is selected. The second case
    // breaks one condition, the third the other.
    const Case cases[] = {{kFlowRealTime, false, true}, {kFlowRealTime, true, false}, {kFlowForward, false, false}};
    for (const Case& test : cases) {
        // Starts at 1/1.1 of the threshold, so that a single step of 1.12 crosses it: 1.12 / 1.1
        // is about 1.018.
        TSkyView& view = MakeShownView(halfDegreeScale / 1.1);
        SetFlow(test.flow);
        if (test.selected) {
            view.SetSelection(PointNearCentre(view), false, false);
        }
        TSkyObjectSelection* before = view.GetViewSelection();
        view.ZoomStep(true, false, false);
        if (test.follows) {
            ASSERT_NE(view.GetViewSelection(), nullptr);
            EXPECT_NE(dynamic_cast<TSkyPointSelection*>(view.GetViewSelection()), nullptr);
        } else {
            // The pointer itself must be unchanged: null where nothing was selected, and the very
            // same object where something was.
            EXPECT_EQ(view.GetViewSelection(), before) << test.flow;
        }
    }

    TSkyView& view = MakeShownView(halfDegreeScale / 1.1);
    SetFlow(kFlowRealTime);
    // The argument is a scale, in the same unit as GetScale, and not an angle. It goes from below
    // the threshold to 1.1 times it in one call.
    view.ApplyFieldOfView(halfDegreeScale * 1.1, false);
    EXPECT_NE(view.GetViewSelection(), nullptr) << "applying a field follows the centre too";
}

TEST_F(SkyViewFieldTest, ForceLiftsTheScaleLimitAndRestoresTheOverride)
{
    TSkyView& view = MakeShownView();
    application_.fullSkyZoom = false;
    const double standard = view.GetProjection()->GetDefaultScale();
    // Half the default scale is asked for twice. Without force the default acts as a floor; with
    // force the scale goes below it, and the setting that was overridden must read false again
    // afterwards.
    view.ApplyFieldOfView(standard / 2.0, false);
    EXPECT_DOUBLE_EQ(view.GetProjection()->GetScale(), standard);
    view.ApplyFieldOfView(standard / 2.0, true);
    EXPECT_LT(view.GetProjection()->GetScale(), standard);
    EXPECT_FALSE(application_.fullSkyZoom);
}

TEST_F(SkyViewFieldTest, ResetMagnificationIsOneUndoableZoom)
{
    TSkyView& view = MakeShownView(2000.0);
    // Kept as a copy, because the projection is turned away before the undo and the old direction
    // is needed for the comparison.
    const SphericalPosition gaze = view.GetProjection()->GetDirection();
    const std::int32_t actions = state_->GetUndoHistory().GetCount();
    view.ResetMagnification();
    EXPECT_EQ(application_.sounds, (std::vector<std::int16_t> {9016}));
    EXPECT_DOUBLE_EQ(view.GetProjection()->GetScale(), view.GetProjection()->GetDefaultScale());
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), actions + 1);
    EXPECT_EQ(state_->GetLastActionTag(), TZoomAction::kTag);

    // Turning the gaze first makes sure that Undo restores the direction as well as the scale.
    // Without this step an undo of the scale alone would pass.
    view.GetProjection()->SetGazeDirection(state_->GetReferenceFrames()->GetFrameCode(),
                                           SphericalPosition(1.0, 0.2, 1.0), true);
    state_->GetUndoHistory().Undo();
    EXPECT_NEAR(view.GetProjection()->GetScale(), 2000.0, 1e-6);
    EXPECT_NEAR(view.GetProjection()->GetAltitude(), gaze.latitude, 1e-9);
    EXPECT_NEAR(view.GetProjection()->GetAzimuth(), gaze.longitude, 1e-9);

    // With a selection, Undo gives it back.
    view.SelectViewCentre();
    view.ResetMagnification();
    view.SetSelection(nullptr, false, false);
    state_->GetUndoHistory().Undo();
    EXPECT_NE(view.GetViewSelection(), nullptr);
}

TEST_F(SkyViewFieldTest, CentreObjectPlaysPostsAndSelects)
{
    TSkyView& view = MakeShownView(800.0);
    const std::unique_ptr<TSkyPointSelection> point = PointNearCentre(view);
    // The target is read before the call, for comparison with the gaze afterwards. The tolerance
    // of 1 << 12 is about two millionths of the vector's full length.
    FixedVector3 target;
    point->GetDirection(*state_, target, 0.0);
    const std::int32_t actions = state_->GetUndoHistory().GetCount();
    view.CentreObject(point.get(), 9, true, false, false, true, true);

    EXPECT_EQ(application_.sounds, (std::vector<std::int16_t> {9003, 9002}));
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), actions + 1);
    EXPECT_EQ(state_->GetLastActionTag(), TSelectZoomAction::kTag);
    ASSERT_NE(state_->GetSelectedObject(), nullptr);
    EXPECT_TRUE(state_->GetSelectedObject()->IsSame(*point));
    // The state must hold an object of its own, since this test's unique_ptr still owns the point
    // and frees it at the end.
    EXPECT_NE(state_->GetSelectedObject(), point.get()) << "a copy";
    ASSERT_NE(view.GetViewSelection(), nullptr);
    EXPECT_TRUE(view.GetViewSelection()->IsSame(*point));

    FixedVector3 gaze;
    view.GetProjection()->GetGazeVector(4, gaze);
    EXPECT_NEAR(gaze.x, target.x, 1 << 12);
    EXPECT_NEAR(gaze.y, target.y, 1 << 12);
    EXPECT_NEAR(gaze.z, target.z, 1 << 12);

    // The count is still compared with the value after the first call, so a null object must not
    // post an action.
    view.CentreObject(nullptr, 9, true, false, false, true, true);
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), actions + 1) << "no object, nothing";
}

TEST_F(SkyViewFieldTest, PointingWithTheGroundBodySelectedLooksStraightDown)
{
    state_->SetViewingLocation(std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId));
    TSkyView& view = MakeShownView();
    TSolarBody* ground = state_->FindBody(TPlanetSurfaceLocation::kEarthId);
    ASSERT_NE(ground, nullptr);
    view.SetSelection(MakeSolarBodySelection(*ground), false, false);
    // The target direction is ignored while the body stood on is selected: the altitude becomes
    // -π/2 whatever is passed. The same target is used again below without the selection and must
    // give another altitude, which shows that the selection made the difference.
    view.PointAt({0x7FFFFFFF, 0, 0});
    EXPECT_NEAR(view.GetProjection()->GetAltitude(), -std::numbers::pi / 2.0, 1e-6);

    view.SetSelection(nullptr, false, false);
    view.PointAt({0x7FFFFFFF, 0, 0});
    EXPECT_GT(view.GetProjection()->GetAltitude(), -std::numbers::pi / 2.0 + 0.01);
}

TEST_F(SkyViewFieldTest, ProjectWithOffsetFindsTheHorizonAtTheEdges)
{
    TSkyView& view = MakeShownView(300.0);
    view.GetProjection()->SetGazeDirection(state_->GetReferenceFrames()->GetFrameCode(),
                                           SphericalPosition(1.0, 0.0, 1.0), false);
    // The height is given as a sine: 0.05 of full length is an altitude of about 2.9 degrees, just
    // above the level gaze.
    const std::int32_t z = static_cast<std::int32_t>(0.05 * 2147483647.0);
    FixedVector3 left;
    FixedVector3 right;
    // False means that real edge points were found. True reports the fallback, which another test
    // brings about.
    EXPECT_FALSE(view.ProjectWithOffset(left, right, z));
    for (const FixedVector3& edge : {left, right}) {
        LongPoint point;
        ASSERT_TRUE(view.GetProjection()->SkyToScreenLong(kFrameLocal, edge, point));
        EXPECT_NEAR(edge.z, z, 1 << 20);
    }
    LongPoint leftPoint;
    LongPoint rightPoint;
    view.GetProjection()->SkyToScreenLong(kFrameLocal, left, leftPoint);
    view.GetProjection()->SkyToScreenLong(kFrameLocal, right, rightPoint);
    // Projected back to the screen, the two directions must land on the frame's left and right
    // borders, give or take two pixels.
    EXPECT_NEAR(leftPoint.h, 0, 2);
    EXPECT_NEAR(rightPoint.h, kViewWidth, 2);
}

} // namespace

namespace {

TEST_F(SkyViewFieldTest, SelectingWithMagnifyTakesTheObjectsScaleAndTellsThePlanetsPalette)
{
    ViewPlanetsPalette planets;
    const platform::ScopedInstall<TPlanetsPaletteInterface> installedPlanets(&planets);
    TSkyView& view = MakeShownView(200.0);
    TSolarBody* moon = state_->FindBody(kMoonId);
    ASSERT_NE(moon, nullptr);
    // Ownership moves into the view with the next call, so the selection is afterwards read from
    // the view and not from this variable.
    std::unique_ptr<TSolarBodySelection> selection = MakeSolarBodySelection(*moon);
    view.SetSelection(std::move(selection), true, false);
    ASSERT_NE(view.GetViewSelection(), nullptr);
    EXPECT_GT(view.GetProjection()->GetScale(), 200.0 * 100.0) << "zoomed in on the Moon";
    // Despite its name, GetMagnifiedFieldOfView returns a value that is compared directly with the
    // scale.
    EXPECT_NEAR(view.GetProjection()->GetScale(), view.GetViewSelection()->GetMagnifiedFieldOfView(view), 1e-3);
    EXPECT_EQ(application_.sounds, (std::vector<std::int16_t> {9002}));
    ASSERT_EQ(planets.rows.size(), 1u);
    EXPECT_EQ(planets.rows[0], moon);

    // With the palette hidden, clearing the selection must not add a second row to the one
    // recorded above.
    planets.shown = false;
    view.SetSelection(nullptr, false, false);
    EXPECT_EQ(planets.rows.size(), 1u) << "a hidden palette is left alone";
    EXPECT_EQ(view.GetViewSelection(), nullptr);
}

} // namespace

namespace {

TEST_F(SkyViewFieldTest, CentringOnAScreenPointOrALocalDirectionTurnsTheGazeThere)
{
    TSkyView& view = MakeShownView(400.0);
    const auto expectGazeAt = [&view](const FixedVector3& target) {
        FixedVector3 gaze;
        view.GetProjection()->GetGazeVector(4, gaze);
        EXPECT_NEAR(gaze.x, target.x, 1 << 14);
        EXPECT_NEAR(gaze.y, target.y, 1 << 14);
        EXPECT_NEAR(gaze.z, target.z, 1 << 14);
    };
    FixedVector3 underPoint;
    // Must be worked out before centring, because once the gaze has turned, another direction lies
    // under the same pixel.
    ASSERT_TRUE(view.GetProjection()->ScreenToSky({40, 200}, 4, underPoint));
    view.CentreOnScreenPoint({40, 200});
    expectGazeAt(underPoint);

    const FixedVector3 west {0, 0x7FFFFFFF, 0};
    FixedVector3 westInSky;
    // The direction is given in the local frame, so it is converted to the sky's frame before it
    // can be compared with the gaze. Passing the present scale to the call below keeps the
    // magnification.
    state_->GetReferenceFrames()->ConvertBetweenFrames(kFrameLocal, kFrameEquatorJ2000, west, westInSky);
    EXPECT_FALSE(view.CentreOnLocalDirection(west, false, false, view.GetProjection()->GetScale()));
    expectGazeAt(westInSky);
}

} // namespace

namespace {

TEST_F(SkyViewFieldTest, AHorizonOffTheSkyGivesTheFallbackSwappedWhenFlipped)
{
    application_.fullSkyZoom = true;
    TSkyView& view = MakeShownView(20.0);
    // Scale and gaze are set again for each flip mode, so the two calls differ in nothing but the
    // flip.
    const auto edges = [&view, this](std::int32_t flip, FixedVector3& left, FixedVector3& right) {
        view.SetFlipMode(flip);
        view.GetProjection()->SetScale(20.0);
        view.GetProjection()->SetGazeDirection(state_->GetReferenceFrames()->GetFrameCode(),
                                               SphericalPosition(1.0, 1.5, 1.0), false);
        // Half of full length below the horizon, a sine of -0.5 or an altitude of -30 degrees,
        // while the gaze is at 1.5 radians, or about 86 degrees up. The circle is thus some 116
        // degrees from the gaze.
        return view.ProjectWithOffset(left, right, -0x7FFFFFFF / 2);
    };
    FixedVector3 left;
    FixedVector3 right;
    ASSERT_TRUE(edges(kCmdFlipNone, left, right)) << "the circle far below the pole lies off the sky";
    EXPECT_EQ(right.x, -left.x);
    EXPECT_EQ(right.y, -left.y);
    EXPECT_EQ(right.z, left.z);
    FixedVector3 flippedLeft;
    FixedVector3 flippedRight;
    ASSERT_TRUE(edges(kCmdFlipHorizontal, flippedLeft, flippedRight));
    // Flipping exchanges the two ends: what was on the right without a flip now comes back as the
    // left one.
    EXPECT_EQ(flippedLeft.x, right.x);
    EXPECT_EQ(flippedLeft.y, right.y);
    EXPECT_EQ(flippedRight.x, left.x);
}

} // namespace

namespace {

TEST_F(SkyViewFieldTest, UndoingAScrollReselectsWithoutMagnifying)
{
    TSkyView& view = MakeShownView(300.0);
    std::unique_ptr<TSkyPointSelection> point = PointNearCentre(view);
    // The action is posted without any scroll taking place, so the gaze it stores is the present
    // one. It takes over the point, and the view has no selection until Undo sets it.
    state_->PostActionWithTag(std::make_unique<TScrollAction>(*state_, view, TakeGaze(view), std::move(point), 1, true));
    state_->GetUndoHistory().Undo();
    EXPECT_NE(view.GetViewSelection(), nullptr);
    // A selection made with magnifying would change the scale, so the unchanged 300 shows that
    // Undo selects without it.
    EXPECT_DOUBLE_EQ(view.GetProjection()->GetScale(), 300.0);
}

} // namespace
