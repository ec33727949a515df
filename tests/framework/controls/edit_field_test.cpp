/*
 * Checks a text edit field that is backed by a Qt line edit and takes part in the command chain.
 * Tests send key, input-method, focus or mouse events to the widget and compare the text, the
 * selection, the focus and the current target. A key is first judged by the field's filter, may go
 * up to the Catcher above it, and reaches the widget only if nobody takes it. CountingField counts
 * the hooks the field calls, and the fixture counts beeps. The target belongs to LCommander and
 * not to a test, so tests that set it clear it before they end.
 */
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/controls/edit_field.h"
#include "framework/io/memory_stream.h"
#include "framework/controls/native_buttons.h"
#include "framework/core/pascal_string.h"
#include "framework/commands/tab_group.h"
#include "framework/panes/view.h"
#include "platform/beep.h"
#include "platform/qt/host_window_qt.h"
#include "platform/qt/native_child_qt.h"
#include "tests/framework/window_test_support.h"

namespace {

using window_test::WindowFixture;

// A super-commander that takes every key sent up to it (or none) and
// remembers their characters; it may refuse target changes.
class Catcher : public LCommander {
public:
    // Has no super-commander, so the chain ends here and a key not taken goes back to the field.
    Catcher() : LCommander(nullptr) {}

    bool HandleKeyPress(const platform::ToolboxEvent& event) override
    {
        caught.push_back(static_cast<char>(event.message & 0xFF));
        // Called before the answer is given, so a test can destroy the field's window while its
        // key is still on the way up.
        if (onKey) {
            onKey();
        }
        return takesKeys;
    }

    bool AllowTargetChange(LCommander*) override { return allowsChange; }

    std::string caught;
    bool takesKeys = true;
    bool allowsChange = true;
    std::function<void()> onKey;
};

// Counts the field's hooks.
class CountingField : public LEditField {
public:
    using LEditField::LEditField;
    void TextChanged() override { ++textChanges; }
    void CharacterTyped() override { ++charactersTyped; }
    void StopBeingTarget() override { ++stoppedBeingTarget; }
    int textChanges = 0;
    int charactersTyped = 0;
    int stoppedBeingTarget = 0;
};

QLineEdit* LineEditOf(const LEditField& field)
{
    return qobject_cast<QLineEdit*>(platform::WidgetOf(*field.GetNativeField()));
}

std::string TextOf(const LEditField& field)
{
    // Reads through the descriptor, so the text comes as single bytes: a euro sign reads back as
    // \x80, a character without such a form as a question mark.
    LPascalString255 text;
    field.GetDescriptor(text);
    return std::string(text.Text());
}

void Press(QWidget* widget, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Delivered straight to the widget, so no keyboard focus or active window is needed, and
    // handled in full before the call returns.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
}

class EditFields : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        window_ = new LWindow(Info(window_test::kDocument, 2));
        window_->Show();
        // Counts beeps through a hook that captures the fixture, which is why TearDown removes it
        // before the fixture goes.
        platform::SetBeepHookForTesting([this] { ++beeps_; });
    }

    void TearDown() override
    {
        platform::SetBeepHookForTesting({});
        WindowFixture::TearDown();
        // Deferred deletions wait for an event loop, and the test runs none, so they are sent by
        // hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    SPaneInfo Frame(std::int32_t top = 30, LView* superView = nullptr) const
    {
        SPaneInfo info;
        info.width = 120;
        info.height = 20;
        info.left = 10;
        info.top = top;
        info.superView = superView != nullptr ? superView : window_;
        return info;
    }

    CountingField* MakeField(const char* text, KeyFilterFunction filter, LCommander* super, std::int32_t top = 30,
                             LView* superView = nullptr)
    {
        auto* field = new CountingField(Frame(top, superView), LPascalString255(text), 0, 20, true, false, filter, super);
        field->FinishCreate();
        return field;
    }

    // Shows the window's widgets for real and makes the window active, so
    // that the keyboard focus moves as for a user.
    void ActivateWindow()
    {
        QWidget* frame = platform::FrameWidgetOf(*window_->GetHostWindow());
        frame->show();
        frame->activateWindow();
        QApplication::processEvents();
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test too.
        ASSERT_EQ(QApplication::activeWindow(), frame);
    }

    LWindow* window_ = nullptr;
    Catcher catcher_;
    int beeps_ = 0;
};

