/*
 * Runs documents through saving, closing, quitting, reverting and printing, and checks the files
 * on disk, the open document count and the questions asked. A test queues its answers first, in
 * the chooser for file dialogs and in the event source for alerts, and then sends a command to the
 * document, its window or the application. The queued steps run while the question is on screen
 * and note its text in asked_. Open documents are counted through the framework's own shared list,
 * so a test that reuses the count must close or delete what it opened.
 */
#include "framework/documents/document.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "framework/application/application.h"
#include "framework/core/array.h"
#include "framework/windows/dialog_handler.h"
#include "framework/io/file.h"
#include "framework/core/pascal_string.h"
#include "framework/core/pointer_array.h"
#include "framework/windows/window.h"
#include "platform/application_state.h"
#include "platform/code_exception.h"
#include "platform/file_chooser.h"
#include "platform/print_dialogs.h"
#include "platform/resource_manager.h"
#include "platform/stacking_record.h"
#include "platform/window_system.h"
#include "tests/framework/alert_fixtures.h"
#include "tests/framework/scripted_events.h"
#include "tests/framework/skeleton_app/skeleton_document.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using alert_fixtures::PaneText;
using alert_fixtures::PressButton;

using alert_fixtures::kMessagePane;
using alert_fixtures::kSaveButton;
using alert_fixtures::kCancelButton;
using alert_fixtures::kDontSaveButton;

std::int32_t DocumentCount()
{
    return LDocument::GetDocumentList().Count();
}

// Documents under a framework application, over the window system's
// stacking record, the test layouts, a scripted chooser and a scripted
// event source that answers the questions.
class Documents : public ::testing::Test {
protected:
    // The services are installed before the application is built, and TearDown removes them after
    // it is destroyed, so the application has them for its whole life. A failed ASSERT_TRUE
    // returns early and leaves app_ null, which TearDown's reset accepts.
    void SetUp() override
    {
        platform::SetWindowSystem(&system_);
        platform::SetApplicationStateSourceForTesting(&state_);
        platform::SetFileChooser(&chooser_);
        alert_fixtures::RegisterAlertFixtureClasses();
        gDefaultSuperCommander = nullptr;
        ASSERT_TRUE(program_.Open(ORVANTA_BUILT_RESOURCE_FILE));
        ASSERT_TRUE(layouts_.Open(ORVANTA_TEST_LAYOUTS_FILE));
        app_ = std::make_unique<LApplication>();
        LCommander::SwitchTarget(app_.get());
        // A question nobody answers would loop for ever: cancel it.
        source_.SetWhenExhausted([] {
            ADD_FAILURE() << "an unexpected question";
            // The close message is tried only if pressing Cancel returns false, since || stops at
            // the first success.
            PressButton(*alert_fixtures::FrontWindow(), kCancelButton) || PressButton(*alert_fixtures::FrontWindow(), LDialogHandler::kMsgCancel);
        });
    }
    void TearDown() override
    {
        // The platform globals point at members of this fixture, so they are cleared here, before
        // those members are destroyed.
        app_.reset();
        layouts_.Close();
        program_.Close();
        gDefaultSuperCommander = nullptr;
        LCommander::SetTarget(nullptr);
        platform::SetFileChooser(nullptr);
        platform::SetApplicationStateSourceForTesting(nullptr);
        platform::SetWindowSystem(nullptr);
    }

    // The next pass presses a button of the front dialog, noting its message.
    void AnswerWith(std::int32_t button)
    {
        // This only queues the step, so it must be called before the command that raises the
        // question. The button is captured by value because the call has returned by the time the
        // step runs.
        source_.Add(true, [this, button] {
            // The text is read before the press, which may end the dialog.
            asked_.push_back(PaneText(*alert_fixtures::FrontWindow(), kMessagePane));
            EXPECT_TRUE(PressButton(*alert_fixtures::FrontWindow(), button));
        });
    }

    // A document saved as Sky.ovf in the scratch folder, holding one line.
    SkeletonDocument* SavedDocument()
    {
        auto* document = new SkeletonDocument(app_.get());
        document->AppendLine("Line 1");
        document->SetModified(true);
        // The answer has no extension; the saved file gets .ovf added. Saving again under the same
        // name puts the file back to its single line, which lets a loop call this for a fresh
        // start.
        chooser_.AnswerWith(scratch_ / "Sky");
        EXPECT_TRUE(document->ObeyCommand(LDocument::kCmdSaveAs, nullptr));
        return document;
    }

