/*
 * Checks that push buttons, check boxes, radio buttons and scroll bars, which are panes backed by
 * Qt widgets, keep pane and widget in step. A test builds a control inside the fixture's window,
 * acts on one side and reads the other: a Qt click has to come back as a pane value and a
 * broadcast, and a pane call has to show in the widget. Where a test clicks or checks visibility,
 * FinishCreate and the window's Show come first. Listeners record broadcasts in the order they
 * arrive. Other tests build controls from stored records, written by hand or read from a compiled
 * layout file.
 */
#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QScrollBar>

#include <memory>
#include <utility>
#include <vector>

#include "framework/panes/host_native_child.h"
#include "framework/panes/layout_reader.h"
#include "framework/core/listener.h"
#include "framework/io/memory_stream.h"
#include "framework/controls/native_buttons.h"
#include "framework/controls/scroll_bar.h"
#include "platform/qt/host_window_qt.h"
#include "platform/qt/native_child_qt.h"
#include "platform/ticks.h"
#include "tests/framework/pane_test_support.h"
#include "tests/framework/window_test_support.h"

namespace {

using window_test::WindowFixture;

using Heard = std::vector<std::pair<std::int32_t, std::intptr_t>>;

// Records value messages with their value, and 203 with its parameter.
class Recorder : public LListener {
public:
    // The meaning of param depends on the message. For these two it is an object's address, which
    // is kept as a number and not followed; for others it points to a 32-bit value, which is
    // copied at once because the pointer need not stay valid after the call.
    void ListenToMessage(std::int32_t message, void* param) override
    {
        if (message == kMsgRadioTurnedOn || message == kMsgBroadcasterDied) {
            heard.push_back({message, reinterpret_cast<std::intptr_t>(param)});
        } else {
            heard.push_back({message, *static_cast<std::int32_t*>(param)});
        }
    }
    Heard heard;
};

// The position is fixed at (10, 30), so the geometry expected in the tests can be worked out from
// the width and height alone.
SPaneInfo Frame(LView* superView, std::int16_t width = 80, std::int16_t height = 20)
{
    SPaneInfo info;
    info.width = width;
    info.height = height;
    info.left = 10;
    info.top = 30;
    info.superView = superView;
    return info;
}

// Dereferences the native control without a check, so the pane must already have one.
QWidget* WidgetOf(const LNativeControl& control)
{
    return platform::WidgetOf(*control.GetNativeControl());
}

class NativeControls : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        window_ = new LWindow(Info(window_test::kDocument, 2));
    }

    // The base goes first, so that widgets it releases are among those whose deferred deletion is
    // carried out at the end. The tick source is replaced because the click test installs one that
    // refers to its own local counter, which no later test may reach.
    void TearDown() override
    {
        WindowFixture::TearDown();
        platform::SetTickSourceForTesting({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    LWindow* window_ = nullptr;
};

TEST_F(NativeControls, AWidgetIsMadeHiddenAndDisabledAndFollowsThePaneStates)
{
    // After the frame come the value message, value, minimum, maximum, title, text traits and the
    // default flag.
    auto* button = new LPushButton(Frame(window_), 900, 0, 0, 0, LPascalString255("OK"), 0, false);
    QWidget* widget = WidgetOf(*button);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), platform::ClientWidgetOf(*window_->GetHostWindow()));
    // isVisibleTo asks about the widget's own hidden state. Plain isVisible would be false here in
    // any case, as the window has not been shown yet.
    EXPECT_FALSE(widget->isVisibleTo(widget->parentWidget()));
    EXPECT_FALSE(widget->isEnabled());
    EXPECT_EQ(widget->geometry(), QRect(10, 30, 80, 20));
    EXPECT_EQ(static_cast<QPushButton*>(widget)->text(), "OK");

    // Both steps come before the checks: the widget was made hidden and disabled, and it is
    // expected to be visible and enabled after the pane is finished and its window shown.
    button->FinishCreate();
    window_->Show();
    EXPECT_TRUE(widget->isVisibleTo(widget->parentWidget()));
    EXPECT_TRUE(widget->isEnabled());
    button->Disable();
    EXPECT_FALSE(widget->isEnabled());
}

