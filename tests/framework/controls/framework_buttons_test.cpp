/*
 * Checks the values, messages and graphic ids of buttons rather than their pixels. Subclasses
 * replace the drawing method with one that records the requested id, so no picture resources are
 * needed. One group sends a real mouse press to a window and lets the tracking loop run while a
 * script supplies the rest of the click. The others call the hot spot methods directly, or build
 * buttons from byte records and check that the whole record was consumed.
 */
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <deque>
#include <functional>
#include <vector>

#include "framework/controls/graphic_button.h"
#include "framework/controls/icon_push_button.h"
#include "framework/core/listener.h"
#include "framework/io/memory_stream.h"
#include "framework/controls/toggle_button.h"
#include "platform/qt/host_window_qt.h"
#include "platform/input_events.h"
#include "platform/ticks.h"
#include "tests/framework/scripted_events.h"
#include "tests/framework/tracking_window_fixture.h"
#include "tests/framework/window_test_support.h"

namespace {

using window_test::Bytes;
using window_test::Put16;
using window_test::Put32;

using Heard = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Records each message with the value its parameter points to, copied at the time of the call. The
// two excluded messages must be filtered out before the pointer is read, since a radio button's
// turned-on message, for one, passes a control and not an integer.
class ButtonValueListener : public LListener {
public:
    void ListenToMessage(std::int32_t message, void* param) override
    {
        if (message != kMsgBroadcasterDied && message != kMsgRadioTurnedOn) {
            heard.push_back({message, *static_cast<std::int32_t*>(param)});
        }
    }
    Heard heard;
};

// The frame covers columns 10 to 49 and rows 10 to 29, so (20, 20) and (30, 25) are inside and
// (200, 150) is outside. Tests that need no window leave the superview null.
SPaneInfo ButtonFrame(LView* superView = nullptr)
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

// A graphic button whose every feedback step runs the next step of the
// user's input, so that the tracking loop sees one event per pass.
class ScriptedGraphicButton : public LGraphicButton {
public:
    using LGraphicButton::LGraphicButton;

    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override
    {
        // The button reacts first, so the graphic for this step is recorded before the next input
        // is posted.
        LGraphicButton::HotSpotAction(hotSpot, currInside, prevInside);
        RunNextScriptStep(script);
    }
    void DrawGraphic(std::int16_t id) override { drawn.push_back(id); }

    std::deque<std::function<void()>> script;
    std::vector<std::int16_t> drawn;
};

class GraphicButtonTracking : public window_test::TrackingWindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        window_ = new LWindow(Info(window_test::kDocument, 2));
        // 700 is the value message the listener expects, 11 the normal graphic and 12 the pushed
        // one.
        button_ = new ScriptedGraphicButton(ButtonFrame(window_), 700, kGraphicTypeIconList, 11, 12);
        button_->FinishCreate();
        button_->AddListener(&listener_);
        window_->Show();
        client_ = platform::ClientWidgetOf(*window_->GetHostWindow());
    }


    void Post(QEvent::Type type, int h, int v, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // postEvent takes ownership, so the event must come from the heap. The global position is
        // the local one plus 100 in both directions, matching the press at (20, 20) and (120,
        // 120).
        QCoreApplication::postEvent(client_, new QMouseEvent(type, QPointF(h, v), QPointF(100 + h, 100 + v), button,
                                                             buttons, Qt::NoModifier));
    }

    // Presses at the port point (20, 20), moves to (h, v) and releases there.
    void ClickReleasingAt(int h, int v)
    {
        // The script is filled before the press, because tracking starts while the press is being
        // delivered. The first feedback step posts the move and the next one the release, which
        // ends the loop.
        button_->script = {[this, h, v] { Post(QEvent::MouseMove, h, v, Qt::NoButton, Qt::LeftButton); },
                           [this, h, v] { Post(QEvent::MouseButtonRelease, h, v, Qt::LeftButton, Qt::NoButton); }};
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(120, 120), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so an event on the stack will
        // do. The click has been tracked when this returns, and the tests can check the outcome
        // directly.
        QCoreApplication::sendEvent(client_, &press);
    }

    LWindow* window_ = nullptr;
    ScriptedGraphicButton* button_ = nullptr;
    QWidget* client_ = nullptr;
    ButtonValueListener listener_;
};

