// The skeleton document application on the Qt window system (offscreen):
// its own run loop, menus, documents, questions and the single-instance
// channel, driven by a script that runs one step per pass of the loop.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "framework/documents/document_server.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/controls/native_buttons.h"
#include "framework/core/pascal_string.h"
#include "framework/application/periodical.h"
#include "framework/windows/window.h"
#include "platform/application_state.h"
#include "platform/file_chooser.h"
#include "platform/qt/host_window_qt.h"
#include "platform/instance_channel.h"
#include "platform/installed.h"
#include "platform/menu_model.h"
#include "platform/print_dialogs.h"
#include "platform/printer.h"
#include "platform/print_record.h"
#include "platform/qt/native_child_qt.h"
#include "platform/resource_manager.h"
#include "platform/widget_application.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/skeleton_app/skeleton_application.h"
#include "tests/framework/skeleton_app/skeleton_document.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using alert_fixtures::kCancelButton;
using alert_fixtures::kDontSaveButton;
using alert_fixtures::kMessagePane;
// Answers the alert in the print test.
constexpr std::int32_t kOKButton = 900;

// Clicks a push button of the front window, as the user does; false when
// it has none with that id.
bool ClickButton(std::int32_t paneID)
{
    // Goes from the pane id to the push button, to its native control and to the Qt widget behind
    // it. A missing link at any stage gives false, so a step can report it as a failed
    // expectation.
    LWindow* front = alert_fixtures::FrontWindow();
    auto* button = front != nullptr ? dynamic_cast<LPushButton*>(front->FindPaneByID(paneID)) : nullptr;
    if (button == nullptr || button->GetNativeControl() == nullptr) {
        return false;
    }
    auto* widget = qobject_cast<QAbstractButton*>(platform::WidgetOf(*button->GetNativeControl()));
    if (widget == nullptr) {
        return false;
    }
    // click() runs the connected handlers before it returns, and they may close the window, so
    // nothing of the window is used afterwards. Qt ignores a click on a disabled button, so true
    // means that the button was found, not that its command ran.
    widget->click();
    return true;
}

// Types a key into the front window's focused widget.
void TypeKey(Qt::Key key)
{
    LWindow* front = alert_fixtures::FrontWindow();
    // A fatal assertion leaves just this function; the step that called it goes on.
    ASSERT_NE(front, nullptr);
    QWidget* frame = platform::FrameWidgetOf(*front->GetHostWindow());
    // Without a focused child the key goes to the frame itself.
    QWidget* receiver = frame->focusWidget() != nullptr ? frame->focusWidget() : frame;
    // sendEvent delivers the event before it returns, so the event can live on the stack.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &press);
}

// Null when there is no document, when there are two or more, or when the one there is of another
// class. Steps can therefore use it both to wait for the document and to reach it. The list counts
// from 1.
SkeletonDocument* OnlyDocument()
{
    const LPointerArray& documents = LDocument::GetDocumentList();
    LDocument* document = nullptr;
    if (documents.Count() != 1 || !documents.GetItem(1, &document)) {
        return nullptr;
    }
    return dynamic_cast<SkeletonDocument*>(document);
}

// Runs one step per pass of the loop (modal loops included). A step leaves
// the script before it runs, so a question it opens is answered by the next
// step; a step answering false runs again in the next pass. When the script
// takes too long, the program quits without saving.
class Script : public LPeriodical {
public:
    explicit Script(LApplication& application) : application_(application) { StartRepeating(); }

    void Then(std::function<bool()> step) { steps_.push_back(std::move(step)); }
    void Do(std::function<void()> step)
    {
        // The wrapper answers true whatever happened in the step, so a Do step runs once, even
        // when an expectation in it fails. Steps that have to wait for something go through Then.
        steps_.push_back([step = std::move(step)] {
            step();
            return true;
        });
    }

