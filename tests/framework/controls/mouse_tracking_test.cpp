/*
 * Checks that code which polls the mouse inside a click handler sees the input arriving meanwhile,
 * and that the window still receives it afterwards. The pane queues moves, a key press and a
 * release as its loop starts, then polls until the button is up and notes what it saw. The test
 * first checks those notes, then runs the event loop and counts what was delivered.
 */
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "framework/panes/pane.h"
#include "platform/qt/host_window_qt.h"
#include "platform/input_events.h"
#include "platform/key_names.h"
#include "platform/ticks.h"
#include "tests/framework/posted_mouse_events.h"
#include "tests/framework/tracking_window_fixture.h"
#include "tests/framework/window_test_support.h"

namespace {

using window_test::WindowFixture;

// A pane whose click runs a polling loop until the button is released, as
// trackers do, and that counts its mouse-ups.
class TrackingPane : public LPane {
public:
    explicit TrackingPane(LView* superView)
    {
        // Only size and superview are set; the press at (20, 20) has to fall within this 100 x 100
        // frame.
        SPaneInfo info;
        info.width = 100;
        info.height = 100;
        info.superView = superView;
        InitFromRecord(info);
    }
    void ClickSelf(const MouseDownRecord&) override
    {
        // The input must be queued before the first poll, because without a release the loop below
        // would not end.
        if (whileTracking) {
            whileTracking();
        }
        bool down = true;
        while (down) {
            // The position is read even in the pass that finds the button up, so the track has at
            // least one point and its last one is the place of the release.
            down = platform::StillDown();
            platform::ToolboxPoint mouse;
            platform::GetMouse(mouse);
            track.push_back(mouse);
            // Once the key has been seen down the flag stays set, whichever pass saw it.
            keyHeldDuringLoop = keyHeldDuringLoop || platform::IsKeyDown(platform::KeyName::kK);
        }
        // Kept apart from the running count to tell a mouse-up during the loop from one after it.
        // The initial -1 would mean that the click never reached the pane.
        mouseUpsDuringLoop = mouseUps;
    }
    void MouseUp(const platform::ToolboxEvent&) override { ++mouseUps; }

    // Runs when the loop starts: the user's input arrives meanwhile.
    std::function<void()> whileTracking;
    std::vector<platform::ToolboxPoint> track;
    bool keyHeldDuringLoop = false;
    int mouseUps = 0;
    int mouseUpsDuringLoop = -1;
};

// Counts the keys the window's commander is given.
class KeyCountingWindow : public LWindow {
public:
    using LWindow::LWindow;
    bool HandleKeyPress(const platform::ToolboxEvent&) override
    {
        ++keys;
        return true;
    }
    int keys = 0;
};

class MouseTracking : public window_test::TrackingWindowFixture {
protected:

    // Returns a heap event that the caller must pass on or free: postEvent takes ownership,
    // whereas the press given to sendEvent is held in a unique_ptr.
    static QMouseEvent* Mouse(QEvent::Type type, int h, int v, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        return NewPostedMouseEvent(type, QPointF(h, v), QPointF(100 + h, 100 + v), button, buttons);
    }
};

TEST_F(MouseTracking, APollingLoopSeesTheReleaseAndTheWindowGetsItOnceAfterwards)
{
    auto* window = new KeyCountingWindow(Info(window_test::kDocument, 2, LWindow::kAttrEnabled | LWindow::kAttrTargetable));
    auto* pane = new TrackingPane(window);
    pane->FinishCreate();
    window->Show();
    ASSERT_TRUE(window->IsActive());
    // Makes the window the target for keys, so that the K pressed during tracking has somewhere to
    // be counted.
    LCommander::SwitchTarget(window);
    QWidget* client = platform::ClientWidgetOf(*window->GetHostWindow());

    pane->whileTracking = [client] {
        QCoreApplication::postEvent(client, Mouse(QEvent::MouseMove, 30, 40, Qt::NoButton, Qt::LeftButton));
        QCoreApplication::postEvent(client, new QKeyEvent(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, "k"));
        QCoreApplication::postEvent(client, Mouse(QEvent::MouseMove, 50, 60, Qt::NoButton, Qt::LeftButton));
        QCoreApplication::postEvent(client, Mouse(QEvent::MouseButtonRelease, 50, 60, Qt::LeftButton, Qt::NoButton));
    };
    std::unique_ptr<QMouseEvent> press(Mouse(QEvent::MouseButtonPress, 20, 20, Qt::LeftButton, Qt::LeftButton));
    QCoreApplication::sendEvent(client, press.get());

    EXPECT_EQ(pane->mouseUpsDuringLoop, 0) << "the release waits until the loop has returned";
    EXPECT_TRUE(pane->keyHeldDuringLoop) << "a key pressed meanwhile is held";
    ASSERT_FALSE(pane->track.empty());
    // The point is written vertical first: {60, 50} is h = 50, v = 60, where the last move and the
    // release were posted.
    EXPECT_EQ(pane->track.back(), (platform::ToolboxPoint {60, 50})) << "GetMouse follows the moves";
    EXPECT_EQ(window->keys, 0);

    // Both rounds come before the counts are checked, so a release delivered a second time would
    // show as 2.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->mouseUps, 1) << "the window handles the release exactly once";
    EXPECT_EQ(window->keys, 1) << "the key is delivered after the loop";
}

} // namespace