TEST_F(GraphicButtonTracking, AReleaseInsideBroadcastsTheUnchangedValueAndOneOutsideNothing)
{
    ClickReleasingAt(200, 150);
    EXPECT_TRUE(listener_.heard.empty());
    EXPECT_EQ(button_->drawn, (std::vector<std::int16_t> {12, 11})) << "pushed, then normal when it left the frame";

    // Works off input still pending from the first click, so that it cannot mix with the second
    // one.
    QCoreApplication::sendPostedEvents();
    platform::DeliverKeptInput();
    // Only the drawn ids need clearing; the list of messages was just found empty.
    button_->drawn.clear();
    ClickReleasingAt(30, 25);
    // The value stays 0, yet the click is still announced: a plain graphic button reports the
    // click, not a change.
    EXPECT_EQ(listener_.heard, (Heard {{700, 0}}));
    EXPECT_EQ(button_->GetValue(), 0);
    EXPECT_EQ(button_->drawn, (std::vector<std::int16_t> {12, 11})) << "pushed, then normal again by the result";
}

// A toggle button that records the graphics it draws with the tick count.
class RecordingToggle : public LToggleButton {
public:
    using LToggleButton::LToggleButton;

    // Storing the tick count with each id lets a test measure the time between two drawings.
    void DrawGraphic(std::int16_t id) override { drawn.push_back({id, platform::Ticks()}); }

    struct Drawn {
        std::int16_t id;
        std::uint32_t ticks;
    };
    std::vector<Drawn> drawn;
};

TEST(ToggleButton, ClicksAlternateTheValueThroughTheTransitionWhenThereIsOne)
{
    std::uint32_t ticks = 5000;
    // Each reading moves the clock on by one tick, so a wait that polls the ticks ends without
    // real time passing. The function refers to the local counter and must be removed before the
    // test returns.
    platform::SetTickSourceForTesting([&ticks] { return ticks++; });
    // The same three clicks run without a transition graphic and then with graphic 9. Values and
    // messages must come out the same both times.
    for (const std::int16_t transition : {kNoGraphicID, std::int16_t {9}}) {
        // on normal 1, on pushed 2, off normal 3, off pushed 4
        RecordingToggle toggle(ButtonFrame(), 800, kGraphicTypeIconList, {1, 2, 3, 4, transition});
        ButtonValueListener listener;
        toggle.AddListener(&listener);
        std::vector<std::int32_t> values;
        for (int click = 0; click < 3; ++click) {
            toggle.drawn.clear();
            toggle.HotSpotResult(1);
            values.push_back(toggle.GetValue());
            if (transition == kNoGraphicID) {
                EXPECT_TRUE(toggle.drawn.empty()) << "no transition is drawn";
                continue;
            }
            ASSERT_EQ(toggle.drawn.size(), 2u);
            EXPECT_EQ(toggle.drawn[0].id, 9);
            // The first click turns the toggle on and shows 2, the second turns it off and shows
            // 4, the third shows 2 again.
            EXPECT_EQ(toggle.drawn[1].id, toggle.GetValue() == 1 ? 2 : 4) << "the pushed look of the new state";
            const std::uint32_t waited = toggle.drawn[1].ticks - toggle.drawn[0].ticks;
            EXPECT_GE(waited, LToggleButton::kTransitionTicks);
            // The allowance of 3 is for extra clock readings, each of which costs a tick, such as
            // the one made when a drawing is recorded.
            EXPECT_LE(waited, LToggleButton::kTransitionTicks + 3);
        }
        EXPECT_EQ(values, (std::vector<std::int32_t> {1, 0, 1})) << "transition " << transition;
        EXPECT_EQ(listener.heard, (Heard {{800, 1}, {800, 0}, {800, 1}}));
    }
    platform::SetTickSourceForTesting({});
}

TEST(ToggleButton, ThePressedLookFollowsTheStateAndNoneMeansNoDrawing)
{
    // On normal is 1, on pushed 2 and off normal 3; off pushed and the transition are none.
    RecordingToggle toggle(ButtonFrame(), 0, kGraphicTypeIconList, {1, 2, 3, kNoGraphicID, kNoGraphicID});
    toggle.HotSpotAction(1, true, false);
    toggle.HotSpotAction(1, true, true);
    EXPECT_TRUE(toggle.drawn.empty()) << "off pushed is none";
    toggle.SetValue(1);
    toggle.HotSpotAction(1, true, false);
    toggle.HotSpotAction(1, false, true);
    // Entering while on draws 2 and leaving draws 1. A count of two also shows that SetValue did
    // not call DrawGraphic itself.
    ASSERT_EQ(toggle.drawn.size(), 2u);
    EXPECT_EQ(toggle.drawn[0].id, 2);
    EXPECT_EQ(toggle.drawn[1].id, 1);
}

