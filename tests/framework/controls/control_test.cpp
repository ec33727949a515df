/*
 * Checks a control's value and its mouse tracking. The value tests use controls outside any window
 * and watch clamping, bounds and broadcasts through a listener. The tracking tests place a
 * RecordingControl in a shown window and send a press to the client widget; the control's tracking
 * loop then runs inside that call, and each HotSpotAction runs one script step that queues further
 * moves or a release. The recorded actions and results are examined once the press returns, so a
 * script for a control that is hit has to lead to a release.
 */
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/controls/control.h"
#include "framework/core/listener.h"
#include "framework/io/memory_stream.h"
#include "platform/qt/host_window_qt.h"
#include "platform/input_events.h"
#include "platform/ticks.h"
#include "tests/framework/posted_mouse_events.h"
#include "tests/framework/scripted_events.h"
#include "tests/framework/tracking_window_fixture.h"
#include "tests/framework/window_test_support.h"

namespace {

using window_test::Bytes;
using window_test::Put16;
using window_test::Put32;
using window_test::WindowFixture;

struct Action {
    std::int16_t hotSpot;
    bool currInside;
    bool prevInside;
    std::uint32_t ticks;
};

// A control that records its hot-spot calls; FindHotSpot answers hotSpot,
// and a set mouse position replaces the tracked one.
class RecordingControl : public LControl {
public:
    using LControl::LControl;

    // Ignores the point: a nonzero answer counts as a hit wherever the press falls, and 0 means no
    // hot spot.
    std::int16_t FindHotSpot(platform::ToolboxPoint) override { return hotSpot; }
    void HotSpotAction(std::int16_t spot, bool currInside, bool prevInside) override
    {
        actions.push_back({spot, currInside, prevInside, platform::Ticks()});
        // Runs after the call is recorded, so the input queued by a step can only affect later
        // passes of the loop.
        RunNextScriptStep(script);
    }
    void HotSpotResult(std::int16_t spot) override { results.push_back(spot); }

    bool FocusDraw() override
    {
        ++focuses;
        return LControl::FocusDraw();
    }
    void GetMouseLocal(platform::ToolboxPoint& point) override
    {
        if (mouse) {
            point = *mouse;
        } else {
            LControl::GetMouseLocal(point);
        }
    }

