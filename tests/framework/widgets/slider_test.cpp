/*
 * Drives a painter slider with synthetic mouse input and checks its value-to-pixel arithmetic, the
 * messages it sends and where it draws the thumb. PressAt sends the press synchronously, so a
 * whole drag runs inside that one call. While the slider tracks, each HotSpotAction runs the next
 * script step, which posts one move or release and so keeps the tracking loop fed. A script
 * therefore has to end in a release. MakeSlider must run before the input helpers are used, since
 * they rely on the slider and client widget it stores.
 */
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <deque>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "framework/core/listener.h"
#include "framework/panes/view.h"
#include "framework/widgets/slider_control.h"
#include "platform/qt/host_window_qt.h"
#include "platform/input_events.h"
#include "tests/framework/posted_mouse_events.h"
#include "tests/framework/scripted_events.h"
#include "tests/framework/tracking_window_fixture.h"
#include "tests/framework/window_test_support.h"

namespace {

using window_test::WindowFixture;

constexpr std::int32_t kValueMessage = 77;

// A slider 102 pixels wide at (10, 20): with the inset of 1 its track runs
// from 11 to 111. Each HotSpotAction takes the next step of the user's
// input, and the thumbs drawn are kept.
class ScriptedSlider : public TPainterSlider {
public:
    using TPainterSlider::TPainterSlider;

    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override
    {
        // The base class deals with the current mouse position first, so a script step can inspect
        // the finished result of the step before it. The call made for the press itself sets the
        // script going.
        TPainterSlider::HotSpotAction(hotSpot, currInside, prevInside);
        RunNextScriptStep(script);
    }
    void DrawThumb(std::int32_t value) override
    {
        platform::ToolboxRect rect;
        // The rectangle is worked out for the value passed in, so it shows what is being drawn
        // even in mid-drag. Tests recover the centre as left + 16.
        CalcThumbRect(value, rect);
        thumbs.push_back(rect);
        TPainterSlider::DrawThumb(value);
    }

    std::deque<std::function<void()>> script;
    std::vector<platform::ToolboxRect> thumbs;
};

// The default width leaves 100 track pixels, so over a range of 0 to 100 one pixel is one unit and
// the value is h - 11. The frame covers rows 20 to 35: v = 25 is inside, 60 and more is below it.
SPaneInfo SliderFrame(LView* superView, std::int16_t width = 102)
{
    SPaneInfo info;
    info.paneID = static_cast<std::int32_t>(platform::MakeFourCC("Slid"));
    info.width = width;
    info.height = 16;
    info.left = 10;
    info.top = 20;
    info.superView = superView;
    return info;
}

using Heard = std::vector<std::pair<std::int32_t, std::int32_t>>;

class HeardValues : public LListener {
public:
    void ListenToMessage(std::int32_t message, void* param) override
    {
        // The value is copied during the call, so nothing depends on how long the sender keeps it.
        // Every message sent here has to carry a pointer to a 32-bit integer, as it is read
        // without a null check.
        heard.emplace_back(message, *static_cast<std::int32_t*>(param));
    }
    Heard heard;
};

class SliderTest : public window_test::TrackingWindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        window_ = new LWindow(Info(window_test::kDocument, 2));
    }


    ScriptedSlider* MakeSlider(std::int32_t value, std::int32_t minValue, std::int32_t maxValue)
    {
        slider_ = new ScriptedSlider(SliderFrame(window_), kValueMessage, value, minValue, maxValue);
        slider_->FinishCreate();
        // Listening starts after creation, so nothing sent while the slider was being built gets
        // into the record.
        slider_->AddListener(&listener_);
        window_->Show();
        client_ = platform::ClientWidgetOf(*window_->GetHostWindow());
        return slider_;
    }

    // The button argument is the one whose state changes and buttons are those held afterwards: a
    // move has none changed and the left one held, a release the reverse. The event queue takes
    // ownership of the posted event.
    void Post(QEvent::Type type, int h, int v, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QCoreApplication::postEvent(client_,
                                    NewPostedMouseEvent(type, QPointF(h, v), QPointF(100 + h, 100 + v), button, buttons));
    }
    std::function<void()> Move(int h, int v)
    {
        // The coordinates are captured by copy because the step runs after this function has
        // returned. The fixture is captured by pointer and has to be alive by then.
        return [=, this] { Post(QEvent::MouseMove, h, v, Qt::NoButton, Qt::LeftButton); };
    }
    std::function<void()> Release(int h, int v)
    {
        return [=, this] { Post(QEvent::MouseButtonRelease, h, v, Qt::LeftButton, Qt::NoButton); };
    }

    // Presses at the port point (h, v) and follows the script while the
    // slider tracks.
    void PressAt(int h, int v, std::deque<std::function<void()>> script)
    {
        // The script has to be in place before the press is sent, as its steps are used up during
        // that call.
        slider_->script = std::move(script);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(h, v), QPointF(100 + h, 100 + v), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(client_, &press);
    }

    LWindow* window_ = nullptr;
    ScriptedSlider* slider_ = nullptr;
    QWidget* client_ = nullptr;
    HeardValues listener_;
};

