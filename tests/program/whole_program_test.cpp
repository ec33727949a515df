/*
 * Runs the complete program inside the test's process against its real data folder and checks what
 * a user would meet: documents, preferences, alerts, dialogs and the exit status. Run blocks until
 * the program ends, so a test does its work in the firstSkyFrameDrawn hook, stores what it saw in
 * locals and has the program quit; the assertions follow once Run has returned. Where a second
 * start on another thread must be answered first, the hook leaves a QuitWhen behind, which polls
 * from the run loop and quits later.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/item_file.h"
#include "app/preference_records.h"
#include "app/program/splash_window.h"
#include "app/sky_application.h"
#include "app/startup_progress.h"
#include "astro/home_location.h"
#include "astro/planet_surface_location.h"
#include "framework/application/periodical.h"
#include "framework/controls/control.h"
#include "framework/io/file_types.h"
#include "framework/panes/pane.h"
#include "palettes/location_dialog.h"
#include "palettes/tools_palette_panes.h"
#include "platform/file_spec.h"
#include "platform/program_exit.h"
#include "platform/ticks.h"
#include "platform/toolbox_event_codes.h"
#include "skydata/guides/guide_options.h"
#include "skyview/ports/drag_support.h"
#include "skyview/sky_document.h"
#include "skyview/sky_frame_view.h"
#include "skyview/sky_state.h"
#include "tests/framework/scripted_events.h"
#include "tests/program/program_fixture.h"
#include "tests/support/recorded_alerts.h"

namespace {

constexpr std::int32_t kCmdNew = LDocApplication::kCmdNew;
constexpr std::int32_t kCmdQuit = LApplication::kCmdQuit;
constexpr platform::FourCC kPreferencesType = platform::MakeFourCC("gPRF");
constexpr platform::FourCC kPlacementType = platform::MakeFourCC("WPOS");
// Long enough for a start in the sanitizer build on a busy machine.
constexpr std::uint32_t kPatienceTicks = 60 * 60;

std::size_t DocumentCount()
{
    return TSkyDocument::SkyDocuments().size();
}

// Calls the check in every pass of the run loop until it answers true or
// the patience is over, then quits the program.
class QuitWhen final : public LPeriodical {
public:
    // The deadline is fixed here, 3600 ticks after construction, and repeating starts last, when
    // the members SpendTime reads are all set.
    QuitWhen(TSkyApplication& application, std::function<bool()> check)
        : application_(application), check_(std::move(check)), deadline_(platform::Ticks() + kPatienceTicks)
    {
        StartRepeating();
    }

    void SpendTime(const platform::ToolboxEvent&) override
    {
        // The check comes first, so it still runs in the pass that finds the time used up. Running
        // out of time quits in the same way as success; the test's assertions after Run have to
        // tell the two apart.
        if (check_() || platform::Ticks() > deadline_) {
            // Stopping before the command keeps later passes of the loop from sending Quit again.
            StopRepeating();
            application_.ObeyCommand(kCmdQuit, nullptr);
        }
    }

private:
    TSkyApplication& application_;
    std::function<bool()> check_;
    std::uint32_t deadline_;
};

// Gives null when the file has no preferences item of this id. The offset and length that FindItem
// reports are dropped, and callers use the stream while the file object lives, without deleting
// it.
LStream* ReadItem(TItemFile& file, std::int32_t id)
{
    std::int32_t offset = 0;
    std::int32_t length = 0;
    return file.FindItem(kPreferencesType, id, offset, length);
}

// A missing item is recorded as a failure, yet the caller still gets a default-constructed block
// and carries on.
PreferencesBlock ReadPreferences(TItemFile& file)
{
    PreferencesBlock preferences;
    LStream* stream = ReadItem(file, 128);
    EXPECT_NE(stream, nullptr);
    if (stream != nullptr) {
        ReadPreferencesBlock(*stream, preferences);
    }
    return preferences;
}

class WholeProgram : public ProgramRun {
protected:
    // The folder is asked for once, here, and kept as a path, so later starts in the same test all
    // read the same data.
    WholeProgram() { UseDataFolder(platform::ProgramDataFolder()); }

    std::filesystem::path PreferencesPath() const { return config_.Path() / "orvanta" / "Prefs" / "OV Meridane Prefs"; }

    // Runs a second start of the program on its own thread while this one's
    // loop answers it; its status comes when it is done.
    static std::future<int> StartAnother(std::vector<std::string> arguments)
    {
        // Run cannot be used for this, as it captures standard error and Google Test allows one
        // such capture at a time. What this start writes lands in the capture of the run already
        // going on. The future must be kept by the caller: the destructor of a future from
        // std::async waits for its thread, which would block the loop that has to answer it.
        return std::async(std::launch::async, [arguments]() mutable {
            arguments.insert(arguments.begin(), "orvanta");
            // The pointers are taken after the insert, which may move the strings. The closing
            // null is not part of the count passed on.
            std::vector<char*> argv;
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            return RunOrvantaProgram(static_cast<int>(arguments.size()), argv.data());
        });
    }

    std::unique_ptr<QuitWhen> quitter_;
};

TEST_F(WholeProgram, StartsOpensASecondDocumentThroughNewAndQuits)
{
    std::size_t atFirstFrame = 0;
    std::size_t afterNew = 0;
    bool layerCommandObeyed = false;
    ProgramStartHooks hooks;
    // The hook captures locals by reference, which holds because Run does not return before the
    // program has ended.
    hooks.firstSkyFrameDrawn = [&](TSkyApplication& application) {
        atFirstFrame = DocumentCount();
        // A layer's menu command posts its undoable action through the
        // makers the start installs.
        try {
            layerCommandObeyed = application.ObeyCommand(kLocalGuidesCommand, nullptr);
        } catch (...) {
            // An exception is turned into a failed expectation after the run instead of leaving
            // the hook and disturbing the run loop.
            layerCommandObeyed = false;
        }
        // Quit asks nothing about the changed sky.
        for (TSkyDocument* document : TSkyDocument::SkyDocuments()) {
            document->SetModified(false);
        }
        application.ObeyCommand(kCmdNew, nullptr);
        afterNew = DocumentCount();
        application.ObeyCommand(kCmdQuit, nullptr);
    };
    ASSERT_EQ(Run({}, hooks), 0) << stderr_;
    EXPECT_EQ(atFirstFrame, 1u);
    EXPECT_TRUE(layerCommandObeyed);
    EXPECT_EQ(afterNew, 2u);
    EXPECT_EQ(DocumentCount(), 0u);

    platform::FileSpec spec;
    ASSERT_EQ(platform::MakeFileSpec(PreferencesPath(), spec), platform::kNoError);
    {
        // The inner block ends this file object before the second run, which has to find the
        // changed value.
        TItemFile file(spec);
        std::int32_t placements = 0;
        for (const ItemDirectoryEntry& entry : file.Directory()) {
            if (entry.type == kPreferencesType && entry.id == 128) {
                EXPECT_EQ(entry.length, kPreferencesBlockSize);
            } else if (entry.type == kPreferencesType && entry.id == 131) {
                EXPECT_EQ(entry.length, kSavedStateBlockSize);
            }
            // Items of this type are counted whatever their id, and the total is compared after
            // the loop.
            placements += entry.type == kPlacementType ? 1 : 0;
            if (entry.type == kPlacementType && entry.id == 131) {
                EXPECT_EQ(entry.length, 10) << "the Mouse Info palette keeps its place";
            }
        }
        // The loop above passes over an item that is absent, so the presence of 133 needs a lookup
        // of its own. Item 128 gets the same through ReadPreferences.
        EXPECT_NE(ReadItem(file, 133), nullptr);
        EXPECT_EQ(placements, 12);
        // A preference of the user's, for the second start to keep.
        PreferencesBlock preferences = ReadPreferences(file);
        EXPECT_EQ(preferences.planetPathLength, kDefaultPlanetPathLength);
        // The value must differ from the default, or the last check could not tell a kept
        // preference from one reset by the second run.
        preferences.planetPathLength = 200;
        LStream* stream = file.GetItemStream(kPreferencesType, 128);
        ASSERT_NE(stream, nullptr);
        WritePreferencesBlock(*stream, preferences);
    }

    // Replaces the first hook, so the second run draws a frame and quits without a new document or
    // a layer command.
    hooks.firstSkyFrameDrawn = [](TSkyApplication& application) { application.ObeyCommand(kCmdQuit, nullptr); };
    ASSERT_EQ(Run({}, hooks), 0) << stderr_;
    TItemFile file(spec);
    file.DiscardChanges();
    EXPECT_EQ(ReadPreferences(file).planetPathLength, 200) << "read and written back, not the default";
}

TEST_F(WholeProgram, ASecondStartHandsItsDocumentToTheRunningOne)
{
    const std::filesystem::path document = scratch_ / "handed.ovf";
    std::future<int> withPath;
    std::future<int> withoutPath;
    std::size_t documentsAtEnd = 0;
    ProgramStartHooks hooks;
    hooks.firstSkyFrameDrawn = [&](TSkyApplication& application) {
        platform::FileSpec spec;
        platform::MakeFileSpec(document, spec);
        // Saving a copy of the open sky gives the second start a readable document without a file
        // kept beside the tests.
        ASSERT_TRUE(TSkyDocument::SkyDocuments().front()->SaveCopyAs(spec, kFileTypeDocument));
        withPath = StartAnother({document.string()});
        withoutPath = StartAnother({});
        quitter_ = std::make_unique<QuitWhen>(application, [&] {
            documentsAtEnd = DocumentCount();
            // Two documents are the one from the start and the one handed over. A wait of zero
            // seconds just polls; a blocking wait would stop the very loop that the other start
            // depends on.
            return documentsAtEnd == 2 && withoutPath.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    };
    ASSERT_EQ(Run({}, hooks), 0) << stderr_;
    // The check refers to locals of this test, while quitter_ is a fixture member that would
    // outlive them.
    quitter_.reset();
    // If the hook never ran, the future has no shared state and calling get on it would be
    // undefined.
    ASSERT_TRUE(withPath.valid());
    EXPECT_EQ(withPath.get(), 0);
    EXPECT_EQ(withoutPath.get(), 0);
    EXPECT_EQ(documentsAtEnd, 2u) << "the first program opened the handed document";
    // This comes from the start without a path: both starts share the process's standard error, so
    // its words are found in this run's capture.
    EXPECT_TRUE(Said("Orvanta is already running.")) << stderr_;
}

// The handlers that fill this list capture nothing, so it is a static shared between tests. A test
// clears it before its run, or alerts of an earlier one would be counted.
std::vector<SkyDocumentAlert>& AlertsShown()
{
    static std::vector<SkyDocumentAlert> alerts;
    return alerts;
}

TEST_F(WholeProgram, ADocumentThatFailsToOpenLeavesOneNewWindow)
{
    const std::filesystem::path broken = scratch_.Write("broken.ovf", "not a sky document");
    AlertsShown().clear();
    RecordedAlerts alerts;
    alerts.skyDocumentProblem = [](const SkyDocumentAlert& alert) { AlertsShown().push_back(alert); };
    std::size_t documents = 0;
    ProgramStartHooks hooks;
    hooks.alerts = &alerts;
    hooks.firstSkyFrameDrawn = [&](TSkyApplication& application) {
        documents = DocumentCount();
        application.ObeyCommand(kCmdQuit, nullptr);
    };
    const int status = Run({broken.string()}, hooks);
    ASSERT_EQ(status, 0) << stderr_;
    // The count is taken at the first frame: the file that failed adds no document, and a new sky
    // stands in its place.
    EXPECT_EQ(documents, 1u);
    EXPECT_EQ(AlertsShown().size(), 1u) << "the document said why: " << stderr_;
    EXPECT_TRUE(Said(broken.string())) << stderr_;
}

TEST_F(WholeProgram, ADocumentRefusedAfterAHandOverGivesOneAlertAndItsCodeInLetters)
{
    const std::filesystem::path broken = scratch_.Write("broken.ovf", "not a sky document");
    AlertsShown().clear();
    RecordedAlerts alerts;
    alerts.skyDocumentProblem = [](const SkyDocumentAlert& alert) { AlertsShown().push_back(alert); };
    std::future<int> handedOver;
    ProgramStartHooks hooks;
    hooks.alerts = &alerts;
    hooks.firstSkyFrameDrawn = [&](TSkyApplication& application) {
        handedOver = StartAnother({broken.string()});
        quitter_ = std::make_unique<QuitWhen>(application, [&] {
            // Both conditions are needed. The alert shows that the running program tried the file,
            // and the finished future shows that the other start has its answer.
            return !AlertsShown().empty() && handedOver.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    };
    ASSERT_EQ(Run({}, hooks), 0) << stderr_;
    quitter_.reset();
    ASSERT_TRUE(handedOver.valid());
    EXPECT_EQ(handedOver.get(), 0);
    // Exactly one: the wait above ends at the first alert, and this catches a second report of the
    // same refusal.
    EXPECT_EQ(AlertsShown().size(), 1u) << stderr_;
    EXPECT_FALSE(Said("while handling")) << "the refusal reached the event guard: " << stderr_;

    // A fresh start names the code as the document's own line does.
    AlertsShown().clear();
    // The earlier hook would start another program and wait for it; this run takes the broken file
    // from its own command line.
    hooks.firstSkyFrameDrawn = [](TSkyApplication& application) { application.ObeyCommand(kCmdQuit, nullptr); };
    ASSERT_EQ(Run({broken.string()}, hooks), 0) << stderr_;
    EXPECT_EQ(AlertsShown().size(), 1u) << stderr_;
    const std::size_t code = stderr_.find("could not be opened (code ");
    ASSERT_NE(code, std::string::npos) << stderr_;
    // The text searched for is 26 characters long. With a match at 40 and the bracket at 72, the
    // code starts at 66 and has 72 - 40 - 26 = 6 characters.
    const std::string codeText = stderr_.substr(code + 26, stderr_.find(')', code) - code - 26);
    // Four letters in quotes take six characters. The same code written as a decimal number fails:
    // 'abcd' would be 1633837924, ten digits.
    EXPECT_TRUE((codeText.size() == 6 && codeText.front() == '\'' && codeText.back() == '\'')
                || codeText.size() <= 6)
        << codeText;
}

TEST_F(WholeProgram, TheExitHookEndsTheRoutineWithItsStatus)
{
    ProgramStartHooks hooks;
    hooks.firstSkyFrameDrawn = [](TSkyApplication&) { platform::ExitProgram(3); };
    EXPECT_EQ(Run({}, hooks), 3) << stderr_;
    EXPECT_EQ(DocumentCount(), 0u);

    // An end asked for while the application is being made tears down what
    // exists so far.
    gStartupProgressObserver = [](std::int16_t) { platform::ExitProgram(4); };
    const int status = Run({});
    // The observer is global, so it is cleared before the expectations; left in place it would end
    // later starts with status 4 as well.
    gStartupProgressObserver = nullptr;
    EXPECT_EQ(status, 4) << stderr_;
    EXPECT_EQ(TheSkyApplication(), nullptr);
    EXPECT_EQ(gSplashWindow, nullptr);
}

// The Location dialog the program shows, if any.
TLocationDialog* ShownLocationDialog()
{
    // LArray counts from 1, so the loop runs up to and including Count. Windows of other classes
    // fail the cast, and a dialog that exists but is hidden is passed over.
    const LArray& windows = LWindow::GetWindowList();
    for (std::int32_t index = 1; index <= windows.Count(); ++index) {
        LWindow* window = nullptr;
        windows.GetItem(index, &window);
        auto* dialog = dynamic_cast<TLocationDialog*>(window);
        if (dialog != nullptr && dialog->IsVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// Reads the global home location without a null check, so it belongs inside a hook, while the
// program is running.
double HomeLatitude()
{
    SphericalPosition position;
    gHomeLocation->GetSurfacePosition(position);
    return position.latitude;
}

// The ways a user ends the Home Location dialog without setting a home.
enum class HomeDialogCancel { kCancelButton, kEscape, kCloseBox };

// Command 4017 opens the Home Location dialog over the running program; the
// dialog's copy is edited, then the dialog is cancelled the given way. True
// when the dialog came up with its Cancel button showing.
bool CancelHomeDialogFromTheMenu(TSkyApplication& application, HomeDialogCancel how)
{
    bool cancelShown = false;
    ScriptedEventSource script;
    const auto pressCancel = [] {
        // Does nothing when no dialog is showing or the pane is not a control, so it can also be
        // called as a last resort.
        if (TLocationDialog* dialog = ShownLocationDialog()) {
            if (auto* cancel = dynamic_cast<LControl*>(dialog->FindPaneByID(TLocationDialog::kCancelButton))) {
                cancel->SimulateHotSpotClick(LDialogBox::kButtonHotSpot);
            }
        }
    };
    script.Add(false, [&] {
        TLocationDialog* dialog = ShownLocationDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetPaneID(), kHomeLocationLayout);
        EXPECT_FALSE(dialog->IsFirstStartQuestion());
        const LPane* cancel = dialog->FindPaneByID(TLocationDialog::kCancelButton);
        // Noted before the dialog is cancelled, since the pane may not be looked at afterwards. If
        // the assertion above fails, the step returns early and the answer stays false.
        cancelShown = cancel != nullptr && cancel->IsVisible();
        if (auto* surface = dynamic_cast<TPlanetSurfaceLocation*>(dialog->GetCurrentLocation())) {
            // The edit gives the cancel something to throw away: had it reached the home location,
            // the caller's comparison would be off by 0.2.
            surface->SetLatitude(HomeLatitude() - 0.2);
        }
        platform::ToolboxEvent escape {};
        escape.kind = platform::kKeyDownEvent;
        escape.message = platform::MakeKeyMessage(platform::kKeyCodeEscape, platform::kCharEscape);
        switch (how) {
        case HomeDialogCancel::kCancelButton: pressCancel(); break;
        case HomeDialogCancel::kEscape: dialog->HandleKeyPress(escape); break;
        case HomeDialogCancel::kCloseBox: dialog->AttemptClose(); break;
        }
    });
    // A dialog that refused to end fails the test and is ended all the same.
    script.SetWhenExhausted([&] {
        ADD_FAILURE() << "the Home Location dialog stayed open";
        pressCancel();
    });
    // The command returns once the dialog has ended. The step scripted above runs during this
    // call, so it has to be added beforehand.
    application.ObeyCommand(kCmdSetHomeLocation, nullptr);
    return cancelShown;
}

TEST_F(WholeProgram, OpensTheLocationDialogFromEachEntryAndLetsTheHomeDialogBeCancelledWhileRunning)
{
    bool commandEnabled = false;
    bool buttonEnabled = false;
    bool paneOpensDialog = false;
    std::vector<bool> cancelShown;
    std::vector<bool> homeKept;
    ProgramStartHooks hooks;
    hooks.firstSkyFrameDrawn = [&](TSkyApplication& application) {
        TSkyDocument* document = TSkyDocument::SkyDocuments().front();
        // Command status is asked of the current target, so the document's window is made the
        // target first.
        LCommander::SwitchTarget(document->GetWindow());
        bool usesMark = false;
        std::uint16_t mark = 0;
        LPascalString255 name;
        LCommander::GetTarget()->ProcessCommandStatus(kCmdViewingLocation, commandEnabled, usesMark, mark, name);
        LWindow* tools = application.ToolsPaletteWindow();
        const LPane* button = tools != nullptr ? tools->FindPaneByID(kLocationButtonPane) : nullptr;
        buttonEnabled = button != nullptr && button->IsEnabled();

        // A double click on the location status pane, whose first click
        // would otherwise start a drag of the location.
        const bool dragsWere = gDragSupported;
        // The flag is global; its old value is put back after the clicks, before anything else is
        // checked.
        gDragSupported = false;
        if (LPane* pane = document->GetWindow()->FindPaneByID(TSkyFrameView::kLocationPaneID)) {
            platform::ToolboxRect frame {};
            pane->CalcPortFrameRect(frame);
            // A click remembered from before could pair with the first one here and upset the
            // count.
            LPane::ForgetLastClick();
            // Two clicks at the same point with times 10 apart are meant to be taken as one double
            // click.
            for (const std::uint32_t when : {1000u, 1010u}) {
                MouseDownRecord record;
                record.portPoint = {static_cast<std::int16_t>(frame.top + 5), static_cast<std::int16_t>(frame.left + 5)};
                record.localPoint = record.portPoint;
                record.event.time = when;
                pane->Click(record);
            }
        }
        gDragSupported = dragsWere;
        if (TLocationDialog* dialog = ShownLocationDialog()) {
            paneOpensDialog = dialog->GetSkyState() == &document->GetSkyState();
            // Closed before the Home dialogs come up, because ShownLocationDialog returns the
            // first visible one and would find this dialog instead.
            dialog->AttemptClose();
        }

        for (const HomeDialogCancel how :
             {HomeDialogCancel::kCancelButton, HomeDialogCancel::kEscape, HomeDialogCancel::kCloseBox}) {
            const double before = HomeLatitude();
            cancelShown.push_back(CancelHomeDialogFromTheMenu(application, how));
            // An exact comparison of doubles is right here: a home that was left alone gives the
            // same bits again.
            homeKept.push_back(HomeLatitude() == before);
        }
        for (TSkyDocument* each : TSkyDocument::SkyDocuments()) {
            each->SetModified(false);
        }
        application.ObeyCommand(kCmdQuit, nullptr);
    };
    ASSERT_EQ(Run({}, hooks), 0) << stderr_;
    EXPECT_TRUE(commandEnabled) << "Viewing Location...";
    EXPECT_TRUE(buttonEnabled) << "the Tools palette's location button";
    EXPECT_TRUE(paneOpensDialog) << "a double click on the location pane";
    // The length counts too: a hook that never ran leaves the vector empty, which fails just as a
    // false entry does.
    EXPECT_EQ(cancelShown, std::vector<bool>(3, true));
    EXPECT_EQ(homeKept, std::vector<bool>(3, true));
}

} // namespace
