/*
 * Drives the Preferences dialog through its panes and checks what reaches the two preference
 * records, the application, the open sound set and the options of a sky. Most tests follow one
 * path: write the records, open the dialog, set panes, press a button, then read the records
 * again. Boxes and popups write to the records at once and Cancel has to take that back, while
 * fields and sliders are read after OK. A press also destroys deferred objects, so a dialog
 * reference is dead once OK, Cancel or Factory Defaults has been pressed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/preferences_dialog.h"
#include "platform/toolbox_event_codes.h"
#include "skyview/sky_options.h"
#include "tests/app/option_set_bytes.h"
#include "tests/app/preferences_dialog_fixture.h"

namespace {

// The starting values are picked so that the stored number and the pane's number differ wherever a
// conversion lies between them.
TEST_F(PreferencesDialogTest, PanesShowThePreferencesConverted)
{
    Preferences().elevationStep = 0.5;
    // The field counts whole minutes: 90 seconds show as 1, and OK then stores 1 * 60 = 60, so the
    // odd half minute is lost even when nothing is edited.
    Preferences().realTimeUpdateInterval = 90;
    Preferences().zoomStep = 0.12;
    // The slider runs against the delay, 60 - 15 = 45, so that further along means faster.
    Preferences().animationDelay = 15;
    Preferences().saveWarnings = 0;
    Preferences().undoLevels = 33;
    Saved().azimuthFormat = 9;
    PrefDialog& dialog = Open();
    EXPECT_EQ(Pane(dialog, PrefDialog::kElevationStepSlider).GetValue(), 100);
    EXPECT_EQ(Pane(dialog, PrefDialog::kRealTimeField).GetValue(), 1);
    EXPECT_EQ(Pane(dialog, PrefDialog::kZoomStepSlider).GetValue(), 12);
    EXPECT_EQ(Pane(dialog, PrefDialog::kAnimationSpeedSlider).GetValue(), 45);
    EXPECT_EQ(Pane(dialog, PrefDialog::kNoSaveWarningsBox).GetValue(), 1);
    EXPECT_EQ(Pane(dialog, PrefDialog::kUndoLevelsField).GetValue(), 33);
    EXPECT_EQ(Pane(dialog, PrefDialog::kAzimuthPopup).GetValue(), 9);
    // The cast goes sideways from the pane to the commander base of the same field, since the
    // target is held as a commander.
    EXPECT_EQ(LCommander::GetTarget(), dynamic_cast<LCommander*>(&Pane(dialog, PrefDialog::kRealTimeField)))
        << "the interval field takes the keys";
    platform::ToolboxEvent tab;
    tab.kind = platform::kKeyDownEvent;
    tab.message = platform::kCharTab;
    // The key goes straight to the current target, so the test needs no keyboard focus from the
    // window system.
    LCommander::GetTarget()->ProcessKeyPress(tab);
    EXPECT_EQ(LCommander::GetTarget(), dynamic_cast<LCommander*>(&Pane(dialog, PrefDialog::kUndoLevelsField)))
        << "Tab goes on to the undo levels";

    // OK without a change: the interval becomes whole seconds, the steps
    // come back as they were.
    Press(dialog, PrefDialog::kOkButton);
    EXPECT_EQ(PrefDialog::OpenDialog(), nullptr);
    EXPECT_EQ(Preferences().realTimeUpdateInterval, 60);
    EXPECT_DOUBLE_EQ(Preferences().zoomStep, 0.12);
    EXPECT_DOUBLE_EQ(Preferences().elevationStep, 0.5);
    EXPECT_EQ(Preferences().animationDelay, 15);
    EXPECT_EQ(Preferences().undoLevels, 33);
}

// The cases share one set of records, so each dialog opens on what the previous OK stored. A
// field's bound therefore has to survive the later rounds as well.
TEST_F(PreferencesDialogTest, OkStoresTheFieldsAndSlidersWithinTheirBounds)
{
    struct Case {
        const char* what;
        platform::FourCC pane;
        std::int32_t value;
        std::int32_t PreferencesBlock::*field;
        std::int32_t expected;
    };
    // Interval values are typed in minutes and expected in seconds: 0 is raised to 1 minute, or
    // 60, and 99999 is cut to 3600 minutes, or 216000.
    const Case cases[] = {
        {"no interval", PrefDialog::kRealTimeField, 0, &PreferencesBlock::realTimeUpdateInterval, 60},
        {"the longest interval typed", PrefDialog::kRealTimeField, 99999, &PreferencesBlock::realTimeUpdateInterval,
         216000},
        {"one undo level", PrefDialog::kUndoLevelsField, 1, &PreferencesBlock::undoLevels, 2},
        {"too many undo levels", PrefDialog::kUndoLevelsField, 50000, &PreferencesBlock::undoLevels, 10000},
        {"fastest animation", PrefDialog::kAnimationSpeedSlider, 60, &PreferencesBlock::animationDelay, 0},
        {"slowest animation", PrefDialog::kAnimationSpeedSlider, 0, &PreferencesBlock::animationDelay, 60},
        {"long planet paths", PrefDialog::kPlanetPathSlider, 250, &PreferencesBlock::planetPathLength, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefDialog& dialog = Open();
        Set(dialog, c.pane, c.value);
        Press(dialog, PrefDialog::kOkButton);
        EXPECT_EQ(Preferences().*(c.field), c.expected);
    }
    // The step sliders: 200 on the elevation slider is a step of 2, with
    // the ratio that undoes it; the zoom slider counts hundredths.
    PrefDialog& dialog = Open();
    Set(dialog, PrefDialog::kElevationStepSlider, 200);
    Set(dialog, PrefDialog::kZoomStepSlider, 75);
    Set(dialog, PrefDialog::kPanningSpeedSlider, 400);
    Press(dialog, PrefDialog::kOkButton);
    // The elevation slider is not linear: 100 stands for 0.5 and 200 for 2.0, so twice the travel
    // is four times the step.
    EXPECT_DOUBLE_EQ(Preferences().elevationStep, 2.0);
    // Growing by a step of 2 makes 1 into 3; taking two thirds of 3 away leads back to 1.
    EXPECT_DOUBLE_EQ(Preferences().elevationStepRatio, 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(Preferences().zoomStep, 0.75);
    EXPECT_EQ(Preferences().panningSpeed, 400u);
    // This interval comes from the second case, carried unchanged through the dialogs opened
    // since.
    EXPECT_EQ(App().realTimeInterval, 216000u) << "the application sees the new interval";
    // Seven cases and the slider round make eight presses of OK, with one update for each.
    EXPECT_EQ(tools_.zoomUpdates, static_cast<int>(std::size(cases)) + 1) << "the zoom controls follow every OK";
}

// Both records are compared as the byte blocks they are written as, so a field that Cancel forgot
// shows up without being named here.
TEST_F(PreferencesDialogTest, BoxesAndPopupsActAtOnceAndCancelRestoresBothRecordsExactly)
{
    const std::string before = PreferencesDialogBytesOf(Store().Records());
    PrefDialog& dialog = Open();
    struct Change {
        platform::FourCC pane;
        std::int32_t value;
        bool redraws;
    };
    // Each value has to differ from the one in force, or the check for changed bytes fails. Only
    // the label arrows, the Moon size and the Sun's halo alter the drawn sky and call for a
    // redraw.
    const Change changes[] = {
        {PrefDialog::kDynamicScrollingBox, 0, false}, {PrefDialog::kZenithNadirBox, 0, false},
        {PrefDialog::kMaximumZoomOutBox, 1, false},   {PrefDialog::kNoSaveWarningsBox, 1, false},
        {PrefDialog::kLabelArrowsBox, 0, true},       {PrefDialog::kInfoViewportBox, 0, false},
        {PrefDialog::kEnlargeMoonBox, 0, true},       {PrefDialog::kSunHaloPopup, 3, true},
        {PrefDialog::kDeclinationPopup, 3, false},    {PrefDialog::kRightAscensionPopup, 3, false},
        {PrefDialog::kAltitudePopup, 3, false},       {PrefDialog::kAzimuthPopup, 9, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(PaneOf(change.pane));
        const int refreshes = skies_.refreshes;
        const std::string was = PreferencesDialogBytesOf(Store().Records());
        Set(dialog, change.pane, change.value);
        EXPECT_NE(PreferencesDialogBytesOf(Store().Records()), was) << "changed at once";
        EXPECT_EQ(skies_.refreshes - refreshes, change.redraws ? 1 : 0);
    }
    EXPECT_EQ(Preferences().dynamicScrolling, 0);
    EXPECT_EQ(Preferences().saveWarnings, 0) << "the box says no warnings";
    EXPECT_EQ(Preferences().sunHaloMode, kSunHaloInDaylight);
    EXPECT_EQ(Saved().azimuthFormat, 9);
    EXPECT_EQ(Saved().labelArrows, 0);
    EXPECT_FALSE(App().enlargeMoonSize) << "the application sees the change";

    // With Alt held the dynamic-scrolling box switches the hand drag's
    // running time instead.
    {
        const PreferencesDialogHeldKey alt(Qt::Key_Alt, Qt::AltModifier);
        // The key must be down while the value is set, as that is when the dialog reacts. The end
        // of the block releases it before Cancel is pressed.
        Set(dialog, PrefDialog::kDynamicScrollingBox, 1);
    }
    EXPECT_EQ(Saved().advanceTimeDuringHandDrag, 1);
    EXPECT_EQ(Preferences().dynamicScrolling, 0);

    // Counted afresh, so that only the single redraw made by Cancel is seen, however many settings
    // it puts back.
    const int refreshes = skies_.refreshes;
    Press(dialog, PrefDialog::kCancelButton);
    EXPECT_EQ(PrefDialog::OpenDialog(), nullptr);
    EXPECT_EQ(PreferencesDialogBytesOf(Store().Records()), before);
    EXPECT_EQ(skies_.refreshes - refreshes, 1) << "the restored look is drawn";
    EXPECT_TRUE(App().enlargeMoonSize);
}

TEST_F(PreferencesDialogTest, TheSoundsPopupSwitchesSetsAndCancelReopensTheRestoredOne)
{
    ScanSoundSets(3);
    ASSERT_GT(App().OpenSoundSet(), 0);
    ASSERT_TRUE(App().HasEventSound(kSoundConfirm));
    // Taken after the scan, because the records then already describe the loaded set of item 3.
    const std::string before = PreferencesDialogBytesOf(Store().Records());

    PrefDialog& dialog = Open();
    EXPECT_EQ(Pane(dialog, PrefDialog::kSoundsPopup).GetValue(), 3);
    Set(dialog, PrefDialog::kSoundsPopup, kNoSoundSetItem);
    EXPECT_EQ(App().OpenSoundSet(), -1) << "None closes the open set";
    EXPECT_EQ(Preferences().soundSetLoaded, 0);
    EXPECT_FALSE(App().HasEventSound(kSoundConfirm));
    Set(dialog, PrefDialog::kSoundsPopup, 2);
    EXPECT_GT(App().OpenSoundSet(), 0);
    EXPECT_EQ(Preferences().soundSetLoaded, 1);
    EXPECT_EQ(Saved().soundSetItem, 2);
    EXPECT_TRUE(App().HasEventSound(kSoundConfirm));

    // Cancel: the restored item's set is the open one, the records as they
    // were.
    const platform::FileRef switched = App().OpenSoundSet();
    // The file reference noted above belongs to item 2; a different one afterwards shows that
    // Cancel did not just leave that set open.
    Press(dialog, PrefDialog::kCancelButton);
    EXPECT_EQ(PreferencesDialogBytesOf(Store().Records()), before);
    EXPECT_GT(App().OpenSoundSet(), 0);
    EXPECT_NE(App().OpenSoundSet(), switched);
    EXPECT_EQ(App().SoundSetFiles().size(), 2u);
    EXPECT_TRUE(App().HasEventSound(kSoundConfirm));

    // A set whose file went away leaves none loaded, without a message.
    std::filesystem::remove(App().SoundSetFiles()[0]);
    PrefDialog& again = Open();
    // Sets start at item 2, so the file removed at index 0 is the one chosen here. The list still
    // names it, and the failure appears only on opening.
    Set(again, PrefDialog::kSoundsPopup, 2);
    EXPECT_EQ(App().OpenSoundSet(), -1);
    EXPECT_EQ(Preferences().soundSetLoaded, 0);
    EXPECT_FALSE(App().HasEventSound(kSoundConfirm));
    Press(again, PrefDialog::kCancelButton);
    EXPECT_GT(App().OpenSoundSet(), 0) << "Cancel reopens the set of item 3";
}

// The None on show is display only: OK must not store it over the chosen item, which would lose
// the user's set once sounds are available again.
TEST_F(PreferencesDialogTest, WithoutSoundsThePopupShowsNoneAndIsDisabled)
{
    App().EventSounds().SetSoundsAvailable(false);
    Saved().soundSetItem = 3;
    PrefDialog& dialog = Open();
    EXPECT_EQ(Pane(dialog, PrefDialog::kSoundsPopup).GetValue(), kNoSoundSetItem);
    EXPECT_FALSE(Pane(dialog, PrefDialog::kSoundsPopup).IsEnabled());
    Press(dialog, PrefDialog::kOkButton);
    EXPECT_EQ(Saved().soundSetItem, 3);
}

TEST_F(PreferencesDialogTest, FactoryDefaultsResetEverythingAndUndoGivesTheSkyItsOptionsBack)
{
    ScanSoundSets(2);
    const std::filesystem::path defaults = config_.OptionsFolder() / "Default.ovo";
    const std::filesystem::path builtIn = scratch_ / "Built-in.ovo";
    // Writes the built-in options to a scratch file first, as the reference for what the button
    // has to leave in the defaults file.
    gOptionsManager->RestoreDefaults();
    gOptionsManager->SaveOptionsFile(builtIn);

    TSkyDocument& document = *static_cast<TSkyDocument*>(App().MakeNewDocument());
    document.GetWindow()->Select();
    TSkyState& state = document.GetSkyState();
    // The sky must be the active one, since its options are the ones expected to change and to
    // come back with Undo.
    ASSERT_EQ(FindActiveSkyViewState(), &state);
    // One changed unit is enough to make the sky's options and the saved defaults differ from the
    // built-in ones; without it the later comparisons would prove nothing.
    state.ObeyCommand(kCmdFeet, nullptr);
    gOptionsManager->CaptureFromSkyState(state);
    gOptionsManager->SaveDefaults();
    const std::string ownDefaults = PreferencesDialogFileBytes(defaults);
    ASSERT_NE(ownDefaults, PreferencesDialogFileBytes(builtIn));
    const auto skyOptions = [&state] {
        // Each call overwrites what the options manager holds with the sky's present options, so
        // the bytes describe the sky and not an earlier capture.
        gOptionsManager->CaptureFromSkyState(state);
        return OptionSetListBytes(*gOptionsManager);
    };
    const std::string ownOptions = skyOptions();
    Preferences().undoLevels = 12;
    Preferences().enlargeMoon = 0;
    Saved().declinationFormat = 3;
    Saved().savedTool = 5;

    PrefDialog& dialog = Open();
    tools_.zoomUpdates = 0;
    Press(dialog, PaneOf(PrefDialog::kFactoryDefaultsButton));
    EXPECT_EQ(PrefDialog::OpenDialog(), nullptr) << "the dialog is gone";
    EXPECT_EQ(tools_.zoomUpdates, 1);
    PreferenceRecords factory;
    // A freshly made record has no set loaded, whereas the reset opens the default set, so this
    // flag is the one expected difference.
    factory.preferences.soundSetLoaded = 1;
    EXPECT_EQ(PreferencesDialogBytesOf(Store().Records()), PreferencesDialogBytesOf(factory));
    EXPECT_EQ(Saved().soundSetItem, kDefaultSoundSetItem);
    EXPECT_GT(App().OpenSoundSet(), 0);
    EXPECT_EQ(PreferencesDialogFileBytes(defaults), PreferencesDialogFileBytes(builtIn));
    const std::string factoryOptions = skyOptions();
    EXPECT_NE(factoryOptions, ownOptions);

    // Undo gives the sky its options back; "Save Options As Default" then
    // writes them as the defaults again.
    App().ProcessCommand(LApplication::kCmdUndo, nullptr);
    EXPECT_EQ(skyOptions(), ownOptions);
    // The answer is lined up before the command, because the question is asked and answered while
    // the command runs.
    Answer(900);
    state.ObeyCommand(kCmdSaveOptionsAsDefault, nullptr);
    EXPECT_EQ(asked_.size(), 1u);
    EXPECT_EQ(PreferencesDialogFileBytes(defaults), ownDefaults);
}

TEST_F(PreferencesDialogTest, TheSouthAzimuthFormatSurvivesThePreferencesFile)
{
    const platform::MenuRef azimuths = platform::GetMenu(712);
    ASSERT_NE(azimuths, nullptr);
    // Item 9 is the last in the menu, the value that a too narrow range check on loading would
    // lose.
    EXPECT_EQ(platform::CountMItems(azimuths.get()), 9);
    PrefDialog& dialog = Open();
    Set(dialog, PrefDialog::kAzimuthPopup, 9);
    Press(dialog, PrefDialog::kOkButton);
    EXPECT_EQ(Saved().azimuthFormat, 9);
    Store().SavePreferences();
    // Overwritten between saving and loading, so the 9 read afterwards can only come from the
    // file.
    Saved().azimuthFormat = 1;
    Store().LoadPreferences();
    EXPECT_EQ(Saved().azimuthFormat, 9);
}

// Covers the ways in one after another, closing the dialog in between, since an open one would be
// reused and hide a way that fails.
TEST_F(PreferencesDialogTest, TheCommandTheOpenerAndThePreferencesFileOpenTheDialog)
{
    EXPECT_EQ(PrefDialog::OpenDialog(), nullptr);
    {
        const PreferencesDialogHeldKey control(Qt::Key_Control, Qt::ControlModifier);
        App().ObeyCommand(kCmdPreferences, nullptr);
        EXPECT_EQ(PrefDialog::OpenDialog(), nullptr) << "with Control held";
    }
    App().ObeyCommand(kCmdPreferences, nullptr);
    PrefDialog* dialog = PrefDialog::OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_TRUE(dialog->IsModal());
    App().ObeyCommand(kCmdPreferences, nullptr);
    EXPECT_EQ(PrefDialog::OpenDialog(), dialog) << "one dialog at a time";
    Press(*dialog, PrefDialog::kCancelButton);

    // The arrow tool's double click goes through the installed opener.
    ASSERT_NE(PreferencesDialogOpener(), nullptr);
    PreferencesDialogOpener()->OpenPreferencesDialog();
    ASSERT_NE(PrefDialog::OpenDialog(), nullptr);
    Press(*PrefDialog::OpenDialog(), PrefDialog::kCancelButton);

    // The program's own preferences file, which no name tells, opens the
    // dialog and no document.
    ASSERT_NE(Store().File(), nullptr);
    App().OpenDocument(Store().File()->Specifier());
    ASSERT_NE(PrefDialog::OpenDialog(), nullptr);
    EXPECT_TRUE(TSkyDocument::SkyDocuments().empty());
    Press(*PrefDialog::OpenDialog(), PrefDialog::kCancelButton);
    // Another file without a type opens no dialog.
    std::ofstream(scratch_ / "Notes") << "no preferences";
    // The temporary stream above is closed at the end of its statement, so the text is in the file
    // before it is opened here.
    App().OpenDocument(SpecOf(scratch_ / "Notes"));
    EXPECT_EQ(PrefDialog::OpenDialog(), nullptr);
}

} // namespace
