#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "app/common_option_panes.h"
#include "app/options_dialogs_service.h"
#include "app/palette_placements.h"
#include "app/preferences_dialog_opener.h"
#include "astro/ports/event_sound_player.h"
#include "astro/ports/home_dialog_host.h"
#include "astro/ports/preference_records.h"
#include "astro/ports/selection_style.h"
#include "astro/ports/sky_application.h"
#include "framework/application/doc_application.h"
#include "framework/application/periodical.h"
#include "framework/core/listener.h"
#include "framework/ports/application_shell.h"
#include "framework/ports/tool_tip_setting.h"
#include "skydata/ports/settings_panel_tabs.h"
#include "skydata/ports/startup_progress.h"
#include "skyview/ports/shell_dialogs.h"
#include "skyview/ports/zoom_step.h"
#include "skyview/sky_view_commands.h"
#include "platform/file_access.h"
#include "platform/installed.h"
#include "platform/menu_model.h"

class LWindow;
class TBrowserLinkInterface;
class TEventSounds;
class THoverIdentifier;
class TItemFile;
class TPlugInManagerInterface;
class TShellServices;
class TStartupGlobals;
class TSkyDocument;
class TSkyLayerTypeList;

// The commands the application itself answers, besides those named where
// their other handlers live.
inline constexpr std::int32_t kCmdPreferences = 4006;
// A command of the home-location dialogs that no menu item uses; it stays
// disabled.
inline constexpr std::int32_t kCmdHomeLocationDialogs = 4016;
inline constexpr std::int32_t kCmdSetHomeLocation = 4017;
inline constexpr std::int32_t kCmdMovieSettings = 6125;
inline constexpr std::int32_t kCmdPlanetsPalette = 7001;
inline constexpr std::int32_t kCmdDisplayPalette = 7002;
inline constexpr std::int32_t kCmdFloatingPalettes = 7010;
inline constexpr std::int32_t kCmdFirstTool = 7500;
inline constexpr std::int32_t kCmdLastTool = 7507;
inline constexpr std::int32_t kCmdManual = 8010;
inline constexpr std::int32_t kCmdToolTips = 8011;

// The first command of the Window menu's window items; later windows get
// ever higher numbers.
inline constexpr std::int32_t kFirstWindowCommand = 10000;