// The pane part that starts every layout record here: id 7, a 32 x 32 size, six single bytes and
// four 32-bit fields. Order and widths must match what the constructors read.
Bytes PaneRecord()
{
    Bytes bytes;
    Put32(bytes, 7);
    Put16(bytes, 32);
    Put16(bytes, 32);
    bytes.insert(bytes.end(), {1, 1, 0, 0, 0, 0});
    Put32(bytes, 0);
    Put32(bytes, 0);
    Put32(bytes, 0);
    Put32(bytes, 0);
    return bytes;
}

// Extends the pane part with the four 32-bit fields of a control, the value message first. Callers
// append the fields of the particular button after it.
Bytes ControlRecord(std::int32_t valueMessage)
{
    Bytes bytes = PaneRecord();
    Put32(bytes, valueMessage);
    Put32(bytes, 0);
    Put32(bytes, 0);
    Put32(bytes, 1);
    return bytes;
}

TEST(IconPushButton, LayoutIdsZeroToTwoStandForTheAlertIcons)
{
    struct Case {
        std::int16_t stored;
        std::int16_t meant;
    };
    // Covers all three short ids, the neighbours 3 and -1 on either side, and a full id, which
    // must pass through unchanged.
    const Case cases[] = {{0, 3000}, {1, 3001}, {2, 3002}, {3, 3}, {-1, -1}, {3001, 3001}};
    for (const Case& c : cases) {
        Bytes bytes = ControlRecord(0);
        Put16(bytes, c.stored);
        // The pushed id is always stored as 2, showing that the second field is translated to 3002
        // as well.
        Put16(bytes, 2);
        LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        LIconPushButton button(stream);
        // The marker at the end proves that the constructor read every byte and went no further.
        EXPECT_EQ(stream.GetMarker(), static_cast<std::int32_t>(bytes.size()));
        EXPECT_EQ(button.GetNormalID(), c.meant) << c.stored;
        EXPECT_EQ(button.GetPushedID(), 3002);
    }
}

TEST(DrawnButtons, LayoutRecordsAreReadWhole)
{
    Bytes graphic = ControlRecord(71);
    // The graphic type takes 32 bits, while the ids after it take 16 bits each.
    Put32(graphic, static_cast<std::int32_t>(kGraphicTypePicture));
    Put16(graphic, 300);
    Put16(graphic, 301);
    LMemoryStream graphicStream(graphic.data(), static_cast<std::int32_t>(graphic.size()));
    LGraphicRadioButton radio(graphicStream);
    EXPECT_EQ(graphicStream.GetMarker(), static_cast<std::int32_t>(graphic.size()));
    EXPECT_EQ(radio.GetValueMessage(), 71);
    EXPECT_EQ(radio.GetGraphicType(), kGraphicTypePicture);
    EXPECT_EQ(radio.GetNormalID(), 300);
    EXPECT_EQ(radio.GetPushedID(), 301);

    Bytes toggle = ControlRecord(72);
    Put32(toggle, static_cast<std::int32_t>(kGraphicTypeIcon));
    // The order is on normal, on pushed, off normal, off pushed, transition. All five differ, so a
    // swapped field would show, and -1 must keep its sign when read from 16 bits.
    for (std::int32_t id : {1, 2, 3, 4, -1}) {
        Put16(toggle, id);
    }
    LMemoryStream toggleStream(toggle.data(), static_cast<std::int32_t>(toggle.size()));
    LToggleButton button(toggleStream);
    EXPECT_EQ(toggleStream.GetMarker(), static_cast<std::int32_t>(toggle.size()));
    EXPECT_EQ(button.GetGraphicType(), kGraphicTypeIcon);
    EXPECT_EQ(button.GetGraphicIDs().offPushed, 4);
    EXPECT_EQ(button.GetGraphicIDs().transition, -1);
}

} // namespace
