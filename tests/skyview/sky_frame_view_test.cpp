/*
 * Exercises the frame around the sky view: its two scroll bars, its status strip and the command
 * that hides and shows them. Each test makes a frame in a window of its own, then acts on it
 * through bar parts, resizes or commands, and reads the result from the projection, the bars'
 * values or the panes' places. The fixture keeps the frame made last, and its helpers work on that
 * one, so a frame has to be made before they are called. Tests that make several frames in a loop
 * delete each window before the next round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "astro/core/constants.h"
#include "astro/event_sound_ids.h"
#include "astro/ports/preference_records.h"
#include "astro/reference_frames.h"
#include "astro/sky_projection.h"
#include "framework/controls/scroll_bar.h"
#include "framework/windows/window.h"
#include "platform/native_control.h"
#include "skydata/layers/sky_point_selection.h"
#include "skyview/sky_frame_view.h"
#include "skyview/sky_status_panes.h"
#include "skyview/undo_history.h"
#include "tests/skyview/sky_view_fixture.h"

namespace {

constexpr std::int16_t kFrameTemplate = 3100;
constexpr std::int16_t kFrameModalTemplate = 3101;
// The two window kinds for which the scroll bar command is expected to be enabled; any other code,
// such as 0, stands for a window where it is not.
constexpr std::uint32_t kFrameSkyKind = platform::MakeFourCC("Sky_");
constexpr std::uint32_t kFrameFlightKind = platform::MakeFourCC("Spac");

// A plain window that answers a kind code, as the program's sky windows do.
class FrameKindWindow : public LWindow {
public:
    FrameKindWindow(const SWindowInfo& info, std::uint32_t kind) : LWindow(info), kind_(kind) {}
    std::uint32_t KindCode() const override { return kind_; }

private:
    std::uint32_t kind_;
};

// A pane's frame relative to the frame view's: left, top, width, height.
struct FramePlace {
    std::int32_t left;
    std::int32_t top;
    std::int32_t width;
    std::int32_t height;
    // Lets whole lists of places be compared with one EXPECT_EQ.
    bool operator==(const FramePlace&) const = default;
};

// Subtracts the frame's own location from the pane's, so the result does not change with the
// window's position or with the pixel by which the frame overhangs the content.
FramePlace PlaceIn(const LPane& pane, const LPane& frame)
{
    SPoint32 location;
    SPoint32 origin;
    SDimension16 size;
    pane.GetFrameLocation(location);
    frame.GetFrameLocation(origin);
    pane.GetFrameSize(size);
    return {location.h - origin.h, location.v - origin.v, size.width, size.height};
}

// Holds the latest frame as a plain pointer that does not own it. Once a test deletes the
// containing window, the helpers must not be used again until MakeFrame has run.
class SkyFrameViewTest : public SkyViewFixture {
protected:
    // A frame filling a window whose content is width x height, as the sky
    // window makes it: one pixel beyond the content on every side.
    TSkyFrameView& MakeFrame(std::int16_t width, std::int16_t height, std::uint32_t kind = kFrameSkyKind,
                             double scale = -1.0)
    {
        // The bounds run top, left, bottom, right, so height comes before width: a content of 640
        // x 480 gives {60, 60, 540, 700}.
        windows_.AddTemplate({kFrameTemplate, {60, 60, static_cast<std::int16_t>(60 + height),
                                               static_cast<std::int16_t>(60 + width)}, 0, 0, "Frame", 0});
        auto* window = new FrameKindWindow(SkyViewWindows::Info(kFrameTemplate, 2), kind);
        window->Show();
        // A content of 640 x 480 gives a frame of 642 x 482, the size from which the tests below
        // count.
        SPaneInfo info = window_test::PaneFrame(*window, -1, -1, static_cast<std::int16_t>(width + 2),
                                                static_cast<std::int16_t>(height + 2));
        info.paneID = TSkyFrameView::kPaneID;
        info.bindings = {true, true, true, true};
        // Set before the frame is constructed, so that the new window is already the default when
        // the frame and its parts are made.
        gDefaultSuperCommander = window;
        auto* frame = new TSkyFrameView(info, SViewInfo {}, *state_, 0.0, 1.0, scale);
        frame->FinishCreate();
        frame_ = frame;
        return *frame;
    }

    // Fetched anew on each call because a flip gives the view another projection; a reference kept
    // from before the flip would no longer be the one in use.
    TSkyProjection& Projection() { return *frame_->GetSkyView()->GetProjection(); }
    std::int16_t FrameCode() { return Projection().GetFrames()->GetFrameCode(); }
    void LookAt(double altitude, double azimuth)
    {
        // The position takes longitude before latitude, so the two arguments change places here.
        // The last argument asks for no redraw.
        Projection().SetGazeDirection(FrameCode(), {azimuth, altitude, 1.0}, false);
    }

    // The user's action on a bar, as the bar reports it to its scroller.
    void Work(LScrollBar* bar, platform::ScrollBarPart part, std::int32_t position = 0)
    {
        // A failed ASSERT in a helper leaves only the helper, so the calling test would go on with
        // its next line.
        ASSERT_NE(bar, nullptr);
        frame_->ScrollBarAction(*bar, part, position);
    }

    // Returns whether the command is enabled and, when asked, passes on its mark character. Both
    // start out as off and 0, so a command that nobody answers reads as disabled and unmarked.
    bool CommandStatus(std::uint16_t* mark = nullptr)
    {
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t markChar = 0;
        LPascalString255 name;
        frame_->FindCommandStatus(TSkyFrameView::kCmdScrollBars, enabled, usesMark, markChar, name);
        if (mark != nullptr) {
            *mark = markChar;
        }
        return enabled;
    }

    // Everything 7003 moves: the frame's size and the places of the sky
    // view, both bars and both status panes.
    std::vector<FramePlace> Layout()
    {
        SDimension16 size;
        frame_->GetFrameSize(size);
        // The frame's own entry has a fixed origin, so only its size counts in a comparison; the
        // entries after it are relative to the frame.
        std::vector<FramePlace> places {{0, 0, size.width, size.height}};
        // The casts give the braced list a single element type, which the loop needs to deduce it.
        for (const LPane* pane : {static_cast<const LPane*>(frame_->GetSkyView()),
                                  static_cast<const LPane*>(frame_->GetVerticalBar()),
                                  static_cast<const LPane*>(frame_->GetHorizontalBar()),
                                  static_cast<const LPane*>(frame_->GetLocationPane()),
                                  static_cast<const LPane*>(frame_->GetTimePane())}) {
            places.push_back(PlaceIn(*pane, *frame_));
        }
        return places;
    }

    TSkyFrameView* frame_ = nullptr;
};

TEST_F(SkyFrameViewTest, BarValuesTruncateTowardZeroWithTheAzimuthTurnedIntoOneCircle)
{
    struct Case {
        double degrees;
        std::int32_t altitudeValue;
        std::int32_t azimuthValue;
    };
    const Case cases[] = {
        {45.9, -45, 315},
        {-45.9, 45, 46},
        {10.2, -10, 350},
        {-10.2, 10, 11},
        {370.2, -370, 350},
        {0.0, 0, 360},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(TSkyFrameView::BarValueForAltitude(test.degrees * kRadiansPerDegree), test.altitudeValue) << test.degrees;
        EXPECT_EQ(TSkyFrameView::BarValueForAzimuth(test.degrees * kRadiansPerDegree), test.azimuthValue) << test.degrees;
    }

    // A gaze change that asks for a redraw sets both bars.
    TSkyFrameView& frame = MakeFrame(640, 480);
    // Azimuth comes first here: 10.2 degrees is expected on the horizontal bar as 360 - 10 = 350,
    // and 45.9 degrees on the vertical bar as -45.
    Projection().SetGazeDirection(FrameCode(), {10.2 * kRadiansPerDegree, 45.9 * kRadiansPerDegree, 1.0}, true);
    EXPECT_EQ(frame.GetVerticalBar()->GetValue(), -45);
    EXPECT_EQ(frame.GetHorizontalBar()->GetValue(), 350);
    // The vertical range is symmetric because altitude is negated, which puts the zenith at the
    // top end. The horizontal bar must reach 360, since azimuth 0 maps there and not to 0.
    EXPECT_EQ(frame.GetVerticalBar()->GetMinValue(), -90);
    EXPECT_EQ(frame.GetVerticalBar()->GetMaxValue(), 90);
    EXPECT_EQ(frame.GetHorizontalBar()->GetMaxValue(), 360);

    // A flip replaces the projection: the bars follow the new one.
    frame.GetSkyView()->SetFlipMode(kCmdFlipHorizontal);
    // Azimuth -20.5 turns into 339.5, is cut to 339 and gives 360 - 339 = 21.
    Projection().SetGazeDirection(FrameCode(), {-20.5 * kRadiansPerDegree, 30.1 * kRadiansPerDegree, 1.0}, true);
    EXPECT_EQ(frame.GetVerticalBar()->GetValue(), -30);
    EXPECT_EQ(frame.GetHorizontalBar()->GetValue(), 21);
}

TEST_F(SkyFrameViewTest, ArrowsStepAFifteenthOfTheFieldAndPagesTheWholeField)
{
    TSkyFrameView& frame = MakeFrame(640, 480, kFrameSkyKind, 3000.0);
    double horizontal = 0.0;
    double vertical = 0.0;
    frame.GetSkyView()->GetFieldOfView(horizontal, vertical);
    ASSERT_GT(vertical, 0.0);
    // Keeps the largest upward step small: a page up from altitude 0.1 ends below 0.6 radians, far
    // from the zenith, so the plain sums expected below hold.
    ASSERT_LT(vertical, 0.5);
    struct Case {
        bool verticalBar;
        std::int16_t part;
        double step;
    };
    // Up parts add to the angle and down parts subtract, on both bars. With a vertical field of
    // 0.45 radians an arrow would move 0.03 and a page 0.45.
    const Case cases[] = {
        {true, kScrollPartLineUp, vertical / 15.0},
        {true, kScrollPartLineDown, -vertical / 15.0},
        {true, kScrollPartPageUp, vertical},
        {true, kScrollPartPageDown, -vertical},
        {false, kScrollPartLineUp, horizontal / 15.0},
        {false, kScrollPartPageDown, -horizontal},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << (test.verticalBar ? "vertical " : "horizontal ") << test.part);
        // Each case starts again from the same gaze, so steps do not add up from one case to the
        // next.
        LookAt(0.1, 1.0);
        if (test.verticalBar) {
            frame.VertScrollAction(test.part);
            EXPECT_NEAR(Projection().GetAltitude(), 0.1 + test.step, 1e-9);
            EXPECT_NEAR(Projection().GetAzimuth(), 1.0, 1e-9);
            EXPECT_EQ(frame.GetVerticalBar()->GetValue(), TSkyFrameView::BarValueForAltitude(0.1 + test.step));
        } else {
            frame.HorizScrollAction(test.part);
            EXPECT_NEAR(Projection().GetAzimuth(), 1.0 + test.step, 1e-9);
            EXPECT_NEAR(Projection().GetAltitude(), 0.1, 1e-9);
            EXPECT_EQ(frame.GetHorizontalBar()->GetValue(), TSkyFrameView::BarValueForAzimuth(1.0 + test.step));
        }
    }
}

// Presses on both bars up to the mouse release count as one scroll: one sound, one entry in the
// undo history, and one undo that brings back both gaze and selection.
TEST_F(SkyFrameViewTest, AScrollSequenceIsOneUndoableScroll)
{
    TSkyFrameView& frame = MakeFrame(640, 480, kFrameSkyKind, 3000.0);
    TSkyView& view = *frame.GetSkyView();
    view.SetSelection(std::make_unique<TSkyPointSelection>(Projection().GetVector()), false, false);
    ASSERT_NE(view.GetViewSelection(), nullptr);
    // A copy is needed because the first press clears the view's selection, and the undone one has
    // to be compared with something.
    const std::unique_ptr<TSkyObjectSelection> selected = view.GetViewSelection()->Clone();
    const SphericalPosition before = Projection().GetDirection();
    // Counted beforehand, as only the increase matters and the history need not be empty at this
    // point.
    const std::int32_t actions = state_->GetUndoHistory().GetCount();
    // Cleared so that the check after the first press shows that the press itself marks the state
    // as changed.
    state_->SetChanged(false);

    Work(frame.GetVerticalBar(), platform::ScrollBarPart::kLineUp);
    EXPECT_TRUE(frame.IsScrollSequenceRunning());
    EXPECT_EQ(view.GetViewSelection(), nullptr);
    EXPECT_TRUE(state_->IsChanged());
    Work(frame.GetVerticalBar(), platform::ScrollBarPart::kLineUp);
    Work(frame.GetHorizontalBar(), platform::ScrollBarPart::kPageDown);
    Work(frame.GetVerticalBar(), platform::ScrollBarPart::kPageUp);
    Work(frame.GetVerticalBar(), platform::ScrollBarPart::kMouseRelease);
    EXPECT_FALSE(frame.IsScrollSequenceRunning());
    EXPECT_TRUE(view.IsRedrawPending());

    EXPECT_EQ(std::count(application_.sounds.begin(), application_.sounds.end(), kSoundScrollingStarted), 1);
    ASSERT_EQ(state_->GetUndoHistory().GetCount(), actions + 1);
    // Makes sure the gaze really moved, without which the checks after the undo would prove
    // nothing. By the steps of the test above, two arrows and a page up come to 17/15 of the
    // vertical field.
    EXPECT_GT(std::abs(Projection().GetAltitude() - before.latitude), 0.01);

    state_->GetUndoHistory().Undo();
    EXPECT_NEAR(Projection().GetAltitude(), before.latitude, 1e-9);
    EXPECT_NEAR(Projection().GetAzimuth(), before.longitude, 1e-9);
    ASSERT_NE(view.GetViewSelection(), nullptr);
    EXPECT_TRUE(view.GetViewSelection()->IsSame(*selected));

    // The next press begins a new sequence with its own step.
    Work(frame.GetHorizontalBar(), platform::ScrollBarPart::kLineDown);
    Work(frame.GetHorizontalBar(), platform::ScrollBarPart::kMouseRelease);
    // The count runs over the whole test: one sound from the first sequence and one from this.
    EXPECT_EQ(std::count(application_.sounds.begin(), application_.sounds.end(), kSoundScrollingStarted), 2);
}

// With the preference on, each thumb movement turns the gaze and draws at once. With it off,
// nothing moves until the thumb is released. Both ways end at the same altitude with a redraw
// still pending.
TEST_F(SkyFrameViewTest, ThumbDragsFollowTheDynamicScrollingPreference)
{
    for (const bool dynamic : {false, true}) {
        SCOPED_TRACE(dynamic ? "dynamic scrolling on" : "dynamic scrolling off");
        PreferenceRecords records;
        records.preferences.dynamicScrolling = dynamic ? 1 : 0;
        // Declared after the records it installs, so it is destroyed before them at the end of
        // each round.
        const platform::ScopedInstall<PreferenceRecords> installed(&records);
        ViewPlugInManager plugIns;
        const platform::ScopedInstall<TPlugInManagerInterface> installedPlugIns(&plugIns);
        TSkyFrameView& frame = MakeFrame(640, 480);
        LookAt(0.0, 1.0);
        Paint(*frame.GetSkyView());
        // The baseline is taken after a first painting, so that only drawings caused by the drag
        // are counted; the plug-in manager's preparations serve as the count.
        const int drawings = plugIns.preparations;

        // Bar values are negated altitudes, so -30 and then -40 ask for 30 and 40 degrees above
        // the horizon.
        Work(frame.GetVerticalBar(), platform::ScrollBarPart::kThumbTrack, -30);
        Work(frame.GetVerticalBar(), platform::ScrollBarPart::kThumbTrack, -40);
        if (dynamic) {
            EXPECT_NEAR(Projection().GetAltitude(), 40.0 * kRadiansPerDegree, 1e-9);
            EXPECT_EQ(plugIns.preparations, drawings + 2);
        } else {
            EXPECT_NEAR(Projection().GetAltitude(), 0.0, 1e-9);
            EXPECT_EQ(plugIns.preparations, drawings);
        }
        Work(frame.GetVerticalBar(), platform::ScrollBarPart::kThumbRelease, -40);
        Work(frame.GetVerticalBar(), platform::ScrollBarPart::kMouseRelease);
        EXPECT_NEAR(Projection().GetAltitude(), 40.0 * kRadiansPerDegree, 1e-9);
        // Releasing the thumb adds no drawing of its own; the count rises only with the painting
        // below.
        EXPECT_EQ(plugIns.preparations, drawings + (dynamic ? 2 : 0));
        EXPECT_TRUE(frame.GetSkyView()->IsRedrawPending());
        Paint(*frame.GetSkyView());
        EXPECT_GT(plugIns.preparations, drawings + (dynamic ? 2 : 0));
        // Deleted while this round's preferences and plug-in manager are still installed, as both
        // go at the closing brace.
        delete frame.GetContainingWindow();
    }
}

TEST_F(SkyFrameViewTest, StatusStripWidensPast365PixelsAndNarrowsBelow)
{
    TSkyFrameView& frame = MakeFrame(300, 240);
    const auto strip = [&] {
        return std::vector<FramePlace> {PlaceIn(*frame.GetLocationPane(), frame), PlaceIn(*frame.GetTimePane(), frame),
                                        PlaceIn(*frame.GetHorizontalBar(), frame)};
    };
    // Both layouts are computed from the current frame size. At 302 x 242 the panes' top is 224
    // and the bar runs from 41 for 246 pixels to 287, which leaves 15 pixels at the right edge.
    const auto narrowStrip = [&] {
        SDimension16 size;
        frame.GetFrameSize(size);
        const std::int32_t top = size.height - 18;
        return std::vector<FramePlace> {{1, top, 20, 17}, {21, top, 20, 17}, {41, size.height - 17, size.width - 56, 16}};
    };
    // The bar again ends 15 pixels before the right edge. At the smallest wide frame, 365, it is
    // 84 pixels long.
    const auto wideStrip = [&] {
        SDimension16 size;
        frame.GetFrameSize(size);
        const std::int32_t top = size.height - 18;
        return std::vector<FramePlace> {{1, top, 100, 17}, {101, top, 165, 17}, {266, size.height - 17, size.width - 281, 16}};
    };
    EXPECT_EQ(strip(), narrowStrip());

    struct Step {
        std::int16_t dw;
        std::int16_t dh;
        bool wide;
    };
    // The frame is 302 wide: 364 is still narrow, 365 wide.
    const Step steps[] = {{62, 0, false}, {1, 20, true}, {300, -10, true}, {-301, 0, false}, {-100, 0, false},
                          {400, 0, true}};
    for (const Step& step : steps) {
        frame.ResizeFrameBy(step.dw, step.dh, false);
        SDimension16 size;
        frame.GetFrameSize(size);
        SCOPED_TRACE(testing::Message() << "width " << size.width);
        EXPECT_EQ(strip(), step.wide ? wideStrip() : narrowStrip());
    }
    EXPECT_EQ(frame.GetLocationPane()->GetPaneID(), TSkyFrameView::kLocationPaneID);
    EXPECT_EQ(frame.GetTimePane()->GetPaneID(), TSkyFrameView::kTimePaneID);
}

// Runs the command twice from either starting state. The first run must flip visibility, mark and
// size together; the second must bring back exactly the first layout.
TEST_F(SkyFrameViewTest, ScrollBarsCommandHidesAndShowsTheBarsAndRestoresTheFrame)
{
    for (const bool madeShown : {true, false}) {
        SCOPED_TRACE(madeShown ? "made with bars" : "made without bars");
        PreferenceRecords records;
        records.savedState.scrollBars = madeShown ? 1 : 0;
        const platform::ScopedInstall<PreferenceRecords> installed(&records);
        TSkyFrameView& frame = MakeFrame(640, 480);
        SDimension16 size;
        frame.GetFrameSize(size);
        // A frame made without bars is larger by the allowance, which is what hiding the bars
        // later adds as well.
        const std::int16_t allowanceW = madeShown ? 0 : TSkyFrameView::kScrollBarAllowanceWidth;
        const std::int16_t allowanceH = madeShown ? 0 : TSkyFrameView::kScrollBarAllowanceHeight;
        EXPECT_EQ(size.width, 642 + allowanceW);
        EXPECT_EQ(size.height, 482 + allowanceH);
        EXPECT_EQ(frame.AreBarsShown(), madeShown);
        EXPECT_EQ(frame.GetVerticalBar()->IsVisible(), madeShown);
        EXPECT_EQ(frame.GetTimePane()->IsVisible(), madeShown);
        // The sky view keeps its place at (3, 3); the bars take what it leaves.
        EXPECT_EQ(PlaceIn(*frame.GetSkyView(), frame), (FramePlace {3, 3, size.width - 21, size.height - 22}));

        const std::vector<FramePlace> first = Layout();
        std::uint16_t mark = 0;
        EXPECT_TRUE(CommandStatus(&mark));
        EXPECT_EQ(mark, madeShown ? LWindow::kCheckMark : 0);
        EXPECT_TRUE(frame.ObeyCommand(TSkyFrameView::kCmdScrollBars, nullptr));
        EXPECT_EQ(frame.AreBarsShown(), !madeShown);
        for (const LPane* pane : {static_cast<const LPane*>(frame.GetVerticalBar()),
                                  static_cast<const LPane*>(frame.GetHorizontalBar()),
                                  static_cast<const LPane*>(frame.GetLocationPane()),
                                  static_cast<const LPane*>(frame.GetTimePane())}) {
            EXPECT_EQ(pane->IsVisible(), !madeShown);
        }
        SDimension16 toggled;
        frame.GetFrameSize(toggled);
        // Hiding the bars enlarges the frame by the allowance and showing them takes it away
        // again, so a frame made without bars shrinks here to 642 x 482.
        const std::int16_t sign = madeShown ? 1 : -1;
        EXPECT_EQ(toggled.width, size.width + sign * TSkyFrameView::kScrollBarAllowanceWidth);
        EXPECT_EQ(toggled.height, size.height + sign * TSkyFrameView::kScrollBarAllowanceHeight);
        CommandStatus(&mark);
        EXPECT_EQ(mark, madeShown ? 0 : LWindow::kCheckMark);

        frame.ObeyCommand(TSkyFrameView::kCmdScrollBars, nullptr);
        EXPECT_EQ(Layout(), first);
        EXPECT_EQ(frame.AreBarsShown(), madeShown);
        delete frame.GetContainingWindow();
    }
}

// Checks each condition on its own: first the window's kind, then full screen, then a modal
// window. After the last two the command must be enabled again, which shows that the condition
// alone had turned it off.
TEST_F(SkyFrameViewTest, ScrollBarsCommandNeedsASkyWindowInNormalModeWithoutAModalWindow)
{
    struct Case {
        const char* name;
        std::uint32_t kind;
        bool enabled;
    };
    const Case cases[] = {
        {"sky window", kFrameSkyKind, true},
        {"space-flight window", kFrameFlightKind, true},
        {"another window", 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        MakeFrame(400, 300, test.kind);
        EXPECT_EQ(CommandStatus(), test.enabled);
        delete frame_->GetContainingWindow();
    }

    TSkyFrameView& frame = MakeFrame(400, 300);
    LWindow* window = frame.GetContainingWindow();
    window->SetFullScreen(true);
    EXPECT_FALSE(CommandStatus());
    window->SetFullScreen(false);
    EXPECT_TRUE(CommandStatus());

    windows_.AddTemplate({kFrameModalTemplate, {200, 200, 300, 400}, 5, 0, "Modal", 0});
    // This window has nothing to do with the frame's; that it is modal and shown is enough to
    // disable the command.
    auto* modal = new LWindow(SkyViewWindows::Info(kFrameModalTemplate, 0, LWindow::kAttrModal | LWindow::kAttrEnabled));
    modal->Show();
    EXPECT_FALSE(CommandStatus());
    delete modal;
    EXPECT_TRUE(CommandStatus());
}

} // namespace