TEST_F(NativeControls, APushButtonBroadcastsOnAClickAndShowsThePressedLookWhenSimulated)
{
    // Notes the pressed look at the two hooks a click passes through, so the test can tell when
    // the button was down.
    class PressedAtResult : public LPushButton {
    public:
        using LPushButton::LPushButton;
        // Reads the look before calling the base, so the entry shows the state in which the result
        // arrives, not one left by the base or by a listener.
        void HotSpotResult(std::int16_t hotSpot) override
        {
            results.push_back({hotSpot, platform::IsControlPressed(*GetNativeControl())});
            LPushButton::HotSpotResult(hotSpot);
        }
        // Here the base runs first, because the look it sets for this step is what has to be
        // recorded.
        void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override
        {
            LPushButton::HotSpotAction(hotSpot, currInside, prevInside);
            pressed.push_back(platform::IsControlPressed(*GetNativeControl()));
        }
        std::vector<std::pair<std::int16_t, bool>> results;
        std::vector<bool> pressed;
    };
    // The counter moves on by one at each reading, so code that waits for ticks to pass during the
    // simulated click gets ahead without real time going by.
    std::uint32_t ticks = 0;
    platform::SetTickSourceForTesting([&ticks] { return ticks++; });
    auto* button = new PressedAtResult(Frame(window_), 900, 7, 0, 10, LPascalString255("OK"), 0, false);
    Recorder recorder;
    button->AddListener(&recorder);
    button->FinishCreate();
    window_->Show();

    // One click comes from Qt and one from the pane. Over both, the action hook runs twice, down
    // and then up, while the result hook runs once for each click: hot spot 10 for Qt's, then 1
    // for the simulated one. Both results find the button already up.
    static_cast<QAbstractButton*>(WidgetOf(*button))->click();
    button->SimulateHotSpotClick(1);
    EXPECT_EQ(button->pressed, (std::vector<bool> {true, false}));
    EXPECT_EQ(button->results, (std::vector<std::pair<std::int16_t, bool>> {{10, false}, {1, false}}));
    EXPECT_EQ(recorder.heard, (Heard {{900, 7}, {900, 7}})) << "the unchanged value goes out each time";
}

TEST_F(NativeControls, DefaultIsTheQtDefaultLookWithoutAutoDefault)
{
    auto* button = new LPushButton(Frame(window_), 900, 0, 0, 0, LPascalString255("OK"), 0, true);
    auto* widget = static_cast<QPushButton*>(WidgetOf(*button));
    EXPECT_TRUE(button->IsDefault());
    EXPECT_TRUE(widget->isDefault());
    // Turning the default off must not turn autoDefault on, since Qt gives the default look to an
    // autoDefault button by itself when it has the focus.
    button->SetDefault(false, true);
    EXPECT_FALSE(widget->isDefault());
    EXPECT_FALSE(widget->autoDefault());
    EXPECT_EQ(widget->focusPolicy(), Qt::ClickFocus) << "the other properties stay";
    button->SetDefault(true, false);
    EXPECT_TRUE(widget->isDefault());
}

