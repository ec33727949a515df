/*
 * Tests how buttons track the mouse, repeat and broadcast, using real Qt events and a clock that
 * the tests move by hand. Hold() sends a press, and the button's tracking loop then calls
 * HotSpotAction on each pass; SteppingArrow uses that call to run the test's script, which posts
 * moves and the release for later passes, after which the tick count goes up by one.
 * ButtonRecorder listens to the button and stores each message with the tick at which it came, so
 * that timing can be checked exactly. Clicks without a held button go through ClickInside()
 * instead and need no script.
 */
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "framework/core/listener.h"
#include "framework/widgets/repeat_icon_button.h"
#include "framework/widgets/z_buttons.h"
#include "platform/qt/host_window_qt.h"
#include "platform/input_events.h"
#include "platform/ticks.h"
#include "tests/framework/posted_mouse_events.h"
#include "tests/framework/tracking_window_fixture.h"
#include "tests/framework/window_test_support.h"

namespace {

// Serves as the value message of the buttons that are listened to. The recorder reads the
// parameter as a 32-bit value on the strength of this number alone, so a message with another kind
// of parameter must not use it.
constexpr std::int32_t kRepeatStepMessage = 9000;

// Covers 10 to 49 both ways, so the points (20, 20), (22, 22) and (25, 25) used below are inside
// and (250, 150) is outside.
SPaneInfo ButtonFrame(LView* superView)
{
    SPaneInfo info;
    info.paneID = 701;
    info.left = 10;
    info.top = 10;
    info.width = 40;
    info.height = 40;
    info.superView = superView;
    return info;
}

// Every message heard, with the tick count at the time.
class ButtonRecorder : public LListener {
public:
    explicit ButtonRecorder(const std::uint32_t& ticks) : ticks_(ticks) {}
    void ListenToMessage(std::int32_t message, void* param) override
    {
        // The value message's parameter points at a copy that lives only
        // during the broadcast.
        const std::int32_t value = message == kRepeatStepMessage ? *static_cast<std::int32_t*>(param) : 0;
        heard.push_back({message, ticks_, param, value});
    }
    std::vector<std::int32_t> Messages() const
    {
        std::vector<std::int32_t> messages;
        for (const Heard& entry : heard) {
            messages.push_back(entry.message);
        }
        return messages;
    }
    struct Heard {
        std::int32_t message;
        std::uint32_t ticks;
        // Kept for comparing addresses after the broadcast; for the value message it must not be
        // followed then, which is why value holds a copy.
        void* param;
        std::int32_t value;
    };
    std::vector<Heard> heard;

private:
    // A reference to the fixture's counter, not a copy, so an entry gets the tick at the moment of
    // its message.
    const std::uint32_t& ticks_;
};

// A repeating stepper arrow that, on every pass of its tracking loop, lets
// the test act (post the user's input) and then advances the clock a tick,
// and counts the looks it draws.
class SteppingArrow : public TRepeatIconButton {
public:
    SteppingArrow(const SPaneInfo& info, platform::FourCC type, bool repeats)
        : TRepeatIconButton(info, kRepeatStepMessage, 0, type, 5002, 5000, repeats)
    {
    }
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override
    {
        // The base class acts first, so the script sees the look that this pass has drawn, and the
        // clock has not yet moved on.
        TRepeatIconButton::HotSpotAction(hotSpot, currInside, prevInside);
        // The hook is empty outside Hold(), and calling an empty std::function throws.
        if (onPass) {
            onPass();
        }
    }
    void DrawFrameNormal(const platform::ToolboxRect& frame) override
    {
        ++normalLooks;
        lastLookPressed = false;
        TRepeatIconButton::DrawFrameNormal(frame);
    }
    void DrawFramePressed(const platform::ToolboxRect& frame) override
    {
        ++pressedLooks;
        lastLookPressed = true;
        TRepeatIconButton::DrawFramePressed(frame);
    }
    std::function<void()> onPass;
    int normalLooks = 0;
    int pressedLooks = 0;
    bool lastLookPressed = false;
};

class ZButtonTracking : public window_test::TrackingWindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Time stands still unless a test changes ticks_, so the repeat intervals do not depend on
        // the speed of the machine.
        platform::SetTickSourceForTesting([this] { return ticks_; });
        window_ = new LWindow(Info(window_test::kDocument, 2));
        window_->Show();
        client_ = platform::ClientWidgetOf(*window_->GetHostWindow());
    }


    SteppingArrow* MakeArrow(platform::FourCC type = ZBaseButton::kPushButton, bool repeats = true)
    {
        auto* arrow = new SteppingArrow(ButtonFrame(window_), type, repeats);
        arrow->FinishCreate();
        arrow->AddListener(&recorder_);
        return arrow;
    }

    void Post(QEvent::Type type, int h, int v, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // Posting queues the event until the tracking loop fetches it, and Qt takes ownership, so
        // the event must be a heap object. The global position is the local one shifted by 100, as
        // in the presses sent directly.
        QCoreApplication::postEvent(client_,
                                    NewPostedMouseEvent(type, QPointF(h, v), QPointF(100 + h, 100 + v), button, buttons));
    }
    // Qt names in button what changed and in buttons what is still down: a drag changes none and
    // holds the left one, while a release names the left one and holds none.
    void Move(int h, int v) { Post(QEvent::MouseMove, h, v, Qt::NoButton, Qt::LeftButton); }
    void Release(int h, int v) { Post(QEvent::MouseButtonRelease, h, v, Qt::LeftButton, Qt::NoButton); }

    // Presses the arrow at tick 1000; on each pass of its loop script(ticks)
    // runs, then the clock moves on a tick.
    void Hold(SteppingArrow* arrow, std::function<void(std::uint32_t)> script)
    {
        ticks_ = 1000;
        arrow->onPass = [this, script = std::move(script)] {
            // The script gets the tick before it is advanced, so its first call sees exactly 1000.
            script(ticks_);
            ++ticks_;
        };
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(120, 120), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers directly and returns after the press has been handled, tracking loop
        // included. The script therefore has to post a release to end the loop.
        QCoreApplication::sendEvent(client_, &press);
        // Scripts may capture a test's locals by reference, so the hook is dropped before those go
        // out of scope.
        arrow->onPass = {};
    }

    // The ticks after the press at which the value message was heard.
    std::vector<std::uint32_t> StepTicks() const
    {
        std::vector<std::uint32_t> ticks;
        for (const ButtonRecorder::Heard& entry : recorder_.heard) {
            if (entry.message == kRepeatStepMessage) {
                // A step heard at tick 1060 is reported as 60.
                ticks.push_back(entry.ticks - 1000);
            }
        }
        return ticks;
    }

    // Declared before recorder_, which refers to it, so it is also destroyed later.
    std::uint32_t ticks_ = 1000;
    ButtonRecorder recorder_ {ticks_};
    LWindow* window_ = nullptr;
    QWidget* client_ = nullptr;
};

