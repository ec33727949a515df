/*
 * Checks a view that joins a slider and a number field, so that a change in one sets the other and
 * reaches listeners under the view's own ID. The fixture builds the view from a hand-written
 * binary record inside a window made the default superview and commander, and notes what the view
 * broadcasts. The tests drive it by code, by messages sent as if from the slider, by typed text,
 * and by leaving the field or pressing Return. The slider has whole steps from 0 to 1000 across
 * the range, so the field can hold values that the slider cannot show.
 */
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "framework/panes/construction_context.h"
#include "framework/core/listener.h"
#include "framework/io/memory_stream.h"
#include "framework/core/pascal_string.h"
#include "framework/widgets/editable_slider.h"
#include "framework/widgets/float_field.h"
#include "framework/widgets/slider_control.h"
#include "platform/qt/native_child_qt.h"
#include "tests/framework/window_test_support.h"

namespace {

using window_test::Bytes;
using window_test::Put16;
using window_test::Put32;
using window_test::WindowFixture;

// Goes into the record as the pane's ID and comes back as the message number of the view's
// broadcasts.
constexpr std::int32_t kViewID = 31;

// An 'ESli' record: 200 x 16 at (10, 10) in the default superview, a field
// 50 pixels wide with 2 decimals.
Bytes EditableSliderRecord()
{
    // The view reads the record in sequence, so order and width are the format: a 16-bit field
    // written as 32 bits would shift everything after it.
    Bytes bytes;
    Put32(bytes, kViewID);
    Put16(bytes, 200);
    Put16(bytes, 16);
    bytes.insert(bytes.end(), {1, 1, 0, 0, 0, 0});
    Put32(bytes, 10);
    Put32(bytes, 10);
    Put32(bytes, 0);
    // -1 stands for the default superview, which therefore has to be set before the record is
    // read.
    Put32(bytes, -1);
    for (const std::int32_t field : {200, 16, 0, 0, 1, 1}) {
        Put32(bytes, field);
    }
    Put16(bytes, 0);
    Put16(bytes, 50);
    Put16(bytes, 2);
    return bytes;
}

// Keeps the cause as a number instead of the parameter pointer, so the list stays valid after the
// broadcast has returned.
class HeardCauses : public LListener {
public:
    void ListenToMessage(std::int32_t message, void* param) override
    {
        heard.emplace_back(message, TEditableSlider::CauseOf(param));
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> heard;
};

class EditableSliderTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        window_ = new LWindow(Info(window_test::kDocument, 2));
        gDefaultSuperView = window_;
        gDefaultSuperCommander = window_;
        Bytes record = EditableSliderRecord();
        LMemoryStream stream(record.data(), static_cast<std::int32_t>(record.size()));
        view_ = new TEditableSlider(stream);
        view_->FinishCreate();
        // Added after FinishCreate, so nothing broadcast while the view is being built gets into
        // the list.
        view_->AddListener(&listener_);
        window_->Show();
    }

    std::string FieldText() const
    {
        LPascalString255 text;
        view_->GetField()->GetDescriptor(text);
        return std::string(text.Text());
    }
    std::int32_t SliderValue() const { return view_->GetSlider()->GetValue(); }
    // Puts the whole text in at once and then reports the edit through TextChanged, with no key
    // events involved.
    void Type(const char* text)
    {
        view_->GetField()->SetDescriptor(LPascalString255(text));
        view_->GetField()->TextChanged();
    }

    LWindow* window_ = nullptr;
    TEditableSlider* view_ = nullptr;
    HeardCauses listener_;
};

// The slider gets what the field and a gap of 5 leave: 200 - 50 - 5 = 145. The field then starts
// at 10 + 145 + 5 = 160. The point (20, 15) lies over the slider, yet no subpane is answered
// there.
TEST_F(EditableSliderTest, ItsSubpanesFollowTheRecord)
{
    SDimension16 size;
    view_->GetSlider()->GetFrameSize(size);
    EXPECT_EQ(size, (SDimension16 {145, 16}));
    SPoint32 location;
    view_->GetField()->GetFrameLocation(location);
    EXPECT_EQ(location, (SPoint32 {160, 10}));
    EXPECT_EQ(view_->GetField()->GetDigits(), 2);
    EXPECT_EQ(view_->GetSlider()->GetMaxValue(), 1000);
    EXPECT_EQ(view_->FindDeepSubPaneContaining(20, 15), nullptr);
}

TEST_F(EditableSliderTest, AValueBetweenStepsMovesTheSliderToTheStepBelowAndTheFieldRules)
{
    struct Case {
        double value;
        double minimum;
        double maximum;
        std::int32_t step;
        const char* shown;
        double read;
    };
    // The step is the value's share of the range times 1000, cut to a whole number: 1.2345 of 0 to
    // 10 gives 123.45, so 123, and -1.2345 of -10 to 0 gives 876.55, so 876. Outside the range the
    // step stops at 0 or 1000 while the field keeps the value.
    const Case cases[] = {
            {1.2345, 0.0, 10.0, 123, "1.23", 1.23},
            {-1.2345, -10.0, 0.0, 876, "-1.23", -1.23},
            {25.0, 0.0, 10.0, 1000, "25.00", 25.0},
            {1e300, 0.0, 1.0, 1000, nullptr, 1e300},
            {-7.0, 0.0, 10.0, 0, "-7.00", -7.0},
    };
    for (const Case& c : cases) {
        view_->SetRangeAndValue(c.value, c.minimum, c.maximum);
        EXPECT_EQ(SliderValue(), c.step) << c.value;
        // Written out with two decimals, 1e300 takes 304 characters, more than the length byte of
        // a Pascal string can count. Its null text skips both field checks, leaving only the step
        // compared.
        if (c.shown != nullptr) {
            EXPECT_EQ(FieldText(), c.shown);
            EXPECT_DOUBLE_EQ(view_->GetValue(), c.read);
        }
    }
    EXPECT_TRUE(listener_.heard.empty()) << "setting by code broadcasts nothing";
}