struct KeyCase {
    const char* name;
    int key;
    QString text;
    Qt::KeyboardModifiers modifiers;
    bool filtered;           // with the integer filter, else none
    std::string textAfter;   // the field held "12" with the cursor at the end
    int cursorAfter;
    std::string caught;      // what went up the chain
    int beeps;
};

TEST_F(EditFields, KeysAreDecidedByTheFilterBeforeTheWidgetSeesThem)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // The filter decides which keys stay with the field. With the integer filter Backspace edits,
    // leaving "1" and the cursor at 1; with none it goes up and catcher_ takes it, so "12" stays.
    // With Alt a key goes up either way. The euro sign has a Windows-1252 byte, \x80, and is
    // entered; the letter with the macron has none and beeps.
    const std::vector<KeyCase> cases = {
        {"integer: a letter beeps", Qt::Key_A, "a", none, true, "12", 2, "", 1},
        {"integer: a point beeps", Qt::Key_Period, ".", none, true, "12", 2, "", 1},
        {"integer: a digit", Qt::Key_7, "7", none, true, "127", 3, "", 0},
        {"integer: Backspace", Qt::Key_Backspace, "\b", none, true, "1", 1, "", 0},
        {"integer: left arrow", Qt::Key_Left, "", none, true, "12", 1, "", 0},
        {"integer: Home", Qt::Key_Home, "", none, true, "12", 0, "", 0},
        {"integer: Return goes up", Qt::Key_Return, "\r", none, true, "12", 2, "\r", 0},
        {"integer: Tab goes up", Qt::Key_Tab, "\t", none, true, "12", 2, "\t", 0},
        {"integer: Alt goes up", Qt::Key_A, "a", Qt::AltModifier, true, "12", 2, "a", 0},
        {"integer: Alt Backspace goes up", Qt::Key_Backspace, "\b", Qt::AltModifier, true, "12", 2, "\b", 0},
        {"none: a letter", Qt::Key_A, "a", none, false, "12a", 3, "", 0},
        {"none: a point", Qt::Key_Period, ".", none, false, "12.", 3, "", 0},
        {"none: Backspace goes up", Qt::Key_Backspace, "\b", none, false, "12", 2, "\b", 0},
        {"none: Escape goes up", Qt::Key_Escape, "\x1b", none, false, "12", 2, "\x1b", 0},
        {"none: Alt goes up", Qt::Key_B, "b", Qt::AltModifier, false, "12", 2, "b", 0},
        {"none: euro sign", Qt::Key_unknown, QString::fromUtf8("\u20AC"), none, false, "12\x80", 3, "", 0},
        {"none: a macron is refused", Qt::Key_unknown, QString::fromUtf8("\u0101"), none, false, "12", 2, "", 1},
    };
    for (const KeyCase& row : cases) {
        SCOPED_TRACE(row.name);
        // catcher_ and beeps_ are shared by the rows and start afresh, while each row has its own
        // field, deleted at its end.
        catcher_.caught.clear();
        beeps_ = 0;
        CountingField* field = MakeField("12", row.filtered ? IntegerKeyFilter : nullptr, &catcher_);
        QLineEdit* edit = LineEditOf(*field);
        edit->setCursorPosition(2);
        Press(edit, row.key, row.text, row.modifiers);
        EXPECT_EQ(TextOf(*field), row.textAfter);
        EXPECT_EQ(edit->cursorPosition(), row.cursorAfter);
        EXPECT_EQ(catcher_.caught, row.caught);
        EXPECT_EQ(beeps_, row.beeps);
        delete field;
    }
}