TEST_F(ZButtonTracking, HeldInsideARepeatingButtonStepsAfterSixtyTicksThenEveryEightAndOnceOnRelease)
{
    SteppingArrow* arrow = MakeArrow();
    Hold(arrow, [this](std::uint32_t ticks) {
        if (ticks == 1000) {
            Move(22, 22);
        } else if (ticks == 1080) {
            // Tick 80 lies between the repeat at 76 and the one that would be due at 84, which
            // leaves the fourth step to the release.
            Release(22, 22);
        }
    });
    const std::vector<std::uint32_t> steps = StepTicks();
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(std::vector<std::uint32_t>(steps.begin(), steps.begin() + 3), (std::vector<std::uint32_t> {60, 68, 76}));
    EXPECT_GE(steps[3], 80u) << "the last step is the release's";
    EXPECT_EQ(arrow->GetValue(), 0) << "a push button's value never changes";
}

TEST_F(ZButtonTracking, ReleasedBeforeSixtyTicksARepeatingButtonStepsOnce)
{
    SteppingArrow* arrow = MakeArrow();
    Hold(arrow, [this](std::uint32_t ticks) {
        if (ticks == 1000) {
            Move(22, 22);
        } else if (ticks == 1050) {
            // Ten ticks short of the first repeat at 60, so the single step is the one made on
            // release.
            Release(22, 22);
        }
    });
    EXPECT_EQ(StepTicks().size(), 1u);
}

TEST_F(ZButtonTracking, DraggingOutStopsTheRepeatsAndShowsTheNormalLookAndBackInResumesBoth)
{
    SteppingArrow* arrow = MakeArrow();
    // Both flags start at the opposite of what is expected, so the test also fails if the script
    // never reaches the ticks that set them.
    bool pressedWhileOut = true;
    bool pressedWhenBack = false;
    Hold(arrow, [&](std::uint32_t ticks) {
        if (ticks == 1000) {
            Move(22, 22);
        } else if (ticks == 1070) {
            // Leaves after the steps at 60 and 68 and before the next one, due at 76.
            Move(250, 150);
        } else if (ticks == 1090) {
            pressedWhileOut = arrow->lastLookPressed;
            Move(25, 25);
        } else if (ticks == 1095) {
            pressedWhenBack = arrow->lastLookPressed;
        } else if (ticks == 1100) {
            Release(25, 25);
        }
    });
    // Back inside at about 1091 the overdue repeat comes at once, then eight
    // ticks later; the release at 1100 adds one more.
    const std::vector<std::uint32_t> steps = StepTicks();
    // Stops the test here if there are too few steps, as the lines below index up to steps[3].
    // With a return at 91 the steps are 60, 68, 91, 99 and the release's; another repeat would
    // wait until 107.
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(steps[0], 60u);
    EXPECT_EQ(steps[1], 68u);
    EXPECT_GE(steps[2], 90u) << "nothing while outside";
    EXPECT_LE(steps[2], 92u);
    EXPECT_EQ(steps[3], steps[2] + 8);
    EXPECT_EQ(steps.size(), 5u);
    EXPECT_FALSE(pressedWhileOut);
    EXPECT_TRUE(pressedWhenBack);
}

