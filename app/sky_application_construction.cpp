/*
 * Builds the application through an ordered start, undoes a start that fails, and opens and
 * switches the sound sets. The public constructor makes the shell services first, since the later
 * steps take the preferences from them. The steps from the toggler palette to the hover identifier
 * run in RunGuardedStartupSteps, which numbers them, reports a failure and asks the program to
 * end. Failures elsewhere in the constructor are thrown on to the caller. Both ways out go through
 * DiscardPartialStart, so that nothing read so far is written back.
 */
#include "app/sky_application.h"

#include <cstdio>
#include <new>
#include <string>

#include "app/display_depth.h"
#include "app/event_sounds.h"
#include "app/item_file.h"
#include "app/machine_type.h"
#include "app/palette_placements.h"
#include "app/plug_in_menus.h"
#include "app/preference_store.h"
#include "app/ring_tables.h"
#include "app/shell_services.h"
#include "app/sound_sets.h"
#include "app/startup_progress.h"
#include "app/startup_services.h"
#include "app/startup_globals.h"
#include "app/startup_steps.h"
#include "app/ports/browser_link.h"
#include "app/ports/plug_in_host.h"
#include "astro/home_location.h"
#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/core/pascal_string.h"
#include "framework/widgets/font_popup.h"
#include "framework/windows/alerts.h"
#include "framework/windows/window.h"
#include "platform/code_exception.h"
#include "platform/host_guard.h"
#include "platform/pictures.h"
#include "platform/program_exit.h"
#include "platform/resource_manager.h"
#include "platform/toolbox_menus.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/datafolder/data_subfolder.h"
#include "graphics/global_sky_grid.h"
#include "skydata/horizon/scenery_library.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skyview/hover_identifier.h"
#include "skyview/options_manager.h"
#include "skyview/undo_menu_texts.h"
#include "solarsystem/body_surface.h"
#include "solarsystem/orbit_outline_tables.h"
#include "skydata/ports/program_alerts.h"

namespace {

// STR# 10041: the progress texts this constructor shows.
constexpr std::int16_t kProgressReadingOptionSets = 1;
// These numbers are places in the text list, not the order of display. A full start shows 4, 2, 4,
// 15, 1, 3, 14 and then 17.
constexpr std::int16_t kProgressInitializingTables = 2;
constexpr std::int16_t kProgressReadingPreferences = 3;
constexpr std::int16_t kProgressInitializing = 4;
constexpr std::int16_t kProgressInitializingPlugIns = 14;
constexpr std::int16_t kProgressReadingScenery = 15;
constexpr std::int16_t kProgressReadingSounds = 17;

// The idle task's sleep unit.
constexpr std::int32_t kApplicationSleepUnit = 6;
// The menu the font popups are made from.
constexpr std::int16_t kFontMenuId = 706;
// The pictures drawn at the observer's feet: on a surface, and in space.
constexpr std::int16_t kGroundPictureId = 3000;
constexpr std::int16_t kObserverInSpacePictureId = 3001;

std::int16_t PictureHeight(std::int16_t pictureId)
{
    // The owner must outlive the reading of the frame. The height is bottom minus top, so a frame
    // from 10 to 58 gives 48.
    const platform::PictureOwner picture(platform::LoadPicture(pictureId));
    const platform::ToolboxRect frame = platform::PictureFrame(picture.Get());
    return static_cast<std::int16_t>(frame.bottom - frame.top);
}

// The code a failure carries: its own, 'memF' for memory that could not be
// had, 'ukwn' for anything else.
std::int32_t FailureCode(const std::exception_ptr& failure)
{
    // Rethrowing lets the handlers sort the failure by type. The bad_alloc handler must stand
    // before the one for std::exception, its base class, or memory failures would be coded 'ukwn'.
    // The pointer must hold an exception, and one of a type not named here leaves this function.
    try {
        std::rethrow_exception(failure);
    } catch (const platform::CodeException& error) {
        return error.Code();
    } catch (const std::bad_alloc&) {
        return static_cast<std::int32_t>(platform::MakeFourCC("memF"));
    } catch (const std::exception&) {
        return static_cast<std::int32_t>(platform::MakeFourCC("ukwn"));
    }
}

} // namespace

