#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include "astro/core/fixed_vector.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/preference_records.h"
#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "framework/commands/commander.h"
#include "framework/core/pascal_string.h"
#include "platform/bitmap.h"
#include "platform/clipboard_image.h"
#include "platform/installed.h"
#include "platform/toolbox_event_codes.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_view_commands.h"
#include "skyview/undo_history.h"
#include "skyview/sky_tracker_hand.h"
#include "skyview/sky_tracker_location.h"
#include "skyview/sky_tracker_measuring.h"
#include "skyview/sky_tracker_rectangle.h"
#include "skyview/sky_tracker_zoom.h"
#include "tests/skyview/tracker_fixture.h"
#include "tests/skyview/undo_item_text.h"

namespace {

using platform::ToolboxPoint;

TEST(SkyTrackerGeometry, RectangleSidesRoundTowardsTheAnchorToMultiplesOfFour)
{
    struct Case {
        ToolboxPoint anchor;
        ToolboxPoint point;
        ToolboxPoint rounded;
    };
    const Case cases[] = {
        {{10, 10}, {10, 10}, {10, 10}},
        {{10, 10}, {13, 13}, {10, 10}},
        {{10, 10}, {17, 31}, {14, 30}},
        {{50, 50}, {41, 47}, {42, 50}},   // up and to the left: still towards the anchor
        {{0, 0}, {160, 240}, {160, 240}},
    };
    for (const Case& c : cases) {
        const ToolboxPoint rounded = RoundedFromAnchor(c.anchor, c.point);
        EXPECT_EQ(rounded, c.rounded) << c.point.v << ", " << c.point.h;
    }
    EXPECT_EQ(TMovieTracker::LowestBottom(160), 141);
}

TEST(SkyTrackerGeometry, PositionAngleRunsFromNorthThroughEast)
{
    constexpr double pi = std::numbers::pi;
    const double e = 0.01;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        Vector3 a;
        Vector3 b;
        double angle;
    };
    const Case cases[] = {
        {"north", {1, 0, 0}, {std::cos(e), 0, std::sin(e)}, 0.0},
        {"east", {1, 0, 0}, {std::cos(e), std::sin(e), 0}, pi / 2},
        {"south", {1, 0, 0}, {std::cos(e), 0, -std::sin(e)}, pi},
        // On the equator the side of the meridian still counts.
        {"west", {1, 0, 0}, {std::cos(e), -std::sin(e), 0}, 3 * pi / 2},
        {"west, north of the equator", {std::cos(e), 0, std::sin(e)}, {std::cos(e) * std::cos(e), -std::cos(e) * std::sin(e), std::sin(e)}, 3 * pi / 2},
        {"east, south of the equator", {std::cos(e), 0, -std::sin(e)}, {std::cos(e) * std::cos(e), std::cos(e) * std::sin(e), -std::sin(e)}, pi / 2},
        // At the pole the first normal is zero and stands for the pole.
        {"from the pole", {0, 0, 1}, {std::sin(e), 0, std::cos(e)}, 3 * pi / 2},
        // The same direction: the second normal is zero and stands for the
        // pole too.
        {"no separation", {1, 0, 0}, {1, 0, 0}, pi / 2},
        {"not a number", {nan, 0, 0}, {1, 0, 0}, 0.0},
    };
    for (const Case& c : cases) {
        // Along a parallel off the equator the angle differs from a
        // quarter turn by about e x sin(declination) / 2.
        EXPECT_NEAR(PositionAngle(c.a, c.b), c.angle, 1e-3) << c.what;
    }
}

TEST(SkyTrackerGeometry, TheZoomBoxsLongerSideFillsTheFrame)
{
    const platform::ToolboxRect frame {0, 0, 160, 240};
    const double radiansPerPixel = 0.002;
    // Wide: 60 pixels of the box become the frame's 240.
    EXPECT_DOUBLE_EQ(FittedZoomScale({10, 10, 30, 70}, frame, radiansPerPixel), 240.0 / (60 * radiansPerPixel));
    // Tall: 40 pixels become the frame's 160.
    EXPECT_DOUBLE_EQ(FittedZoomScale({10, 10, 50, 30}, frame, radiansPerPixel), 160.0 / (40 * radiansPerPixel));
    // A square counts as tall.
    EXPECT_DOUBLE_EQ(FittedZoomScale({0, 0, 20, 20}, frame, radiansPerPixel), 160.0 / (20 * radiansPerPixel));
}

