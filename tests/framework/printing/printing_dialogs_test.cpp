/*
 * Runs the framework's print and page setup dialogs against scripted answers instead of real ones.
 * WatchingDialogs is installed as the platform's dialogs; when the framework calls it, it first
 * notes whether the document window accepts input and then lets the script answer. The tests then
 * check the record that was filled in and that the window takes input again. A separate test asks
 * a printout for its owner, port and colours before any job has run.
 */
#include <gtest/gtest.h>

#include "framework/drawing/draw_context.h"
#include "framework/printing/printing_dialogs.h"
#include "framework/printing/printout.h"
#include "platform/print_dialogs.h"
#include "tests/framework/window_test_support.h"

namespace {

using namespace window_test;

// The scripted dialogs, noting whether the document window took input while
// a dialog was up.
class WatchingDialogs final : public platform::PrintDialogs {
public:
    platform::ScriptedPrintDialogs script;
    const platform::StackingRecord* system = nullptr;
    const platform::HostWindow* watched = nullptr;
    // Starts as true so that the check for a blocked window fails if no dialog was run at all.
    bool enabledDuringRun = true;

    bool RunPrintDialog(platform::PrintRecord& record) override
    {
        // Sampled here because the window is blocked only while the dialog is up; once the
        // framework's call returns, input is on again.
        enabledDuringRun = system->IsInputEnabled(watched);
        return script.RunPrintDialog(record);
    }
    bool RunPageSetupDialog() override
    {
        enabledDuringRun = system->IsInputEnabled(watched);
        return script.RunPageSetupDialog();
    }
};

class PrintingDialogs : public WindowFixture {
protected:
    WatchingDialogs dialogs;
    LWindow* document = nullptr;

    void SetUp() override
    {
        WindowFixture::SetUp();
        document = new LWindow(Info(kDocument, 2));
        document->Show();
        dialogs.system = &system_;
        // The document must exist before its host window can be watched, and both pointers are set
        // before the dialogs are installed.
        dialogs.watched = document->GetHostWindow();
        platform::SetPrintDialogs(&dialogs);
    }
    void TearDown() override
    {
        // The installed pointer refers to a member of this fixture, so it is taken out before the
        // fixture goes.
        platform::SetPrintDialogs(nullptr);
        WindowFixture::TearDown();
    }
};

TEST_F(PrintingDialogs, RunWithTheOtherWindowsBlockedAndFillTheRecord)
{
    platform::PrintRecord record;
    dialogs.script.QueuePrintAnswer({true, 2, 3, true, 4});
    EXPECT_TRUE(RunPrintDialog(record));
    EXPECT_FALSE(dialogs.enabledDuringRun);
    EXPECT_TRUE(system_.IsInputEnabled(document->GetHostWindow()));
    EXPECT_EQ(record.firstPage, 2);
    EXPECT_EQ(record.lastPage, 3);
    EXPECT_TRUE(record.pageRange);
    EXPECT_EQ(record.copies, 4);

    dialogs.script.QueuePageSetupAnswer(true);
    EXPECT_TRUE(RunPageSetupDialog());
    EXPECT_FALSE(dialogs.enabledDuringRun);
    EXPECT_TRUE(system_.IsInputEnabled(document->GetHostWindow()));
}

TEST_F(PrintingDialogs, CancellingLeavesTheRecord)
{
    platform::PrintRecord record;
    // The queued values differ from a fresh record's, so any that leaked through a cancelled
    // dialog would show: copies must stay 1, not become 4.
    dialogs.script.QueuePrintAnswer({false, 2, 3, true, 4});
    EXPECT_FALSE(RunPrintDialog(record));
    EXPECT_FALSE(RunPrintDialog(record));   // nothing queued: cancelled
    EXPECT_EQ(record.copies, 1);
    EXPECT_FALSE(record.pageRange);
    EXPECT_FALSE(RunPageSetupDialog());
    // The run without a queued answer counts too, while the page setup dialog isn't counted here.
    EXPECT_EQ(dialogs.script.PrintDialogsRun(), 2);
    EXPECT_TRUE(system_.IsInputEnabled(document->GetHostWindow()));
}

// The printout answers the panes inside it as a window does.
TEST(PrintoutAnswers, OwnerWindowColoursAndPortBeforePrinting)
{
    platform::PrintRecord record;
    // Any non-null address will do as the owner, since the test only compares the pointer and
    // never follows it.
    auto* owner = reinterpret_cast<platform::NativeWindow*>(&record);
    record.owner = owner;
    LPrintout printout(&record);
    EXPECT_EQ(printout.GetNativeWindow(), owner);
    EXPECT_EQ(printout.GetToolboxPort(), nullptr);
    EXPECT_EQ(printout.GetNativeDC(), nullptr);
    EXPECT_FALSE(printout.EstablishPort());

    const TRGBColour red {0xFFFF, 0, 0};
    // Passing null for the background leaves it white, as the check below shows.
    printout.SetForeAndBackColors(&red, nullptr);
    printout.ApplyForeAndBackColors();
    EXPECT_EQ(gDrawContext.GetPort()->foreColour, red);
    EXPECT_EQ(gDrawContext.GetPort()->backColour, (TRGBColour {0xFFFF, 0xFFFF, 0xFFFF}));
    // The draw context is shared by the whole program, so the red is replaced with black before
    // other tests draw.
    gDrawContext.SetForeColor({0, 0, 0});
}

} // namespace