void ShowStartupFailureAlert(const LPascalString& message)
{
    ShowNoteAlertWithText(message, kProgramNotesList, kQuitButtonItem);
}

void TSkyApplication::StartupServicesDeleter::operator()(TStartupServices* services) const
{
    // The class header only declares TStartupServices; the delete has to stand where the type is
    // complete, so that its destructor runs.
    delete services;
}

TSkyApplication::TSkyApplication(LWindow* splashWindow) : splashWindow_(splashWindow)
{
    try {
        startupGlobals_ = std::make_unique<TStartupGlobals>();
        ShowStartupProgress(kProgressInitializing, splashWindow_);
        shellServices_ = std::make_unique<TShellServices>();
        locationDatabase_ = OpenPreferenceItemFile(kProgramFilesTextsList, kLocationDatabaseNameItem);
        // The factory is optional; without it browserLink_ stays null.
        if (gBrowserLinkFactory != nullptr) {
            browserLink_ = gBrowserLinkFactory();
        }
        ShowStartupProgress(kProgressInitializingTables, splashWindow_);
        InitTrigTables();
        ResetUndoMenuTexts();
        ShowStartupProgress(kProgressInitializing, splashWindow_);
        // The pointer has its own deleter, which std::make_unique cannot supply, hence the plain
        // new.
        startupServices_.reset(new TStartupServices());
        // The busy cursor came with the shell's services.
        SetSleepTime(kApplicationSleepUnit);
        // The warp tables also make the 72 x 32 body-surface grid over the
        // coarse sphere tables.
        startupServices_->StartGraphics();
        RedrawSplashWindow(splashWindow_);
        DetermineMachineType();
        FillFontMenu(kFontMenuId);
        ShowStartupProgress(kProgressReadingScenery, splashWindow_);
        InitOrbitOutlineTables();
        MakeProgramSceneryLibrary();
        groundPictureHeight = PictureHeight(kGroundPictureId);
        observerPictureHeight = PictureHeight(kObserverInSpacePictureId);
        ShowStartupProgress(kProgressReadingOptionSets, splashWindow_);
        startupServices_->RegisterDataFileReaders();
        // Must exist before ScanSoundSets, which dereferences it.
        eventSounds_ = std::make_unique<TEventSounds>(shellServices_->Preferences().Preferences().soundSetLoaded);
        if (!RunGuardedStartupSteps()) {
            // The program was told to end and a test's exit hook returned:
            // the application stays as far as it was made.
            DiscardPartialStart();
            splashWindow_ = nullptr;
            return;
        }
        ShowStartupProgress(kProgressReadingSounds, splashWindow_);
        // Comes after the guarded steps because the scan works on the preferences that
        // LoadPreferences read there.
        ScanSoundSets();
        if (gMenuBarRegistry != nullptr) {
            if (LMenu* windowMenu = gMenuBarRegistry->FindMenu(kWindowMenuId)) {
                // Whatever the menu holds at this moment counts as fixed, so this must run before
                // document windows add their items.
                fixedWindowItems_ = windowMenu->CountItems();
            }
        }
        SaveDragSetting();
        ApplyDragPreference();
        // Idling starts last, so that the periodic calls do not meet a half-built application.
        StartIdling();
    } catch (...) {
        // When a constructor throws, C++ destroys the members but does not run the class's own
        // destructor. The palette windows are plain pointers, so they must be deleted here.
        DiscardPartialStart();
        splashWindow_ = nullptr;
        throw;
    }
    splashWindow_ = nullptr;
}