    void SpendTime(const platform::ToolboxEvent&) override
    {
        // Checked before the empty script is, so a program that keeps running after its last step
        // is stopped too. It is looked at once per pass: a step that blocks the loop is not
        // interrupted.
        if (std::chrono::steady_clock::now() > deadline_) {
            ADD_FAILURE() << "the script did not finish; " << steps_.size() << " steps left";
            // Drops the remaining steps, so that none of them runs while the program is closing
            // down.
            steps_.clear();
            // This call may come from inside a modal window's loop, so that window is told to
            // close before the application is told to quit.
            if (LWindow* front = alert_fixtures::FrontWindow(); front != nullptr && front->IsModal()) {
                front->ObeyCommand(LCommander::kCmdClose, nullptr);
            }
            application_.DoQuit(platform::MakeFourCC("no  "));
            return;
        }
        if (steps_.empty()) {
            return;
        }
        // Moved into a local first, because the step may start a modal loop whose passes call
        // SpendTime again and change the queue while the step is still running.
        std::function<bool()> step = std::move(steps_.front());
        steps_.pop_front();
        if (!step()) {
            // Goes back to the front, so the steps behind it keep waiting their turn. A step that
            // may answer false should do no more than look: if it opened a modal loop, later steps
            // would run before it was repeated.
            steps_.push_front(std::move(step));
        }
    }

private:
    LApplication& application_;
    std::deque<std::function<bool()>> steps_;
    // Counted from construction in SetUp, not from the start of Run, so the 30 seconds also cover
    // the time the test takes to build its script.
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(30);
};

// Builds a fresh application for each test on top of the scripted chooser and a hand-set
// application state. A test body first queues its steps and then calls Run, which returns once a
// step has made the application quit. Objects the steps capture by reference must therefore live
// until Run is back.
class SkeletonApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is created. The state source,
        // the chooser and both resource files are also in place before the application is
        // constructed.
        platform::EnsureWidgetApplication();
        platform::SetApplicationStateSourceForTesting(&state_);
        platform::SetFileChooser(&chooser_);
        // Cleared here and again in TearDown, so that a test neither inherits a commander from an
        // earlier one nor leaves a pointer to its own.
        gDefaultSuperCommander = nullptr;
        ASSERT_TRUE(program_.Open(ORVANTA_BUILT_RESOURCE_FILE));
        ASSERT_TRUE(skeleton_.Open(SKELETON_RESOURCES_FILE));
        RegisterSkeletonClasses();
        app_ = std::make_unique<SkeletonApplication>();
        app_->SetSleepTime(1);
        script_ = std::make_unique<Script>(*app_);
    }
    void TearDown() override
    {
        // The script holds a reference to the application and goes first; the application goes
        // before the resource files are closed. The global pointers to state_ and chooser_ are
        // cleared last, while those members still exist.
        script_.reset();
        app_.reset();
        skeleton_.Close();
        program_.Close();
        gDefaultSuperCommander = nullptr;
        LCommander::SetTarget(nullptr);
        platform::SetFileChooser(nullptr);
        platform::SetApplicationStateSourceForTesting(nullptr);
    }

    // Chooses the menu item of the command, as a click on it does.
    static void Choose(std::int32_t command)
    {
        std::int16_t menuID = 0;
        platform::Menu* menu = nullptr;
        std::int16_t item = 0;
        ASSERT_TRUE(gMenuBarRegistry->FindCommand(command, menuID, menu, item)) << command;
        // FindCommand counts items from 1 and the handler from 0, so item 1 is passed as 0. The
        // command runs inside this call, and a question it opens keeps its modal loop in here as
        // well. That is why a Choose that leads to a question stands last in its step. Whether the
        // item is grayed is not checked here; Enabled tells that.
        platform::Installed<platform::MenuHandler>::Get().ItemChosen(*menu, item - 1);
    }

    // The item of the command after the menus were brought up to date.
    const platform::MenuItem& ItemOf(std::int32_t command)
    {
        // Item texts and states are brought up to date by this call; without it they could still
        // describe the situation before the last command.
        app_->UpdateMenus();
        std::int16_t menuID = 0;
        platform::Menu* menu = nullptr;
        std::int16_t item = 0;
        EXPECT_TRUE(gMenuBarRegistry->FindCommand(command, menuID, menu, item)) << command;
        return *menu->Item(item - 1);
    }
    bool Enabled(std::int32_t command) { return (ItemOf(command).state & platform::kMenuItemGrayed) == 0; }

    // Answers the front question with a button.
    void Answer(std::int32_t button)
    {
        // Queues the click instead of making it, so the call has to follow the step that opens the
        // question.
        script_->Do([button] { EXPECT_TRUE(ClickButton(button)); });
    }

    platform::ManualApplicationState state_;
    platform::ScriptedFileChooser chooser_;
    alert_fixtures::OpenedResourceFile program_;
    alert_fixtures::OpenedResourceFile skeleton_;
    std::unique_ptr<SkeletonApplication> app_;
    std::unique_ptr<Script> script_;
    ScratchFolder scratch_;
};