TEST_F(EditFields, KeysNobodyUpTheChainTakesReachTheWidget)
{
    catcher_.takesKeys = false;
    CountingField* field = MakeField("12", nullptr, &catcher_);
    QLineEdit* edit = LineEditOf(*field);
    edit->setCursorPosition(2);
    // Offered up first, refused, then carried out by the widget: "12" becomes "1". The deletion
    // counts as a typed character.
    Press(edit, Qt::Key_Backspace, "\b");
    EXPECT_EQ(catcher_.caught, "\b");
    EXPECT_EQ(TextOf(*field), "1");
    EXPECT_EQ(field->charactersTyped, 1);
}

TEST_F(EditFields, ComposedTextIsDecidedCharacterByCharacter)
{
    CountingField* field = MakeField("", IntegerKeyFilter, &catcher_);
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("a\u01017"));
    QCoreApplication::sendEvent(LineEditOf(*field), &composed);
    EXPECT_EQ(TextOf(*field), "7");
    EXPECT_EQ(beeps_, 2) << "the letter by the filter, the macron for want of a Windows-1252 form";
    EXPECT_EQ(field->charactersTyped, 1);
}

TEST_F(EditFields, PastedTextKeepsCharactersThatReadBackAsQuestionMarks)
{
    CountingField* field = MakeField("", nullptr, &catcher_);
    // insert changes the widget's text without a key event, so nothing is refused. The letter
    // without a one-byte form stays in the widget, and only the descriptor shows a question mark
    // for it.
    LineEditOf(*field)->insert(QString::fromUtf8("x\u0101y"));
    EXPECT_EQ(TextOf(*field), "x?y");
    EXPECT_EQ(LineEditOf(*field)->text(), QString::fromUtf8("x\u0101y"));
}

TEST_F(EditFields, TheValueIsTheTextAsADecimalNumber)
{
    CountingField* field = MakeField("", nullptr, &catcher_);
    // Spaces around the number are ignored, but other trailing text makes the whole value 0, not
    // 12. Numbers too large for 32 bits stop at the nearest limit.
    const std::vector<std::pair<const char*, std::int32_t>> cases = {
        {"", 0}, {" 42 ", 42}, {"12abc", 0}, {"-7", -7}, {"+8", 8}, {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN},
    };
    for (const auto& [text, value] : cases) {
        field->SetDescriptor(LPascalString255(text));
        EXPECT_EQ(field->GetValue(), value) << '"' << text << '"';
    }
    field->SetValue(-12);
    EXPECT_EQ(LineEditOf(*field)->text(), "-12");
}

TEST_F(EditFields, NoMaximumTakesTheWholeDescriptor)
{
    CountingField* field = MakeField("", nullptr, &catcher_);
    // 0 stands for no maximum and is reported as 0, but the widget still stops at 255, the most a
    // Pascal string's length byte can count.
    field->SetMaxChars(0);
    QLineEdit* edit = LineEditOf(*field);
    EXPECT_EQ(field->GetMaxChars(), 0);
    EXPECT_EQ(edit->maxLength(), 255);
    const std::string full(255, 'x');
    field->SetDescriptor(LPascalString255(full.c_str()));
    Press(edit, Qt::Key_Y, "y");
    EXPECT_EQ(TextOf(*field), full) << "the 255 characters read back whole, and no more are taken";
    field->SetMaxChars(2);
    EXPECT_EQ(edit->maxLength(), 2);
}