// The program's one application object: the top of every command chain, the
// opener of files by type, the keeper of the Window menu and of the floating
// palettes, and the owner of what the program keeps for its whole run (the
// preferences, the sounds, the layer types). It is the engine's application
// object and the framework's program application while it lives.
class TSkyApplication : public LDocApplication,
                        public LPeriodical,
                        public LListener,
                        public TSkyApplicationInterface,
                        public TEventSoundPlayer,
                        public TStartupProgress,
                        public THomeDialogHost,
                        public TSettingsPanelTabs,
                        public TSelectionStyle,
                        public TZoomStepSetting,
                        public TApplicationShellInterface {
public:
    // Construction and palettes at start
    // Runs the start-up steps, drawing their progress on the splash window
    // (none: nothing is drawn).
    explicit TSkyApplication(LWindow* splashWindow);
    void ShowStartupProgress(std::int16_t step, void* progressContext) override;
    void HideSplashWindow() override;
    // Loads the placement stored under the 'WPOS' id: true when it was stored
    // and lies on screen.
    bool LoadWindowPlacement(std::int32_t id, WindowPlacement& placement);
    void CreateTogglerPalette();
    void CreatePalettes();
    void ShowPalettesAtStart();
    // Fills the Sounds menu from the sound-set folder and opens the chosen set.
    void ScanSoundSets();
    // Without a document to open: a new default sky document.
    void StartUp() override;
    // The screen regions, built at start and again whenever the screens
    // change.
    class TScreenRegions& ScreenRegions();
    // The browser link and the plug-in manager the start made from their
    // factories; null without them. The program installs them as the
    // lower folders' browser link and plug-in manager.
    TBrowserLinkInterface* MadeBrowserLink() const { return browserLink_.get(); }
    TPlugInManagerInterface* MadePlugInManager() const { return plugInManager_.get(); }

private:
    // The construction's own parts: the steps under its one failure guard
    // (false when they failed and the program was told to end), what a
    // failed construction leaves behind, and the palettes' windows.
    struct StartupServicesDeleter {
        void operator()(class TStartupServices* services) const;
    };
    bool RunGuardedStartupSteps();
    void ReportStartupFailure(std::int32_t code);
    void DiscardPartialStart();
    LWindow* MakePalette(std::int16_t layoutId, const WindowPlacement& placement);
    void FitPlanetsPalette();
    // The splash window while the constructor runs; none afterwards.
    LWindow* splashWindow_ = nullptr;
    std::unique_ptr<TStartupServices, StartupServicesDeleter> startupServices_;
    // The guarded step running, as the failure report names it (21.1 to
    // 21.12 as 2101 to 2112).
    std::int16_t guardedStep_ = 0;
    bool toolsPlacementDefaulted_ = false;
    bool togglerPlacementDefaulted_ = false;

public:
    // End of construction and palettes at start

    // Saves the placements and the preferences and releases what the
    // application owns.
    ~TSkyApplication() override;

    // Commands and keys: first the active sky view's, then the application's.
    bool ObeyCommand(std::int32_t command, void* param) override;
    void FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                           LPascalString255& name) override;
    bool HandleKeyPress(const platform::ToolboxEvent& event) override;
    // Asks about an unsaved planet database; false keeps the program running.
    bool AttemptQuitSelf(platform::FourCC option) override;

    void EventResume();
    void EventSuspend();

    void ShowAboutBox() override;
    // Opens any file the program understands, by its type.
    void OpenDocument(const platform::FileSpec& spec) override;
    // The document showing that file: the open one (its window comes to the
    // front) or a new one.
    TSkyDocument* OpenDocumentFile(const platform::FileSpec& spec);
    void PrintDocument(const platform::FileSpec& spec) override;
    LDocument* MakeNewDocument() override;
    void ChooseDocument() override;

    void SpendTime(const platform::ToolboxEvent& event) override;
    void ListenToMessage(std::int32_t message, void* param) override;

    // The program application's part for the framework's loops.
    LCommander* ProgramApplication() override { return this; }
    bool WantsContinuousIdle() override;
    bool Resume() override;
    bool Suspend() override;

    // The Window menu: one item per window, found by its command.
    void AddWindowMenuItem(LWindow& window) override;
    void RemoveWindowMenuItem(LWindow& window) override;
    // The window's 1-based item in the Window menu; 0 when it has none.
    std::int16_t FindWindowMenuItem(LWindow& window) const;
    void SelectWindowMenuItem(std::int32_t command);

    void HidePalettes();
    void ShowPalettes();
    void SavePalettePlacements();
    // The desktop decides how windows are dragged: these do nothing.
    void SaveDragSetting() {}
    void ApplyDragPreference() {}
    void RestoreDragSetting() {}

    void PlayEventSound(std::int16_t eventId) override;
    bool HasEventSound(std::int16_t eventId) const override;
    void ServiceSoundChannels() override;

    // What the application keeps, for the start-up routine and its parts.
    LWindow* TimePaletteWindow() const { return timePaletteWindow_; }
    LWindow* PlanetsPaletteWindow() const { return planetsPaletteWindow_; }
    LWindow* ToolsPaletteWindow() const { return toolsPaletteWindow_; }
    LWindow* TogglerPaletteWindow() const { return togglerPaletteWindow_; }
    bool PalettesHidden() const { return palettesHidden_; }
    // The placement kept under a palette's or dialog's 'WPOS' id; 'asrt' for
    // any other id.
    WindowPlacement& Placement(std::int32_t id);
    LWindow* AboutWindow() const { return aboutWindow_; }
    TShellServices& ShellServices() const { return *shellServices_; }
    // The location database the start opened; null without one.
    TItemFile* LocationDatabase() const { return locationDatabase_.get(); }
    TEventSounds& EventSounds() const { return *eventSounds_; }
    platform::FileRef OpenSoundSet() const { return openSoundSet_; }
    // The sound sets' files behind the Sounds menu's items, as the start-up
    // scan found them.
    const std::vector<std::filesystem::path>& SoundSetFiles() const { return soundSetFiles_; }
    // Closes the open sound set and opens the set of the Sounds-menu item
    // (none for "None"), storing the item and whether a set is now loaded. A
    // set that cannot be opened leaves none loaded, silently.
    void SwitchSoundSet(std::int16_t item);

protected:
    // The application object without the start-up steps, for tests of its
    // own behaviour: the fields empty, the preferences file open and the
    // event sounds made, nothing read.
    struct WithoutStartupSteps {};
    explicit TSkyApplication(WithoutStartupSteps);
    // The palette windows the application shows, hides and places (none for
    // a palette that does not exist).
    void SetPaletteWindows(LWindow* time, LWindow* planets, LWindow* tools, LWindow* toggler);
    // The location database in place of the one the start opens (none for
    // null); the one it replaces is closed unsaved.
    void SetLocationDatabase(std::unique_ptr<TItemFile> database);

