// Sky documents: new documents and their names, saving that fails safely and
// reports once, Save As and Save A Copy As, closing and quitting on the
// save's answer, Quit after the last document, and the window swap between
// a sky window and a space-flight window.

#include <algorithm>
#include <map>
#include <string>

#include "astro/planet_surface_location.h"
#include "astro/space_flight_location.h"
#include "astro/space_location.h"
#include "astro/time_flow.h"
#include "framework/documents/document_folder.h"
#include "framework/io/file.h"
#include "framework/windows/dialog_handler.h"
#include "platform/error_codes.h"
#include "platform/file_locations.h"
#include "skyview/location_actions.h"
#include "skyview/sky_document_window.h"
#include "skyview/sky_state.h"
#include "skyview/standard_engine_dialogs.h"
#include "skyview/undo_history.h"
#include "tests/skyview/sky_document_fixture.h"

namespace {

// Change gives this same day to the documents it alters, so files saved after it do not depend on
// the day the test runs.
constexpr double kSavingJulianDay = 2460200.5;

// Shared steps for the save tests. ChangedSavedDocument needs a working save, so it has to run
// before FailCommits, and a test that fails commits in a loop must take the check away before its
// next pass.
class SkyDocumentTest : public SkyDocumentFixture {
protected:
    // A document saved at the path, then changed.
    TSkyDocument& ChangedSavedDocument(const std::filesystem::path& path)
    {
        TSkyDocument& document = NewDocument();
        document.DoSaveAs(SpecOf(path), kAnyFileType);
        // The caller has to hand over an empty alert list. An alert left from an earlier pass
        // would fail here although this save went well.
        EXPECT_TRUE(Alerts().empty());
        // The change comes after the save because a successful save leaves the document
        // unmodified, and the tests need one with something to save.
        Change(document);
        return document;
    }

    static void Change(TSkyDocument& document)
    {
        document.GetSkyState().GetTimeFlow()->SetJulianDay(kSavingJulianDay, false);
        // The mark is set by hand, so IsModified holds whatever setting the clock does to it by
        // itself.
        document.GetSkyState().SetChanged(true);
    }

    // Every commit fails with the code until the test ends.
    static void FailCommits(platform::ErrorCode code)
    {
        // The code is captured by value because the check is kept and called long after this
        // function has returned.
        platform::SetCommitCheckForTesting([code](const std::filesystem::path&) { return code; });
    }