// The value has three states, 0 to 2, but the mark stands for 1 alone. The click steps are 2 to 1
// and then 1 to 0, and each broadcast carries the value after the change.
TEST_F(NativeControls, ACheckBoxShowsItsMarkOnlyForOneAndTogglesThroughSetValue)
{
    // The maximum of 99 is not kept: the check box sets its own maximum of 2, which is checked
    // below.
    auto* box = new LCheckBox(Frame(window_), 500, 1, 0, 99, LPascalString255("Grid"), 0);
    auto* widget = static_cast<QAbstractButton*>(WidgetOf(*box));
    Recorder recorder;
    box->AddListener(&recorder);
    box->FinishCreate();
    window_->Show();
    EXPECT_EQ(box->GetMaxValue(), 2);
    EXPECT_TRUE(widget->isChecked());
    // 2 is within the range, so it is stored and broadcast as it is, but the mark goes away.
    box->SetValue(2);
    EXPECT_FALSE(widget->isChecked());
    widget->click();
    EXPECT_EQ(box->GetValue(), 1);
    EXPECT_TRUE(widget->isChecked());
    widget->click();
    EXPECT_EQ(box->GetValue(), 0);
    EXPECT_FALSE(widget->isChecked());
    EXPECT_EQ(recorder.heard, (Heard {{500, 2}, {500, 1}, {500, 0}}));

    // A value clamped to 1 shows the mark: the mark never disagrees with
    // the value.
    auto* clamped = new LCheckBox(Frame(window_), 0, 2, 1, 2, LPascalString255("Clamped"), 0);
    // The range here is 1 to 2, so 0 is raised to 1, and the mark has to follow the stored value,
    // not the requested one.
    clamped->SetValue(0);
    EXPECT_EQ(clamped->GetValue(), 1);
    EXPECT_TRUE(static_cast<QAbstractButton*>(WidgetOf(*clamped))->isChecked());
}