    std::int16_t hotSpot = 1;
    std::optional<platform::ToolboxPoint> mouse;
    // The user's next input, one step per HotSpotAction: each pass of the
    // tracking loop sees one event.
    std::deque<std::function<void()>> script;
    std::vector<Action> actions;
    std::vector<std::int16_t> results;
    int focuses = 0;
};

class ValueListener : public LListener {
public:
    void ListenToMessage(std::int32_t message, void* param) override
    {
        heard.push_back({message, *static_cast<std::int32_t*>(param)});
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> heard;
};

// The frame covers 10 to 50 across and 10 to 30 down, so the points (20, 20), (25, 22) and (35,
// 28) used below are inside and (200, 150) is outside.
SPaneInfo Frame(LView* superView = nullptr)
{
    SPaneInfo info;
    info.paneID = 5;
    info.width = 40;
    info.height = 20;
    info.left = 10;
    info.top = 10;
    info.superView = superView;
    return info;
}

using Heard = std::vector<std::pair<std::int32_t, std::int32_t>>;

constexpr auto kAway = static_cast<std::int32_t>(platform::MakeFourCC("Away"));

TEST(Control, SetValueClampsWithTheMinimumFirstAndBroadcastsOnlyChanges)
{
    struct Case {
        std::int32_t min;
        std::int32_t max;
        std::int32_t start;
        std::int32_t set;
        std::int32_t expected;
    };
    // With the minimum 10 above the maximum 0, 3 is below the minimum and gives 10, while 11
    // passes that test, exceeds the maximum and gives 0.
    const Case cases[] = {
        {0, 10, 5, -3, 0},     // below
        {0, 10, 5, 12, 10},    // above
        {0, 10, 5, 7, 7},      // inside
        {10, 0, 5, 3, 10},     // minimum above maximum: below the minimum
        {10, 0, 5, 11, 0},     // and above it: the maximum
    };
    for (const Case& c : cases) {
        RecordingControl control(Frame(), 300, c.start, c.min, c.max);
        ValueListener listener;
        control.AddListener(&listener);
        control.SetValue(c.set);
        EXPECT_EQ(control.GetValue(), c.expected) << c.min << ".." << c.max << " set " << c.set;
        EXPECT_EQ(listener.heard, (Heard {{300, c.expected}}));
        // With crossed bounds the stored value isn't stable: 10 set again is not below 10 but is
        // above 0, so it becomes 0 and broadcasts. The repeat is tried only where the bounds are
        // in order.
        if (c.min <= c.max) {
            control.SetValue(c.expected);
            EXPECT_EQ(listener.heard.size(), 1u) << "the stored value again broadcasts nothing";
        }
    }

    RecordingControl silent(Frame(), 0, 0, 0, 10);
    ValueListener listener;
    silent.AddListener(&listener);
    silent.SetValue(4);
    silent.IncrementValue(3);
    EXPECT_EQ(silent.GetValue(), 7);
    EXPECT_TRUE(listener.heard.empty()) << "message 0 broadcasts nothing";
}

TEST(Control, NewBoundsMoveTheValueOnlyWhenTheyCutIt)
{
    RecordingControl control(Frame(), kAway, 5, 0, 10);
    ValueListener listener;
    control.AddListener(&listener);
    control.SetMinValue(3);
    control.SetMaxValue(8);
    EXPECT_TRUE(listener.heard.empty());
    control.SetMinValue(6);
    EXPECT_EQ(listener.heard, (Heard {{kAway, 6}}));
    // The value 6 exceeds the new maximum 2, but 2 would be below the minimum 6, so 6 stays and
    // nothing is broadcast.
    control.SetMaxValue(2);
    EXPECT_EQ(control.GetValue(), 6) << "the minimum is tested first";
    EXPECT_EQ(control.GetMaxValue(), 2);
    // Lowering the minimum does not test the value against the maximum: 6 stays above 2 here, and
    // the final list shows no broadcast between 6 and 4.
    control.SetMinValue(-5);
    control.SetMaxValue(4);
    EXPECT_EQ(control.GetValue(), 4);
    EXPECT_EQ(listener.heard, (Heard {{kAway, 6}, {kAway, 4}}));
}

TEST(Control, ALayoutValueOutsideItsBoundsIsKeptUntilTheFirstSetValue)
{
    Bytes bytes;
    Put32(bytes, 7);                  // pane id
    Put16(bytes, 50);
    Put16(bytes, 20);
    bytes.insert(bytes.end(), {1, 1, 0, 0, 0, 0});
    Put32(bytes, 3);
    Put32(bytes, 4);
    Put32(bytes, 0);                  // user constant
    Put32(bytes, 0);                  // no superview
    // The control's part follows the pane's 30 bytes: value message, value, minimum and maximum, 4
    // bytes each, which brings the marker to 46.
    Put32(bytes, kAway);
    Put32(bytes, 99);
    Put32(bytes, -10);
    Put32(bytes, 20);
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    RecordingControl control(stream);
    EXPECT_EQ(stream.GetMarker(), 46);
    EXPECT_EQ(control.GetPaneID(), 7);
    EXPECT_EQ(control.GetValueMessage(), kAway);
    EXPECT_EQ(control.GetValue(), 99);
    EXPECT_EQ(control.GetMinValue(), -10);
    EXPECT_EQ(control.GetMaxValue(), 20);
    // 99 is the stored value, yet it ends as 20: being equal to the stored value does not spare it
    // from clamping.
    control.SetValue(99);
    EXPECT_EQ(control.GetValue(), 20);
}

class ControlTracking : public window_test::TrackingWindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        window_ = new LWindow(Info(window_test::kDocument, 2));
        control_ = new RecordingControl(Frame(window_), 0, 0, 0, 1);
        control_->FinishCreate();
        window_->Show();
        client_ = platform::ClientWidgetOf(*window_->GetHostWindow());
    }


    void Post(QEvent::Type type, int h, int v, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // Posted, not sent: the event waits in Qt's queue until the tracking loop fetches it. The
        // global point is the local one plus 100 each way.
        QCoreApplication::postEvent(client_,
                                    NewPostedMouseEvent(type, QPointF(h, v), QPointF(100 + h, 100 + v), button, buttons));
    }
    // As in Qt's own events, a move names no button but reports the left one as held, and a
    // release names the button that is no longer held.
    void Move(int h, int v) { Post(QEvent::MouseMove, h, v, Qt::NoButton, Qt::LeftButton); }
    void Release(int h, int v) { Post(QEvent::MouseButtonRelease, h, v, Qt::LeftButton, Qt::NoButton); }

    // Presses at the port point (h, v); while the control tracks, each
    // HotSpotAction posts the next step of the user's input.
    void PressAt(int h, int v, std::deque<std::function<void()>> script)
    {
        control_->script = std::move(script);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(h, v), QPointF(100 + h, 100 + v), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(client_, &press);
    }

    LWindow* window_ = nullptr;
    RecordingControl* control_ = nullptr;
    QWidget* client_ = nullptr;
};

TEST_F(ControlTracking, AClickOutsideEveryHotSpotDoesNothing)
{
    control_->hotSpot = 0;
    // Queued before the press because the script is empty: if tracking did start, this release
    // would end it.
    Release(20, 20);
    PressAt(20, 20, {});
    EXPECT_EQ(control_->focuses, 0);
    EXPECT_TRUE(control_->actions.empty());
    EXPECT_TRUE(control_->results.empty());
}