    platform::StackingRecord system_;
    platform::ManualApplicationState state_;
    platform::ScriptedFileChooser chooser_;
    ScriptedEventSource source_;
    std::unique_ptr<LApplication> app_;
    alert_fixtures::OpenedResourceFile program_;
    alert_fixtures::OpenedResourceFile layouts_;
    ScratchFolder scratch_;
    std::vector<std::string> asked_;
};

TEST_F(Documents, CommandStatusFollowsModifiedAndFile)
{
    auto* document = new SkeletonDocument(app_.get());
    struct Case {
        bool modified;
        bool hasFile;
    };
    // All four combinations are tried. For a modified document without a file, 105 is enabled and
    // 107 is not; the other four commands stay enabled throughout.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        document->SetModified(c.modified);
        document->SetHasFile(c.hasFile);
        for (const std::int32_t command : {104, 105, 106, 107, 109, 117}) {
            bool enabled = false;
            bool usesMark = false;
            std::uint16_t mark = 0;
            LPascalString255 name;
            document->FindCommandStatus(command, enabled, usesMark, mark, name);
            bool expected = true;
            if (command == 105) {
                expected = c.modified || !c.hasFile;
            } else if (command == 107) {
                expected = c.modified && c.hasFile;
            }
            EXPECT_EQ(enabled, expected) << command << " modified " << c.modified << " file " << c.hasFile;
        }
    }

    // The last case left the document modified, so setting true again changes nothing and must not
    // raise the flag, while setting false must.
    LCommander::SetUpdateCommandStatus(false);
    document->SetModified(true);
    EXPECT_FALSE(LCommander::GetUpdateCommandStatus()) << "the same value raises nothing";
    document->SetModified(false);
    EXPECT_TRUE(LCommander::GetUpdateCommandStatus());

    // The print dialog is cancelled: no answer is queued.
    platform::ScriptedPrintDialogs dialogs;
    platform::SetPrintDialogs(&dialogs);
    // The command still counts as handled without a print record, but no dialog may run.
    document->SetPrintRecord(nullptr);
    EXPECT_TRUE(document->ObeyCommand(LDocument::kCmdPrintOne, nullptr)) << "no print record: nothing";
    EXPECT_EQ(dialogs.PrintDialogsRun(), 0);
    // The record starts with other values, so the checks below show that the command sets the page
    // range to 1 to 9999 and the copies to 1 even when the dialog is cancelled.
    document->SetPrintRecord(std::make_unique<platform::PrintRecord>(platform::PrintRecord{3, 4, true, 7}));
    EXPECT_TRUE(document->ObeyCommand(LDocument::kCmdPrintOne, nullptr));
    EXPECT_EQ(dialogs.PrintDialogsRun(), 1);
    EXPECT_EQ(document->GetPrintRecord()->firstPage, 1);
    EXPECT_EQ(document->GetPrintRecord()->lastPage, 9999);
    EXPECT_EQ(document->GetPrintRecord()->copies, 1);
    EXPECT_EQ(DocumentCount(), 1);
    // The dialogs object is local, so the global pointer to it must be cleared before the test
    // returns.
    platform::SetPrintDialogs(nullptr);
}

TEST_F(Documents, SaveWithoutAFileRunsSaveAs)
{
    auto* document = new SkeletonDocument(app_.get());
    document->AppendLine("Line 1");
    document->SetModified(true);
    chooser_.AnswerWith(scratch_ / "Sky");
    EXPECT_TRUE(document->ObeyCommand(LDocument::kCmdSave, nullptr));
    // An ASSERT is needed here because the next lines read element 0.
    ASSERT_EQ(chooser_.Requests().size(), 1U);
    EXPECT_TRUE(chooser_.Requests()[0].save);
    EXPECT_EQ(chooser_.Requests()[0].proposedName, "Untitled");
    EXPECT_EQ(ReadWholeFile(scratch_ / "Sky.ovf"), "Line 1\n");
    EXPECT_TRUE(document->HasFile());
    EXPECT_FALSE(document->IsModified());
    LPascalString255 name;
    document->GetDescriptor(name);
    EXPECT_EQ(std::string(name.Text()), "Sky.ovf");

    // The second save must write the whole document again, not just the new line.
    document->AppendLine("Line 2");
    document->SetModified(true);
    EXPECT_TRUE(document->ObeyCommand(LDocument::kCmdSave, nullptr));
    EXPECT_EQ(chooser_.Requests().size(), 1U) << "a document with a file saves without asking";
    EXPECT_EQ(ReadWholeFile(scratch_ / "Sky.ovf"), "Line 1\nLine 2\n");
}