TEST_F(NativeControls, AButtonReadsItsRecordFromALayout)
{
    using window_test::Put16;
    using window_test::Put32;
    // The record is written field by field in the order the constructor reads it: the pane part,
    // then the control part, then the button part. The fields have no padding between them, so
    // adding or dropping one shifts everything after it.
    window_test::Bytes bytes;
    Put32(bytes, 12);                          // pane id
    Put16(bytes, 90);
    Put16(bytes, 18);
    // The six single-byte fields sit between the size and the position. The position follows as
    // two 32-bit numbers, 4 and 6, which the geometry check at the end reads back.
    bytes.insert(bytes.end(), {1, 1, 0, 0, 0, 0});
    Put32(bytes, 4);
    Put32(bytes, 6);
    Put32(bytes, 0);                           // user constant
    Put32(bytes, -1);                          // the default superview
    Put32(bytes, 501);                         // value message
    // Value 1, minimum 0 and maximum 1. The stored maximum is replaced by 2, just as in the other
    // constructor.
    Put32(bytes, 1);
    Put32(bytes, 0);
    Put32(bytes, 1);
    Put16(bytes, 1);                           // kind
    Put16(bytes, 0);                           // text traits
    // A length byte of 5 and then five characters, with no terminator. The reference value follows
    // directly.
    bytes.insert(bytes.end(), {5, 'G', 'r', 210, 'd', 's'});
    Put32(bytes, 77);
    // The superview field of -1 stands for this global, so it must be set before the constructor
    // runs. It is cleared afterwards so that no later test picks up a window that is gone.
    gDefaultSuperView = window_;
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    auto* box = new LCheckBox(stream);
    gDefaultSuperView = nullptr;
    // The marker at the end of the data shows that the constructor read the whole record and no
    // more: 60 bytes, 30 for the pane, 16 for the control and 14 for the button.
    EXPECT_EQ(stream.GetMarker(), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(box->GetReferenceValue(), 77);
    EXPECT_EQ(box->GetMaxValue(), 2);
    auto* widget = static_cast<QAbstractButton*>(WidgetOf(*box));
    EXPECT_EQ(widget->text(), QString("Gr\"ds")) << "Mac characters converted";
    EXPECT_TRUE(widget->isChecked());
    EXPECT_EQ(widget->geometry(), QRect(4, 6, 90, 18));
}

TEST_F(NativeControls, ATitleInTheSymbolFontShowsGreekLetters)
{
    using window_test::Put16;
    // Eight 16-bit fields and then the font name. The colour takes three of the eight, and the
    // font number is left at 0, so the name is what identifies the font.
    window_test::Bytes traits;
    for (const std::int32_t field : {12, 0, 0, 0, 0, 0, 0, 0}) {
        Put16(traits, field);       // size, style, justification, mode, colour, font number
    }
    traits.insert(traits.end(), {6, 'S', 'y', 'm', 'b', 'o', 'l'});
    // Added before the check box is built, since the title is converted for the font its traits
    // name. In the Symbol font the codes of a and b stand for alpha and beta.
    AddResource(platform::MakeFourCC("Txtr"), 4242, traits);
    auto* box = new LCheckBox(Frame(window_), 0, 0, 0, 1, LPascalString255("ab"), 4242);
    EXPECT_EQ(static_cast<QAbstractButton*>(WidgetOf(*box))->text(), QString::fromUtf8("\u03B1\u03B2"));
}

TEST_F(NativeControls, QtNeverTogglesACheckBoxByItself)
{
    // Ignores every new value. Qt toggles a checkable button on a click by itself, so a mark that
    // appeared here would not have come from the pane.
    class Stubborn : public LCheckBox {
    public:
        using LCheckBox::LCheckBox;
        void SetValue(std::int32_t) override {}
    };
    auto* box = new Stubborn(Frame(window_), 0, 0, 0, 1, LPascalString255("Stubborn"), 0);
    // Qt's click() does nothing on a disabled button. Without these two steps the test would pass
    // without testing anything.
    box->FinishCreate();
    window_->Show();
    auto* widget = static_cast<QAbstractButton*>(WidgetOf(*box));
    widget->click();
    EXPECT_FALSE(widget->isChecked());
}

TEST_F(NativeControls, ARadioButtonTurnedOnBroadcastsItsValueThenTurnedOn)
{
    auto* radio = new LRadioButton(Frame(window_), 600, 0, 0, 1, LPascalString255("One"), 0);
    auto* widget = static_cast<QAbstractButton*>(WidgetOf(*radio));
    Recorder recorder;
    radio->AddListener(&recorder);
    radio->FinishCreate();
    window_->Show();
    // Qt would otherwise uncheck sibling radio buttons under the same parent on its own, behind
    // the back of their panes.
    EXPECT_FALSE(widget->autoExclusive());
    widget->click();
    EXPECT_TRUE(widget->isChecked());
    // The message carries the address of the LControl part. The cast is needed because that
    // address can differ from the radio button's own when a class has several bases.
    const auto self = reinterpret_cast<std::intptr_t>(static_cast<LControl*>(radio));
    EXPECT_EQ(recorder.heard, (Heard {{600, 1}, {kMsgRadioTurnedOn, self}}));
    // A click on a radio button that is already on sends nothing. Turning it off sends the value 0
    // but no second turned-on message.
    widget->click();
    radio->SetValue(0);
    EXPECT_EQ(recorder.heard, (Heard {{600, 1}, {kMsgRadioTurnedOn, self}, {600, 0}}));
    EXPECT_FALSE(widget->isChecked());
}

TEST_F(NativeControls, AButtonDeletedByItsOwnClickTouchesNothingAfterwards)
{
    // Deletes the button from inside its own broadcast, so the button's code further up the call
    // chain resumes after the object is gone. Clearing the pointer lets the test see that the
    // deletion took place.
    class Deleter : public LListener {
    public:
        void ListenToMessage(std::int32_t message, void*) override
        {
            if (message == 900) {
                delete button;
                button = nullptr;
            }
        }
        LPushButton* button = nullptr;
    };
    Deleter deleter;
    deleter.button = new LPushButton(Frame(window_), 900, 0, 0, 0, LPascalString255("Close"), 0, false);
    deleter.button->AddListener(&deleter);
    deleter.button->FinishCreate();
    window_->Show();
    // A QPointer turns null when its widget is destroyed, which lets the test ask about the widget
    // after the pane that owned it has been deleted.
    QPointer<QAbstractButton> widget = static_cast<QAbstractButton*>(WidgetOf(*deleter.button));
    widget->click();
    EXPECT_EQ(deleter.button, nullptr);
    ASSERT_FALSE(widget.isNull()) << "released later";
    widget->click();   // reaches nobody
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());
}

// A scroller stand-in: steps the bar by one on a line down when asked to.
class StepOwner : public LScrollBarOwner {
public:
    // Runs while the bar is handling the user's action. Each part is noted, but the value moves
    // just for a line down with step set, so a test can have an owner that leaves the bar alone.
    void ScrollBarAction(LScrollBar& bar, platform::ScrollBarPart part, std::int32_t) override
    {
        parts.push_back(part);
        if (step && part == platform::ScrollBarPart::kLineDown) {
            bar.IncrementValue(1);
        }
    }
    bool step = false;
    std::vector<platform::ScrollBarPart> parts;
};

