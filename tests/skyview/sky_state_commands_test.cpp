// The commands a sky state answers for its windows: which are enabled, the
// orientation marks, the hooks they need, the modal rule, and what choosing
// an orientation or an options file does.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "framework/core/listener.h"
#include "framework/core/pascal_string.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/stars/star_options.h"
#include "skyview/ports/palettes.h"
#include "skyview/ports/shell_dialogs.h"
#include "skyview/undo_history.h"
#include "tests/framework/command_status_answer.h"
#include "tests/framework/window_test_support.h"
#include "tests/skyview/sky_fixture.h"
#include "tests/support/layer_fakes.h"
#include "tests/skyview/skyview_fakes.h"

namespace {

// Takes the place of the location dialog: it opens nothing and notes each state it was asked to
// open for, so a test can check both the state and the number of calls.
class CommandLocationOpener : public TLocationDialogOpener {
public:
    void OpenLocationDialog(TSkyState& state) override { openedFor.push_back(&state); }
    std::vector<TSkyState*> openedFor;
};

// The window layers of the framework's tests, with one modal window shown
// on demand.
class CommandModalWindows : public window_test::WindowFixture {
public:
    // gtest leaves TestBody pure virtual, so the fixture needs this empty body before it can be
    // created as an ordinary object inside another test.
    void TestBody() override {}
    // Open and Close make the fixture's set-up and tear-down callable from outside. Open has to
    // come before ShowModal, and Close ends the window layers again.
    void Open() { SetUp(); }
    void Close() { TearDown(); }
    void ShowModal() { (new LWindow(Info(window_test::kDialog, 0)))->Show(); }
};

// The state is made in the constructor's body, when the base fixture and bar_ already exist.
// Members are destroyed in reverse order, so bar_ goes before the state.
class SkyStateCommands : public SkyFixture {
protected:
    SkyStateCommands() { state_ = MakeState(); }