TEST_F(EditFields, TextChangesAreReportedForTypingAndForTheProgram)
{
    CountingField* field = MakeField("", IntegerKeyFilter, &catcher_);
    QLineEdit* edit = LineEditOf(*field);
    // A typed digit raises both counts; text set by SetDescriptor below raises only textChanges,
    // so charactersTyped tells the user's input from the program's.
    Press(edit, Qt::Key_7, "7");
    EXPECT_EQ(field->textChanges, 1);
    EXPECT_EQ(field->charactersTyped, 1);
    Press(edit, Qt::Key_A, "a");
    EXPECT_EQ(field->textChanges, 1) << "a refused key changes nothing";
    EXPECT_EQ(field->charactersTyped, 1);
    field->SetDescriptor(LPascalString255("5"));
    EXPECT_EQ(field->textChanges, 2);
    EXPECT_EQ(field->charactersTyped, 1);
}

TEST_F(EditFields, TabSelectionIsTakenOnlyWhenShownEnabledAndRevealed)
{
    SPaneInfo viewInfo;
    viewInfo.width = 200;
    viewInfo.height = 100;
    viewInfo.left = 10;
    viewInfo.top = 10;
    viewInfo.superView = window_;
    SViewInfo image;
    image.imageWidth = 200;
    image.imageHeight = 1000;
    auto* view = new LView(viewInfo, image);
    view->FinishCreate();
    CountingField* field = MakeField("abc", nullptr, &catcher_, 20, view);
    // The text is selected from construction on, so it is deselected first to show that the
    // command selects it.
    LineEditOf(*field)->deselect();

    EXPECT_TRUE(field->ProcessCommand(LEditField::kCmdTabSelect, nullptr));
    EXPECT_EQ(LineEditOf(*field)->selectedText(), "abc");
    // The field lies at 20 to 40 in a view that shows 0 to 100 of its image; after scrolling by
    // 500 it shows 500 to 600.
    view->ScrollImageBy(0, 500, false);
    EXPECT_FALSE(field->ProcessCommand(LEditField::kCmdTabSelect, nullptr)) << "scrolled out of the view";
    // Each obstacle is undone before the next, so each refusal has one cause.
    view->ScrollImageBy(0, -500, false);
    field->Disable();
    EXPECT_FALSE(field->ProcessCommand(LEditField::kCmdTabSelect, nullptr)) << "disabled";
    field->Enable();
    field->Hide();
    EXPECT_FALSE(field->ProcessCommand(LEditField::kCmdTabSelect, nullptr)) << "hidden";
    field->Show();
    EXPECT_TRUE(field->ProcessCommand(LEditField::kCmdTabSelect, nullptr));

    // The tab selection has just selected the text; without this the check of kCmdSelectAll would
    // prove nothing.
    LineEditOf(*field)->deselect();
    EXPECT_TRUE(field->ProcessCommand(LEditField::kCmdSelectAll, nullptr));
    EXPECT_EQ(LineEditOf(*field)->selectedText(), "abc");
    EXPECT_FALSE(field->ProcessCommand(999, nullptr)) << "other commands go up";
}

// Keys go to the target alone: a field that is not the target never keeps
// the focus, or a click into it would not make it the target.
TEST_F(EditFields, OnlyTheTargetFieldKeepsTheFocus)
{
    CountingField* field = MakeField("abc", nullptr, &catcher_);
    QLineEdit* edit = LineEditOf(*field);
    ASSERT_NO_FATAL_FAILURE(ActivateWindow());
    EXPECT_EQ(edit->selectedText(), "abc");
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_NE(QApplication::focusWidget(), edit) << "selecting at construction takes no focus";
    EXPECT_EQ(LCommander::GetTarget(), nullptr) << "the target is not the field's to choose";

    // What Qt may do when the window activates: the focus goes back.
    edit->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_NE(QApplication::focusWidget(), edit);
    EXPECT_EQ(LCommander::GetTarget(), nullptr);

    // Only the reason differs from the attempt above: focus by mouse counts as the user's choice,
    // so it stays and the field becomes the target.
    edit->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(LCommander::GetTarget(), field);
    LCommander::SwitchTarget(nullptr);
}