TEST_F(SliderTest, ValuesAndPositionsMapOverTheInsetTrackAndPinAtItsEnds)
{
    // One pixel is worth 10 units here, and the way to pixels drops the fraction: 505 gives 11 +
    // 50.5, so 61, and 999 gives 11 + 99.9, so 110.
    MakeSlider(0, 0, 1000);
    const std::pair<std::int32_t, std::int16_t> toPosition[] = {
        {-5, 11}, {0, 11}, {505, 61}, {999, 110}, {1000, 111}, {1001, 111},
    };
    for (const auto& [value, position] : toPosition) {
        EXPECT_EQ(slider_->ValueToPosition(value), position) << "value " << value;
    }
    const std::pair<std::int16_t, std::int32_t> toValue[] = {
        {-100, 0}, {10, 0}, {11, 0}, {12, 10}, {61, 500}, {111, 1000}, {112, 1000},
    };
    for (const auto& [position, value] : toValue) {
        EXPECT_EQ(slider_->PositionToValue(position), value) << "position " << position;
    }
}

TEST_F(SliderTest, AnEmptyRangeANarrowFrameAndAWideRangeMapWithoutFault)
{
    // With the minimum equal to the maximum the span is zero, and a plain proportion would divide
    // by it.
    MakeSlider(5, 5, 5);
    EXPECT_EQ(slider_->ValueToPosition(5), 11) << "an empty range: the left end";
    EXPECT_EQ(slider_->PositionToValue(50), 5);

    // The inset takes one pixel from each side of the 2, so here it is the track length that is
    // zero.
    auto* narrow = new ScriptedSlider(SliderFrame(window_, 2), kValueMessage, 0, 0, 1000);
    narrow->FinishCreate();
    EXPECT_EQ(narrow->ValueToPosition(500), 11) << "a track of no width: the left end";
    EXPECT_EQ(narrow->PositionToValue(11), 0) << "and the minimum";

    // The span of 4,000,000,000 does not fit a signed 32-bit integer. 1999999999 lies 3999999999
    // above the minimum, which is 99.99 of 100 pixels, cut to 99, so position 110.
    auto* wide = new ScriptedSlider(SliderFrame(window_), kValueMessage, 0, -2000000000, 2000000000);
    wide->FinishCreate();
    EXPECT_EQ(wide->ValueToPosition(1999999999), 110) << "the product does not overflow";
    EXPECT_EQ(wide->PositionToValue(61), 0);
}

TEST_F(SliderTest, APressBesideTheThumbDoesNothing)
{
    MakeSlider(50, 0, 100);   // thumb at 61, its hot spot 44 .. 78
    // The release is queued before the press, so a slider that wrongly began to track would find
    // it and stop. Column 79 is the first one past the hot spot's right end.
    Release(30, 25)();
    PressAt(30, 25, {});
    Release(79, 25)();
    PressAt(79, 25, {});
    EXPECT_EQ(slider_->GetValue(), 50);
    EXPECT_TRUE(listener_.heard.empty());
    EXPECT_EQ(slider_->GetTrackingValue(), TSliderControl::kNotTracking);
}