TEST_F(SkeletonApp, NewEditUndoSaveRevertCloseOpenAndQuit)
{
    const fs::path saved = scratch_ / "Lines.ovf";
    // Filled by the steps during Run and compared after it.
    std::vector<std::string> undoTexts;
    Script& s = *script_;

    s.Do([] { Choose(LDocApplication::kCmdNew); });
    // Waits for the window to become the target and not just for the document to exist, because
    // the document's commands are answered by way of the target.
    s.Then([] { return OnlyDocument() != nullptr && LCommander::GetTarget() == OnlyDocument()->GetWindow(); });
    s.Do([&] {
        Choose(SkeletonDocument::kCmdAddLine);
        EXPECT_TRUE(OnlyDocument()->IsModified());
        undoTexts.push_back(ItemOf(111).text);
        Choose(111);
        EXPECT_TRUE(OnlyDocument()->Lines().empty());
        undoTexts.push_back(ItemOf(111).text);
        Choose(111);
        EXPECT_EQ(OnlyDocument()->Lines(), std::vector<std::string>{"Line 1"});
    });
    s.Do([&] {
        // Answered without an extension; the file is then expected at Lines.ovf, the path in
        // saved.
        chooser_.AnswerWith(scratch_ / "Lines");
        Choose(LDocument::kCmdSaveAs);
        EXPECT_EQ(ReadWholeFile(saved), "Line 1\n");
        EXPECT_FALSE(OnlyDocument()->IsModified());
        // Right after saving there is nothing to save or to go back to, so both items are grayed.
        // The line added next enables both.
        EXPECT_FALSE(Enabled(LDocument::kCmdSave));
        EXPECT_FALSE(Enabled(LDocument::kCmdRevert));
        Choose(SkeletonDocument::kCmdAddLine);
        EXPECT_TRUE(Enabled(LDocument::kCmdSave));
        EXPECT_TRUE(Enabled(LDocument::kCmdRevert));
        // With the application as the target, no document answers.
        LWindow* window = OnlyDocument()->GetWindow();
        LCommander::SwitchTarget(app_.get());
        EXPECT_FALSE(Enabled(LDocument::kCmdSave));
        EXPECT_FALSE(Enabled(LDocument::kCmdRevert));
        // The window has to be the target again before Revert is chosen, or no document would
        // answer it.
        LCommander::SwitchTarget(window);
        EXPECT_TRUE(Enabled(LDocument::kCmdRevert));
        Choose(LDocument::kCmdRevert);
    });
    // The revert question confirmed by Return, the quit cancelled by Escape.
    s.Do([] { TypeKey(Qt::Key_Return); });
    s.Do([&] {
        EXPECT_EQ(OnlyDocument()->Lines(), std::vector<std::string>{"Line 1"});
        EXPECT_FALSE(OnlyDocument()->IsModified());
        // The new line makes the document modified, so closing it asks a question, which the next
        // step answers.
        Choose(SkeletonDocument::kCmdAddLine);
        Choose(LDocument::kCmdClose);
    });
    Answer(kDontSaveButton);
    s.Do([&] {
        EXPECT_EQ(LDocument::GetDocumentList().Count(), 0);
        // Closing without saving leaves the file as it was last saved.
        EXPECT_EQ(ReadWholeFile(saved), "Line 1\n");
        chooser_.AnswerWith(saved);
        Choose(LDocApplication::kCmdOpen);
        ASSERT_NE(OnlyDocument(), nullptr);
        EXPECT_EQ(OnlyDocument()->Lines(), std::vector<std::string>{"Line 1"});
        EXPECT_TRUE(OnlyDocument()->HasFile());
    });
    s.Then([] { return LCommander::GetTarget() == OnlyDocument()->GetWindow(); });
    s.Do([&] {
        Choose(SkeletonDocument::kCmdAddLine);
        Choose(LApplication::kCmdQuit);
    });
    // Escape cancels the quit. The next step checks that the application still runs and the
    // document is still open, then quits again to have the question answered with the other
    // button.
    s.Do([] { TypeKey(Qt::Key_Escape); });
    s.Do([&] {
        EXPECT_EQ(app_->GetState(), LApplication::kStateRunning);
        ASSERT_NE(OnlyDocument(), nullptr);
        Choose(LApplication::kCmdQuit);
    });
    Answer(kDontSaveButton);

    // Up to here the steps were only queued; this call carries them out.
    app_->Run();
    EXPECT_EQ(app_->GetState(), LApplication::kStateQuitting);
    EXPECT_EQ(LDocument::GetDocumentList().Count(), 0);
    ASSERT_EQ(undoTexts.size(), 2U);
    EXPECT_EQ(undoTexts[0], "Undo Typing\tCtrl+Z");
    EXPECT_EQ(undoTexts[1], "Redo Typing\tCtrl+Z");
}