// A window activates once its panes are shown, so the tab group that gets
// the target on activation can hand it to its first field.
TEST_F(EditFields, ShowingAWindowMakesItsTabGroupsFirstFieldTheTarget)
{
    auto* dialog = new LWindow(Info(window_test::kDocument, 2, LWindow::kAttrEnabled | LWindow::kAttrTargetable));
    // The group is the fields' super-commander while the dialog is their superview, so activating
    // the dialog reaches the first field through the group.
    auto* group = new LTabGroup(dialog);
    CountingField* first = MakeField("one", nullptr, group, 30, dialog);
    MakeField("two", nullptr, group, 60, dialog);
    ASSERT_EQ(LCommander::GetTarget(), nullptr);

    dialog->Show();
    EXPECT_EQ(LCommander::GetTarget(), first);
    EXPECT_EQ(LineEditOf(*first)->selectedText(), "one");
    LCommander::SwitchTarget(nullptr);
}

TEST_F(EditFields, AClickIntoAnotherFieldMovesTheTarget)
{
    CountingField* first = MakeField("one", nullptr, &catcher_, 30);
    CountingField* second = MakeField("two", nullptr, &catcher_, 60);
    ASSERT_NO_FATAL_FAILURE(ActivateWindow());
    LCommander::SwitchTarget(first);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), LineEditOf(*first));

    // What Qt does for a press on a widget that takes the focus by click.
    QLineEdit* edit = LineEditOf(*second);
    edit->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(LCommander::GetTarget(), second);
    EXPECT_EQ(first->stoppedBeingTarget, 1);

    // Refused: the focus goes back to the target's widget.
    catcher_.allowsChange = false;
    // Qt gives the first field's widget the focus; since catcher_, above both fields, refuses the
    // change, the target stays with the second.
    LineEditOf(*first)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(LCommander::GetTarget(), second);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    LCommander::SwitchTarget(nullptr);
}

// A click on the window's background leaves the keyboard focus where it is,
// so the next key still reaches the field; a click on a control that takes
// the focus moves it there.
TEST_F(EditFields, AClickOnTheWindowBackgroundKeepsTheFocusInTheField)
{
    CountingField* field = MakeField("", nullptr, &catcher_, 30);
    auto* button = new LPushButton(Frame(70), 0, 0, 0, 0, LPascalString255("Go"), 0, false);
    button->FinishCreate();
    ASSERT_NO_FATAL_FAILURE(ActivateWindow());
    QLineEdit* edit = LineEditOf(*field);
    // A simulated click, not setFocus, so Qt picks the focus reason and the field becomes the
    // target by the same path as for a user.
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    ASSERT_EQ(LCommander::GetTarget(), field);

    // (250, 150) is clear of the field, at 10 to 130 by 30 to 50, and of the button 40 below it.
    QTest::mouseClick(platform::ClientWidgetOf(*window_->GetHostWindow()), Qt::LeftButton, {}, QPoint(250, 150));
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // Sent to whichever widget has the focus, not to edit by name, so the text shows where a key
    // really goes.
    Press(QApplication::focusWidget(), Qt::Key_X, "x");
    EXPECT_EQ(TextOf(*field), "x");
    EXPECT_EQ(LCommander::GetTarget(), field);

    auto* pushButton = qobject_cast<QPushButton*>(platform::WidgetOf(*button->GetNativeControl()));
    ASSERT_NE(pushButton, nullptr);
    QTest::mouseClick(pushButton, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), pushButton);
    LCommander::SwitchTarget(nullptr);
}