TEST(SkyTrackerGeometry, SurfaceDragFollowsTheAxisAndKeepsItsStepsWhenTheAxisIsShort)
{
    const double step = 0.001;
    const SphericalPosition start(1.0, 0.3, 1.0);
    // The axis points straight up the screen: up is north.
    const LongPoint south {100, 50};
    const LongPoint north {0, 50};
    SurfaceDragSteps steps;
    const SphericalPosition up = SurfaceDragMove(start, {50, 50}, {40, 50}, south, north, step, false, steps);
    EXPECT_NEAR(up.latitude, start.latitude + 10 * step, 1e-12);
    EXPECT_NEAR(up.longitude, start.longitude, 1e-12);
    const SphericalPosition right = SurfaceDragMove(start, {50, 50}, {50, 60}, south, north, step, false, steps);
    EXPECT_NEAR(right.longitude, start.longitude + 10 * step, 1e-12);

    // Alt: a tenth of the move.
    const SphericalPosition slow = SurfaceDragMove(start, {50, 50}, {40, 50}, south, north, step, true, steps);
    EXPECT_NEAR(slow.latitude, start.latitude + step, 1e-12);

    // Seen along the axis (1 pixel long): the last steps go on.
    const LongPoint pole {50, 50};
    const LongPoint nearPole {51, 50};
    const SphericalPosition along = SurfaceDragMove(start, {50, 50}, {40, 50}, pole, nearPole, step, false, steps);
    EXPECT_NEAR(along.latitude, start.latitude + 10 * step, 1e-12);

    // The latitude never passes the pole.
    const SphericalPosition high(0.0, 1.57, 1.0);
    const SphericalPosition over = SurfaceDragMove(high, {50, 50}, {0, 50}, south, north, step, false, steps);
    EXPECT_LE(over.latitude, std::numbers::pi / 2);
}

// The flag the layers read through the view's interface.
bool TrackerDragging(const TSkyView& view)
{
    return static_cast<const TSkyViewLayersInterface&>(view).IsTrackerDragging();
}

using SkyTrackerHand = TrackerFixture;

// Where the sky point first under from lands after the gaze followed the
// pointer from there to to.
std::int32_t HandLandingError(TSkyProjection& projection, ToolboxPoint from, ToolboxPoint to)
{
    FixedVector3 grabbed;
    EXPECT_TRUE(projection.ScreenToOrientationVector(from, grabbed));
    EXPECT_TRUE(MoveGazeWithPointer(projection, from, to));
    LongPoint landed;
    EXPECT_TRUE(projection.OrientationVectorToScreen(grabbed, landed));
    return std::abs(landed.h - to.h) + std::abs(landed.v - to.v);
}

TEST_F(SkyTrackerHand, TheGrabbedSkyPointStaysUnderThePointerAlsoOverTheZenith)
{
    TSkyView& view = MakeShownView();
    TSkyProjection& projection = *view.GetProjection();
    const std::int16_t code = projection.GetFrames()->GetFrameCode();
    struct Case {
        const char* what;
        double altitude;
        ToolboxPoint from;
        ToolboxPoint to;
    };
    const Case cases[] = {
        {"a short drag", 0.3, {80, 120}, {70, 140}},
        {"a long drag", 0.3, {40, 40}, {120, 200}},
        {"up across the zenith", 1.35, {120, 120}, {10, 120}},
        {"sideways beyond the zenith", 1.45, {40, 90}, {40, 150}},
    };
    for (const Case& c : cases) {
        projection.SetGazeDirection(code, SphericalPosition(3.0, c.altitude, 1.0), false);
        // Drags move the pointer a few pixels a pass.
        ToolboxPoint last = c.from;
        const int steps = 10;
        for (int step = 1; step <= steps; ++step) {
            const ToolboxPoint next {static_cast<std::int16_t>(c.from.v + (c.to.v - c.from.v) * step / steps),
                                     static_cast<std::int16_t>(c.from.h + (c.to.h - c.from.h) * step / steps)};
            EXPECT_LE(HandLandingError(projection, last, next), 4) << c.what << ", step " << step;
            last = next;
        }
        EXPECT_FALSE(projection.IsFlippedVertically()) << c.what;
    }
}