TEST_F(SkeletonApp, SecondStartHandsItsDocumentOver)
{
    const fs::path file = scratch_.Write("Handed.ovf", "From afar\n");
    QProcess second;
    Script& s = *script_;
    s.Do([&] {
        second.start(QStringLiteral(SKELETON_APP_PATH),
                     {QString::fromStdString("Open(\"" + file.string() + "\")")});
    });
    // Polled once per pass. Waiting for the process inside a step would hold up the loop of the
    // very application that has to take its request.
    s.Then([&] { return second.state() == QProcess::NotRunning; });
    s.Do([&] {
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    });
    // The second program may be gone before the document is open, so this is waited for
    // separately.
    s.Then([] { return OnlyDocument() != nullptr; });
    s.Do([&] {
        EXPECT_EQ(OnlyDocument()->Lines(), std::vector<std::string>{"From afar"});
        // The document is unchanged, so a quit that asks about changes has nothing to ask and no
        // answering step follows.
        app_->DoQuit(platform::MakeFourCC("ask "));
    });

    app_->Run();
    EXPECT_EQ(LDocument::GetDocumentList().Count(), 0);
}

TEST_F(SkeletonApp, HandingOverAnOpenFileBringsItsWindowForwardAndOpensNothing)
{
    const fs::path first = scratch_.Write("First.ovf", "One\n");
    const fs::path second = scratch_.Write("Second.ovf", "Two\n");
    // The folder must really exist, or the path through "sub" and ".." would not lead to
    // Second.ovf.
    fs::create_directory(scratch_ / "sub");
    const auto open = [this](const fs::path& file) {
        // True says that the request was taken; the document itself is waited for in a later step.
        EXPECT_TRUE(app_->GetServer()->HandleRequest("Open(\"" + file.string() + "\")")) << file;
    };
    // Null as long as the list has no document at that index, counted from 1, so the waiting steps
    // can call it before the document is there.
    const auto documentWindow = [](std::int32_t index) -> LWindow* {
        LDocument* document = nullptr;
        if (!LDocument::GetDocumentList().GetItem(index, &document)) {
            return nullptr;
        }
        return dynamic_cast<SkeletonDocument*>(document)->GetWindow();
    };
    Script& s = *script_;
    s.Do([&] { open(first); });
    s.Then([&] { return documentWindow(1) != nullptr && LCommander::GetTarget() == documentWindow(1); });
    s.Do([&] {
        Choose(SkeletonDocument::kCmdAddLine);
        open(second);
    });
    s.Then([&] { return documentWindow(2) != nullptr && LCommander::GetTarget() == documentWindow(2); });
    // The same file again, once by its own path and once by a roundabout one.
    s.Do([&] { open(first); });
    // The second window was the target before, so this holds only after the first has come
    // forward.
    s.Then([&] { return LCommander::GetTarget() == documentWindow(1); });
    s.Do([&] { open(scratch_ / "sub" / ".." / "Second.ovf"); });
    s.Then([&] { return LCommander::GetTarget() == documentWindow(2); });
    s.Do([&] {
        EXPECT_EQ(LDocument::GetDocumentList().Count(), 2);
        LDocument* document = nullptr;
        LDocument::GetDocumentList().GetItem(1, &document);
        EXPECT_EQ(dynamic_cast<SkeletonDocument*>(document)->Lines(), (std::vector<std::string>{"One", "Line 2"}))
            << "the open document keeps its changes";
        // The first document is still modified; this quit does not ask about it.
        app_->DoQuit(platform::MakeFourCC("no  "));
    });

    app_->Run();
    EXPECT_EQ(LDocument::GetDocumentList().Count(), 0);
}