TEST_F(Documents, QuitSavesAsToldAndLeavesUnmodifiedDocumentsSilently)
{
    SkeletonDocument* saved = SavedDocument();
    saved->AppendLine("Line 2");
    saved->SetModified(true);
    // This document has neither changes nor a file, so the quit must close it without a question
    // or a save dialog.
    new SkeletonDocument(app_.get());
    ASSERT_EQ(DocumentCount(), 2);

    // With "yes " the modified document is saved without asking. No answer is queued, so a
    // question would also fail the test through the exhausted handler.
    EXPECT_TRUE(app_->AttemptQuit(platform::MakeFourCC("yes ")));
    EXPECT_EQ(DocumentCount(), 0);
    EXPECT_EQ(ReadWholeFile(scratch_ / "Sky.ovf"), "Line 1\nLine 2\n");
    EXPECT_TRUE(asked_.empty());
}

TEST_F(Documents, AskToSaveAnswersSaveStayOrCloseUnsaved)
{
    // Each row gives the button pressed, whether the document is still open afterwards, and what
    // the file must then hold.
    struct Case {
        std::int32_t button;
        bool open;
        const char* file;
    };
    const Case cases[] = {
        {kSaveButton, false, "Line 1\nLine 2\n"},
        {kCancelButton, true, "Line 1\n"},
        {kDontSaveButton, false, "Line 1\n"},
        {LDialogHandler::kMsgCancel, true, "Line 1\n"},   // the close box cancels
    };
    for (const Case& c : cases) {
        SkeletonDocument* document = SavedDocument();
        document->AppendLine("Line 2");
        document->SetModified(true);
        asked_.clear();
        if (c.button == LDialogHandler::kMsgCancel) {
            // This step closes the alert's window instead of pressing a button and notes no text,
            // which is why the check of asked_ below skips this row.
            source_.Add(true, [] { alert_fixtures::FrontWindow()->ObeyCommand(LCommander::kCmdClose, nullptr); });
        } else {
            AnswerWith(c.button);
        }
        // The command counts as handled even when the user cancels, so the document count tells
        // the outcome, not the result.
        EXPECT_TRUE(document->ObeyCommand(LDocument::kCmdClose, nullptr));
        EXPECT_EQ(DocumentCount(), c.open ? 1 : 0) << c.button;
        EXPECT_EQ(ReadWholeFile(scratch_ / "Sky.ovf"), c.file) << c.button;
        if (c.button != LDialogHandler::kMsgCancel) {
            ASSERT_EQ(asked_.size(), 1U);
            // The bytes 0x93 and 0x94 are the curly quotes of Windows-1252. A hex escape runs on
            // over following hex digits; here the S and the space end it.
            EXPECT_EQ(asked_[0], "Save changes to \x93Sky.ovf\x94 before closing? (*)");
        }
        if (c.open) {
            EXPECT_TRUE(document->IsModified());
            // A document kept open must go before the next round, or the counts of 0 and 1 would
            // be off by one.
            delete document;
        }
    }

    // Quitting: Cancel keeps the document and refuses the quit.
    SkeletonDocument* document = SavedDocument();
    document->SetModified(true);
    asked_.clear();
    AnswerWith(kCancelButton);
    // The return value differs from that of the close command: false means that the quit was
    // refused.
    EXPECT_FALSE(app_->AttemptQuit(platform::MakeFourCC("ask ")));
    EXPECT_EQ(DocumentCount(), 1);
    ASSERT_EQ(asked_.size(), 1U);
    EXPECT_EQ(asked_[0], "Save changes to \x93Sky.ovf\x94 before quitting?");
    AnswerWith(kDontSaveButton);
    EXPECT_TRUE(app_->AttemptQuit(platform::MakeFourCC("ask ")));
    EXPECT_EQ(DocumentCount(), 0);

    // Save answered for a document without a file, then the save dialog
    // cancelled: the quit fails and the document stays, unsaved changes kept.
    auto* untitled = new SkeletonDocument(app_.get());
    untitled->SetModified(true);
    // Two answers are needed, from different queues: the alert takes the button, then the save
    // dialog takes the cancel.
    AnswerWith(kSaveButton);
    chooser_.AnswerCancel();
    EXPECT_FALSE(app_->AttemptQuit(platform::MakeFourCC("ask ")));
    EXPECT_EQ(DocumentCount(), 1);
    EXPECT_TRUE(untitled->IsModified());
}