TEST_F(ControlTracking, DraggingOutAndBackThenReleasingInsideGivesOneResult)
{
    control_->hotSpot = 3;
    PressAt(20, 20, {[this] { Move(200, 150); }, [this] { Move(25, 22); }, [this] { Release(25, 22); }});
    ASSERT_EQ(control_->results, (std::vector<std::int16_t> {3}));
    ASSERT_FALSE(control_->actions.empty());
    EXPECT_TRUE(control_->actions.front().currInside);
    EXPECT_FALSE(control_->actions.front().prevInside);
    // Coming back counts only after going out; the first action, inside with prevInside false,
    // would otherwise look like a return.
    bool wentOut = false;
    bool cameBack = false;
    for (const Action& action : control_->actions) {
        EXPECT_EQ(action.hotSpot, 3);
        wentOut = wentOut || (!action.currInside && action.prevInside);
        cameBack = cameBack || (wentOut && action.currInside && !action.prevInside);
    }
    EXPECT_TRUE(wentOut);
    EXPECT_TRUE(cameBack);
}

TEST_F(ControlTracking, AReleaseOutsideGivesNoResultAndLeavesTheLookNormal)
{
    PressAt(20, 20, {[this] { Move(200, 150); }, [this] { Release(200, 150); }});
    EXPECT_TRUE(control_->results.empty());
    ASSERT_FALSE(control_->actions.empty());
    EXPECT_FALSE(control_->actions.back().currInside);
}

TEST_F(ControlTracking, TheReleasePointComesFromTheHeldBackRelease)
{
    control_->mouse = platform::ToolboxPoint {20, 20};   // local: always inside while polling
    // Polling reports (20, 20) to the end, so the last action is still inside. The release carries
    // (200, 150), and that point decides that there is no result.
    PressAt(20, 20, {[this] { Move(30, 25); }, [this] { Release(200, 150); }});
    EXPECT_TRUE(control_->results.empty()) << "released outside the frame";
    ASSERT_FALSE(control_->actions.empty());
    EXPECT_TRUE(control_->actions.back().currInside);
}

TEST_F(ControlTracking, MovesAndTheReleaseSeenInOnePassTakeTheReleasesOwnPoint)
{
    struct Case {
        bool pollInside;   // the polled mouse stays inside whatever the moves say
        QPoint moves[2];
        QPoint release;
        std::size_t results;
    };
    // In each row the release disagrees with what came before it: the first ends outside after
    // staying inside, the second inside after moves outside.
    const Case cases[] = {
        {true, {{30, 25}, {35, 28}}, {200, 150}, 0},
        {false, {{200, 150}, {210, 160}}, {25, 22}, 1},
    };
    for (const Case& c : cases) {
        control_->results.clear();
        control_->mouse.reset();
        if (c.pollInside) {
            control_->mouse = platform::ToolboxPoint {20, 20};
        }
        // One step queues all three events, so a single pass of the loop can meet them together.
        // The step runs within PressAt, while c is alive.
        PressAt(20, 20, {[this, &c] {
            Move(c.moves[0].x(), c.moves[0].y());
            Move(c.moves[1].x(), c.moves[1].y());
            Release(c.release.x(), c.release.y());
        }});
        EXPECT_EQ(control_->results.size(), c.results) << "released at " << c.release.x() << ", " << c.release.y();
        // Clears what this row left queued or kept back, so that the next row's press starts
        // without old input.
        QCoreApplication::sendPostedEvents();
        platform::DeliverKeptInput();
    }
}

TEST_F(ControlTracking, ASimulatedClickShowsThePressedLookForEightTicksWhenEnabled)
{
    // Each reading advances the clock by one, so the wait for the click ends without real time
    // passing.
    std::uint32_t ticks = 1000;
    platform::SetTickSourceForTesting([&ticks] { return ticks++; });

    control_->Disable();
    control_->SimulateHotSpotClick(2);
    control_->Enable();
    control_->Hide();
    control_->SimulateHotSpotClick(2);
    EXPECT_TRUE(control_->actions.empty());
    EXPECT_TRUE(control_->results.empty());

    control_->Show();
    control_->SimulateHotSpotClick(2);
    ASSERT_EQ(control_->actions.size(), 2u);
    EXPECT_TRUE(control_->actions[0].currInside);
    EXPECT_FALSE(control_->actions[0].prevInside);
    EXPECT_FALSE(control_->actions[1].currInside);
    EXPECT_TRUE(control_->actions[1].prevInside);
    // The two calls are at least 8 ticks apart; the margin of 3 leaves room for the readings
    // themselves, the recorder's included, which advance the clock too.
    EXPECT_GE(control_->actions[1].ticks - control_->actions[0].ticks, LControl::kSimulatedClickTicks);
    EXPECT_LE(control_->actions[1].ticks - control_->actions[0].ticks, LControl::kSimulatedClickTicks + 3);
    EXPECT_EQ(control_->results, (std::vector<std::int16_t> {2}));
}

} // namespace