TEST_F(SkeletonApp, SecondStartSaysWhyItCannotHandItsFileOver)
{
    const fs::path notes = scratch_.Write("notes.txt", "text\n");
    struct Case {
        std::string argument;
        std::string message;
    };
    // A bare path appears in the message as it is, while a request is quoted whole, with its
    // "Print(...)" around the path.
    const Case cases[] = {
        {(scratch_ / "Missing.ovf").string(), "cannot open " + (scratch_ / "Missing.ovf").string() + ": no such file"},
        {notes.string(), "cannot open " + notes.string() + ": not a document"},
        {"Print(\"" + notes.string() + "\")", "cannot print Print(\"" + notes.string() + "\"): not a document"},
    };
    for (const Case& c : cases) {
        QProcess second;
        // Run is not called in this test, so the refusals have to arrive without a pass of this
        // application's loop, and the process can simply be waited for.
        second.start(QStringLiteral(SKELETON_APP_PATH), {QString::fromStdString(c.argument)});
        ASSERT_TRUE(second.waitForFinished(10000)) << c.argument;
        EXPECT_EQ(second.exitCode(), 1) << c.argument;
        // Looked for as a part of the output, which may hold other text as well.
        EXPECT_NE(second.readAllStandardError().toStdString().find(c.message), std::string::npos) << c.message;
    }
    EXPECT_EQ(LDocument::GetDocumentList().Count(), 0);
}

TEST_F(SkeletonApp, TerminationSignalQuitsWithoutAskingAboutChanges)
{
    Script& s = *script_;
    s.Do([] { Choose(LDocApplication::kCmdNew); });
    s.Then([] { return OnlyDocument() != nullptr; });
    // With the change, an ordinary quit would ask first. No step follows to answer, so a question
    // would stay up until the script's deadline fails the test. The signal is raised in the test
    // program itself.
    s.Do([] {
        Choose(SkeletonDocument::kCmdAddLine);
        EXPECT_TRUE(OnlyDocument()->IsModified());
        ::raise(SIGTERM);
    });

    app_->Run();
    EXPECT_EQ(app_->GetState(), LApplication::kStateQuitting);
    EXPECT_EQ(LDocument::GetDocumentList().Count(), 0);
    EXPECT_EQ(alert_fixtures::FrontWindow(), nullptr);
}

// The program asked to end by a signal quits the usual way: it exits
// normally and its single-instance socket goes with it.
TEST(SkeletonProgram, TerminationSignalQuitsAndRemovesTheSocket)
{
    // Each signal gets a program and a runtime folder of its own, so no socket is left over from
    // the round before.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::string runtime = (fs::temp_directory_path() / "ov-term-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string; afterwards
        // runtime names the new folder.
        ASSERT_NE(::mkdtemp(runtime.data()), nullptr);
        const fs::path socket = fs::path(runtime) / "orvanta" / "instance";
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The private runtime folder keeps the program away from an instance already running on
        // the machine, to which it might otherwise hand over.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(SKELETON_APP_PATH), {});
        ASSERT_TRUE(program.waitForStarted(10000));
        // Waits at most 500 times 20 ms, about 10 seconds, and stops early when the socket appears
        // or the program ends.
        for (int wait = 0; wait < 500 && !fs::exists(socket) && program.state() == QProcess::Running; ++wait) {
            program.waitForFinished(20);
        }
        // The signal is sent only after the socket is there. Sent too early, it could meet its
        // default action and end the program before it is ready to quit properly.
        ASSERT_TRUE(fs::exists(socket)) << "signal " << signal;

        ::kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(10000)) << "signal " << signal;
        // Qt reports a process killed by a signal as a crash, so a normal exit shows that the
        // program handled it.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "signal " << signal;
        EXPECT_EQ(program.exitCode(), 0) << "signal " << signal;
        EXPECT_FALSE(fs::exists(socket)) << "signal " << signal;
        std::error_code ignored;
        fs::remove_all(runtime, ignored);
    }
}