// Makes saving fail: a read-only folder, or (for the superuser, whom
// permissions do not stop) a limit on the size of written files.
class FailingWrites {
public:
    explicit FailingWrites(const fs::path& folder) : folder_(folder)
    {
        // Mode 0555 stops entries from being created, renamed or removed in the folder, but does
        // not by itself stop writing to an existing file. So this branch makes a save fail when it
        // needs a new entry in the folder.
        if (::geteuid() == 0) {
            ::getrlimit(RLIMIT_FSIZE, &saved_);
            rlimit tiny = saved_;
            tiny.rlim_cur = 4;
            ::setrlimit(RLIMIT_FSIZE, &tiny);
            // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that
            // the code under test can report.
            oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        } else {
            ::chmod(folder_.c_str(), 0555);
        }
    }
    // The destructor restores process-wide state, so a copy would restore it early and then a
    // second time.
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;
    // The user is looked up again here, so the effective user must not change during the object's
    // life. The folder gets mode 0700 whatever it had before.
    ~FailingWrites()
    {
        if (::geteuid() == 0) {
            ::setrlimit(RLIMIT_FSIZE, &saved_);
            std::signal(SIGXFSZ, oldHandler_);
        } else {
            ::chmod(folder_.c_str(), 0700);
        }
    }

private:
    fs::path folder_;
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

TEST_F(Documents, FailedSaveKeepsTheDocumentOpenModifiedAndTheOldFile)
{
    SkeletonDocument* document = SavedDocument();
    const std::string before = ReadWholeFile(scratch_ / "Sky.ovf");
    document->AppendLine("Line 2 is longer than the limit");
    document->SetModified(true);
    {
        // The scope ends the failure before the checks below, and before the scratch folder is
        // cleaned up.
        FailingWrites failing(scratch_.Path());
        AnswerWith(kSaveButton);
        EXPECT_THROW(document->ObeyCommand(LDocument::kCmdClose, nullptr), platform::CodeException);
        // The first failed save leaves the document open and modified, so quitting asks again and
        // needs an answer of its own.
        AnswerWith(kSaveButton);
        EXPECT_THROW(app_->AttemptQuit(platform::MakeFourCC("ask ")), platform::CodeException);
    }
    EXPECT_EQ(DocumentCount(), 1);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(ReadWholeFile(scratch_ / "Sky.ovf"), before);
    fs::directory_iterator entries(scratch_.Path());
    // The one entry is Sky.ovf; a partly written file left behind would make it two.
    EXPECT_EQ(std::distance(entries, fs::directory_iterator()), 1) << "no new file is left beside the old one";
    delete document;
}

TEST_F(Documents, RevertQuestionNamesTheDocument)
{
    SkeletonDocument* document = SavedDocument();
    document->AppendLine("Line 2");
    document->SetModified(true);

    // Button 901 cancels: both lines stay, though the command still counts as handled.
    AnswerWith(901);
    EXPECT_TRUE(document->ObeyCommand(LDocument::kCmdRevert, nullptr));
    EXPECT_EQ(document->Lines().size(), 2U) << "Cancel keeps the changes";
    // Button 900 agrees to the revert, so the lines go back from two to the saved one and the
    // document is unmodified again.
    AnswerWith(900);
    EXPECT_TRUE(document->ObeyCommand(LDocument::kCmdRevert, nullptr));
    EXPECT_EQ(document->Lines(), std::vector<std::string>{"Line 1"});
    EXPECT_FALSE(document->IsModified());
    ASSERT_EQ(asked_.size(), 2U);
    EXPECT_EQ(asked_[0], "Revert to the last saved version of \x93Sky.ovf\x94?");
    delete document;
}

TEST_F(Documents, ClosingTheWindowClosesTheDocument)
{
    auto* document = new SkeletonDocument(app_.get());
    LWindow* window = document->GetWindow();
    ASSERT_NE(window, nullptr);
    LPascalString255 name;
    document->GetDescriptor(name);
    EXPECT_EQ(std::string(name.Text()), "Untitled") << "without a file, the window's title";

    document->SetModified(true);
    AnswerWith(kCancelButton);
    // The close starts at the window this time, not with a command to the document, and must lead
    // to the same question.
    window->AttemptClose();
    EXPECT_EQ(DocumentCount(), 1) << "the window asks its document, which asks the user";
    EXPECT_EQ(document->GetWindow(), window);

    AnswerWith(kDontSaveButton);
    // The pointer is still good because the cancelled close kept the window. After this call
    // neither the window nor the document may be used, so only the count is checked.
    window->AttemptClose();
    EXPECT_EQ(DocumentCount(), 0);
}

} // namespace