bool TSkyApplication::RunGuardedStartupSteps()
{
    const auto begin = [this](EGuardedStartupStep step) {
        // The number is recorded before the hook and the work, so a failure in either is reported
        // under this step.
        guardedStep_ = step;
        if (gGuardedStartupStepHook) {
            gGuardedStartupStepHook(step);
        }
    };
    try {
        begin(kStepReadingPreferencesProgress);
        ShowStartupProgress(kProgressReadingPreferences, splashWindow_);
        begin(kStepTogglerPlacement);
        togglerPlacement_ = {};
        // LoadWindowPlacement also refuses a stored placement that lies off the screen, so that
        // case gets the default position too. The flag remembers that the default was used.
        togglerPlacementDefaulted_ = !LoadWindowPlacement(kTogglerPlacementId, togglerPlacement_);
        if (togglerPlacementDefaulted_) {
            DefaultTogglerPlacement(togglerPlacement_, CurrentFullScreenSize());
        }
        begin(kStepTogglerPalette);
        CreateTogglerPalette();
        begin(kStepSkyData);
        layerTypes_ = std::make_unique<TSkyLayerTypeList>();
        // The layer types are installed before the sky data is read into the same list.
        startupServices_->InstallLayerTypes(*layerTypes_);
        layerTypes_->ReadSkyData(splashWindow_);
        if (layerTypes_->planetDatabase == nullptr) {
            // The loader has said so and told the program to end.
            return false;
        }
        layerTypes_->BuildOptionsMenu();
        begin(kStepOptionsManager);
        // The manager is built on the layer types, so the list must already exist and be filled.
        gOptionsManager = new TOptionsManager(*layerTypes_);
        gOptionsManager->BuildUseOptionsMenu();
        begin(kStepPreferenceRecords);
        TPreferenceStore& preferences = shellServices_->Preferences();
        // Must come before the display-depth check, which is handed the saved state.
        preferences.LoadPreferences();
        preferences.LoadPlanetListExpansion();
        begin(kStepPalettes);
        CreatePalettes();
        begin(kStepDisplayDepth);
        CheckDisplayDepthIfReminded(preferences.SavedState());
        begin(kStepHomeLocation);
        ReadHomeLocation();
        begin(kStepPlugInsProgress);
        ShowStartupProgress(kProgressInitializingPlugIns, splashWindow_);
        begin(kStepPlugIns);
        if (gPlugInManagerFactory != nullptr) {
            plugInManager_ = gPlugInManagerFactory();
        }
        // Only without a plug-in manager does the start set up the plug-in menus itself.
        if (plugInManager_ == nullptr && gMenuBarRegistry != nullptr) {
            SetUpPlugInMenus(*gMenuBarRegistry, false);
        }
        begin(kStepHoverIdentifier);
        hoverIdentifier_ = std::make_unique<THoverIdentifier>();
    } catch (const platform::CodeException&) {
        // Both handlers report and return false, because ExitProgram may come back under a test's
        // hook. An exception of neither type passes on to the constructor's own handler.
        ReportStartupFailure(FailureCode(std::current_exception()));
        return false;
    } catch (const std::exception&) {
        ReportStartupFailure(FailureCode(std::current_exception()));
        return false;
    }
    // Zero means that no guarded step is running.
    guardedStep_ = 0;
    return true;
}

void TSkyApplication::ReportStartupFailure(std::int32_t code)
{
    const std::string codeText = platform::CodeText(code);
    // The step number splits into two parts: 2104 prints as 21.4 and 2112 as 21.12.
    std::fprintf(stderr, "orvanta: start-up step %d.%d failed (error %s)\n", guardedStep_ / 100, guardedStep_ % 100,
                 codeText.c_str());
    LPascalString255 message;
    // A failure while the preferences are read has its own text without a code. Other steps get
    // the general text with the code in brackets after it.
    if (guardedStep_ == kStepPreferenceRecords) {
        message.AssignIndexedString(kProgramNotesList, kPreferencesProblemItem);
    } else {
        message.AssignIndexedString(kProgramNotesList, kStartupDataProblemItem);
        message.Append(" (", 2);
        message.Append(codeText.data(), static_cast<std::int32_t>(codeText.size()));
        message.AppendChar(')');
    }
    if (TProgramAlerts* alerts = ProgramAlerts()) {
        alerts->StartupFailed(message);
    }
    // Nothing the start read is written back.
    if (gOptionsManager != nullptr) {
        // Must be done before ExitProgram, which normally does not return.
        gOptionsManager->KeepDefaultsFileUnwritten();
    }
    platform::ExitProgram(kFailedStartExitStatus);
}

