/*
 * Drives an application object over a test desk of scripted events, recorded alerts and scratch
 * files, and checks how it handles commands, keys, palettes, files, preferences and quitting. The
 * fixture opens the desk, builds the application on it and makes it the command target; the
 * destructor removes documents, palettes and application before it closes the desk. Tests send
 * commands or keys through the application or a commander below it, then read the outcome from
 * status queries, the saved state block, the open documents or the recording fakes. Tests that
 * force a feature answer or install a file chooser take them away again before they end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/click_away_control.h"
#include "app/event_sounds.h"
#include "app/item_file.h"
#include "app/preference_records.h"
#include "app/shell_services.h"
#include "app/sky_application.h"
#include "astro/sky_messages.h"
#include "astro/time_flow.h"
#include "framework/commands/undoable_action.h"
#include "framework/core/class_registry.h"
#include "framework/windows/dialog_handler.h"
#include "framework/io/file_types.h"
#include "framework/windows/window_layering.h"
#include "graphics/ports/saved_compression_settings.h"
#include "platform/deferred_destruction.h"
#include "platform/feature_query.h"
#include "platform/file_chooser.h"
#include "platform/memory.h"
#include "platform/movie_writer.h"
#include "platform/toolbox_event_codes.h"
#include "skyview/sky_frame_view.h"
#include "skyview/sky_status_panes.h"
#include "tests/skyview/sky_document_fixture.h"
#include "tests/skyview/skyview_fakes.h"
#include "tests/support/application_fakes.h"
#include "tests/app/application_fixture_support.h"
#include "tests/support/recorded_alerts.h"

namespace {

struct CommandStatus {
    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    std::string name;
};

// The query starts from the defaults of CommandStatus, so whatever the commander leaves unwritten
// reads as disabled, without a mark. The name is copied out of the Pascal string into one that the
// result owns.
CommandStatus StatusOf(LCommander& commander, std::int32_t command)
{
    CommandStatus status;
    LPascalString255 name;
    commander.ProcessCommandStatus(command, status.enabled, status.usesMark, status.mark, name);
    status.name = name.Text();
    return status;
}

// The text of the about window's version caption.
std::string VersionCaption(LWindow& window)
{
    LPascalString255 text;
    // Pane IDs are signed 32-bit numbers, so the four-character code is cast before the search.
    // Without such a pane the text stays as constructed, and the callers' check of its first word
    // fails.
    if (LPane* caption = window.FindPaneByID(static_cast<std::int32_t>(platform::MakeFourCC("Vers")))) {
        caption->GetDescriptor(text);
    }
    return std::string(text.Text());
}

// Clicks the push button as the user would.
void ClickButton(LWindow& window, std::int32_t button)
{
    auto* push = dynamic_cast<LPushButton*>(window.FindPaneByID(button));
    // A fatal assertion needs a function that returns void, and it ends only this helper: the
    // calling test goes on with its next statement.
    ASSERT_NE(push, nullptr);
    // Qt's click() emits the button's signals before it returns, so the effects can be checked on
    // the next line without running an event loop. On a disabled button it does nothing.
    qobject_cast<QAbstractButton*>(platform::WidgetOf(*push->GetNativeControl()))->click();
}

platform::ToolboxEvent KeyEvent(std::uint8_t character, std::uint16_t modifiers = 0)
{
    platform::ToolboxEvent event;
    event.kind = platform::kKeyDownEvent;
    // Only the character goes into the message, so KeyEvent(9) is a plain Tab; the fields not set
    // here keep their defaults.
    event.message = character;
    event.modifiers = modifiers;
    return event;
}

// The application object over the built sky under injected screens, its
// windows over the stacking record, with documents made as the program makes
// them and questions answered by scripted passes; the palettes, when a test
// asks for them, are plain floating windows with recording fakes behind
// them.
class SkyApplicationTest : public SkyFixture {
protected:
    SkyApplicationTest()
    {
        // Qt needs its application object before the first widget is made, so this comes ahead of
        // the desk and the windows.
        platform::EnsureWidgetApplication();
        RegisterFrameworkClasses();
        OpenApplicationTestDesk(windows_, alerts_, source_);
        application_ = std::make_unique<TestSkyApplication>();
        LCommander::SwitchTarget(application_.get());
    }
    ~SkyApplicationTest() override
    {
        // The list is copied first, so the loop does not walk a list that the deletions may
        // change.
        const std::vector<TSkyDocument*> open = TSkyDocument::SkyDocuments();
        for (TSkyDocument* document : open) {
            delete document;
        }
        platform::DestroyDeferredObjects();
        // The application is null here when a test has already destroyed it to see what it writes.
        // Otherwise it must let go of the palette pointers before the loop below deletes the
        // windows they point to.
        if (application_ != nullptr) {
            application_->SetPaletteWindows(nullptr, nullptr, nullptr, nullptr);
        }
        for (LWindow* palette : palettes_) {
            delete palette;
        }
        // Both are released by hand because the desk closes in this body, while members left to
        // themselves would be destroyed only after it.
        application_.reset();
        state_.reset();
        CloseApplicationTestDesk(windows_);
    }

    static platform::FileSpec SpecOf(const std::filesystem::path& path) { return FileSpecOf(path); }

    LWindow& MakeWindow()
    {
        auto* window = new LWindow(SkyViewWindows::Info(window_test::kDocument, 2));
        window->SetSuperCommander(application_.get());
        window->Show();
        return *window;
    }

    // The next pass clicks a button of the front question.
    void Answer(std::int32_t button) { AnswerNextQuestion(source_, asked_, button); }

    TestSkyApplication& App() { return *application_; }

    // The cast relies on MakeNewDocument() making a TSkyDocument. Callers don't delete the result;
    // the fixture's destructor does, by way of SkyDocuments().
    TSkyDocument& NewSkyDocument() { return static_cast<TSkyDocument&>(*App().MakeNewDocument()); }

    // Time and Toggler shown, Planets hidden, Tools shown.
    void MakePalettes()
    {
        // The fixture owns these windows through palettes_, and the application only gets their
        // pointers. The window at index 1 is not shown, so PalettesShown() starts as {true, false,
        // true, true}.
        for (int index = 0; index < 4; ++index) {
            palettes_.push_back(new LWindow(SkyViewWindows::Info(window_test::kPalette, 1)));
            palettes_.back()->SetSuperCommander(application_.get());
        }
        palettes_[0]->Show();
        palettes_[2]->Show();
        palettes_[3]->Show();
        App().SetPaletteWindows(palettes_[0], palettes_[1], palettes_[2], palettes_[3]);
        tools_ = std::make_unique<RecordingToolsPalette>();
    }
    std::vector<bool> PalettesShown() const
    {
        std::vector<bool> shown;
        for (const LWindow* palette : palettes_) {
            shown.push_back(palette->IsVisible());
        }
        return shown;
    }

    SavedStateBlock& Saved() { return App().ShellServices().Preferences().SavedState(); }

    SkyViewWindows windows_;
    ScriptedEventSource source_;
    ScratchFolder scratch_;
    std::vector<std::string> asked_;
    std::unique_ptr<TSkyState> state_;
    std::unique_ptr<TestSkyApplication> application_;
    std::vector<LWindow*> palettes_;
    std::unique_ptr<RecordingToolsPalette> tools_;
    FlowRecordingTimePalette time_;
    // Declared after time_, so it is uninstalled before the palette it points to is destroyed. As
    // a member it is also in place before the constructor's body builds the application.
    platform::ScopedInstall<TTimePaletteInterface> installedTime_ {&time_};

private:
    RecordedAlerts alerts_;
};

// What the application's own level answers, in each situation, for the
// commands whose handlers it has or lacks.
TEST_F(SkyApplicationTest, CommandStatusFollowsTheSkyThePalettesAndTheDialogsThatExist)
{
    struct Expected {
        std::int32_t command;
        bool enabled;
        std::uint16_t mark;
    };
    const std::uint16_t check = LWindow::kCheckMark;
    // Each row gives a command, whether it is enabled, and its mark, where 0 means none. Without a
    // sky the orientation and flip rows answer for the defaults of new windows, so kCmdOrientLocal
    // and kCmdFlipNone are checked while their alternatives are enabled and unmarked.
    const std::vector<Expected> noSkyNoPalettes = {
        {LDocApplication::kCmdNew, true, 0}, {LDocApplication::kCmdOpen, true, 0},
        {3000, false, 0}, {kCmdToggleTimePalette, false, 0}, {kCmdPlanetsPalette, false, 0},
        {kCmdDisplayPalette, false, 0}, {kCmdFloatingPalettes, false, 0}, {kCmdFirstTool, false, 0},
        {kCmdLastTool, false, 0}, {TSkyFrameView::kCmdScrollBars, true, check},
        {LWindow::kCmdToggleToolbar, true, check}, {kCmdPreferences, true, 0},
        {kCmdHomeLocationDialogs, false, 0}, {kCmdSetHomeLocation, true, 0}, {kCmdOptions, true, 0},
        {kCmdMagnitudes, true, 0}, {kCmdOrientLocal, true, check}, {kCmdOrientLocal + 1, true, 0},
        {kCmdFlipNone, true, check}, {kCmdFlipHorizontal, true, 0}, {kCmdManual, false, 0},
        {kCmdToolTips, true, check},
    };
    for (const Expected& expected : noSkyNoPalettes) {
        const CommandStatus status = StatusOf(App(), expected.command);
        EXPECT_EQ(status.enabled, expected.enabled) << "no sky, no palettes: " << expected.command;
        EXPECT_EQ(status.mark, expected.mark) << "no sky, no palettes: " << expected.command;
    }

    // The movie settings once they exist.
    platform::SetFeatureAnswerForTesting(platform::kFeatureMovies, 1);
    EXPECT_TRUE(StatusOf(App(), kCmdMovieSettings).enabled);
    // An empty answer takes the forced one away, so the rest of the test does not run with movies
    // switched on.
    platform::SetFeatureAnswerForTesting(platform::kFeatureMovies, std::nullopt);

    MakePalettes();
    // The marks follow the windows' visibility: the Time palette was shown and has a check, the
    // Planets palette was not and has none.
    const std::vector<Expected> withPalettes = {
        {kCmdToggleTimePalette, true, check}, {kCmdPlanetsPalette, true, 0}, {kCmdDisplayPalette, true, check},
        {kCmdFloatingPalettes, true, 0}, {kCmdFirstTool, true, 0}, {kCmdLastTool, true, 0},
    };
    for (const Expected& expected : withPalettes) {
        const CommandStatus status = StatusOf(App(), expected.command);
        EXPECT_EQ(status.enabled, expected.enabled) << "palettes: " << expected.command;
        EXPECT_EQ(status.mark, expected.mark) << "palettes: " << expected.command;
    }
    // Hiding turns off the command of the single palette, but the one for all palettes must stay
    // enabled, or the menu would offer no way to bring them back.
    App().HidePalettes();
    EXPECT_FALSE(StatusOf(App(), kCmdToggleTimePalette).enabled) << "hidden palettes";
    EXPECT_TRUE(StatusOf(App(), kCmdFloatingPalettes).enabled) << "hidden palettes can be shown";
    App().ShowPalettes();

    // A sky state exists (no view shows it): the defaults' commands go.
    state_ = MakeState();
    // The defaults are out of reach once a sky exists, and no view is there to answer for that
    // sky, so these commands are disabled. New does not depend on either.
    for (const std::int32_t command : {kCmdOrientLocal, kCmdFlipNone, kCmdOrientationSubmenu}) {
        EXPECT_FALSE(StatusOf(App(), command).enabled) << "with a sky state: " << command;
    }
    EXPECT_TRUE(StatusOf(App(), LDocApplication::kCmdNew).enabled);
    // The loose state has to go before the document is made, so that the checks below concern the
    // document's sky alone.
    state_.reset();

    // An active sky view answers for its sky, unless a modal window is up.
    TSkyDocument& document = NewSkyDocument();
    ASSERT_NE(ActiveSkyView(), nullptr);
    // The command asked about is whichever orientation the sky has now, so a check mark is
    // expected whatever a new document starts with.
    const CommandStatus fromView = StatusOf(App(), document.GetSkyState().GetOrientation());
    EXPECT_TRUE(fromView.enabled);
    EXPECT_EQ(fromView.mark, check);
    auto* modal = new LWindow(SkyViewWindows::Info(window_test::kDocument, 0));
    modal->SetSuperCommander(&App());
    modal->Show();
    modal->Select();
    ASSERT_NE(GetActiveModalWindow(), nullptr);
    // With the modal window in front the query is not passed to the sky view. The application
    // answers for itself, and since a sky exists its answer for the defaults is disabled, as with
    // the loose state above.
    EXPECT_FALSE(StatusOf(App(), kCmdOrientLocal).enabled) << "the application's own level, with a sky";
    delete modal;
}

// Movie Settings waits while any sky view records, whose settings stay as
// they were until its movie ends.
TEST_F(SkyApplicationTest, MovieSettingsAreDisabledWhileAViewRecords)
{
    platform::SetFeatureAnswerForTesting(platform::kFeatureMovies, 1);
    platform::ScriptedFileChooser chooser;
    // The chooser is a local object, so it must be uninstalled before the test returns; otherwise
    // the global pointer would outlive it.
    platform::SetFileChooser(&chooser);
    platform::SetMovieSettingsDialogAnswerForTesting([](platform::MovieSettings&) { return true; });
    TSkyDocument& document = NewSkyDocument();
    TSkyView* view = document.GetSkyView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(StatusOf(App(), kCmdMovieSettings).enabled);

    // The answer is prepared before recording starts, so that the file to record into is already
    // chosen when the chooser is asked.
    chooser.AnswerWith(scratch_ / "status.mov");
    view->StartRecording({10, 10, 100, 130});
    ASSERT_TRUE(view->IsRecording());
    EXPECT_FALSE(StatusOf(App(), kCmdMovieSettings).enabled);
    view->FinishRecording();
    EXPECT_TRUE(StatusOf(App(), kCmdMovieSettings).enabled);

    // Deferred objects are destroyed while the scripted chooser and the forced answers are still
    // in place.
    platform::DestroyDeferredObjects();
    platform::SetMovieSettingsDialogAnswerForTesting({});
    platform::SetFileChooser(nullptr);
    platform::SetFeatureAnswerForTesting(platform::kFeatureMovies, std::nullopt);
    // The settings handle is a global that outlasts the fixture. It is freed and then cleared, so
    // that a later test neither inherits these settings nor meets a dangling handle.
    platform::FreeHandle(gSavedCompressionSettings);
    gSavedCompressionSettings = nullptr;
}

// Commands reach the active sky view from any target; what the view passes
// up comes back to the application's own level once; a failure there
// leaves forwarding working.
TEST_F(SkyApplicationTest, ForwardingReachesTheActiveSkyViewOnceAndSurvivesAFailure)
{
    TSkyDocument& document = NewSkyDocument();
    // This commander has no handlers of its own and sits beside the document, not above it. A
    // command given to it can reach the sky only by going up to the application and being
    // forwarded from there.
    LCommander holder(&App());
    LCommander::SwitchTarget(&holder);
    ASSERT_EQ(LCommander::GetTarget(), &holder);

    // The sky must start in another orientation, or the check after the command would prove
    // nothing.
    ASSERT_NE(document.GetSkyState().GetOrientation(), kCmdOrientEquatorial);
    EXPECT_TRUE(holder.ProcessCommand(kCmdOrientEquatorial, nullptr));
    EXPECT_EQ(document.GetSkyState().GetOrientation(), kCmdOrientEquatorial) << "the view's sky took it";
    EXPECT_EQ(Saved().defaultOrientation, kDefaultOrientation) << "not the default's";

    const std::uint8_t toolTips = Saved().toolTips;
    // Two toggles would bring the old value back, so the inequality below rules out both a command
    // that got lost and one that was handled twice.
    EXPECT_TRUE(holder.ProcessCommand(kCmdToolTips, nullptr));
    EXPECT_NE(Saved().toolTips, toolTips) << "toggled once by the application's own level";

    {
        // The throwing manager exists only inside this block. The command after it has to reach
        // the view again, which shows that the exception left no half-finished forwarding behind.
        ThrowingPlugInManager plugIns;
        EXPECT_THROW(holder.ProcessCommand(kCmdToolTips, nullptr), platform::CodeException);
    }
    EXPECT_TRUE(holder.ProcessCommand(kCmdOrientLocal, nullptr));
    EXPECT_EQ(document.GetSkyState().GetOrientation(), kCmdOrientLocal) << "forwarding again after the failure";
    // The target moves back to the application because holder is a local object and is about to be
    // destroyed.
    LCommander::SwitchTarget(&App());
}

// Window items are found by command: equal titles keep their own items and
// numbers are never used twice.
TEST_F(SkyApplicationTest, WindowMenuItemsBelongToTheirWindowsByCommand)
{
    LWindow& first = MakeWindow();
    LWindow& second = MakeWindow();
    first.SetDescriptor(LPascalString255("Sky"));
    second.SetDescriptor(LPascalString255("Sky"));
    // Numbers are given in the order of adding: first gets kFirstWindowCommand and second gets the
    // one after it. With equal titles, only these numbers tell the two items apart.
    App().AddWindowMenuItem(first);
    App().AddWindowMenuItem(second);
    EXPECT_NE(App().FindWindowMenuItem(first), 0);
    EXPECT_NE(App().FindWindowMenuItem(second), 0);

    // Obeying an item's command brings its window to the front, which shows which window the
    // number belongs to.
    App().ObeyCommand(kFirstWindowCommand, nullptr);
    EXPECT_EQ(FindFrontRegularWindow(), &first);
    App().ObeyCommand(kFirstWindowCommand + 1, nullptr);
    EXPECT_EQ(FindFrontRegularWindow(), &second);
    EXPECT_EQ(StatusOf(App(), kFirstWindowCommand + 1).mark, 0xA5) << "the front window's item";
    EXPECT_EQ(StatusOf(App(), kFirstWindowCommand).mark, 0);

    App().RemoveWindowMenuItem(first);
    EXPECT_EQ(App().FindWindowMenuItem(first), 0);
    EXPECT_FALSE(StatusOf(App(), kFirstWindowCommand).enabled);
    EXPECT_TRUE(StatusOf(App(), kFirstWindowCommand + 1).enabled) << "the other window keeps its item";

    // Added again, first gets kFirstWindowCommand + 2: its old number stays unused and + 1 still
    // belongs to second. A number used again could make an old command select the wrong window.
    App().AddWindowMenuItem(first);
    EXPECT_FALSE(StatusOf(App(), kFirstWindowCommand).enabled) << "numbers are not used again";
    App().ObeyCommand(kFirstWindowCommand + 2, nullptr);
    EXPECT_EQ(FindFrontRegularWindow(), &first);
    App().RemoveWindowMenuItem(first);
    App().RemoveWindowMenuItem(second);
}

// Tab is character 9. The first press hides {true, false, true, true} to four times false, and the
// second restores that same pattern, so the palette that was hidden before must not appear. The
// later part checks what the palette and tool commands tell the Tools palette.
TEST_F(SkyApplicationTest, TabHidesTheShownPalettesAndShowsExactlyThoseAgain)
{
    MakePalettes();
    const std::vector<bool> before = PalettesShown();
    EXPECT_TRUE(App().ProcessKeyPress(KeyEvent(9)));
    EXPECT_EQ(PalettesShown(), std::vector<bool>(4, false));
    EXPECT_TRUE(App().PalettesHidden());
    EXPECT_TRUE(App().ProcessKeyPress(KeyEvent(9)));
    EXPECT_EQ(PalettesShown(), before);

    App().ObeyCommand(kCmdPlanetsPalette, nullptr);
    App().ObeyCommand(kCmdToggleTimePalette, nullptr);
    // Planets was hidden, so its button is asked to go on; Time was shown, so its button is asked
    // to go off. The order is that of the two commands.
    const std::vector<RecordingToolsPalette::Button> buttons = {{EPaletteButton::kPlanets, true},
                                                                {EPaletteButton::kTime, false}};
    EXPECT_EQ(tools_->buttons, buttons) << "each button to the opposite of its palette";
    for (std::int32_t command = kCmdFirstTool; command <= kCmdLastTool; ++command) {
        App().ObeyCommand(command, nullptr);
    }
    // The tool commands do not run in the order of the tool numbers: the second command gives tool
    // 2 and the third tool 1, and likewise the fifth gives 5 and the sixth 4. Computing a tool as
    // command minus kCmdFirstTool would get these four wrong.
    EXPECT_EQ(tools_->tools, (std::vector<std::int16_t> {0, 2, 1, 3, 5, 4, 6, 7}));
}

// With Control held, the left arrow (28) runs time backward, the right (29) forward, and the down
// arrow (31) stops it. The up arrow has no flow and must leave the palette alone.
TEST_F(SkyApplicationTest, ControlArrowsSetTheTimePalettesFlow)
{
    MakePalettes();
    const std::map<std::uint8_t, std::int32_t> flows = {{28, kFlowBackward}, {29, kFlowForward}, {31, kFlowStopped}};
    for (const auto& [character, flow] : flows) {
        // Cleared for each key, so the comparison with a one-element list also catches a key that
        // sets the flow twice.
        time_.flowModes.clear();
        EXPECT_TRUE(App().ProcessKeyPress(KeyEvent(character, platform::kModifierControl)));
        EXPECT_EQ(time_.flowModes, std::vector<std::int32_t> {flow}) << int(character);
    }
    time_.flowModes.clear();
    App().ProcessKeyPress(KeyEvent(30, platform::kModifierControl));
    EXPECT_TRUE(time_.flowModes.empty()) << "up arrow";
}

// Files open by their type.
TEST_F(SkyApplicationTest, FilesOpenByTheirType)
{
    // Cleared first, so that the 1 below can only come from opening the file.
    App().ShellServices().Preferences().Preferences().soundSetLoaded = 0;
    App().OpenDocument(SpecOf(scratch_ / "Bells.sss"));
    EXPECT_EQ(App().ShellServices().Preferences().Preferences().soundSetLoaded, 1);
    EXPECT_EQ(TSkyDocument::SkyDocuments().size(), 1U) << "a sound set without a document makes one";
    App().OpenDocument(SpecOf(scratch_ / "Extra.ssd"));
    EXPECT_EQ(TSkyDocument::SkyDocuments().size(), 1U) << "a data file with a document open";

    // A document opened twice, through a link, stays one; the same name in
    // another folder is another document.
    TSkyDocument& saved = *TSkyDocument::SkyDocuments().front();
    const std::filesystem::path path = scratch_ / "a" / "Night.ovf";
    std::filesystem::create_directories(path.parent_path());
    // Saving gives the document a file of its own, against which the paths opened below are
    // compared.
    saved.DoSaveAs(SpecOf(path), kFileTypeDocument);
    std::filesystem::create_symlink(path, scratch_ / "Link.ovf");
    // The link's path differs in name from the saved file but leads to it, so a comparison of the
    // path texts alone would open a second document here.
    App().OpenDocument(SpecOf(scratch_ / "Link.ovf"));
    App().OpenDocument(SpecOf(path));
    EXPECT_EQ(TSkyDocument::SkyDocuments().size(), 1U);
    std::filesystem::create_directories(scratch_ / "b");
    // The copy has the same name and the same contents, so only its folder makes it another
    // document, and the count goes from 1 to 2.
    std::filesystem::copy_file(path, scratch_ / "b" / "Night.ovf");
    App().OpenDocument(SpecOf(scratch_ / "b" / "Night.ovf"));
    EXPECT_EQ(TSkyDocument::SkyDocuments().size(), 2U);
}

// An options file is applied to the front sky as one undoable step.
TEST_F(SkyApplicationTest, AnOptionsFileAppliesToTheFrontSkyAndUndoRestoresTheOptions)
{
    TSkyDocument& document = NewSkyDocument();
    const std::filesystem::path file = scratch_ / "Plain.ovo";
    // Written before the change below, so the file holds the options the sky started with.
    gOptionsManager->SaveOptionsFile(file);
    const std::string plain = WriteSkyStateBytes(document.GetSkyState());
    App().ProcessCommand(kCmdFeet, nullptr);
    const std::string changed = WriteSkyStateBytes(document.GetSkyState());
    // If the command changed nothing, both comparisons below would pass without the file or Undo
    // doing anything.
    ASSERT_NE(changed, plain);

    App().OpenDocument(SpecOf(file));
    EXPECT_EQ(TSkyDocument::SkyDocuments().size(), 1U);
    // The state is compared as written bytes, so every option that is written counts, not just the
    // unit that was changed.
    EXPECT_EQ(WriteSkyStateBytes(document.GetSkyState()), plain);
    App().ProcessCommand(LApplication::kCmdUndo, nullptr);
    EXPECT_EQ(WriteSkyStateBytes(document.GetSkyState()), changed) << "Undo brings the replaced options back";
}

// With no sky to apply the options to, opening the file has to make a document first, so the count
// goes from 0 to 1.
TEST_F(SkyApplicationTest, AnOptionsFileWithoutASkyMakesANewDocument)
{
    const std::filesystem::path file = scratch_ / "Plain.ovo";
    gOptionsManager->SaveOptionsFile(file);
    App().OpenDocument(SpecOf(file));
    EXPECT_EQ(TSkyDocument::SkyDocuments().size(), 1U);
}

// Without a sky the orientation and flip commands, and "Save Options As
// Default" from a sky, set what new windows get.
TEST_F(SkyApplicationTest, DefaultsForNewWindowsGoIntoTheSavedStateAndReachTheEngine)
{
    App().ObeyCommand(kCmdOrientEquatorial, nullptr);
    App().ObeyCommand(kCmdFlipHorizontal, nullptr);
    EXPECT_EQ(Saved().defaultOrientation, kCmdOrientEquatorial);
    EXPECT_EQ(Saved().defaultFlip, kCmdFlipHorizontal);
    // The application keeps its own copy of the defaults besides the saved block. Each command
    // must change both, or the current run and the stored preferences would disagree.
    EXPECT_EQ(App().defaultOrientation, kCmdOrientEquatorial);
    EXPECT_EQ(App().defaultFlipMode, kCmdFlipHorizontal);
    EXPECT_EQ(StatusOf(App(), kCmdOrientEquatorial).mark, LWindow::kCheckMark);
    EXPECT_EQ(StatusOf(App(), kCmdOrientLocal).mark, 0);

    ASSERT_NE(NewWindowDefaultsStore(), nullptr);
    // The values are the time step's unit and count, the flow mode, the orientation and an
    // optional tool.
    NewWindowDefaultsStore()->StoreNewWindowDefaults({3, 7, kFlowForward, kCmdOrientLocal, kMagnificationTool});
    EXPECT_EQ(Saved().savedTool, kMagnificationTool);
    // An empty tool means that there is none to store, so the one saved by the call before must
    // survive.
    NewWindowDefaultsStore()->StoreNewWindowDefaults({3, 7, kFlowForward, kCmdOrientLocal, std::nullopt});
    EXPECT_EQ(Saved().savedTool, kMagnificationTool) << "no palette, no tool";
    EXPECT_EQ(Saved().timeStepUnit, 3);
    EXPECT_EQ(Saved().timeStepCount, 7);
    EXPECT_EQ(Saved().flowMode, kFlowForward);
    EXPECT_EQ(App().defaultFlowMode, kFlowForward);
    EXPECT_EQ(App().defaultOrientation, kCmdOrientLocal);
}

// The loops keep running while the front sky's time runs.
TEST_F(SkyApplicationTest, ContinuousIdleWhileTheFrontSkysTimeRuns)
{
    EXPECT_FALSE(App().WantsContinuousIdle()) << "no sky";
    TSkyDocument& document = NewSkyDocument();
    TTimeFlow& flow = *document.GetSkyState().GetTimeFlow();
    // Real time is grouped with stopped: only the forward and backward flows ask for idle passes
    // without a pause.
    const std::map<std::int32_t, bool> continuous = {
        {kFlowForward, true}, {kFlowBackward, true}, {kFlowStopped, false}, {kFlowRealTime, false}};
    for (const auto& [mode, wanted] : continuous) {
        flow.SetFlowMode(mode, false);
        // Makes sure the flow took the mode, so that a wrong answer below is the application's and
        // not the flow's.
        ASSERT_EQ(flow.GetFlowMode(), mode);
        EXPECT_EQ(App().WantsContinuousIdle(), wanted) << mode;
    }
}

// Going, the application writes its preference records and every
// placement, those of palettes that do not exist as they were loaded.
TEST_F(SkyApplicationTest, GoingWritesThePreferencesAndAllElevenPlacements)
{
    // Placement() returns a reference into the application's records, so these assignments are
    // what it later writes. An ID without a placement, such as 129, throws instead of adding one.
    App().Placement(kTimePlacementId) = WindowPlacement {500, 14, 0, 0, 1, 0};
    App().Placement(137) = WindowPlacement {110, 140, 0, 0, 0, 0};
    EXPECT_THROW(App().Placement(129), platform::CodeException);
    // The path is copied out now, because the services and their file go with the application on
    // the next line, whose destruction does the writing.
    const std::filesystem::path file = App().ShellServices().Preferences().File()->Specifier().path;
    application_.reset();

    platform::FileSpec spec;
    platform::MakeFileSpec(file, spec);
    TItemFile written(spec);
    written.DiscardChanges();
    const auto lengthOf = [&written](platform::FourCC type, std::int32_t id) {
        std::int32_t offset = 0;
        std::int32_t length = -1;
        // A missing item gives -1, which fails each length check below, including the one that
        // only asks for more than 0.
        return written.FindItem(type, id, offset, length) != nullptr ? length : -1;
    };
    EXPECT_EQ(lengthOf(kPreferencesItemType, 128), kPreferencesBlockSize);
    EXPECT_EQ(lengthOf(kPreferencesItemType, 131), kSavedStateBlockSize);
    EXPECT_GT(lengthOf(kPreferencesItemType, 133), 0);
    // These are the IDs from 128 to 141 without 129, 131 and 136, which leaves eleven. No palettes
    // were made in this test, so their placements must be written without a window to read them
    // from.
    for (const std::int32_t id : {128, 130, 132, 133, 134, 135, 137, 138, 139, 140, 141}) {
        EXPECT_EQ(lengthOf(kPlacementItemType, id), 10) << id;
    }
    std::int32_t offset = 0;
    std::int32_t length = 0;
    LStream* stream = written.FindItem(kPlacementItemType, 137, offset, length);
    ASSERT_NE(stream, nullptr);
    // FindItem() reports where the item begins, so the stream must be moved there before the
    // placement is read.
    stream->SetMarker(offset, platform::PositionMode::FromStart);
    WindowPlacement placement;
    ReadWindowPlacement(*stream, placement);
    EXPECT_EQ(placement, (WindowPlacement {110, 140, 0, 0, 0, 0}));
}

// Quitting with unsaved planets asks first; a save that fails, or Cancel,
// keeps the program running and the question comes again.
TEST_F(SkyApplicationTest, QuitAsksAboutUnsavedPlanetsAndStaysUnlessTheyAreSavedOrDropped)
{
    const platform::FourCC ask = platform::MakeFourCC("ask ");
    const std::int32_t dontSave = static_cast<std::int32_t>(platform::MakeFourCC("DONT"));
    UnsavedPlanetDatabase planets;
    planets.saveSucceeds = false;
    // The click is scripted before the call, because AttemptQuitSelf() returns only after its
    // question has been answered.
    Answer(LDialogHandler::kMsgOK);
    EXPECT_FALSE(App().AttemptQuitSelf(ask)) << "the save failed";
    EXPECT_EQ(planets.saves, 1);
    Answer(LDialogHandler::kMsgCancel);
    EXPECT_FALSE(App().AttemptQuitSelf(ask));
    EXPECT_EQ(planets.saves, 1);
    // Dropping the changes allows quitting without a save, so the count stays at 1. The planets
    // still count as unsaved, which is why the question can come once more below.
    Answer(dontSave);
    EXPECT_TRUE(App().AttemptQuitSelf(ask));
    EXPECT_EQ(planets.saves, 1);
    // Three attempts, three questions: neither the failed save nor Cancel settled the matter.
    ASSERT_EQ(asked_.size(), 3U);
    EXPECT_EQ(asked_.front(), "Save changes to the planet database before quitting?");

    planets.saveSucceeds = true;
    Answer(LDialogHandler::kMsgOK);
    EXPECT_TRUE(App().AttemptQuitSelf(ask));
    EXPECT_EQ(planets.saves, 2);
    // No click is scripted for this attempt, since the successful save before it leaves nothing to
    // ask about.
    EXPECT_TRUE(App().AttemptQuitSelf(ask)) << "nothing left unsaved: no question";
}

// "Credits..." replaces the About window by the Credits window, whose OK
// closes it; a press anywhere on the About window closes it. Each closed
// window goes at the end of the pass, after the broadcast that closed it.
TEST_F(SkyApplicationTest, AboutLeadsToCreditsAndBothCloseAtTheEndOfThePass)
{
    // Registered before the window is built, so that the control can be made from its stream. The
    // control's class ID also serves as its pane ID in the search further down.
    RegisterClassCreator(TClickAwayControl::kClassID, CreateFromStream<TClickAwayControl>);
    App().ShowAboutBox();
    LWindow* about = App().AboutWindow();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->IsVisible());
    EXPECT_EQ(VersionCaption(*about).rfind("Version ", 0), 0U) << VersionCaption(*about);
    App().ShowAboutBox();
    EXPECT_EQ(App().AboutWindow(), about) << "one About window at a time";

    ClickButton(*about, LDialogHandler::kMsgOK);
    LWindow* credits = App().AboutWindow();
    ASSERT_NE(credits, nullptr);
    ASSERT_NE(credits, about);
    // The closed window is hidden but not yet deleted, so about may still be read here. After
    // DestroyDeferredObjects() the pointer is dead.
    EXPECT_FALSE(about->IsVisible());
    EXPECT_EQ(VersionCaption(*credits).rfind("Orvanta ", 0), 0U) << VersionCaption(*credits);
    // Deletion waits because the button that was clicked belongs to the window and is still
    // sending its broadcast when the window closes.
    EXPECT_EQ(platform::DeferredDestructionCount(), 1U);
    platform::DestroyDeferredObjects();

    ClickButton(*credits, LDialogHandler::kMsgOK);
    EXPECT_EQ(App().AboutWindow(), nullptr) << "nothing follows the Credits";
    platform::DestroyDeferredObjects();

    App().ShowAboutBox();
    about = App().AboutWindow();
    ASSERT_NE(about, nullptr);
    auto* away = dynamic_cast<TClickAwayControl*>(about->FindPaneByID(TClickAwayControl::kClassID));
    ASSERT_NE(away, nullptr);
    // An empty mouse record is enough, since the position of the press does not matter. Unlike the
    // OK button, this way out leaves no Credits window behind.
    away->ClickSelf(MouseDownRecord {});
    EXPECT_EQ(App().AboutWindow(), nullptr);
    platform::DestroyDeferredObjects();
}

} // namespace