TEST_F(ZButtonTracking, ABoxedButtonWithoutRepeatsStepsOnlyOnRelease)
{
    auto* button = new ZIconButton(ButtonFrame(window_), kRepeatStepMessage, 0, ZBaseButton::kPushButton, 7700);
    button->FinishCreate();
    button->AddListener(&recorder_);
    EXPECT_FALSE(button->GetWantsRepeats());
    ticks_ = 1000;
    // Queued before the press, because this plain button has no hook for posting during the loop;
    // the tracking finds the release already waiting.
    Release(22, 22);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(120, 120), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(client_, &press);
    EXPECT_EQ(recorder_.Messages(), (std::vector<std::int32_t> {kRepeatStepMessage}));
}

// Clicks through the control's own tracking: the button is not held, so the
// loop ends at once and the press point counts as the release.
void ClickInside(ZBaseButton& button)
{
    MouseDownRecord record;
    record.localPoint = platform::ToolboxPoint {20, 20};
    button.ClickSelf(record);
}

TEST_F(ZButtonTracking, CheckAndRadioButtonsBroadcastWhatTheirClicksChange)
{
    // Built without repeats, so the messages counted here come from the click alone.
    SteppingArrow* check = MakeArrow(ZBaseButton::kCheckBox, false);
    ClickInside(*check);
    EXPECT_EQ(check->GetValue(), 1);
    EXPECT_EQ(recorder_.Messages(), (std::vector<std::int32_t> {kRepeatStepMessage, kRepeatStepMessage})) << "from SetValue and once more";
    ASSERT_EQ(recorder_.heard.size(), 2u);
    EXPECT_EQ(recorder_.heard[0].value, 1);
    EXPECT_EQ(recorder_.heard[1].value, 1);
    // Emptied so that the second click is judged by its own messages.
    recorder_.heard.clear();
    ClickInside(*check);
    EXPECT_EQ(check->GetValue(), 0);
    EXPECT_EQ(recorder_.Messages(), (std::vector<std::int32_t> {kRepeatStepMessage, kRepeatStepMessage}));
    delete check;

    recorder_.heard.clear();
    SteppingArrow* radio = MakeArrow(ZBaseButton::kRadioButton, false);
    ClickInside(*radio);
    EXPECT_EQ(radio->GetValue(), 1);
    EXPECT_EQ(recorder_.Messages(), (std::vector<std::int32_t> {kRepeatStepMessage, kMsgRadioTurnedOn}));
    ASSERT_EQ(recorder_.heard.size(), 2u);
    // The recorder stored a plain void pointer, so the radio button is cast to the base class that
    // was sent; a base part can lie at another address than the whole object.
    EXPECT_EQ(recorder_.heard[1].param, static_cast<LControl*>(radio));

    recorder_.heard.clear();
    // The first click has drawn looks as well, so the counters restart before the click that
    // should draw none.
    radio->pressedLooks = 0;
    radio->normalLooks = 0;
    ClickInside(*radio);
    EXPECT_TRUE(recorder_.heard.empty()) << "a radio button that is on ignores a click";
    EXPECT_EQ(radio->pressedLooks + radio->normalLooks, 0) << "and shows no pressing";
    EXPECT_EQ(radio->GetValue(), 1);
}

TEST_F(ZButtonTracking, SetValueRefreshesAlwaysAndSetDescriptorOnlyForANewLabel)
{
    class CountingTextButton : public ZBasicTextButton {
    public:
        using ZBasicTextButton::ZBasicTextButton;
        void Refresh() override
        {
            ++refreshes;
            ZBasicTextButton::Refresh();
        }
        int refreshes = 0;
    };
    auto* button = new CountingTextButton(ButtonFrame(window_), kRepeatStepMessage, 0, ZBaseButton::kPushButton,
                                          LPascalString255("Delete"), 0);
    button->FinishCreate();
    // Discards any refreshes made during creation.
    button->refreshes = 0;
    button->SetDescriptor(LPascalString255("Delete"));
    EXPECT_EQ(button->refreshes, 0);
    button->SetDescriptor(LPascalString255("Remove"));
    EXPECT_EQ(button->refreshes, 1);
    LPascalString255 label;
    button->GetDescriptor(label);
    EXPECT_EQ(label.Text(), "Remove");
    // The button was built with 0, so this call changes nothing and still brings the count from 1
    // to 2.
    button->SetValue(0);
    EXPECT_EQ(button->refreshes, 2) << "SetValue refreshes also without a change";
    button->SetValue(7);
    EXPECT_EQ(button->GetValue(), 1) << "the range is 0 to 1";
}

} // namespace