TEST_F(EditFields, AHiddenOrDisabledTargetHandsTheTargetToItsSuperCommander)
{
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        CountingField* first = MakeField("one", nullptr, &catcher_, 30);
        CountingField* second = MakeField("two", nullptr, &catcher_, 60);
        ASSERT_NO_FATAL_FAILURE(ActivateWindow());
        LCommander::SwitchTarget(first);
        QApplication::processEvents();
        // When a focused widget is hidden or disabled, Qt may move the focus on to another widget,
        // here the second field's. The target must go to catcher_, and the second field must not
        // gain it.
        if (hide) {
            first->Hide();
        } else {
            first->Disable();
        }
        EXPECT_EQ(LCommander::GetTarget(), &catcher_) << "Qt's own focus move is not a user's";
        EXPECT_NE(QApplication::focusWidget(), LineEditOf(*second));
        EXPECT_EQ(second->stoppedBeingTarget, 0);
        LCommander::SwitchTarget(nullptr);
        delete first;
        delete second;
    }
}

TEST_F(EditFields, AFieldWhoseWindowDiesDuringItsOwnKeyTouchesNothing)
{
    // The chain answers "not handled" after the window died, so the widget
    // would otherwise go on to process the key.
    for (const auto& [key, text] : {std::pair {Qt::Key_Return, "\r"}, std::pair {Qt::Key_Backspace, "\b"}}) {
        SCOPED_TRACE(text);
        if (window_ == nullptr) {
            window_ = new LWindow(Info(window_test::kDocument, 2));
            window_->Show();
        }
        catcher_.caught.clear();
        catcher_.takesKeys = false;
        CountingField* field = MakeField("12", nullptr, &catcher_);
        QPointer<QLineEdit> edit = LineEditOf(*field);
        edit->setCursorPosition(2);
        // The window takes the field with it while the field's own key is still being handled.
        // Nothing may use field after Press.
        catcher_.onKey = [this] {
            delete window_;
            window_ = nullptr;
        };
        Press(edit, key, text);
        EXPECT_EQ(catcher_.caught, text);
        ASSERT_FALSE(edit.isNull()) << "the widget goes later";
        // For Backspace this shows that the widget did not act on the key: it would have left "1".
        EXPECT_EQ(edit->text(), "12");
        // Carries out the pending deletion of the widget, which outlived the field while its key
        // event was being handled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(edit.isNull());
    }
}

TEST_F(EditFields, TheLayoutRecordGivesTextTraitsMaximumAttributesAndFilter)
{
    using window_test::Put16;
    using window_test::Put32;
    window_test::Bytes bytes;
    Put32(bytes, 7);                         // pane id
    Put16(bytes, 100);
    Put16(bytes, 20);
    bytes.insert(bytes.end(), {1, 1, 0, 0, 0, 0});
    Put32(bytes, 5);
    Put32(bytes, 6);
    Put32(bytes, 0);                         // user constant
    Put32(bytes, -1);                        // the default superview
    // A Pascal string starts with its length, so this one byte is the whole text.
    bytes.push_back(0);                      // empty text
    Put16(bytes, 0);                         // text traits
    Put16(bytes, 2);                         // maximum
    // Attributes; the box and the word wrap read from them are checked below.
    bytes.push_back(0xE0);
    bytes.push_back(1);                      // integer filter
    // A superview of -1 takes gDefaultSuperView, and the super-commander comes from its own
    // global, so both are set before the constructor runs.
    gDefaultSuperView = window_;
    gDefaultSuperCommander = &catcher_;
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    auto* field = new LEditField(stream);
    gDefaultSuperView = nullptr;
    // All 37 bytes are used: 30 for the pane and 7 for the field's own part.
    EXPECT_EQ(stream.GetMarker(), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(field->GetPaneID(), 7);
    EXPECT_EQ(field->GetSuperCommander(), &catcher_);
    EXPECT_EQ(field->GetMaxChars(), 2);
    EXPECT_EQ(field->GetKeyFilter(), &IntegerKeyFilter);
    EXPECT_TRUE(field->HasBox());
    EXPECT_TRUE(field->HasWordWrap());
    EXPECT_EQ(LineEditOf(*field)->maxLength(), 2);
    EXPECT_TRUE(LineEditOf(*field)->hasFrame());
    EXPECT_EQ(LineEditOf(*field)->geometry(), QRect(5, 6, 100, 20));
}

} // namespace
