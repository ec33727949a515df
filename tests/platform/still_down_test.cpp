/*
 * Exercises the platform calls that a press-and-hold loop makes while Qt's event loop is not
 * running. Send hands an event straight to the input path, while Post leaves it in Qt's queue,
 * where StillDown has to find it. What StillDown takes off the queue is kept for EventAvail to
 * look at, and reaches dispatched_ once processEvents runs or a newer input event arrives. The
 * last two tests cover Delay, which lets time pass and painting happen but leaves input and posted
 * calls waiting.
 */
#include <QWidget>

#include "tests/platform/input_test_support.h"

namespace {

using platform::InputAction;

class StillDownService : public input_test::InputFixture {};

TEST_F(StillDownService, KeepsInputDuringTheLoopAndDeliversItAfterwardsInOrder)
{
    // Local is global less 200 down and 100 across, so a kept event must carry the inverse sum:
    // the release at local (41, 51) is expected at h 141, v 251.
    platform::SetGlobalToLocalHook([](platform::ToolboxPoint global) {
        return platform::ToolboxPoint {static_cast<std::int16_t>(global.v - 200), static_cast<std::int16_t>(global.h - 100)};
    });
    Send(Mouse(QEvent::MouseButtonPress, 10, 10, Qt::LeftButton, Qt::LeftButton));
    ASSERT_EQ(dispatched_.size(), 1u);
    dispatched_.clear();

    // A move with the left button still held leaves StillDown true but updates the position
    // GetMouse gives. ToolboxPoint takes v first, so x 20, y 30 reads back as {30, 20}.
    Post(Mouse(QEvent::MouseMove, 20, 30, Qt::NoButton, Qt::LeftButton));
    EXPECT_TRUE(platform::StillDown());
    platform::ToolboxPoint mouse;
    platform::GetMouse(mouse);
    EXPECT_EQ(mouse, (platform::ToolboxPoint {30, 20}));

    Post(Mouse(QEvent::MouseMove, 40, 50, Qt::NoButton, Qt::LeftButton));
    Post(Mouse(QEvent::MouseButtonRelease, 41, 51, Qt::LeftButton, Qt::NoButton));
    Post(Key(QEvent::KeyPress, Qt::Key_X, "x"));
    EXPECT_FALSE(platform::StillDown());
    EXPECT_TRUE(dispatched_.empty()) << "nothing is dispatched inside the loop";
    platform::GetMouse(mouse);
    EXPECT_EQ(mouse, (platform::ToolboxPoint {51, 41}));

    platform::ToolboxEvent release;
    ASSERT_TRUE(platform::EventAvail(platform::kMouseUpMask, &release));
    EXPECT_EQ(release.kind, platform::kMouseUpEvent);
    EXPECT_EQ(release.where.h, 141);
    EXPECT_EQ(release.where.v, 251);
    // The press was dispatched before the loop began, so it must not turn up again among the kept
    // events.
    EXPECT_FALSE(platform::EventAvail(platform::kMouseDownMask, nullptr));

    // Back in the event loop: the release, then the key; the moves are gone.
    QCoreApplication::processEvents();
    ASSERT_EQ(dispatched_.size(), 2u);
    EXPECT_EQ(dispatched_[0].action, InputAction::kMouseUp);
    EXPECT_EQ(dispatched_[0].window, &windowToken_);
    EXPECT_EQ(dispatched_[0].local, (platform::ToolboxPoint {51, 41}));
    EXPECT_EQ(dispatched_[1].action, InputAction::kKeyDown);
    EXPECT_EQ(dispatched_[1].event.message & platform::kCharacterMask, static_cast<std::uint32_t>('x'));
    EXPECT_FALSE(platform::EventAvail(platform::kEveryEventMask, nullptr));
}

TEST_F(StillDownService, KeptInputGoesBeforeNewerInput)
{
    Send(Mouse(QEvent::MouseButtonPress, 1, 1, Qt::LeftButton, Qt::LeftButton));
    dispatched_.clear();
    Post(Mouse(QEvent::MouseButtonRelease, 1, 1, Qt::LeftButton, Qt::NoButton));
    EXPECT_FALSE(platform::StillDown());

    // An event that reaches the filter before the delivery request runs.
    Send(Key(QEvent::KeyPress, Qt::Key_Y, "y"));
    // The key was sent directly while the release was still kept, so sending it has to flush the
    // release first; otherwise the key would overtake an older event.
    ASSERT_EQ(dispatched_.size(), 2u);
    EXPECT_EQ(dispatched_[0].action, InputAction::kMouseUp);
    EXPECT_EQ(dispatched_[1].key, platform::KeyName::kY);
    QCoreApplication::processEvents();
    // The delivery request left over from StillDown now finds nothing to deliver; a count of 3
    // would mean the release came twice.
    EXPECT_EQ(dispatched_.size(), 2u);
}

TEST_F(StillDownService, KeptInputOfAnUnwatchedWindowIsDropped)
{
    Send(Mouse(QEvent::MouseButtonPress, 1, 1, Qt::LeftButton, Qt::LeftButton));
    dispatched_.clear();
    Post(Mouse(QEvent::MouseButtonRelease, 1, 1, Qt::LeftButton, Qt::NoButton));
    EXPECT_FALSE(platform::StillDown());
    platform::UnwatchInputWindow(&receiver_);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dispatched_.empty());
}

TEST_F(StillDownService, DelayWaitsTheTicksAndLeavesInputQueued)
{
    // Each reading moves the clock on by one tick, so Delay ends without real waiting. The bounds
    // of 7 and 9 allow one tick either side of the 8 asked for, depending on how the readings
    // fall.
    platform::SetTickSourceForTesting([this] { return ticks_++; });
    Post(Key(QEvent::KeyPress, Qt::Key_Q, "q"));
    const std::uint32_t before = ticks_;
    std::uint32_t finalTicks = 0;
    platform::Delay(8, &finalTicks);
    EXPECT_GE(finalTicks - before, 7u);
    EXPECT_LE(finalTicks - before, 9u);
    EXPECT_TRUE(dispatched_.empty());
    EXPECT_FALSE(platform::EventAvail(platform::kKeyDownMask, nullptr)) << "the key was not even seen";

    QCoreApplication::processEvents();
    ASSERT_EQ(dispatched_.size(), 1u);
    EXPECT_EQ(dispatched_[0].key, platform::KeyName::kQ);
}

TEST_F(StillDownService, DelayLetsOnlyScreenUpdatesThrough)
{
    // An empty function brings the real clock back, so this Delay lasts real time.
    platform::SetTickSourceForTesting({});
    class CountingWidget final : public QWidget {
    public:
        int paints = 0;

    protected:
        void paintEvent(QPaintEvent*) override { ++paints; }
    };
    CountingWidget widget;
    widget.resize(40, 30);
    widget.show();
    // The first paint after show() is used up here, so a higher count later can come from update()
    // alone.
    QCoreApplication::processEvents();
    const int paintsBefore = widget.paints;

    bool called = false;
    QObject context;
    // A queued call is a posted event to its context object, so it shows whether Delay runs more
    // of the queue than painting.
    QMetaObject::invokeMethod(&context, [&called] { called = true; }, Qt::QueuedConnection);
    widget.update();
    platform::Delay(1);
    EXPECT_GT(widget.paints, paintsBefore) << "what was drawn reaches the screen";
    EXPECT_FALSE(called) << "posted calls wait";
    QCoreApplication::processEvents();
    EXPECT_TRUE(called);
}

} // namespace