    std::vector<std::string> FilesIn(const std::filesystem::path& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives entries in no fixed order, so two listings can be compared
        // only once they are sorted.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SkyDocumentTest, NewDocumentsAreNamedUntitledAndCounted)
{
    // The counter is static and may already have counted documents of earlier tests, so the test
    // checks its growth by 3 and not its value.
    const std::int32_t created = TSkyDocument::DocumentsCreated();
    std::vector<std::string> titles;
    for (int i = 0; i < 3; ++i) {
        TSkyDocument& document = NewDocument();
        titles.push_back(TitleOf(document));
        EXPECT_FALSE(document.IsModified());
        EXPECT_EQ(document.GetWindow()->KindCode(), TSkyDocumentWindow::kSkyWindowKind);
        EXPECT_EQ(document.GetWindow()->GetSuperCommander(), &document.GetSkyState());
    }
    // The first document has no number and counting starts with the second, so the loop's i = 2
    // gives untitled2.
    EXPECT_EQ(titles, (std::vector<std::string> {"Orvanta - untitled", "Orvanta - untitled1", "Orvanta - untitled2"}));
    EXPECT_EQ(TSkyDocument::DocumentsCreated(), created + 3);
    EXPECT_EQ(TSkyDocument::SkyDocuments().size(), 3U);
}

// Runs one failing save after another through Save, close, quit and Save As, and checks after each
// that disk and document are as before. A pass cleans up behind itself, because the next one
// expects a single open document and a save that works.
TEST_F(SkyDocumentTest, FailedSavesKeepTheOldFileAndReportOnce)
{
    // A busy file has a layout of its own, while the other two errors share the generic note and
    // differ only in the second number. The whole pair is therefore compared.
    const struct {
        platform::ErrorCode code;
        SkyDocumentAlert alert;
    } cases[] = {
        {platform::kErrFileBusy, {kReadOnlyFileWarningLayout, 0}},
        {platform::kErrDiskFull, {kLayoutGenericNote, 32}},
        {platform::kErrIo, {kLayoutGenericNote, 33}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The pass before leaves its alerts behind, and ChangedSavedDocument expects none.
        Alerts().clear();
        const std::filesystem::path path = scratch_ / "Kept.ovf";
        TSkyDocument& document = ChangedSavedDocument(path);
        // Bytes and listing are taken after the good save and before commits begin to fail, so
        // they are the state a failed save has to leave behind.
        const std::string old = ReadBytes(path);
        const std::vector<std::string> files = FilesIn(scratch_.Path());
        FailCommits(c.code);
        Alerts().clear();
        // True says that the command was handled, not that the file was written. The failure shows
        // in the alert and in the document staying modified.
        EXPECT_TRUE(document.ObeyCommand(LDocument::kCmdSave, nullptr));
        EXPECT_EQ(Alerts(), std::vector<SkyDocumentAlert> {c.alert});
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_EQ(FilesIn(scratch_.Path()), files) << "no scratch file is left";
        EXPECT_TRUE(document.IsModified());

        // Closing answered Save keeps the window; quitting with 'yes ' keeps
        // the program running.
        Alerts().clear();
        Answer(alert_fixtures::kSaveButton);
        document.AttemptClose(true);
        // Windows are destroyed late, so the queue is emptied first. A window wrongly given up by
        // the close would otherwise still look alive in the checks below.
        platform::DestroyDeferredObjects();
        ASSERT_EQ(TSkyDocument::SkyDocuments().size(), 1U);
        EXPECT_TRUE(document.GetWindow()->IsVisible());
        EXPECT_FALSE(document.AttemptQuitSelf(platform::MakeFourCC("yes ")));
        EXPECT_EQ(TSkyDocument::SkyDocuments().size(), 1U);
        // One alert comes from the failed save of the close and one from that of the quit, so
        // neither attempt reports twice.
        EXPECT_EQ(Alerts().size(), 2U);
        EXPECT_EQ(application_.quits, 0);
        // \x93 and \x94 are the curly quotes of code page 1252. A hex escape swallows the hex
        // digits that follow it, so a file name starting with 0-9 or a-f could not stand directly
        // after \x93 in this literal.
        EXPECT_EQ(asked_.back(), "Save changes to the Orvanta document \x93Kept.ovf\x94 before closing?");

        // Save As keeps the title and file and an existing target as it was.
        const std::filesystem::path other = scratch_ / "Other.ovf";
        // The target already has content, which shows that a failed Save As neither empties nor
        // replaces it. New.ovf below is the opposite case, a target that did not exist.
        WriteBytes(other, "earlier");
        document.DoSaveAs(SpecOf(other), kAnyFileType);
        EXPECT_EQ(ReadBytes(other), "earlier");
        EXPECT_EQ(TitleOf(document), "Kept.ovf");
        EXPECT_EQ(document.GetFile()->Specifier().path, path);
        document.DoSaveAs(SpecOf(scratch_ / "New.ovf"), kAnyFileType);
        EXPECT_FALSE(std::filesystem::exists(scratch_ / "New.ovf")) << "a file this save made is removed";
        EXPECT_TRUE(document.IsModified());

        // An empty function takes the check away. Without this the next pass could not make its
        // first, good save.
        platform::SetCommitCheckForTesting({});
        // Deleting the document closes it without a question. If it stayed open, the next pass
        // would count two documents where it expects one.
        delete &document;
        std::filesystem::remove(other);
        std::filesystem::remove(path);
    }
}

// Follows a good copy and then a failed one. Neither may touch the title, the file or the modified
// mark, which is what sets this command apart from Save As.
TEST_F(SkyDocumentTest, SaveCopyAsLeavesTitleFileAndChangeAsTheyWere)
{
    const std::filesystem::path path = scratch_ / "Own.ovf";
    TSkyDocument& document = ChangedSavedDocument(path);
    const std::filesystem::path copy = scratch_ / "Copy.ovf";
    EXPECT_TRUE(document.SaveCopyAs(SpecOf(copy), kAnyFileType));
    EXPECT_EQ(TitleOf(document), "Own.ovf");
    EXPECT_EQ(document.GetFile()->Specifier().path, path);
    EXPECT_TRUE(document.IsModified());
    // Nothing changed between the copy and this save, so both files come from the same state and
    // must agree byte for byte.
    document.DoSave();
    EXPECT_EQ(ReadBytes(copy), ReadBytes(path)) << "the copy holds what Save writes";

    FailCommits(platform::kErrIo);
    // The save above cleared the modified mark. It has to be set again, or the check after the
    // failed copy would say nothing about the copy.
    Change(document);
    EXPECT_FALSE(document.SaveCopyAs(SpecOf(scratch_ / "Failed.ovf"), kAnyFileType));
    EXPECT_FALSE(std::filesystem::exists(scratch_ / "Failed.ovf"));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(TitleOf(document), "Own.ovf");
}

// Here no commit check is installed. The refusal comes from a real second opening of the file, and
// the alert must be the one that kErrFileBusy gives.
TEST_F(SkyDocumentTest, SavingAFileHeldOpenForWritingIsRefusedAsInUse)
{
    const std::filesystem::path path = scratch_ / "Held.ovf";
    TSkyDocument& document = ChangedSavedDocument(path);
    const std::string old = ReadBytes(path);
    LFile holder(SpecOf(path));
    holder.OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::ReadWrite));
    document.DoSave();
    // The holder lets go before the bytes are read back, so the comparison does not depend on how
    // the open file is shared.
    holder.CloseDataFork();
    EXPECT_EQ(Alerts(), std::vector<SkyDocumentAlert> {SaveFailureAlert(platform::kErrFileBusy)});
    EXPECT_EQ(SaveFailureAlert(platform::kErrFileBusy).layoutID, kReadOnlyFileWarningLayout);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(SkyDocumentTest, UntitledSaveAsksForAFileUnderItsOwnTitleAndRenamesTheMenuItem)
{
    WindowMenuRecordingShell shell;
    shell.program = &application_;
    TSkyDocument& document = NewDocument();
    Change(document);
    chooser_.AnswerWith(scratch_ / "Named.ovf");
    // Drops what making the document recorded, so that the list at the end holds the rename alone.
    shell.calls.clear();
    document.ObeyCommand(LDocument::kCmdSave, nullptr);
    // An assertion and not an expectation, because front() on an empty list is undefined.
    ASSERT_EQ(chooser_.Requests().size(), 1U);
    EXPECT_EQ(chooser_.Requests().front().title, "Save Sky View As:");
    EXPECT_EQ(TitleOf(document), "Named.ovf");
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(std::filesystem::exists(scratch_ / "Named.ovf"));
    // A rename is a removal under the old title followed by an addition under the new one, so the
    // order of the two calls counts.
    EXPECT_EQ(shell.calls, (std::vector<std::string> {"remove Orvanta - untitled", "add Named.ovf"}));
}

TEST_F(SkyDocumentTest, SaveDialogsProposeTheDocumentsOwnNameInTheFolderOfDocuments)
{
    // The remembered folder outlasts a single document. It is forgotten first, or an earlier save
    // could decide where the first dialog starts.
    ForgetDocumentFolderForTesting();
    // Takes the plain untitled name, so that the next document gets the number 1.
    NewDocument();
    TSkyDocument& second = NewDocument();
    ASSERT_EQ(TitleOf(second), "Orvanta - untitled1");
    Change(second);
    // Cancelling leaves the document untitled, which is why the second Save further down asks for
    // a file again.
    chooser_.AnswerCancel();
    second.ObeyCommand(LDocument::kCmdSave, nullptr);
    ASSERT_EQ(chooser_.Requests().size(), 1U);
    EXPECT_EQ(chooser_.Requests()[0].proposedName, "untitled1.ovf");
    EXPECT_EQ(chooser_.Requests()[0].initialFolder, platform::HomeFolder()) << "before any document: the home folder";
    EXPECT_NE(chooser_.Requests()[0].initialFolder, config_.OptionsFolder());

    // Saved once, a document's folder is where the next dialogs start.
    chooser_.AnswerWith(scratch_ / "Kept.ovf");
    second.ObeyCommand(LDocument::kCmdSave, nullptr);
    TSkyDocument& third = NewDocument();
    chooser_.AnswerCancel();
    third.ObeyCommand(kCmdSaveCopyAs, nullptr);
    ASSERT_EQ(chooser_.Requests().size(), 3U);
    // Saving the second document as Kept.ovf freed its number, so the third is untitled1 again and
    // not untitled2. The proposal is the title without the program's name, with .ovf added.
    EXPECT_EQ(chooser_.Requests()[2].proposedName, "untitled1.ovf");
    EXPECT_EQ(chooser_.Requests()[2].initialFolder, scratch_.Path());
    chooser_.AnswerCancel();
    second.ObeyCommand(kCmdSaveCopyAs, nullptr);
    EXPECT_EQ(chooser_.Requests().back().proposedName, "Kept.ovf") << "a saved document proposes its file's name";
}

TEST_F(SkyDocumentTest, ClosingTheLastDocumentQuits)
{
    TSkyDocument& first = NewDocument();
    TSkyDocument& second = NewDocument();
    Change(second);
    PreferenceRecords records;
    // With the warnings at 0 the changed document closes although no answer has been prepared for
    // a question.
    records.preferences.saveWarnings = 0;
    const platform::ScopedInstall<PreferenceRecords> installed(&records);
    // The closing window must hold the target, otherwise the test would not show that the duty
    // moves on.
    LCommander::SwitchTarget(second.GetWindow());
    second.ObeyCommand(LDocument::kCmdClose, nullptr);
    EXPECT_EQ(application_.quits, 0);
    bool firstOnDuty = false;
    // The target may be the window or something inside it, so the chain of super commanders is
    // climbed until the document turns up.
    for (LCommander* commander = LCommander::GetTarget(); commander != nullptr;
         commander = commander->GetSuperCommander()) {
        firstOnDuty = firstOnDuty || commander == &first;
    }
    EXPECT_TRUE(firstOnDuty) << "the duty goes to the remaining document's window";
    EXPECT_EQ(TSkyDocument::SkyDocuments(), std::vector<TSkyDocument*> {&first});
    // This close goes through the window and the one above through the document's command. Both
    // ways must end in the same count of open documents, and only the last one quits.
    first.GetWindow()->AttemptClose();
    EXPECT_EQ(application_.quits, 1);
    EXPECT_TRUE(TSkyDocument::SkyDocuments().empty());
    platform::DestroyDeferredObjects();
    EXPECT_EQ(LWindow::GetWindowList().Count(), 0);
}

// Cancel has to be tried first, because Don't Save ends the document and the reference to it must
// not be used afterwards.
TEST_F(SkyDocumentTest, ClosingAskedDontSaveClosesAndCancelKeeps)
{
    TSkyDocument& document = NewDocument();
    Change(document);
    Answer(alert_fixtures::kCancelButton);
    document.AttemptClose(true);
    EXPECT_EQ(TSkyDocument::SkyDocuments().size(), 1U);
    Answer(alert_fixtures::kDontSaveButton);
    document.AttemptClose(true);
    EXPECT_TRUE(TSkyDocument::SkyDocuments().empty());
    EXPECT_EQ(asked_.front(), "Save changes to the Orvanta document \x93untitled\x94 before closing?");
    platform::DestroyDeferredObjects();
}

TEST_F(SkyDocumentTest, ASpaceFlightLocationSwapsTheWindowAndUndoSwapsBack)
{
    TSkyDocument& document = NewDocument();
    TSkyState& state = document.GetSkyState();
    // This pointer is good only until the deferred objects are destroyed, so the check for the
    // hidden window stands before that call.
    LWindow* skyWindow = document.GetWindow();
    state.PostAction(std::make_unique<TLocationAction>(state, std::make_unique<TSpaceFlightLocation>(&state), 3, false));
    ASSERT_NE(document.GetWindow(), nullptr);
    EXPECT_EQ(document.GetWindow()->KindCode(), TSkyDocumentWindow::kSpaceFlightWindowKind);
    EXPECT_FALSE(skyWindow->IsVisible()) << "the old window is hidden at once";
    EXPECT_NE(document.GetSkyView(), nullptr);
    platform::DestroyDeferredObjects();
    EXPECT_EQ(LWindow::GetWindowList().Count(), 1) << "and gone after the pass";

    state.GetUndoHistory().Undo();
    EXPECT_EQ(document.GetWindow()->KindCode(), TSkyDocumentWindow::kSkyWindowKind);
    platform::DestroyDeferredObjects();
    EXPECT_EQ(LWindow::GetWindowList().Count(), 1);
    // Swaps once more and leaves the retired window waiting, so that the document is deleted while
    // one of its windows is still due to go.
    state.PostAction(std::make_unique<TLocationAction>(state, std::make_unique<TSpaceFlightLocation>(&state), 3, false));
    EXPECT_EQ(document.GetWindow()->KindCode(), TSkyDocumentWindow::kSpaceFlightWindowKind);

    // A document closed in the pass of a swap lets its old window go too.
    delete &document;
    platform::DestroyDeferredObjects();
    EXPECT_EQ(LWindow::GetWindowList().Count(), 0);
}

TEST_F(SkyDocumentTest, SwappedWindowsKeepTheDocumentsTitle)
{
    // Uses up the unnumbered name, so the next document has a numbered title that a wrong recount
    // would change.
    NewDocument();
    TSkyDocument& untitled = NewDocument();
    TSkyDocument& saved = NewDocument();
    saved.DoSaveAs(SpecOf(scratch_ / "Kept.ovf"), kAnyFileType);
    const struct {
        TSkyDocument* document;
        std::string title;
    } cases[] = {{&untitled, "Orvanta - untitled1"}, {&saved, "Kept.ovf"}};
    for (const auto& each : cases) {
        TSkyState& state = each.document->GetSkyState();
        ASSERT_EQ(TitleOf(*each.document), each.title);
        state.PostAction(
            std::make_unique<TLocationAction>(state, std::make_unique<TSpaceFlightLocation>(&state), 3, false));
        EXPECT_EQ(each.document->GetWindow()->KindCode(), TSkyDocumentWindow::kSpaceFlightWindowKind);
        EXPECT_EQ(TitleOf(*each.document), each.title) << "into space";
        // The deferred objects are left waiting on purpose. The retired windows still exist here,
        // and if their titles counted as taken, untitled1 could come back with another number.
        state.GetUndoHistory().Undo();
        EXPECT_EQ(each.document->GetWindow()->KindCode(), TSkyDocumentWindow::kSkyWindowKind);
        EXPECT_EQ(TitleOf(*each.document), each.title) << "and back, the old windows not yet deleted";
    }
    platform::DestroyDeferredObjects();
}

TEST_F(SkyDocumentTest, EachWindowLeavesTheWindowMenuOnce)
{
    WindowMenuRecordingShell shell;
    shell.program = &application_;
    TSkyDocument& document = NewDocument();
    TSkyState& state = document.GetSkyState();
    state.PostAction(std::make_unique<TLocationAction>(state, std::make_unique<TSpaceFlightLocation>(&state), 3, false));
    // The retired window must already be off the menu at this point. Its later destruction may not
    // add a second removal.
    const std::size_t retiring = shell.calls.size();
    platform::DestroyDeferredObjects();
    EXPECT_EQ(shell.calls.size(), retiring) << "the swapped-out window left the menu when hidden";
    delete &document;
    platform::DestroyDeferredObjects();
    std::map<std::string, int> shown;
    for (const std::string& call : shell.calls) {
        const bool added = call.starts_with("add ");
        // The title is what follows the first space, so the spaces within "Orvanta - untitled"
        // survive. An addition counts 1 and a removal -1, which leaves 0 for a title that came and
        // went equally often.
        shown[call.substr(call.find(' ') + 1)] += added ? 1 : -1;
    }
    for (const auto& [title, count] : shown) {
        EXPECT_EQ(count, 0) << "\"" << title << "\" added and removed as often";
    }
    // The sums alone would also be 0 if nothing had been recorded, so the number of removals is
    // checked as well.
    EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "remove Orvanta - untitled"), 2)
        << "the sky window's item, then the space-flight window's";
}

TEST_F(SkyDocumentTest, ChartViewTogglesStopsTheClockAndIsChecked)
{
    TSkyDocument& document = NewDocument();
    // The clock has to be running first, or finding it stopped afterwards would prove nothing.
    document.GetSkyState().GetTimeFlow()->SetFlowMode(kFlowForward, false);
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    LPascalString255 name;
    document.ObeyCommand(kCmdChartView, nullptr);
    document.FindCommandStatus(kCmdChartView, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(mark, LWindow::kCheckMark);
    EXPECT_TRUE(document.GetSkyState().IsChartView());
    EXPECT_EQ(document.GetSkyState().GetTimeFlow()->GetFlowMode(), kFlowStopped);
    document.ObeyCommand(kCmdChartView, nullptr);
    document.FindCommandStatus(kCmdChartView, enabled, usesMark, mark, name);
    EXPECT_EQ(mark, 0);
    for (const std::int32_t command : {LDocument::kCmdSave, kCmdSaveCopyAs}) {
        // Reset for each command, so that a true left by the one before cannot pass for an answer.
        enabled = false;
        document.FindCommandStatus(command, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled) << command;
    }
}

TEST_F(SkyDocumentTest, SaveFailureAlertsShowTheProgramsTexts)
{
    const SkyDocumentAlert alerts[] = {SaveFailureAlert(platform::kErrWriteProtected),
                                       SaveFailureAlert(platform::kErrDiskFull), SaveFailureAlert(platform::kErrIo)};
    for (const SkyDocumentAlert& alert : alerts) {
        // The answer is given before the alert is shown, since the alert waits for a button. The
        // texts gathered in asked_ keep the order of the table.
        Answer(LDialogHandler::kMsgOK);
        ShowSkyDocumentAlert(alert);
    }
    EXPECT_EQ(asked_, (std::vector<std::string> {
                          "Orvanta was unable to save your file because it is locked or in use.",
                          "Orvanta was unable to save your file because the disk is full.",
                          "Orvanta was unable to save your file because an error occurred.",
                      }));
}

} // namespace