private:
    // The tool-tip setting the framework asks: the saved state's.
    class SavedToolTipSetting final : public TToolTipSetting {
    public:
        bool ShowsToolTips() const override;
    };
    // "Save Options As Default" keeps the new windows' time step, flow and
    // orientation in the saved state.
    class SavedNewWindowDefaults final : public TNewWindowDefaultsStore {
    public:
        explicit SavedNewWindowDefaults(TSkyApplication& application) : application_(application) {}
        void StoreNewWindowDefaults(const NewWindowDefaults& defaults) override;

    private:
        TSkyApplication& application_;
    };

    bool OwnObeyCommand(std::int32_t command, void* param);
    void OwnFindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                              LPascalString255& name);
    // Hides and detaches the About or Credits window and deletes it at the
    // end of the pass: the control whose broadcast closes it is still busy.
    void CloseAboutWindow();
    void ShowAboutLayout(std::int16_t layoutID, std::int16_t versionItem);
    // The manual's page in the program's data folder; empty when the link
    // has no client or the page is missing, so Help > Manual... is enabled
    // only when it opens something.
    static std::filesystem::path OpenableManual();
    // Opens the manual through the browser link; nothing without one.
    void OpenManual();
    // The palette window of a palette command (4001, 7001, 7002); null when
    // that palette does not exist.
    LWindow* PaletteWindowOfCommand(std::int32_t command) const;
    bool AnyPaletteExists() const;
    SavedStateBlock& SavedState() const;

    LWindow* aboutWindow_ = nullptr;
    // The layout of the about window: About or Credits.
    std::int16_t aboutLayoutID_ = 0;
    std::unique_ptr<TShellServices> shellServices_;
    std::unique_ptr<TEventSounds> eventSounds_;
    platform::MenuRef soundsMenu_;
    platform::FileRef openSoundSet_ = -1;
    std::vector<std::filesystem::path> soundSetFiles_;
    std::unique_ptr<TSkyLayerTypeList> layerTypes_;
    std::unique_ptr<TItemFile> locationDatabase_;
    std::int32_t nextWindowCommand_ = kFirstWindowCommand;
    // Window-menu command to window, for every window with an item.
    std::map<std::int32_t, LWindow*> windowMenuItems_;
    LWindow* timePaletteWindow_ = nullptr;
    LWindow* planetsPaletteWindow_ = nullptr;
    LWindow* toolsPaletteWindow_ = nullptr;
    LWindow* togglerPaletteWindow_ = nullptr;
    WindowPlacement timePlacement_;
    WindowPlacement planetsPlacement_;
    WindowPlacement togglerPlacement_;
    WindowPlacement toolsPlacement_;
    bool palettesHidden_ = false;
    bool timeShownBeforeHiding_ = false;
    bool planetsShownBeforeHiding_ = false;
    bool toolsShownBeforeHiding_ = false;
    bool togglerShownBeforeHiding_ = false;
    std::int16_t fixedWindowItems_ = 0;
    // The further windows' placements, in the order of kFurtherPlacements.
    std::array<WindowPlacement, kFurtherPlacements.size()> furtherPlacements_{};
    bool forwardingAllowed_ = true;
    std::unique_ptr<TBrowserLinkInterface> browserLink_;
    std::unique_ptr<TPlugInManagerInterface> plugInManager_;
    std::unique_ptr<THoverIdentifier> hoverIdentifier_;
    // What the start-up left in the lower folders' globals.
    std::unique_ptr<TStartupGlobals> startupGlobals_;

    SavedToolTipSetting toolTipSetting_;
    SavedNewWindowDefaults newWindowDefaults_{*this};
    TOptionsDialogsService optionsDialogs_{*this};
    TCommonOptionPaneEditor commonOptionPanes_;
    TApplicationPreferencesDialogOpener preferencesDialogOpener_;
    platform::ScopedInstall<TSkyApplicationInterface> installedApplication_{this};
    platform::ScopedInstall<TEventSoundPlayer> installedSoundPlayer_{this};
    platform::ScopedInstall<TStartupProgress> installedStartupProgress_{this};
    platform::ScopedInstall<THomeDialogHost> installedHomeDialogHost_{this};
    platform::ScopedInstall<TSettingsPanelTabs> installedSettingsPanelTabs_{this};
    platform::ScopedInstall<TSelectionStyle> installedSelectionStyle_{this};
    platform::ScopedInstall<TZoomStepSetting> installedZoomStep_{this};
    platform::ScopedInstall<TApplicationShellInterface> installedShell_{this};
    platform::ScopedInstall<TToolTipSetting> installedToolTipSetting_{&toolTipSetting_};
    platform::ScopedInstall<TNewWindowDefaultsStore> installedNewWindowDefaults_{&newWindowDefaults_};
    platform::ScopedInstall<TOptionsDialogsInterface> installedOptionsDialogs_{&optionsDialogs_};
    platform::ScopedInstall<TCommonOptionPanes> installedCommonOptionPanes_{&commonOptionPanes_};
    platform::ScopedInstall<TPreferencesDialogOpener> installedPreferencesDialogOpener_{&preferencesDialogOpener_};
};

// The application object, while one exists.
TSkyApplication* TheSkyApplication();

// Whether the application object exists and its run loop is running.
bool IsApplicationRunning();