TEST_F(SliderTest, ADragBroadcastsEachNewValueThenTheValueMessageTwice)
{
    MakeSlider(50, 0, 100);
    // Right by 10, straight down out of the frame, then right by 10 more.
    PressAt(61, 25, {Move(71, 25), Move(71, 150), Move(81, 150), Release(81, 150)});
    // Position 71 is value 60 and 81 is 70. The move straight down changes no value and so adds no
    // message.
    EXPECT_EQ(listener_.heard, (Heard {{kMsgSliderTracking, 60}, {kMsgSliderTracking, 70}, {kValueMessage, 70},
                                       {kValueMessage, 70}}));
    EXPECT_EQ(slider_->GetValue(), 70);
    EXPECT_EQ(slider_->GetTrackingValue(), TSliderControl::kNotTracking);
}

TEST_F(SliderTest, AReleaseAwayFromTheLastMoveSetsTheValueUnderTheReleasePoint)
{
    MakeSlider(50, 0, 100);
    // A fast drag: the button comes up 20 pixels further on than the last
    // move the tracking loop saw, and lower down.
    PressAt(61, 25, {Move(71, 25), Release(91, 60)});
    // The release point is evaluated like a move: 91 - 11 gives 80, which is tracked and drawn
    // before the value messages go out.
    EXPECT_EQ(listener_.heard, (Heard {{kMsgSliderTracking, 60}, {kMsgSliderTracking, 80}, {kValueMessage, 80},
                                       {kValueMessage, 80}}));
    EXPECT_EQ(slider_->GetValue(), 80);
    ASSERT_FALSE(slider_->thumbs.empty());
    EXPECT_EQ(slider_->thumbs.back().left + 16, 91) << "the thumb drawn at the release point";
}

TEST_F(SliderTest, ADragBackToTheStartSendsTheValueMessageOnce)
{
    MakeSlider(50, 0, 100);
    PressAt(61, 25, {Move(71, 25), Move(61, 25), Release(61, 25)});
    // The drag ends on the value it began with, so one value message goes out instead of two;
    // listeners still learn that the drag is over.
    EXPECT_EQ(listener_.heard,
              (Heard {{kMsgSliderTracking, 60}, {kMsgSliderTracking, 50}, {kValueMessage, 50}}));
    EXPECT_EQ(slider_->GetValue(), 50);
}

TEST_F(SliderTest, ADragPastEitherEndPinsThumbAndValue)
{
    struct Case {
        int h;
        std::int32_t value;
        std::int16_t thumbCentre;
    };
    for (const Case& c : {Case {260, 100, 111}, Case {-40, 0, 11}}) {
        MakeSlider(50, 0, 100);
        PressAt(61, 25, {Move(c.h, 25), Release(c.h, 25)});
        EXPECT_EQ(slider_->GetValue(), c.value) << "dragged to " << c.h;
        ASSERT_FALSE(slider_->thumbs.empty());
        EXPECT_EQ(slider_->thumbs.back().left + 16, c.thumbCentre) << "dragged to " << c.h;
        // Input still queued or held back is delivered while this slider exists. It is then
        // deleted, so that the next round's slider has the same frame to itself.
        QCoreApplication::sendPostedEvents();
        platform::DeliverKeptInput();
        delete slider_;
    }
}

TEST_F(SliderTest, ATrackedValueOfMinusOneIsNotTakenForTheEndOfTheDrag)
{
    // Position 60 is 49 pixels along the track, and -50 + 49 is -1. The second move stays on -1
    // and adds no tracking message, yet the drag goes on to its release.
    MakeSlider(0, -50, 50);   // position 60 is -1
    PressAt(61, 25, {Move(60, 25), Move(60, 100), Release(60, 100)});
    EXPECT_EQ(listener_.heard, (Heard {{kMsgSliderTracking, -1}, {kValueMessage, -1}, {kValueMessage, -1}}));
    EXPECT_EQ(slider_->GetValue(), -1);
}