void TSkyApplication::DiscardPartialStart()
{
    // Nothing the start read is written back: not the default options, not
    // the preferences, not the location database.
    if (gOptionsManager != nullptr) {
        gOptionsManager->KeepDefaultsFileUnwritten();
    }
    // A failure can come before the shell services exist, so both they and their file may be
    // missing.
    if (TItemFile* preferencesFile = shellServices_ != nullptr ? shellServices_->Preferences().File() : nullptr) {
        preferencesFile->DiscardChanges();
    }
    if (locationDatabase_ != nullptr) {
        locationDatabase_->DiscardChanges();
    }
    for (LWindow** palette : {&togglerPaletteWindow_, &toolsPaletteWindow_, &planetsPaletteWindow_,
                              &timePaletteWindow_}) {
        // The loop runs over the addresses of the fields, so that each is also set to null. After
        // a failed guarded step the object lives on, and no field may point to a deleted window.
        // Deleting a palette that was never made does nothing.
        delete *palette;
        *palette = nullptr;
    }
    // Released in the reverse of the order in which they were made.
    plugInManager_.reset();
    browserLink_.reset();
}

// The leading :: in the body picks the free function; without it the method would call itself. The
// context must really be an LWindow pointer or null, since the cast from void* checks nothing.
void TSkyApplication::ShowStartupProgress(std::int16_t step, void* progressContext)
{
    ::ShowStartupProgress(step, static_cast<LWindow*>(progressContext));
}

void TSkyApplication::HideSplashWindow()
{
    // The pointer is null once construction has ended, so later calls do nothing.
    if (splashWindow_ != nullptr) {
        splashWindow_->Select();
        splashWindow_->Hide();
    }
}

void TSkyApplication::ScanSoundSets()
{
    soundsMenu_ = platform::GetMenu(kSoundsMenuId);
    TPreferenceStore& preferences = shellServices_->Preferences();
    SoundSetScan scan =
        ScanSoundSetsIn(SoundSetsFolder(), soundsMenu_, preferences.Preferences(), preferences.SavedState(), *eventSounds_);
    // A reference above 0 means an open set; SwitchSoundSet relies on this to decide whether there
    // is one to close.
    openSoundSet_ = scan.openSet;
    soundSetFiles_ = std::move(scan.files);
    preferences.PreferencesChanged();
}

void TSkyApplication::SwitchSoundSet(std::int16_t item)
{
    // A sound still playing holds its resource, which closing the set frees.
    if (eventSounds_ != nullptr) {
        eventSounds_->ServiceSoundChannels();
    }
    if (openSoundSet_ > 0) {
        platform::CloseResourceFile(openSoundSet_);
        // Reset at once, so that choosing no set leaves the field at -1 instead of at a closed
        // file.
        openSoundSet_ = -1;
    }
    TPreferenceStore& preferences = shellServices_->Preferences();
    preferences.SavedState().soundSetItem = item;
    if (item != kNoSoundSetItem) {
        openSoundSet_ = ::OpenSoundSet(SoundSetFileOfItem(soundSetFiles_, item));
    }
    // Taken from the result, not from the choice: if the file of item 5 cannot be opened, 5 is
    // still stored as the item but the loaded flag is 0.
    preferences.Preferences().soundSetLoaded = openSoundSet_ > 0 ? 1 : 0;
    preferences.PreferencesChanged();
}

void TSkyApplication::StartUp()
{
    MakeNewDocument();
}

TScreenRegions& TSkyApplication::ScreenRegions()
{
    // An application made without the start-up steps watches the screens
    // from its first question on.
    if (startupServices_ == nullptr) {
        // Makes only the services object and runs none of its start-up work. It is kept, so later
        // calls use the same screen regions.
        startupServices_.reset(new TStartupServices());
    }
    return startupServices_->Screens().Regions();
}