TEST_F(SkyTrackerHand, AClickWithoutMovementContinuesOnceAndDrawsNoFeedback)
{
    TSkyView& view = MakeShownView();
    Paint(view);
    const SphericalPosition gaze = view.GetProjection()->GetDirection();
    Press(view, {80, 120});
    Release(view, {80, 120});
    ScriptedTracker<THandTracker> tracker({}, view, ToolboxPoint {80, 120});
    tracker.Track();
    ASSERT_EQ(tracker.passes.size(), 1u);
    EXPECT_TRUE(tracker.passes[0].moved);
    EXPECT_TRUE(tracker.feedback.empty());
    EXPECT_EQ(view.GetProjection()->GetDirection(), gaze);
    EXPECT_FALSE(TrackerDragging(view));
}

// With the saved state's flag on, a grabber held still lets running time
// go on and draws each new time; with it off the sky stands still.
TEST_F(SkyTrackerHand, HeldStillTheGrabberRedrawsRunningTimeOnlyUnderItsFlag)
{
    for (const bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        PreferenceRecords records;
        records.savedState.advanceTimeDuringHandDrag = flag ? 1 : 0;
        const platform::ScopedInstall<PreferenceRecords> installed(&records);
        TSkyView& view = MakeShownView();
        Paint(view);
        TTimeFlow& clock = *view.GetSkyStateObject().GetTimeFlow();
        clock.RunForward();
        const double start = clock.GetJulianDay();
        const ToolboxPoint anchor {80, 120};
        Press(view, anchor);
        // After each pass: the time, and whether a redraw is still owed.
        std::vector<std::pair<double, bool>> seen;
        std::deque<std::function<void()>> script;
        for (int pass = 0; pass < 12; ++pass) {
            script.emplace_back(
                [&seen, &clock, &view] { seen.emplace_back(clock.GetJulianDay(), view.IsRedrawPending()); });
        }
        script.emplace_back([this, &view, anchor] { Release(view, anchor); });
        ScriptedTracker<THandTracker> tracker(std::move(script), view, anchor);
        tracker.Track();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().first != start, flag) << "the time ran on";
        for (const auto& [julianDay, pending] : seen) {
            EXPECT_FALSE(pending) << "every new time is drawn at once";
        }
        clock.Stop();
    }
}

using SkyTrackerLoop = TrackerFixture;

TEST_F(SkyTrackerLoop, FeedbackIsDrawnAndErasedInPairsAndEveryPassWaits)
{
    TSkyView& view = MakeShownView();
    Paint(view);
    const ToolboxPoint anchor {40, 40};
    Press(view, anchor);
    // Two passes at rest between the moves, then the release.
    std::deque<std::function<void()>> script {[this, &view] { MoveTo(view, {60, 90}); }, [] {}, [] {},
                                              [this, &view] { MoveTo(view, {70, 100}); },
                                              [this, &view] { Release(view, {70, 100}); }};
    ScriptedTracker<TZoomTracker> tracker(std::move(script), view, anchor, false);
    tracker.Track();

    // Every point drawn is drawn twice: once on, once off.
    ASSERT_FALSE(tracker.feedback.empty());
    std::map<std::pair<int, int>, int> drawn;
    for (const ToolboxPoint point : tracker.feedback) {
        ++drawn[{point.v, point.h}];
    }
    for (const auto& [point, count] : drawn) {
        EXPECT_EQ(count % 2, 0) << point.first << ", " << point.second;
    }
    // A pass after a redraw waits 3 ticks, one at rest waits 1: no pass
    // follows another at once.
    ASSERT_GE(tracker.passes.size(), 4u);
    bool rested = false;
    for (std::size_t pass = 1; pass < tracker.passes.size(); ++pass) {
        const std::uint32_t gap = tracker.passes[pass].ticks - tracker.passes[pass - 1].ticks;
        const std::uint32_t wait = tracker.passes[pass - 1].moved ? TSkyTracker::kRedrawTicks : TSkyTracker::kIdleTicks;
        EXPECT_GE(gap, wait) << "pass " << pass;
        rested = rested || !tracker.passes[pass - 1].moved;
    }
    EXPECT_TRUE(rested);
}