    std::unique_ptr<TSkyState> state_;
    OptionsMenuBar bar_;
};

// Chooses each orientation in turn and expects the check mark on that one alone, then listens to a
// single change.
TEST_F(SkyStateCommands, OrientationsAreMarkedAndChoosingOneBroadcastsIt)
{
    for (const std::int32_t held : {kCmdOrientLocal, kCmdOrientEquatorial, kCmdOrientEcliptic, kCmdOrientGalactic}) {
        state_->ObeyCommand(held, nullptr);
        // The loop counts through the command numbers, so it relies on the orientations filling
        // the range from local to galactic without other commands between them.
        for (std::int32_t command = kCmdOrientLocal; command <= kCmdOrientGalactic; ++command) {
            const CommandStatusAnswer answer = CommandStatusOf(*state_, command);
            EXPECT_TRUE(answer.enabled) << command;
            EXPECT_TRUE(answer.usesMark) << command;
            EXPECT_EQ(answer.mark, command == held ? LWindow::kCheckMark : 0) << held << " held, " << command;
        }
    }
    // The state returns to local before the toggler and the log exist, so the one refresh and the
    // messages counted below come from the equatorial command alone.
    state_->ObeyCommand(kCmdOrientLocal, nullptr);
    FakeTogglerPalette toggler;
    struct OrientationLog : LListener {
        std::vector<std::int32_t> heard;
        void ListenToMessage(std::int32_t message, void* /*param*/) override { heard.push_back(message); }
    } log;
    state_->AddListener(&log);
    EXPECT_TRUE(state_->ObeyCommand(kCmdOrientEquatorial, nullptr));
    // The log is searched, not compared as a whole, because the change may send other messages
    // too.
    EXPECT_NE(std::find(log.heard.begin(), log.heard.end(), kCmdOrientEquatorial), log.heard.end());
    EXPECT_EQ(state_->GetReferenceFrames()->GetOrientation(), kCmdOrientEquatorial);
    EXPECT_EQ(toggler.refreshed, 1);
    // The state belongs to the fixture and outlives the local log, so the log must be taken off
    // before it goes out of scope.
    state_->RemoveListener(&log);
}

// Goes through three situations: no hooks installed, all hooks installed, and a modal window open.
// Four commands depend on a hook; the second list must be enabled without one.
TEST_F(SkyStateCommands, HookedCommandsNeedTheirHooks)
{
    const std::int32_t hooked[] = {kCmdViewingLocation, kCmdReturnHome, kCmdOptions, kCmdMagnitudes};
    for (const std::int32_t command : hooked) {
        EXPECT_FALSE(CommandStatusOf(*state_, command).enabled) << command << " without its hook";
    }
    for (const std::int32_t command : {kCmdUseDefaultOptions, kCmdSaveOptionsAs, kCmdUseOtherOptions,
                                       kCmdSaveOptionsAsDefault, kCmdFirstOptionsFile, kCmdLastOptionsFile,
                                       kCmdOrientationSubmenu}) {
        EXPECT_TRUE(CommandStatusOf(*state_, command).enabled) << command;
    }

    CountingToolsPalette tools;
    RecordingOptionsDialogs dialogs;
    CommandLocationOpener opener;
    // The fakes are declared before their installations, so they are destroyed after them and no
    // installed pointer outlives its object.
    const platform::ScopedInstall<TToolsPaletteInterface> installedTools(&tools);
    const platform::ScopedInstall<TOptionsDialogsInterface> installedDialogs(&dialogs);
    const platform::ScopedInstall<TLocationDialogOpener> installedOpener(&opener);
    for (const std::int32_t command : hooked) {
        EXPECT_TRUE(CommandStatusOf(*state_, command).enabled) << command << " with its hook";
        // Each hooked command is obeyed once, which is why each fake below must show exactly one
        // call, with this state where it records one.
        EXPECT_TRUE(state_->ObeyCommand(command, nullptr)) << command;
    }
    EXPECT_EQ(opener.openedFor, std::vector<TSkyState*> {state_.get()});
    EXPECT_EQ(tools.homeClicks, 1);
    EXPECT_EQ(dialogs.OptionsStates(), std::vector<TSkyState*> {state_.get()});
    EXPECT_EQ(dialogs.magnitudesOpened, std::vector<TSkyState*> {state_.get()});

    // The hooks are still installed here, so it is the modal window that disables even the four
    // hooked commands.
    CommandModalWindows windows;
    windows.Open();
    windows.ShowModal();
    for (const std::int32_t command :
         {kCmdViewingLocation, kCmdReturnHome, kCmdOptions, kCmdMagnitudes, kCmdUseDefaultOptions, kCmdSaveOptionsAs,
          kCmdUseOtherOptions, kCmdSaveOptionsAsDefault, kCmdFirstOptionsFile, kCmdOrientationSubmenu,
          kCmdOrientLocal, kCmdFeet}) {
        EXPECT_FALSE(CommandStatusOf(*state_, command).enabled) << command << " under a modal window";
    }
    windows.Close();
    // The commands must come back once the window layers are closed, so the modal rule is asked
    // anew and not remembered.
    EXPECT_TRUE(CommandStatusOf(*state_, kCmdOrientLocal).enabled);
}

// With no options file the menu has three items, and the submenu counts as not worth showing. One
// saved file takes it past three.
TEST_F(SkyStateCommands, UseOptionsSubmenuIsWorthShowingOnlyPastItsFixedItems)
{
    gOptionsManager->BuildUseOptionsMenu();
    EXPECT_EQ(gOptionsManager->CountUseOptionsItems(), 3);
    EXPECT_FALSE(CommandStatusOf(*state_, kCmdUseOptionsSubmenu).enabled);
    // create_directories makes missing parents too and accepts a folder that already exists.
    std::filesystem::create_directories(config_.OptionsFolder());
    gOptionsManager->SaveOptionsFile(config_.OptionsFolder() / "Deep Sky.ovo");
    // The new file shows up in the count only after the menu has been built again.
    gOptionsManager->BuildUseOptionsMenu();
    EXPECT_GT(gOptionsManager->CountUseOptionsItems(), 3);
    EXPECT_TRUE(CommandStatusOf(*state_, kCmdUseOptionsSubmenu).enabled);
}

// Sets up one readable file that hides the stars and one that cannot be read, then chooses both
// through their menu items.
TEST_F(SkyStateCommands, AnOptionsFileItemIsOneUndoableStepOnlyWhenItReads)
{
    TSkyLayer& stars = *state_->FindLayerEntry(kStarLayerId);
    // The stars start out shown, so that applying the saved file makes a visible difference.
    stars.options->shown = true;
    std::filesystem::create_directories(config_.OptionsFolder());
    gOptionsManager->CaptureFromSkyState(*state_);
    TOptionSet* starSet = gOptionsManager->FindCurrentSet(kStarLayerId);
    ASSERT_NE(starSet, nullptr);
    // Only the manager's captured set is changed. The state keeps its stars shown, and the file
    // saved next differs from it in this field.
    starSet->shown = false;
    gOptionsManager->SaveOptionsFile(config_.OptionsFolder() / "Dark.ovo");
    WriteWholeFile(config_.OptionsFolder() / "Broken.ovo", "not options");
    gOptionsManager->BuildUseOptionsMenu();
    const std::vector<std::pair<std::string, std::int32_t>> items = bar_.Items();
    // Finds an item's command by its text, which is the file's name without the extension. It
    // gives 0 when there is no such item, so the assertions below stop the test before a wrong
    // command is sent.
    const auto commandOf = [&items](const std::string& text) {
        for (const auto& [itemText, command] : items) {
            if (itemText == text) {
                return command;
            }
        }
        return 0;
    };
    ASSERT_NE(commandOf("Broken"), 0);
    ASSERT_NE(commandOf("Dark"), 0);

    // The state's written bytes serve as a snapshot: they must be the same after the broken file
    // and again after the undo.
    const std::string before = WriteSkyStateBytes(*state_);
    // The command counts as handled even when its file does not read; the failure shows only in
    // the empty history and the unchanged state.
    EXPECT_TRUE(state_->ObeyCommand(commandOf("Broken"), nullptr));
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), 0) << "a file that does not read posts nothing";
    EXPECT_EQ(WriteSkyStateBytes(*state_), before);

    EXPECT_TRUE(state_->ObeyCommand(commandOf("Dark"), nullptr));
    EXPECT_FALSE(stars.options->shown);
    ASSERT_EQ(state_->GetUndoHistory().GetCount(), 1);
    state_->GetUndoHistory().Undo();
    EXPECT_TRUE(stars.options->shown);
    EXPECT_EQ(WriteSkyStateBytes(*state_), before);
}

// Mars is first given an orbit and a trail, so that the command has something to clear.
TEST_F(SkyStateCommands, DefaultOptionsClearOrbitsAndTrailsAndAreOneStep)
{
    TSolarBody& mars = *state_->FindBody(6);
    mars.SetShowOrbit(true);
    mars.ToggleTrailB();
    EXPECT_TRUE(state_->ObeyCommand(kCmdUseDefaultOptions, nullptr));
    EXPECT_FALSE(mars.GetShowOrbit());
    EXPECT_EQ(mars.GetTrailB(), nullptr);
    // The orbit, the trail and the options change together but make one action. Setting up Mars
    // directly must add none, or the count would be higher.
    EXPECT_EQ(state_->GetUndoHistory().GetCount(), 1);
    EXPECT_EQ(state_->GetLastActionTag(), kNoActionTag);
}

} // namespace
