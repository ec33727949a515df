// The alerts and the ask-to-save questions on the program's own layouts
// (the built resource file) with the framework's real dialog, caption and
// button classes: answered by Return and Escape through the application's
// key filter, by clicks on the native buttons and by the close box.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "framework/windows/alerts.h"
#include "framework/application/application.h"
#include "framework/windows/dialog_box.h"
#include "framework/documents/document.h"
#include "framework/application/framework_registrar.h"
#include "framework/controls/native_buttons.h"
#include "framework/core/pascal_string.h"
#include "framework/windows/window.h"
#include "platform/application_state.h"
#include "platform/qt/host_window_qt.h"
#include "platform/qt/native_child_qt.h"
#include "platform/resource_image.h"
#include "platform/stacking_record.h"
#include "platform/termination_signals.h"
#include "platform/text_encoding.h"
#include "platform/widget_application.h"
#include "platform/window_system.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/scripted_events.h"
#include "tests/support/scratch_folder.h"

namespace {

using alert_fixtures::FrontWindow;

using alert_fixtures::kMessagePane;
using alert_fixtures::kSaveButton;
using alert_fixtures::kCancelButton;
using alert_fixtures::kDontSaveButton;
// Runs the alerts and save questions through their real modal loops, with a scripted event source
// in the user's place. A test queues its steps with Then before it calls the blocking alert
// function, and each step acts on the window that is in front when its turn comes. The steps copy
// texts and states into locals of the test, because the window is gone once the call returns, and
// the expectations are checked after that.
constexpr std::int16_t kTestTexts = 3000;

// A 'STR#' resource: the count, then the length-prefixed texts.
std::vector<std::uint8_t> StringList(const std::vector<std::string>& texts)
{
    // The count takes two bytes, high byte first, and the high byte is fixed at 0, so a list can
    // hold at most 255 texts. The length byte limits each text to 255 bytes as well. The four
    // texts of SetUp begin with 0, 4, then 16 and the 16 bytes of "Replace the sky?".
    std::vector<std::uint8_t> bytes {0, static_cast<std::uint8_t>(texts.size())};
    for (const std::string& text : texts) {
        bytes.push_back(static_cast<std::uint8_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    return bytes;
}

// Framework texts are converted from Windows-1252 because the expected strings, and what Qt's
// toStdString returns, are in UTF-8. Without this the curly quotes and the apostrophe of the save
// question would not compare equal.
std::string Utf8Text(const LPascalString& text)
{
    return platform::Win1252ToUtf8(std::string(text.Text()));
}

std::string PaneText(LView& root, std::int32_t paneID)
{
    // If the pane is not found, the text stays as constructed, so the fault shows as a mismatch in
    // the caller's comparison and not as a null dereference.
    LPascalString255 text;
    if (LPane* pane = root.FindPaneByID(paneID)) {
        pane->GetDescriptor(text);
    }
    return Utf8Text(text);
}

std::string TitleOf(LWindow& window)
{
    LPascalString255 title;
    window.GetDescriptor(title);
    return Utf8Text(title);
}

// The key as the window system delivers it: to the focused widget of the
// front window, where the application's key filter takes it first.
void TypeKey(LWindow& window, Qt::Key key)
{
    QWidget* frame = platform::FrameWidgetOf(*window.GetHostWindow());
    // When no widget has the focus the key goes to the frame itself. sendEvent delivers at once,
    // so the key has been handled when TypeKey returns.
    QWidget* receiver = frame->focusWidget() != nullptr ? frame->focusWidget() : frame;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &press);
}

// A click on a native push button of the window.
void Click(LWindow& window, std::int32_t paneID)
{
    // A failed assertion here leaves only this helper, not the step that called it. The dialog
    // then stays open until the script runs out and the fixture closes it.
    auto* button = dynamic_cast<LPushButton*>(window.FindPaneByID(paneID));
    ASSERT_NE(button, nullptr) << paneID;
    auto* widget = qobject_cast<QAbstractButton*>(platform::WidgetOf(*button->GetNativeControl()));
    ASSERT_NE(widget, nullptr);
    widget->click();
}

// What the native push button shows.
std::string WidgetText(LWindow& window, std::int32_t paneID)
{
    auto* button = dynamic_cast<LPushButton*>(window.FindPaneByID(paneID));
    // A missing button, or one without a native control, gives an empty string that fails the
    // caller's comparison.
    if (button == nullptr || button->GetNativeControl() == nullptr) {
        return {};
    }
    return qobject_cast<QAbstractButton*>(platform::WidgetOf(*button->GetNativeControl()))->text().toStdString();
}

// The close box of the window.
void CloseBox(LWindow& window)
{
    // close() sends the frame a close event, as a click on the title bar's box would, so the
    // window's own handling decides what follows.
    platform::FrameWidgetOf(*window.GetHostWindow())->close();
}

// A document whose ask-to-save question a test can run.
class NamedDocument : public LDocument {
public:
    NamedDocument() : LDocument(nullptr) {}

    using LDocument::AskToSave;
    // The question puts this name between its quotation marks, so the expected text of the save
    // test has to repeat it.
    void GetDescriptor(LPascalString& name) const override { name = LPascalString255("Winter Sky"); }
};

// The program's resource file and a list of test texts over the window
// system's stacking record, the framework's classes registered, under a
// framework application (whose menu-bar registry routes Return and Escape
// to the active modal window). Each pass of a modal loop takes one step of
// the script; a loop still running when the script is used up is failed
// and its window closed.
class ProgramAlerts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is made, so this comes ahead of
        // everything that can open a window.
        platform::EnsureWidgetApplication();
        platform::SetWindowSystem(&system_);
        platform::SetApplicationStateSourceForTesting(&state_);
        // Cleared here and again in TearDown, so that no pointer to a commander of another test is
        // left in the global.
        gDefaultSuperCommander = nullptr;
        RegisterFrameworkClasses();
        ASSERT_TRUE(program_.Open(ORVANTA_BUILT_RESOURCE_FILE));
        platform::ResourceEntry texts;
        texts.type = platform::MakeFourCC("STR#");
        texts.id = kTestTexts;
        // The order sets the numbers the tests pass. In ShowCautionAlert(kTestTexts, 1, 2, 3, 4),
        // 1 picks the message "Replace the sky?", 2 the title "Replacing", 3 the text of button
        // 900 and 4 the text of button 901.
        texts.data = StringList({"Replace the sky?", "Replacing", "Replace", "Keep"});
        const std::filesystem::path path = scratch_ / "Texts.qtr";
        ASSERT_EQ(platform::WriteResourceFile(path, {texts}), platform::kNoError);
        // Both files stay open during a test: the layouts come from the program's file and the
        // texts from this one.
        ASSERT_TRUE(texts_.Open(path.c_str()));
        app_ = std::make_unique<LApplication>();
        LCommander::SwitchTarget(app_.get());
        // ADD_FAILURE records the failure and carries on, so the close command is still sent.
        // Without it an unanswered modal loop would keep the test from ever returning.
        source_.SetWhenExhausted([] {
            ADD_FAILURE() << "the dialog did not answer";
            if (LWindow* front = FrontWindow()) {
                front->ObeyCommand(LCommander::kCmdClose, nullptr);
            }
        });
    }
    void TearDown() override
    {
        // The application is destroyed first, while the files, the state source and the window
        // system it was made under are still in place. The globals that could still point to it
        // are cleared afterwards.
        app_.reset();
        texts_.Close();
        program_.Close();
        gDefaultSuperCommander = nullptr;
        LCommander::SetTarget(nullptr);
        platform::SetApplicationStateSourceForTesting(nullptr);
        platform::SetWindowSystem(nullptr);
    }