TEST_F(SkyTrackerLoop, TheLocationScrollerRaisesTheDragFlagsOnlyWhileItDrags)
{
    TSkyView& view = MakeShownView();
    Paint(view);
    bool flagsDuringDrag = false;
    Press(view, {80, 120});
    std::deque<std::function<void()>> script {[this, &view] { MoveTo(view, {90, 130}); },
                                              [&] { flagsDuringDrag = IsLocationDragging() && TrackerDragging(view); },
                                              [this, &view] { Release(view, {90, 130}); }};
    ScriptedTracker<TLatLongTracker> tracker(std::move(script), view, ToolboxPoint {80, 120});
    tracker.Track();
    EXPECT_TRUE(flagsDuringDrag);
    EXPECT_FALSE(IsLocationDragging());
    EXPECT_FALSE(TrackerDragging(view));
    EXPECT_TRUE(state_->IsChanged());
}

// A drag of the location scroller over a ground view moves the observer
// over the surface along the Earth's axis as it lies on the screen (north
// is up in each of these views), whichever pole lies behind the observer:
// right is east, down is south.
TEST_F(SkyTrackerLoop, TheLocationScrollerMovesTheObserverOverTheGround)
{
    auto ground = std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId);
    ground->SetLatitude(0.84);
    TPlanetSurfaceLocation* surface = ground.get();
    state_->SetViewingLocation(std::move(ground));
    TSkyView& view = MakeShownView();
    TSkyProjection& projection = *view.GetProjection();
    const std::int16_t code = projection.GetFrames()->GetFrameCode();
    struct Case {
        const char* what;
        double azimuth;
        double altitude;
    };
    const Case cases[] = {
        {"low to the south", std::numbers::pi, 0.1},
        {"low to the north", 0.0, 0.1},
        {"at the zenith", std::numbers::pi, std::numbers::pi / 2 - 0.01},
    };
    for (const Case& c : cases) {
        projection.SetGazeDirection(code, SphericalPosition(c.azimuth, c.altitude, 1.0), false);
        Paint(view);
        const double step = projection.GetRadiansPerPixel();
        SphericalPosition start;
        surface->GetSurfacePosition(start);
        Press(view, {80, 120});
        ScriptedTracker<TLatLongTracker> across(DragThrough(view, {{80, 130}, {80, 140}, {80, 150}}), view,
                                                ToolboxPoint {80, 120});
        across.Track();
        SphericalPosition moved;
        surface->GetSurfacePosition(moved);
        EXPECT_GT(moved.longitude - start.longitude, 20 * step) << c.what;
        EXPECT_NEAR(moved.latitude, start.latitude, 5 * step) << c.what;

        Press(view, {80, 120});
        ScriptedTracker<TLatLongTracker> down(DragThrough(view, {{90, 120}, {100, 120}, {110, 120}}), view,
                                              ToolboxPoint {80, 120});
        down.Track();
        SphericalPosition lowered;
        surface->GetSurfacePosition(lowered);
        EXPECT_LT(lowered.latitude - moved.latitude, -20 * step) << c.what;
    }
}

using SkyTrackerRectangle = TrackerFixture;

