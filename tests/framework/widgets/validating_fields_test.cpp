/*
 * Checks how integer, real and notifying edit fields filter keys, validate what was typed and
 * report changes. Keys are sent straight to a field's Qt line edit; the results are read back as
 * the field's text, the current command target, the recorded messages and a count of beeps.
 * MakeFields puts an integer and a real field into one tab group under a catcher that ends the
 * commander chain, so leaving one field by Tab enters the other. Two tests build their fields from
 * layout records instead, which needs the class registrations made in SetUp.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/class_registry.h"
#include "framework/windows/dialog_box.h"
#include "framework/application/framework_registrar.h"
#include "framework/panes/layout_reader.h"
#include "framework/core/listener.h"
#include "framework/controls/native_buttons.h"
#include "framework/commands/tab_group.h"
#include "framework/widgets/float_field.h"
#include "framework/widgets/integer_field.h"
#include "framework/widgets/notifying_field.h"
#include "platform/beep.h"
#include "platform/qt/host_window_qt.h"
#include "platform/qt/native_child_qt.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/window_test_support.h"

namespace {

constexpr std::int16_t kFieldsLayout = 3100;
constexpr std::int32_t kStep = static_cast<std::int32_t>(platform::MakeFourCC("Step"));
constexpr std::int32_t kReal = static_cast<std::int32_t>(platform::MakeFourCC("Real"));
constexpr std::int32_t kName = static_cast<std::int32_t>(platform::MakeFourCC("Name"));

// The top of the commander chain: remembers the keys that reach it and
// takes them (or not).
class Catcher : public LCommander {
public:
    Catcher() : LCommander(nullptr) {}
    bool HandleKeyPress(const platform::ToolboxEvent& event) override
    {
        // The character code is taken from the low byte of the event's message. It is recorded
        // whether or not the key is then taken.
        caught.push_back(static_cast<char>(event.message & 0xFF));
        return takesKeys;
    }
    std::string caught;
    bool takesKeys = true;
};

// Every message heard with its parameter.
class FieldRecorder : public LListener {
public:
    void ListenToMessage(std::int32_t message, void* param) override { heard.push_back({message, param}); }
    // Parameters are compared as pointers and never dereferenced: the fields under test pass
    // themselves, so a match also tells which field spoke.
    int Count(std::int32_t message, const void* param) const
    {
        int count = 0;
        for (const Heard& entry : heard) {
            count += (entry.message == message && entry.param == param) ? 1 : 0;
        }
        return count;
    }
    struct Heard {
        std::int32_t message;
        void* param;
    };
    std::vector<Heard> heard;
};

// An integer field that steps on "-" instead of typing it.
class SteppingField : public TIntegerField {
public:
    using TIntegerField::TIntegerField;
    // Returning true reports the key as handled, so no minus sign reaches the text.
    bool HandleMinusKey() override
    {
        ++steps;
        return true;
    }
    int steps = 0;
};

QLineEdit* LineEditOf(const LEditField& field)
{
    // The cast gives null if the native widget is not a line edit, and the callers use the result
    // unchecked.
    return qobject_cast<QLineEdit*>(platform::WidgetOf(*field.GetNativeField()));
}

std::string TextOf(const LEditField& field)
{
    LPascalString255 text;
    field.GetDescriptor(text);
    return std::string(text.Text());
}

void Press(const LEditField& field, int key, const QString& text)
{
    // The event goes directly to the widget, whichever one has the keyboard focus, so most tests
    // need no active window. It is handled before this function returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(LineEditOf(field), &press);
}

// What the user does: replaces the whole text by typing.
void Type(const LEditField& field, const std::string& text)
{
    // With everything selected, the first character replaces the old text in a single change.
    // Typing "2.5" thus makes three changes, one for each character.
    LineEditOf(field)->selectAll();
    // No character would be sent for an empty text, so a backspace removes the selection instead.
    if (text.empty()) {
        Press(field, Qt::Key_Backspace, "\b");
    }
    for (const char c : text) {
        Press(field, Qt::Key_unknown, QString(QChar(c)));
    }
}

class ValidatingFields : public window_test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Layout records can only be turned into objects whose classes are registered, so this
        // comes before any test reads a layout.
        RegisterFrameworkClasses();
        RegisterClassCreator(TIntegerField::kClassID, CreateFromStream<TIntegerField>);
        RegisterClassCreator(TFloatField::kClassID, CreateFromStream<TFloatField>);
        RegisterClassCreator(TNotifyingField::kClassID, CreateFromStream<TNotifyingField>);
        ASSERT_TRUE(layouts_.Open(ORVANTA_FIELD_LAYOUTS_FILE));
        // The hook holds a pointer to this fixture, which is why TearDown has to remove it.
        platform::SetBeepHookForTesting([this] { ++beeps_; });
        window_ = new LWindow(Info(window_test::kDocument, 2));
        window_->Show();
        // Keys that reach the top are refused unless a test asks for them to be taken.
        catcher_.takesKeys = false;
    }

    void TearDown() override
    {
        // The target is dropped first, while the fields still exist, so that a field being left
        // can finish its validation.
        LCommander::SwitchTarget(nullptr);
        platform::SetBeepHookForTesting({});
        WindowFixture::TearDown();
        layouts_.Close();
        // Widgets handed to deleteLater go only when their deferred delete events are delivered,
        // and no event loop is left running to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    SPaneInfo Frame(std::int32_t top) const
    {
        SPaneInfo info;
        info.width = 100;
        info.height = 20;
        info.left = 10;
        info.top = top;
        info.superView = window_;
        return info;
    }

    template <typename Field>
    Field* Find(const char (&paneID)[5])
    {
        // Null if the pane is missing or of another class. The parameter type admits only
        // four-character literals, as the array has to hold exactly those and the terminator.
        return dynamic_cast<Field*>(window_->FindPaneByID(static_cast<std::int32_t>(platform::MakeFourCC(paneID))));
    }

    // An integer field 1..99 and a real field with 2 digits, in a tab group.
    void MakeFields(std::int32_t initial = 10)
    {
        // The integer field joins the group before the real one. With just two members, Tab goes
        // from either to the other.
        number_ = new TIntegerField(Frame(30), 0, 3, true, kStep, 1, 99, initial, &group_);
        real_ = new TFloatField(Frame(60), 3.14159, 2, 0, 12, true, kReal, &group_);
        number_->FinishCreate();
        real_->FinishCreate();
        // Listeners are added after creation, so the messages recorded come from later changes
        // only.
        number_->AddListener(&recorder_);
        real_->AddListener(&recorder_);
    }

    void ActivateWindow()
    {
        QWidget* frame = platform::FrameWidgetOf(*window_->GetHostWindow());
        frame->show();
        frame->activateWindow();
        QApplication::processEvents();
        // A failed assertion leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(QApplication::activeWindow(), frame);
    }

    alert_fixtures::OpenedResourceFile layouts_;
    LWindow* window_ = nullptr;
    Catcher catcher_;
    // Declared after the catcher because it takes the catcher's address as its super commander;
    // the group is also destroyed first.
    LTabGroup group_ {&catcher_};
    FieldRecorder recorder_;
    TIntegerField* number_ = nullptr;
    TFloatField* real_ = nullptr;
    int beeps_ = 0;
};

TEST_F(ValidatingFields, TheLayoutRecordsGiveRangeDigitsAndTheRealNumberFilter)
{
    ASSERT_NE(CreateObjectsFromPPob(kFieldsLayout, window_, &catcher_), nullptr);
    auto* step = Find<TIntegerField>("Step");
    auto* real = Find<TFloatField>("TelR");
    auto* name = Find<TNotifyingField>("Name");
    ASSERT_NE(step, nullptr);
    ASSERT_NE(real, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(TextOf(*step), "10");
    EXPECT_EQ(step->GetValueMessage(), kStep);
    EXPECT_EQ(step->GetMinimum(), 1);
    EXPECT_EQ(step->GetMaximum(), 99);
    EXPECT_EQ(step->GetKeyFilter(), &IntegerKeyFilter);
    EXPECT_EQ(step->GetMaxChars(), 2);
    EXPECT_EQ(real->GetDigits(), 4);
    EXPECT_EQ(real->GetKeyFilter(), &RealNumberKeyFilter) << "whatever filter the record names";
    EXPECT_EQ(real->GetMaxChars(), 12);
    EXPECT_EQ(TextOf(*name), "Halley");
    EXPECT_EQ(beeps_, 0);
}

TEST_F(ValidatingFields, AnIntegerOutsideItsRangeGoesBackToTheValueItHadWhenItTookTheFocus)
{
    const struct {
        const char* name;
        std::string typed;
        bool byTab;
        std::string shown;
        int beeps;
    } cases[] = {
        {"emptied and left", "", false, "42", 1},
        {"above the maximum, then Tab", "150", true, "42", 1},
        {"zero, then Tab", "0", true, "42", 1},
        {"allowed, then Tab", "7", true, "7", 0},
        {"the maximum, left", "99", false, "99", 0},
    };
    MakeFields();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The value is set before the field becomes the target, since taking the focus is what
        // makes 42 the value to go back to.
        number_->SetValue(42);
        LCommander::SwitchTarget(number_);
        // Cleared only after the switch, so that the counts cover the typing and the leaving and
        // nothing earlier.
        beeps_ = 0;
        recorder_.heard.clear();
        Type(*number_, c.typed);
        if (c.byTab) {
            Press(*number_, Qt::Key_Tab, "\t");
        } else {
            LCommander::SwitchTarget(real_);
        }
        // A bad value does not hold the user in the field: the text is put back and the target
        // moves on all the same.
        EXPECT_EQ(LCommander::GetTarget(), real_);
        EXPECT_EQ(TextOf(*number_), c.shown);
        EXPECT_EQ(beeps_, c.beeps);
        ASSERT_FALSE(recorder_.heard.empty());
        EXPECT_EQ(recorder_.heard.back().message, kStep) << "leaving broadcasts, with the field";
        EXPECT_EQ(recorder_.heard.back().param, number_);
    }
}

TEST_F(ValidatingFields, SettingAnIntegerOutsideTheRangeShowsTheSavedValue)
{
    // 150 is above the maximum of 99 and there is no earlier value to return to, so the field
    // beeps and shows its minimum.
    MakeFields(150);
    EXPECT_EQ(TextOf(*number_), "1") << "the minimum right after creation";
    EXPECT_EQ(beeps_, 1);
    number_->SetValue(99);
    // The field goes back to 1, not 99: setting a value does not make it the saved one, and this
    // field never took the focus.
    number_->SetValue(-3);
    EXPECT_EQ(TextOf(*number_), "1");
    EXPECT_EQ(beeps_, 2);
}

TEST_F(ValidatingFields, ARealFieldShowsItsDigitsAndReformatsWhenLeft)
{
    MakeFields();
    EXPECT_EQ(TextOf(*real_), "3.14");
    LCommander::SwitchTarget(real_);
    // The saved value is read back from the text, so the digits of 3.14159 beyond the second are
    // gone.
    EXPECT_DOUBLE_EQ(real_->GetSavedValue(), 3.14) << "taking the focus remembers what the field shows";
    recorder_.heard.clear();
    Type(*real_, "2.5");
    // One message each for "2", "2." and "2.5".
    EXPECT_EQ(recorder_.Count(kReal, real_), 3) << "every change of the text, valid or not";
    Press(*real_, Qt::Key_A, "a");
    EXPECT_EQ(TextOf(*real_), "2.5");
    EXPECT_EQ(beeps_, 1);
    Press(*real_, Qt::Key_Tab, "\t");
    EXPECT_EQ(TextOf(*real_), "2.50");
    EXPECT_DOUBLE_EQ(real_->GetSavedValue(), 2.5);
    EXPECT_EQ(LCommander::GetTarget(), number_);
    // Rounding to two digits leaves zero, but the sign is kept in the text.
    real_->SetValue(-0.004);
    EXPECT_EQ(TextOf(*real_), "-0.00");
}

TEST_F(ValidatingFields, TheRealNumberFilterTakesDigitsPointAndMinusAndPassesOtherKeysUp)
{
    const struct {
        char character;
        EKeyStatus status;
    } cases[] = {
        {'0', kKeyAccept}, {'9', kKeyAccept}, {'.', kKeyAccept}, {'-', kKeyAccept}, {'a', kKeyReject},
        {' ', kKeyReject}, {'+', kKeyReject}, {'\xE9', kKeyReject}, {'\r', kKeyPassUp}, {'\b', kKeyPassUp},
        {'\x7F', kKeyPassUp},
    };
    for (const auto& c : cases) {
        platform::ToolboxEvent event;
        // The cast to unsigned keeps 0xE9 a single byte; where char is signed it would otherwise
        // be sign-extended into the higher bits.
        event.message = static_cast<std::uint8_t>(c.character);
        // The filter sees one key and not the text around it, so a minus is accepted anywhere.
        // Whether the whole text is a number is settled when the field is read.
        EXPECT_EQ(RealNumberKeyFilter(event), c.status) << static_cast<int>(static_cast<std::uint8_t>(c.character));
    }
}

TEST_F(ValidatingFields, ReturnReachesTheDefaultButtonEscapeGoesUpAndAMinusCanBeTakenByTheField)
{
    auto* dialog = new LDialogBox(window_test::kDialog, LWindow::kAttrModal | LWindow::kAttrEnabled, &catcher_);
    SPaneInfo buttonInfo;
    buttonInfo.paneID = 900;
    buttonInfo.width = 60;
    buttonInfo.height = 20;
    buttonInfo.top = 40;
    buttonInfo.superView = dialog;
    auto* ok = new LPushButton(buttonInfo, 900, 0, 0, 0, LPascalString255("OK"), 0, false);
    ok->AddListener(&recorder_);
    SPaneInfo fieldInfo = Frame(10);
    fieldInfo.superView = dialog;
    auto* field = new TFloatField(fieldInfo, 3.14159, 2, 0, 12, true, kReal, dialog);
    dialog->FinishCreate();
    // The button is named by its pane ID, so it has to be in the dialog by now.
    dialog->SetDefaultButton(900);
    dialog->Show();
    LCommander::SwitchTarget(field);
    recorder_.heard.clear();
    Press(*field, Qt::Key_Return, "\r");
    // The recorder listens to the button but not to this field, so the single message can only be
    // the click.
    ASSERT_EQ(recorder_.heard.size(), 1U) << "the default button was clicked";
    EXPECT_EQ(recorder_.heard.front().message, 900);
    EXPECT_EQ(TextOf(*field), "3.14");
    EXPECT_EQ(beeps_, 0);
    dialog->Hide();   // the other windows take keys again

    MakeFields();
    LCommander::SwitchTarget(real_);
    catcher_.takesKeys = true;
    Press(*real_, Qt::Key_Escape, "\x1b");
    // Only the escape is there: the Return sent earlier was used up by the dialog and never
    // reached the catcher.
    EXPECT_EQ(catcher_.caught, "\x1b");
    EXPECT_EQ(TextOf(*real_), "3.14");

    // The range goes down to -10, so a minus would be a sensible key here; the field still takes
    // it as a step and keeps its text.
    auto* stepper = new SteppingField(Frame(90), 0, 3, true, kStep, -10, 10, 5, &group_);
    stepper->FinishCreate();
    LCommander::SwitchTarget(stepper);
    Press(*stepper, Qt::Key_Minus, "-");
    EXPECT_EQ(stepper->steps, 1);
    EXPECT_EQ(TextOf(*stepper), "5");
    EXPECT_EQ(beeps_, 0);
}

TEST_F(ValidatingFields, ReadingAFieldAsARealNumber)
{
    MakeFields();
    LEditField* plain = new LEditField(Frame(90), LPascalString255(""), 0, 20, true, false, nullptr, &group_);
    const struct {
        const char* text;
        bool realField;
        double value;
        std::string textAfter;
        int beeps;
    } cases[] = {
        {"", true, 0.0, "", 0},
        {".", true, 0.0, ".", 0},
        {"-.5", true, -0.5, "-.5", 0},
        {" 12.25 ", true, 12.25, " 12.25 ", 0},
        {"abc", true, 1.23, "1.23", 1},     // the saved value as the field shows it
        {"-", true, 1.23, "1.23", 1},
        {"1e5", true, 1.23, "1.23", 1},
        {"abc", false, 0.0, "abc", 1},      // another kind of field is left alone
        {"2.75", false, 2.75, "2.75", 0},
        {"", false, 0.0, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.realField ? " (real field)" : " (plain field)"));
        // The real field shows 1.23 after this, which is what an unreadable text falls back to. An
        // empty text or a lone point reads as 0 with no beep, whereas "1e5" counts as unreadable.
        real_->SetValue(1.234);
        LEditField& field = c.realField ? static_cast<LEditField&>(*real_) : *plain;
        // Setting the text directly goes round the key filter, which is how letters get into the
        // real field at all.
        field.SetDescriptor(LPascalString255(c.text));
        beeps_ = 0;
        EXPECT_DOUBLE_EQ(ReadFieldAsDouble(field), c.value);
        EXPECT_EQ(TextOf(field), c.textAfter);
        EXPECT_EQ(beeps_, c.beeps);
    }
}

TEST_F(ValidatingFields, AClickIntoAnotherFieldRevalidatesTheOneLeft)
{
    MakeFields();
    // Qt moves the keyboard focus only within an active window, and this test depends on a real
    // focus change.
    ASSERT_NO_FATAL_FAILURE(ActivateWindow());
    LCommander::SwitchTarget(real_);
    QApplication::processEvents();
    Type(*real_, "2.5");
    // Here the focus change drives the commander chain, the reverse of SwitchTarget: the integer
    // field becomes the target and the real field is reformatted as it is left.
    LineEditOf(*number_)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(LCommander::GetTarget(), number_);
    EXPECT_EQ(TextOf(*real_), "2.50");
}

TEST_F(ValidatingFields, ANotifyingFieldBroadcastsItsPaneIDOncePerEdit)
{
    ASSERT_NE(CreateObjectsFromPPob(kFieldsLayout, window_, &catcher_), nullptr);
    auto* name = Find<TNotifyingField>("Name");
    ASSERT_NE(name, nullptr);
    name->AddListener(&recorder_);
    LCommander::SwitchTarget(name);
    Type(*name, "Enc");
    Press(*name, Qt::Key_Backspace, "\b");
    name->SetDescriptor(LPascalString255("Encke"));
    // Three typed characters, one backspace and one SetDescriptor make five. The total below
    // matches, so taking the focus sent nothing.
    EXPECT_EQ(recorder_.Count(kName, name), 5);
    EXPECT_EQ(recorder_.heard.size(), 5U);
    EXPECT_EQ(TextOf(*name), "Encke");
}

} // namespace