    // A pass that acts on the front window.
    void Then(std::function<void(LWindow&)> action)
    {
        // The step runs later, inside a modal loop, so whatever the action captures by reference
        // must live until the alert call returns. A failed assertion in the step ends the step
        // only.
        source_.Add(true, [action = std::move(action)] {
            LWindow* front = FrontWindow();
            ASSERT_NE(front, nullptr);
            action(*front);
        });
    }

    // Members are destroyed in reverse order, so the window system's record, declared first,
    // outlasts the others, the application included.
    platform::StackingRecord system_;
    platform::ManualApplicationState state_;
    ScriptedEventSource source_;
    ScratchFolder scratch_;
    alert_fixtures::OpenedResourceFile program_;
    alert_fixtures::OpenedResourceFile texts_;
    std::unique_ptr<LApplication> app_;
};

TEST_F(ProgramAlerts, CautionAlertTakesItsTextsAndAnswersByReturnEscapeAndTheCloseBox)
{
    struct Case {
        const char* how;
        std::function<void(LWindow&)> answer;
        bool result;
    };
    const std::vector<Case> cases = {
        {"Return", [](LWindow& alert) { TypeKey(alert, Qt::Key_Return); }, true},
        {"Escape", [](LWindow& alert) { TypeKey(alert, Qt::Key_Escape); }, false},
        {"close box", [](LWindow& alert) { CloseBox(alert); }, false},
        {"OK clicked", [](LWindow& alert) { Click(alert, 900); }, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        bool modal = false;
        bool defaultLook = false;
        // Capturing the loop's locals and c by reference is sound because ShowCautionAlert runs
        // the step within the same iteration.
        Then([&](LWindow& alert) {
            seen = {PaneText(alert, kMessagePane), TitleOf(alert), PaneText(alert, 900), PaneText(alert, 901)};
            modal = alert.IsModal() && alert.IsVisible();
            auto* ok = dynamic_cast<LPushButton*>(alert.FindPaneByID(900));
            defaultLook = ok != nullptr && ok->IsDefault();
            // The answer comes last: it ends the alert, so its panes must have been read by then.
            c.answer(alert);
        });
        EXPECT_EQ(ShowCautionAlert(kTestTexts, 1, 2, 3, 4), c.result) << c.how;
        // If the step never ran, seen is still empty and modal and defaultLook are still false, so
        // these checks fail too.
        EXPECT_EQ(seen, (std::vector<std::string> {"Replace the sky?", "Replacing", "Replace", "Keep"})) << c.how;
        EXPECT_TRUE(modal) << c.how;
        EXPECT_TRUE(defaultLook) << c.how;
        EXPECT_EQ(LWindow::GetWindowList().Count(), 0) << c.how << ": the alert is gone";
    }
}

TEST_F(ProgramAlerts, NoteAlertIgnoresEscapeAndEndsOnReturn)
{
    std::vector<std::string> seen;
    Then([](LWindow& note) { TypeKey(note, Qt::Key_Escape); });
    Then([&](LWindow& note) {
        seen = {PaneText(note, kMessagePane), TitleOf(note), PaneText(note, 900)};
        EXPECT_TRUE(note.IsVisible()) << "Escape left the note up";
        TypeKey(note, Qt::Key_Return);
    });
    ShowNoteAlert(kTestTexts, 1, 2);
    // Only a message and a title number are passed, so the button shows "OK" and not a text from
    // the test list.
    EXPECT_EQ(seen, (std::vector<std::string> {"Replace the sky?", "Replacing", "OK"}));
    // Two passes show that the loop was still running after Escape. Had Escape ended the note,
    // seen would have stayed empty.
    EXPECT_EQ(source_.passes, 2);
    EXPECT_EQ(LWindow::GetWindowList().Count(), 0);
}

TEST_F(ProgramAlerts, StopAlertShowsItsMessageAndEndsOnReturn)
{
    std::string message;
    Then([&](LWindow& stop) {
        message = PaneText(stop, kMessagePane);
        EXPECT_EQ(stop.FindPaneByID(901), nullptr) << "one button";
        TypeKey(stop, Qt::Key_Escape);
    });
    Then([](LWindow& stop) { TypeKey(stop, Qt::Key_Return); });
    ShowStopAlert(LPascalString255("The sky fell."));
    EXPECT_EQ(message, "The sky fell.");
    EXPECT_EQ(source_.passes, 2) << "Escape did nothing";
}

TEST_F(ProgramAlerts, ASignalToEndDismissesTheAlertAsCancelAndIsLeftForTheRunLoop)
{
    // The default action of SIGTERM ends the process, so the watch must be in place before the
    // first step raises the signal.
    const platform::TerminationSignalWatch watch;
    Then([](LWindow&) { ::raise(SIGTERM); });
    EXPECT_FALSE(ShowCautionAlert(kTestTexts, 1, 2, 3, 4));
    EXPECT_EQ(LWindow::GetWindowList().Count(), 0);
    // This step gives no answer, so it is the request still pending from the first alert that has
    // to end the note.
    Then([](LWindow&) {});
    ShowNoteAlert(kTestTexts, 1, 2);
    EXPECT_EQ(LWindow::GetWindowList().Count(), 0) << "a later alert is dismissed too";
    EXPECT_TRUE(platform::TerminationSignalWatch::IsRequestPending());
}

TEST_F(ProgramAlerts, SaveQuestionsAnswerThroughTheirButtonsReturnAndEscape)
{
    struct Case {
        std::int16_t layout;
        const char* how;
        std::function<void(LWindow&)> answer;
        std::int32_t result;
    };
    // The button number is captured by value, since the parameter of click no longer exists when
    // the step runs.
    const auto click = [](std::int32_t button) { return [button](LWindow& question) { Click(question, button); }; };
    // The clicks and the close box are tried on the closing layout, Return and Escape on the
    // quitting one. Return answers like Save; Escape and the close box answer like Cancel.
    const std::vector<Case> cases = {
        {LDocument::kLayoutSaveBeforeClosing, "Save", click(kSaveButton), LDocument::kAnswerSave},
        {LDocument::kLayoutSaveBeforeClosing, "Cancel", click(kCancelButton), LDocument::kAnswerCancel},
        {LDocument::kLayoutSaveBeforeClosing, "Don't Save", click(kDontSaveButton), LDocument::kAnswerDontSave},
        {LDocument::kLayoutSaveBeforeQuitting, "Return", [](LWindow& q) { TypeKey(q, Qt::Key_Return); },
         LDocument::kAnswerSave},
        {LDocument::kLayoutSaveBeforeQuitting, "Escape", [](LWindow& q) { TypeKey(q, Qt::Key_Escape); },
         LDocument::kAnswerCancel},
        {LDocument::kLayoutSaveBeforeClosing, "close box", [](LWindow& q) { CloseBox(q); }, LDocument::kAnswerCancel},
    };
    NamedDocument document;
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        Then([&](LWindow& question) {
            // The Don't Save text and the title are read twice, from the framework object and from
            // the Qt widget, so a text that never reached the widget shows up as a difference.
            seen = {PaneText(question, kMessagePane), TitleOf(question), PaneText(question, kDontSaveButton),
                    PaneText(question, kCancelButton), PaneText(question, kSaveButton),
                    WidgetText(question, kDontSaveButton),
                    platform::FrameWidgetOf(*question.GetHostWindow())->windowTitle().toStdString()};
            c.answer(question);
        });
        EXPECT_EQ(document.AskToSave(c.layout), c.result) << c.how;
        // The two questions differ in one word: the closing layout asks "before closing?", the
        // other "before quitting?".
        const std::string when = c.layout == LDocument::kLayoutSaveBeforeClosing ? "closing" : "quitting";
        EXPECT_EQ(seen, (std::vector<std::string> {
                                "Save changes to the Orvanta document “Winter Sky” before " + when + "?", "Orvanta",
                                "Don’t Save", "Cancel", "Save", "Don’t Save", "Orvanta"}))
                << c.how;
        EXPECT_EQ(LWindow::GetWindowList().Count(), 0) << c.how;
    }
}

} // namespace