TEST_F(SkyTrackerRectangle, SidesAreMultiplesOfFourUnlessAltAndTheMovieLeavesRoomForItsStrip)
{
    TSkyView& view = MakeShownView();
    Paint(view);
    struct Case {
        const char* what;
        bool movie;
        bool alt;
        ToolboxPoint to;
        platform::ToolboxRect rect;
    };
    const Case cases[] = {
        {"picture", false, false, {33, 47}, {10, 10, 30, 46}},
        {"picture with Alt", false, true, {33, 47}, {10, 10, 33, 47}},
        {"movie above the strip", true, true, {kViewHeight + 50, 47}, {10, 10, kViewHeight - 19, 47}},
        {"movie rounded", true, false, {kViewHeight, 47}, {10, 10, 138, 46}},
    };
    for (const Case& c : cases) {
        SetAltHeld(c.alt);
        Press(view, {10, 10});
        const ToolboxPoint to = c.to;
        std::deque<std::function<void()>> script {[this, &view, to] { MoveTo(view, to); },
                                                  [this, &view, to] { Release(view, to); }};
        platform::ToolboxRect rect {};
        if (c.movie) {
            ScriptedTracker<TMovieTracker> tracker(std::move(script), view, ToolboxPoint {10, 10});
            tracker.Track();
            rect = tracker.GetRect();
        } else {
            ScriptedTracker<TPictureTracker> tracker(std::move(script), view, ToolboxPoint {10, 10});
            tracker.Track();
            rect = tracker.GetRect();
        }
        EXPECT_EQ(rect, c.rect) << c.what;
        SetAltHeld(false);
        view.EraseFeedbackOutline();
    }
}

// A Tools palette with a chosen tool in force.
class TrackerToolsPalette : public CountingToolsPalette {
public:
    std::uint8_t EffectiveTool() const override { return tool; }
    std::uint8_t tool = kGrabberTool;
};

using SkyTrackerClicks = TrackerFixture;

// A mouse-down on the view at that local point, as the window hands it on
// (the click makes the record's point local).
MouseDownRecord TrackerMouseDown(TSkyView& view, platform::ToolboxPoint local)
{
    platform::ToolboxPoint port = local;
    view.LocalToPortPoint(port);
    MouseDownRecord record;
    record.portPoint = port;
    record.localPoint = port;
    record.event.kind = platform::kMouseDownEvent;
    record.event.where = port;
    return record;
}

TEST_F(SkyTrackerClicks, EachDraggingToolPostsItsActionOnceAndTheMagnifierAtItsLimitNothing)
{
    state_->SetViewingLocation(std::make_unique<TPlanetSurfaceLocation>(state_.get(), TPlanetSurfaceLocation::kEarthId));
    TSkyView& view = MakeShownView();
    Paint(view);
    TrackerToolsPalette palette;
    const platform::ScopedInstall<TToolsPaletteInterface> installed(&palette);
    struct Case {
        const char* what;
        std::uint8_t tool;
        std::uint16_t modifiers;
        double scale;   // 0: as it is
        int posted;
        const char* undo;
    };
    const Case cases[] = {
        {"grabber", kGrabberTool, 0, 0.0, 1, "Undo Scroll"},
        {"location scroller", kLocationScrollerTool, 0, 0.0, 1, "Undo Lat/Long Change"},
        {"magnifier", kMagnificationTool, 0, 0.0, 1, "Undo Magnification Change"},
        {"magnifier out", kMagnificationTool, platform::kModifierControl, 0.0, 1, "Undo Magnification Change"},
        {"magnifier at the largest scale", kMagnificationTool, 0, kMaximumSkyScale, 0, ""},
        {"measuring", kAngularSeparationTool, 0, 0.0, 0, ""},
    };
    for (const Case& c : cases) {
        if (c.scale != 0.0) {
            view.GetProjection()->SetScale(c.scale);
        }
        state_->GetUndoHistory().Clear();
        palette.tool = c.tool;
        // The button is up already: each tracker ends at its first pass.
        platform::ReleaseAllInput();
        MouseDownRecord record = TrackerMouseDown(view, {80, 120});
        record.event.modifiers = c.modifiers;
        view.Click(record);
        EXPECT_EQ(state_->GetUndoHistory().GetCount(), c.posted) << c.what;
        EXPECT_EQ(UndoHistoryItemText(*state_), c.undo) << c.what;
        EXPECT_FALSE(IsLocationDragging()) << c.what;
    }
}