TEST_F(EditableSliderTest, TheSliderSetsTheFieldAndTheRightEndShowsExactlyTheMaximum)
{
    view_->SetRangeAndValue(0.0, 0.0, 0.3);
    std::int32_t step = 1000;
    view_->GetSlider()->BroadcastMessage(kMsgSliderTracking, &step);
    EXPECT_EQ(FieldText(), "0.30");
    // Compared exactly, without tolerance: the last step has to give the maximum itself, not a
    // product that lands beside 0.3.
    EXPECT_EQ(view_->GetValue(), 0.3);
    step = 500;
    view_->GetSlider()->BroadcastMessage(TEditableSlider::kSliderID, &step);
    EXPECT_EQ(FieldText(), "0.15");
    EXPECT_EQ(listener_.heard, (std::vector<std::pair<std::int32_t, std::int32_t>> {
                                       {kViewID, kMsgSliderTracking}, {kViewID, TEditableSlider::kSliderID}}));
}

TEST_F(EditableSliderTest, TypingOutsideTheRangePinsTheSliderAndKeepsTheText)
{
    view_->SetRangeAndValue(5.0, 0.0, 10.0);
    struct Case {
        const char* typed;
        std::int32_t step;
    };
    // The text stays as typed, so 2.5 is not yet shown as 2.50; that happens only when the field
    // is left or Return is pressed.
    for (const Case& c : {Case {"25", 1000}, Case {"-3", 0}, Case {"2.5", 250}}) {
        listener_.heard.clear();
        Type(c.typed);
        EXPECT_EQ(SliderValue(), c.step) << c.typed;
        EXPECT_EQ(FieldText(), c.typed);
        ASSERT_FALSE(listener_.heard.empty());
        EXPECT_EQ(listener_.heard.back(), (std::pair<std::int32_t, std::int32_t> {kViewID, TEditableSlider::kFieldID}));
        for (const auto& [message, cause] : listener_.heard) {
            EXPECT_EQ(cause, TEditableSlider::kFieldID) << "the slider's echo is not passed on";
        }
    }
}

TEST_F(EditableSliderTest, ATypedValueOutsideTheRangeIsLimitedWhenTheFieldIsLeftOrReturnIsPressed)
{
    TFloatField* field = view_->GetField();
    auto* lineEdit = qobject_cast<QLineEdit*>(platform::WidgetOf(*field->GetNativeField()));
    ASSERT_NE(lineEdit, nullptr);
    struct Case {
        const char* typed;
        bool byReturn;
        const char* shown;
        std::int32_t step;
    };
    for (const Case& c : {Case {"15", false, "10.00", 1000}, Case {"-3", true, "0.00", 0},
                          Case {"7.5", true, "7.50", 750}}) {
        view_->SetRangeAndValue(5.0, 0.0, 10.0);
        LCommander::SwitchTarget(field);
        Type(c.typed);
        // Emptied after typing, so what is heard below comes from Return or from leaving the
        // field. Even 7.5, which needs no limiting, is reformatted and broadcast again.
        listener_.heard.clear();
        if (c.byReturn) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
            QCoreApplication::sendEvent(lineEdit, &press);
        } else {
            LCommander::SwitchTarget(window_);
        }
        EXPECT_EQ(FieldText(), c.shown) << c.typed;
        EXPECT_DOUBLE_EQ(view_->GetValue(), std::stod(c.shown)) << c.typed;
        EXPECT_EQ(SliderValue(), c.step) << c.typed;
        ASSERT_FALSE(listener_.heard.empty()) << c.typed;
        EXPECT_EQ(listener_.heard.back(), (std::pair<std::int32_t, std::int32_t> {kViewID, TEditableSlider::kFieldID}));
    }
    LCommander::SwitchTarget(nullptr);
}

TEST_F(EditableSliderTest, ThroughThePaneItsValueIsTheRealValueAsAWholeNumber)
{
    view_->SetRangeAndValue(0.0, 0.0, 10.0);
    // Through the base class the value is a 32-bit integer, while the view's own SetValue takes a
    // fraction such as 6.7.
    LPane* pane = view_;
    pane->SetValue(4);
    EXPECT_EQ(FieldText(), "4.00");
    EXPECT_EQ(SliderValue(), 400);
    view_->SetValue(6.7);
    EXPECT_EQ(pane->GetValue(), 7);
    Type("-2.5");
    // Halves round away from zero, so -2.5 reads as -3. A value above 2147483647 is held at that
    // limit instead of overflowing.
    EXPECT_EQ(pane->GetValue(), -3);
    Type("3000000000");
    EXPECT_EQ(pane->GetValue(), std::numeric_limits<std::int32_t>::max());
}

// No range is set here, so the view still has the one it was built with, whose minimum and maximum
// are equal. Every value then gives step 0, and step 700 gives the minimum.
TEST_F(EditableSliderTest, AnEmptyRangeGivesStepZeroAndShowsTheMinimum)
{
    view_->SetValue(3.0);
    EXPECT_EQ(SliderValue(), 0);
    Type("12");
    EXPECT_EQ(SliderValue(), 0);
    std::int32_t step = 700;
    view_->GetSlider()->BroadcastMessage(kMsgSliderTracking, &step);
    EXPECT_EQ(FieldText(), "0.00");
}

} // namespace