TEST_F(NativeControls, ScrollBarPositionsAreScaledIntoSixteenBits)
{
    struct Case {
        std::int32_t min;
        std::int32_t max;
        std::int32_t value;
        std::int32_t widgetMax;
        std::int32_t position;
    };
    // With a span of 200000 the middle lies at 100000 * 32767 / 200000 = 16383.5, cut to 16383.
    // Bounds of 40000 to 40100 do not fit sixteen bits but their span does, so they are shifted by
    // the minimum: 40100 becomes 100 and 40030 becomes 30. Bounds that fit, as in the last case,
    // pass unchanged.
    const Case cases[] = {
        {-100000, 100000, -100000, 32767, 0},
        {-100000, 100000, 0, 32767, 16383},
        {-100000, 100000, 100000, 32767, 32767},
        {40000, 40100, 40030, 100, 30},
        {-5, 300, 7, 300, 7},
    };
    for (const Case& c : cases) {
        // Starts at the minimum, so SetValue has to carry the position over. The frame is taller
        // than wide, which makes the bar vertical; the 100 by 16 frame below gives a horizontal
        // one.
        auto* bar = new LScrollBar(Frame(window_, 16, 100), 0, c.min, c.min, c.max, nullptr);
        bar->SetValue(c.value);
        const platform::ScrollBarState state = platform::GetScrollBarState(*bar->GetNativeControl());
        EXPECT_EQ(state.maximum, c.widgetMax) << c.min << ".." << c.max;
        EXPECT_EQ(state.position, c.position) << c.min << ".." << c.max << " at " << c.value;
        EXPECT_EQ(static_cast<QScrollBar*>(WidgetOf(*bar))->orientation(), Qt::Vertical);
        delete bar;
    }
    auto* wide = new LScrollBar(Frame(window_, 100, 16), 0, 0, 0, 10, nullptr);
    wide->SetPageSize(4);
    EXPECT_EQ(static_cast<QScrollBar*>(WidgetOf(*wide))->orientation(), Qt::Horizontal);
    EXPECT_EQ(platform::GetScrollBarState(*wide->GetNativeControl()).pageStep, 4);
}

TEST_F(NativeControls, AScrollBarWithEqualBoundsStaysDisabled)
{
    auto* bar = new LScrollBar(Frame(window_, 16, 100), 0, 0, 0, 0, nullptr);
    bar->FinishCreate();
    window_->Show();
    // The pane remembers being enabled although the widget cannot show it. That is why raising the
    // maximum to 10 is enough to enable the widget, with no second call to Enable.
    bar->Enable();
    EXPECT_FALSE(WidgetOf(*bar)->isEnabled());
    bar->SetMaxValue(10);
    EXPECT_TRUE(WidgetOf(*bar)->isEnabled()) << "enabled while the range was empty, the widget follows now";
    bar->SetMaxValue(0);
    EXPECT_FALSE(WidgetOf(*bar)->isEnabled());
}

TEST_F(NativeControls, TheScrollBarShowsThePositionItsPaneDecides)
{
    StepOwner owner;
    auto* bar = new LScrollBar(Frame(window_, 16, 100), 0, 5, 0, 10, &owner);
    bar->FinishCreate();
    window_->Show();
    auto* widget = static_cast<QScrollBar*>(WidgetOf(*bar));

    // Qt moves its slider position before it reports the action. Reading 5 afterwards means the
    // position was put back to the pane's value.
    widget->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(widget->sliderPosition(), 5) << "the owner did not move the value";
    owner.step = true;
    // Qt's own step and the owner's step must not add up: the value goes from 5 to 6, not to 7.
    // The page step that follows reaches the owner, who ignores it, so the bar stays at 6.
    widget->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->GetValue(), 6);
    EXPECT_EQ(widget->sliderPosition(), 6);
    widget->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(widget->sliderPosition(), 6);
    EXPECT_EQ(owner.parts, (std::vector<platform::ScrollBarPart> {platform::ScrollBarPart::kLineDown,
                                                                  platform::ScrollBarPart::kLineDown,
                                                                  platform::ScrollBarPart::kPageUp}));
}

} // namespace