// A click of the picture tool marks nothing by itself; its double click marks
// the whole view, which Copy then takes, less the outline's own border.
TEST_F(SkyTrackerClicks, ThePictureToolsDoubleClickMarksTheWholeViewForCopy)
{
    TSkyView& view = MakeShownView();
    Paint(view);
    TrackerToolsPalette palette;
    palette.tool = kPictureAreaTool;
    const platform::ScopedInstall<TToolsPaletteInterface> installed(&palette);
    const auto copyEnabled = [&view] {
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        LPascalString255 name;
        view.FindCommandStatus(kCmdCopy, enabled, usesMark, mark, name);
        return enabled;
    };
    platform::ReleaseAllInput();
    MouseDownRecord record = TrackerMouseDown(view, {60, 90});
    record.event.time = 1000;

    view.Click(record);
    EXPECT_FALSE(view.IsPictureOutlineShown());
    EXPECT_FALSE(copyEnabled());

    record.localPoint = record.portPoint;   // the click made it local
    record.event.time = 1001;
    view.Click(record);
    ASSERT_TRUE(view.IsPictureOutlineShown());
    ASSERT_TRUE(copyEnabled());
    view.ObeyCommand(kCmdCopy, nullptr);
    const platform::Bitmap copied = platform::ClipboardImage();
    EXPECT_EQ(copied.Width(), kViewWidth - 2);
    EXPECT_EQ(copied.Height(), kViewHeight - 2);
    view.EraseFeedbackOutline();
}

// Runs an action when its event is delivered: what it posts waits for the
// next pass of event processing.
class TrackerPostRelay : public QObject {
public:
    explicit TrackerPostRelay(std::function<void()> action) : action_(std::move(action)) {}
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User) {
            return QObject::event(event);
        }
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

// A sky view that notes its releases and whether its click had returned by
// then.
class TrackerReleaseView : public TSkyView {
public:
    using TSkyView::TSkyView;
    void ClickSelf(const MouseDownRecord& record) override
    {
        inClick = true;
        TSkyView::ClickSelf(record);
        inClick = false;
    }
    void MouseUp(const platform::ToolboxEvent& event) override
    {
        releasesDuringClick += inClick ? 1 : 0;
        ++releases;
        TSkyView::MouseUp(event);
    }

    bool inClick = false;
    int releases = 0;
    int releasesDuringClick = 0;
};

TEST_F(SkyTrackerClicks, TheReleaseOfADragReachesTheViewOnceAfterTheTracker)
{
    LWindow& window = MakeWindow();
    const SPaneInfo info = window_test::PaneFrame(window, kViewLeft, kViewTop, kViewWidth, kViewHeight);
    auto* view = new TrackerReleaseView(info, SViewInfo {kViewWidth, kViewHeight, 0, 0, 1, 1, 0}, *state_, 0.5, 3.0,
                                        -1.0, true);
    view->FinishCreate();
    Paint(*view);
    TrackerToolsPalette palette;
    const platform::ScopedInstall<TToolsPaletteInterface> installed(&palette);
    QWidget* client = platform::ClientWidgetOf(*window.GetHostWindow());
    auto post = [&](QEvent::Type type, platform::ToolboxPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
        platform::ToolboxPoint port = local;
        view->LocalToPortPoint(port);
        QCoreApplication::postEvent(client, NewPostedMouseEvent(type, QPointF(port.h, port.v), GlobalOf(*view, local),
                                                                button, buttons));
    };
    const SphericalPosition gaze = view->GetProjection()->GetDirection();
    // The drag waits in the queue: the tracker's first pass sees the moves,
    // its second the release, which is held back until the click is over.
    post(QEvent::MouseMove, {90, 140}, Qt::NoButton, Qt::LeftButton);
    post(QEvent::MouseMove, {100, 160}, Qt::NoButton, Qt::LeftButton);
    TrackerPostRelay relay([&] { post(QEvent::MouseButtonRelease, {100, 160}, Qt::LeftButton, Qt::NoButton); });
    QCoreApplication::postEvent(&relay, new QEvent(QEvent::User));
    platform::ToolboxPoint port {80, 120};
    view->LocalToPortPoint(port);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(port.h, port.v), GlobalOf(*view, {80, 120}), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &press);
    QCoreApplication::sendPostedEvents();
    platform::DeliverKeptInput();
    EXPECT_EQ(view->releases, 1);
    EXPECT_EQ(view->releasesDuringClick, 0);
    EXPECT_NE(view->GetProjection()->GetDirection(), gaze) << "the sky followed the moves";
    EXPECT_EQ(UndoHistoryItemText(*state_), "Undo Scroll");
}

} // namespace