// Refreshes a pane on every step of a drag, as a status line showing the
// tracking value does; the refresh focuses the pane's window.
class RefreshOnTracking : public LListener {
public:
    explicit RefreshOnTracking(LPane& pane) : pane_(pane) {}
    void ListenToMessage(std::int32_t message, void*) override
    {
        if (message == kMsgSliderTracking) {
            pane_.Refresh();
        }
    }

private:
    // Held by reference, so the pane has to outlive the listener's last message.
    LPane& pane_;
};

TEST_F(SliderTest, TheThumbFollowsTheDragWhileAListenerRefreshesAnotherPane)
{
    // The slider sits in a view scrolled down by 40 pixels, so its drawing
    // focus is not the window's: at port (10, 20), thumb centre 61.
    auto* panel = new LView(SPaneInfo {1, 300, 200, true, true, {}, 0, 0, 0, window_}, SViewInfo {300, 400, 0, 0, 1, 1, 0});
    panel->FinishCreate();
    panel->ScrollImageTo(0, 40, false);
    SPaneInfo frame = SliderFrame(panel);
    // The frame is given in the panel's image coordinates: 60 less the 40 scrolled away is row 20
    // of the port.
    frame.top = 60;
    slider_ = new ScriptedSlider(frame, kValueMessage, 50, 0, 100);
    slider_->FinishCreate();
    auto* status = new LPane(SPaneInfo {2, 80, 16, true, true, {}, 150, 150, 0, window_});
    status->FinishCreate();
    RefreshOnTracking refresher(*status);
    slider_->AddListener(&refresher);
    window_->Show();
    client_ = platform::ClientWidgetOf(*window_->GetHostWindow());
    // Lets pending painting finish first, so that the pixel sampled later shows the drag's own
    // drawing.
    QCoreApplication::processEvents();

    // The band's inner rows are 26 to 33 in port coordinates; after the
    // second step it is dark up to 91.
    QRgb duringDrag = 0;
    // Column 85 lies between the centres of the two steps, 71 and 91, so it shows whether the
    // second one was drawn in place. The mask drops the alpha byte.
    const auto bandAt85 = [this] { return platform::BackingImageOf(*window_->GetHostWindow()).pixel(85, 28) & 0xFFFFFF; };
    // The last step runs once the move to 91 has been handled and before any release is posted, so
    // the sample is taken in mid-drag. Capturing locals by reference works because the drag ends
    // before PressAt returns.
    PressAt(61, 25, {Move(71, 25), Move(91, 25), [&] {
                         duringDrag = bandAt85();
                         Release(91, 25)();
                     }});
    EXPECT_EQ(duringDrag, 0x777777U) << "the second step is drawn where the slider is";
    EXPECT_EQ(bandAt85(), 0x777777U);
    EXPECT_EQ(slider_->GetValue(), 80);
}

TEST_F(SliderTest, SetValueOutsideTheRangeDrawsTheThumbAtTheEndAndStoresTheClampedValue)
{
    MakeSlider(50, 0, 100);
    // Forgets the thumbs drawn so far, so that the count below covers SetValue alone.
    slider_->thumbs.clear();
    slider_->SetValue(150);
    ASSERT_EQ(slider_->thumbs.size(), 1U);
    // The order is top, left, bottom, right: 95 + 16 is 111 and 4 + 16 is 20.
    EXPECT_EQ(slider_->thumbs[0], (platform::ToolboxRect {4, 95, 36, 127})) << "centred on 111 and the top edge";
    EXPECT_EQ(slider_->GetValue(), 100);
    EXPECT_EQ(listener_.heard, (Heard {{kValueMessage, 100}}));
}

} // namespace