namespace {

// A control that reads only the control record.
class PlainControl : public LControl {
public:
    using LControl::LControl;
};

// Adds the class creators and the compiled layout file that building panes from a layout needs.
class NativeControlLayouts : public NativeControls {
protected:
    void SetUp() override
    {
        NativeControls::SetUp();
        pane_test::RegisterPaneClasses();
        // The layout reader makes each pane through the creator registered for its class ID, so
        // these calls have to come before the layout is read.
        RegisterClassCreator(LPushButton::kClassID, CreateFromStream<LPushButton>);
        RegisterClassCreator(LCheckBox::kClassID, CreateFromStream<LCheckBox>);
        RegisterClassCreator(LRadioButton::kClassID, CreateFromStream<LRadioButton>);
        RegisterClassCreator(platform::MakeFourCC("Tctl"), CreateFromStream<PlainControl>);
        platform::FileSpec spec;
        spec.path = ORVANTA_TEST_LAYOUTS_FILE;
        file_ = platform::OpenResourceFile(spec, 1);
        ASSERT_GT(file_, 0);
    }
    void TearDown() override
    {
        platform::CloseResourceFile(file_);
        NativeControls::TearDown();
    }

    // Takes a literal of exactly four characters plus the terminator. A missing pane and a pane of
    // another class both give null; the failure is recorded with the id and the caller has to stop
    // before using the result.
    template <typename T>
    T* Find(LPane* root, const char (&id)[5])
    {
        auto* pane = dynamic_cast<T*>(root->FindPaneByID(static_cast<std::int32_t>(platform::MakeFourCC(id))));
        EXPECT_NE(pane, nullptr) << id;
        return pane;
    }

    platform::FileRef file_ = 0;
};

TEST_F(NativeControlLayouts, CompiledRecordsReadBackFieldForField)
{
    // Builds layout 2100 with the fixture's window as superview.
    LPane* root = CreateObjectsFromPPob(2100, window_, nullptr);
    ASSERT_NE(root, nullptr);

    auto* push = Find<LPushButton>(root, "push");
    auto* check = Find<LCheckBox>(root, "chek");
    auto* radio = Find<LRadioButton>(root, "radi");
    auto* plain = Find<PlainControl>(root, "plan");
    // Stops here if one of the lookups failed, since all four pointers are dereferenced below.
    ASSERT_TRUE(push && check && radio && plain);

    EXPECT_EQ(push->GetValueMessage(), 900);
    EXPECT_TRUE(push->IsDefault()) << "reference value 100";
    EXPECT_EQ(static_cast<QAbstractButton*>(WidgetOf(*push))->text(), "OK");
    // A value message can be written in the layout as four characters, which arrive packed into
    // one integer.
    EXPECT_EQ(check->GetValueMessage(), static_cast<std::int32_t>(platform::MakeFourCC("Grid")));
    EXPECT_EQ(check->GetValue(), 1);
    EXPECT_EQ(check->GetMaxValue(), 2);
    EXPECT_EQ(check->GetReferenceValue(), 42);
    EXPECT_TRUE(static_cast<QAbstractButton*>(WidgetOf(*check))->isChecked());
    EXPECT_EQ(radio->GetValueMessage(), -1);
    EXPECT_EQ(static_cast<QAbstractButton*>(WidgetOf(*radio))->text(), "One");
    // Bounds of -3 to 5 do not pull the stored 7 down to 5: reading a record keeps the value as
    // written, unlike SetValue on the controls above, which clamps.
    EXPECT_EQ(plain->GetValue(), 7) << "kept outside its bounds";
    EXPECT_EQ(plain->GetMinValue(), -3);
    EXPECT_EQ(plain->GetMaxValue(), 5);
}

} // namespace