TEST_F(SkeletonApp, PrintRequestPrintsThroughTheDialogOrSaysWhyItCannot)
{
    const fs::path file = scratch_.Write("Printed.ovf", "To paper\n");
    const fs::path pdf = scratch_ / "Printed.pdf";
    const std::string print = "Print(\"" + file.string() + "\")";
    platform::ScriptedPrintDialogs dialogs;
    // Installed by address; the pointer is cleared after Run, before the local object goes.
    platform::SetPrintDialogs(&dialogs);
    dialogs.SetPrinterAvailable(false);
    const auto alertUp = [] {
        LWindow* front = alert_fixtures::FrontWindow();
        return front != nullptr && front->IsModal();
    };
    Script& s = *script_;
    s.Do([&] { EXPECT_TRUE(app_->GetServer()->HandleRequest(print)); });
    s.Then(alertUp);
    s.Do([&] {
        const std::string message = alert_fixtures::PaneText(*alert_fixtures::FrontWindow(), kMessagePane);
        // The bytes 93 and 94 are the curly quotation marks of Windows-1252.
        EXPECT_EQ(message, "Cannot print \x93Printed.ovf\x94: no printer is set up.");
        EXPECT_TRUE(ClickButton(kOKButton));
    });
    // The document opened for the failed request stays open, and the second request is meant to
    // use it.
    s.Then([&] { return !alertUp() && OnlyDocument() != nullptr; });
    s.Do([&] {
        EXPECT_EQ(dialogs.PrintDialogsRun(), 0);
        dialogs.SetPrinterAvailable(true);
        dialogs.QueuePrintAnswer({});
        // The PDF printer is set in the print record of the document already open. The count of 1
        // further down checks that the request opened no second one.
        OnlyDocument()->GetPrintRecord()->printer = platform::MakePdfPrinter(pdf.string());
        EXPECT_TRUE(app_->GetServer()->HandleRequest(print));
    });
    s.Then([&] { return dialogs.PrintDialogsRun() == 1; });
    s.Do([&] {
        EXPECT_FALSE(alertUp());
        EXPECT_EQ(LDocument::GetDocumentList().Count(), 1) << "the open document was printed";
        std::error_code error;
        EXPECT_GT(fs::file_size(pdf, error), 0U) << pdf;
        app_->DoQuit(platform::MakeFourCC("no  "));
    });

    app_->Run();
    platform::SetPrintDialogs(nullptr);
}

TEST_F(SkeletonApp, RequestDuringAQuestionIsAnsweredAtOnceAndOpenedAfterIt)
{
    const fs::path file = scratch_.Write("Waiting.ovf", "Queued\n");
    // The steps share this future. Reason is written by the other thread and read after get(),
    // which makes sure that thread has finished with it.
    std::future<platform::HandOverResult> handOver;
    std::string reason;
    Script& s = *script_;
    s.Do([] { Choose(LDocApplication::kCmdNew); });
    s.Then([] { return OnlyDocument() != nullptr && LCommander::GetTarget() == OnlyDocument()->GetWindow(); });
    s.Do([] {
        Choose(SkeletonDocument::kCmdAddLine);
        // Opens the question about the change. The steps up to the click on Cancel run inside its
        // modal loop.
        Choose(LDocument::kCmdClose);
    });
    // Inside the question's modal loop: another start hands a file over.
    s.Do([&] {
        // Runs on a thread of its own, so that the question's loop keeps passing while the
        // hand-over waits for its answer.
        handOver = std::async(std::launch::async, [&] {
            return platform::HandOverToRunningInstance("Open(\"" + file.string() + "\")", reason);
        });
    });
    // A wait of zero only asks whether the result is there and does not block the loop.
    s.Then([&] { return handOver.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; });
    s.Do([&] {
        EXPECT_EQ(handOver.get(), platform::HandOverResult::kTaken) << reason;
        EXPECT_EQ(LDocument::GetDocumentList().Count(), 1) << "nothing opens inside the modal loop";
        // Cancel keeps the first document open, so the one that was waiting brings the count to 2.
        EXPECT_TRUE(ClickButton(kCancelButton));
    });
    s.Then([] { return LDocument::GetDocumentList().Count() == 2; });
    s.Do([&] { app_->DoQuit(platform::MakeFourCC("no  ")); });

    app_->Run();
    EXPECT_EQ(LDocument::GetDocumentList().Count(), 0);
}

} // namespace
