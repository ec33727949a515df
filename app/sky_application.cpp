/*
 * Offers each command, status query and key press to the active sky view first, then handles at
 * application level what the view leaves. While the view is asked, forwardingAllowed_ is false, so
 * a request that comes back to the application goes to its own handlers instead of round in a
 * circle. Those handlers try the plug-in manager, then the Window menu's command range, then the
 * options manager's defaults while no sky state exists, then a switch, and last LDocApplication.
 * Status and execution follow the same order, so a command added to one belongs at the matching
 * place in the other. Settings changed here are written into the saved state and followed by
 * PreferencesChanged.
 */
#include "app/sky_application.h"

#include "app/event_sounds.h"
#include "app/item_file.h"
#include "app/ports/browser_link.h"
#include "app/ports/preferences_dialog.h"
#include "app/shell_services.h"
#include "app/startup_globals.h"
#include "astro/home_location.h"
#include "astro/ports/time_palette.h"
#include "astro/sky_messages.h"
#include "framework/core/pascal_string.h"
#include "framework/io/layout_presence.h"
#include "framework/windows/window.h"
#include "framework/windows/window_layering.h"
#include "graphics/compression_settings.h"
#include "platform/feature_query.h"
#include "platform/input_events.h"
#include "platform/toolbox_event_codes.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/ports/plug_ins.h"
#include "skyview/hover_identifier.h"
#include "skyview/options_manager.h"
#include "skyview/ports/palettes.h"
#include "skyview/ports/shell_dialogs.h"
#include "skyview/sky_frame_view.h"
#include "skyview/sky_state.h"
#include "skyview/sky_status_panes.h"
#include "skyview/sky_view.h"
#include "skyview/undo_history.h"
#include "skyview/standard_engine_dialogs.h"

namespace {

// Redo at the application level: "Unavailable".
constexpr std::int16_t kUnavailableList = 300;
constexpr std::int16_t kUnavailableItem = 3;
// "Show Floating Palettes" and "Hide Floating Palettes".
constexpr std::int16_t kPaletteTextsList = 10000;
constexpr std::int16_t kShowPalettesItem = 15;
constexpr std::int16_t kHidePalettesItem = 16;
// The mark of the front window's Window-menu item.
constexpr std::uint16_t kBulletMark = 0xA5;

constexpr std::uint8_t kLeftArrowCharacter = 28;
constexpr std::uint8_t kRightArrowCharacter = 29;
constexpr std::uint8_t kDownArrowCharacter = 31;

// The tool of each command 7500 to 7507.
constexpr std::int16_t kToolOfCommand[] = {0, 2, 1, 3, 5, 4, 6, 7};

// Clears the forwarding flag for the life of the object and sets it again
// on every way out, exceptions included.
class ForwardingGuard {
public:
    explicit ForwardingGuard(bool& allowed) : allowed_(allowed) { allowed_ = false; }
    // Sets the flag to true rather than to its former value. That is correct because each guard
    // here is made only after the flag was tested to be true.
    ~ForwardingGuard() { allowed_ = true; }
    ForwardingGuard(const ForwardingGuard&) = delete;
    ForwardingGuard& operator=(const ForwardingGuard&) = delete;

private:
    bool& allowed_;
};

bool NoSkyStateExists()
{
    return TSkyState::AllSkyStates().empty();
}

bool IsOrientationCommand(std::int32_t command)
{
    // A range test: it needs the orientation command numbers to stay contiguous, with Local the
    // lowest and Galactic the highest. The flip and tool tests below rest on the same rule.
    return command >= kCmdOrientLocal && command <= kCmdOrientGalactic;
}

bool IsFlipCommand(std::int32_t command)
{
    return command >= kCmdFlipHorizontal && command <= kCmdFlipNone;
}

bool IsToolCommand(std::int32_t command)
{
    // This check also bounds the index into kToolOfCommand: commands 7500 to 7507 give 0 to 7, the
    // table's eight entries. A wider range needs a longer table.
    return command >= kCmdFirstTool && command <= kCmdLastTool;
}

// The settings of a movie being recorded stay as they were until it ends.
bool MovieSettingsAvailable()
{
    // QueryFeature needs somewhere to put its answer; only the error code it returns counts here.
    std::int32_t version = 0;
    return platform::QueryFeature(platform::kFeatureMovies, version) == platform::kNoError &&
           gCurrentCompressionSettings == nullptr && !TSkyView::AnyViewRecording();
}

// Settings that apply to windows made later: a flag byte toggled.
void Toggle(std::uint8_t& flag)
{
    // Any nonzero value counts as on, so a stored 255 becomes 0 and the next toggle gives 1.
    flag = flag != 0 ? 0 : 1;
}

} // namespace

// The event sounds read a preference from the shell services, so shellServices_ must be made
// first. Members are initialised in the order the class declares them, not in the order of this
// list, so the two declarations must keep their order.
TSkyApplication::TSkyApplication(WithoutStartupSteps)
    : shellServices_(std::make_unique<TShellServices>()),
      eventSounds_(std::make_unique<TEventSounds>(shellServices_->Preferences().Preferences().soundSetLoaded))
{
}

void TSkyApplication::SetLocationDatabase(std::unique_ptr<TItemFile> database)
{
    if (locationDatabase_ != nullptr) {
        // Must come before the assignment below, which destroys the old database and leaves
        // nothing to tell that its changes are unwanted.
        locationDatabase_->DiscardChanges();
    }
    locationDatabase_ = std::move(database);
}

TSkyApplication* TheSkyApplication()
{
    // Gives null both when no application is installed and when the installed one is of another
    // class, so callers must test the result.
    return dynamic_cast<TSkyApplication*>(SkyApplication());
}

bool IsApplicationRunning()
{
    const TSkyApplication* application = TheSkyApplication();
    return application != nullptr && application->GetState() == LApplication::kStateRunning;
}

SavedStateBlock& TSkyApplication::SavedState() const
{
    return shellServices_->Preferences().SavedState();
}

bool TSkyApplication::SavedToolTipSetting::ShowsToolTips() const
{
    return LoadedPreferenceRecords().savedState.toolTips != 0;
}

void TSkyApplication::SavedNewWindowDefaults::StoreNewWindowDefaults(const NewWindowDefaults& defaults)
{
    TPreferenceStore& store = application_.ShellServices().Preferences();
    SavedStateBlock& saved = store.SavedState();
    saved.timeStepUnit = defaults.stepUnit;
    saved.timeStepCount = defaults.stepCount;
    saved.flowMode = defaults.flowMode;
    saved.defaultOrientation = defaults.orientation;
    // The tool is optional: without one, the tool saved earlier stays as it was.
    if (defaults.tool.has_value()) {
        saved.savedTool = *defaults.tool;
    }
    store.PreferencesChanged();
}

// Exactly one side answers. Once the view is asked, its answer is final even when it leaves the
// command disabled. An inactive view or an open modal window sends the question to the application
// instead.
void TSkyApplication::FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                        LPascalString255& name)
{
    TSkyView* view = ActiveSkyView();
    if (forwardingAllowed_ && view != nullptr && view->IsActive() && GetActiveModalWindow() == nullptr) {
        const ForwardingGuard guard(forwardingAllowed_);
        view->FindCommandStatus(command, enabled, usesMark, mark, name);
        return;
    }
    OwnFindCommandStatus(command, enabled, usesMark, mark, name);
}

bool TSkyApplication::ObeyCommand(std::int32_t command, void* param)
{
    if (TSkyView* view = ActiveSkyView(); forwardingAllowed_ && view != nullptr) {
        // The guard ends with this block. If the view declines, OwnObeyCommand runs with
        // forwarding allowed again, so a command issued from there can reach a view.
        const ForwardingGuard guard(forwardingAllowed_);
        if (view->ObeyCommand(command, param)) {
            return true;
        }
    }
    return OwnObeyCommand(command, param);
}

bool TSkyApplication::HandleKeyPress(const platform::ToolboxEvent& event)
{
    if (TSkyView* view = ActiveSkyView(); forwardingAllowed_ && view != nullptr && view->IsActive()) {
        const ForwardingGuard guard(forwardingAllowed_);
        if (view->HandleKeyPress(event)) {
            return true;
        }
    }
    const auto character = static_cast<std::uint8_t>(event.message & platform::kCharacterMask);
    // Without Control, Tab switches the floating palettes and other keys go to the framework. With
    // Control, three arrow keys set the time flow; Control-Tab is not special and falls to the
    // default case below.
    if ((event.modifiers & platform::kModifierControl) == 0) {
        if (character == platform::kCharTab) {
            if (palettesHidden_) {
                ShowPalettes();
            } else {
                HidePalettes();
            }
            return true;
        }
        return LDocApplication::HandleKeyPress(event);
    }
    std::int32_t flowMode = 0;
    switch (character) {
    case kLeftArrowCharacter:
        flowMode = kFlowBackward;
        break;
    case kRightArrowCharacter:
        flowMode = kFlowForward;
        break;
    case kDownArrowCharacter:
        flowMode = kFlowStopped;
        break;
    default:
        return LDocApplication::HandleKeyPress(event);
    }
    // The key counts as handled even when there is no time palette to receive the flow mode.
    if (TTimePaletteInterface* palette = TimePalette()) {
        palette->SetFlowMode(flowMode);
    }
    return true;
}

// Null means either that the palette does not exist or that the command is not one of these three.
// The Tools palette has no command here; kCmdFloatingPalettes deals with it.
LWindow* TSkyApplication::PaletteWindowOfCommand(std::int32_t command) const
{
    switch (command) {
    case kCmdToggleTimePalette:
        return timePaletteWindow_;
    case kCmdPlanetsPalette:
        return planetsPaletteWindow_;
    case kCmdDisplayPalette:
        return togglerPaletteWindow_;
    default:
        return nullptr;
    }
}

bool TSkyApplication::AnyPaletteExists() const
{
    return timePaletteWindow_ != nullptr || planetsPaletteWindow_ != nullptr || toolsPaletteWindow_ != nullptr ||
           togglerPaletteWindow_ != nullptr;
}

void TSkyApplication::OwnFindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark,
                                           std::uint16_t& mark, LPascalString255& name)
{
    // Starts from disabled and unmarked, so a path that returns early need only set what differs.
    // The mark and the name are not reset here.
    usesMark = false;
    enabled = false;
    if (TPlugInManagerInterface* plugIns = PlugInManager()) {
        plugIns->FindCommandStatus(command, enabled, usesMark, mark, name);
        // The plug-in manager has the last word only when it enables the command; otherwise the
        // search goes on.
        if (enabled) {
            return;
        }
    }
    // nextWindowCommand_ is the first number not yet given out: at 10003, commands 10000 to 10002
    // belong here. A number in the range whose window is not in the map stays disabled.
    if (command >= kFirstWindowCommand && command < nextWindowCommand_) {
        const auto found = windowMenuItems_.find(command);
        enabled = found != windowMenuItems_.end();
        usesMark = enabled;
        // The test of enabled comes first because found may be the end iterator, which must not be
        // dereferenced.
        mark = enabled && found->second == FindFrontRegularWindow() ? kBulletMark : 0;
        return;
    }
    // Without a sky state there is no view's state to act on, so option commands apply to the
    // defaults that new windows start from.
    const bool noSkyState = NoSkyStateExists();
    if (noSkyState && gOptionsManager != nullptr) {
        gOptionsManager->FindCommandStatusOnDefaults(command, enabled, usesMark, mark, name);
        if (enabled) {
            return;
        }
    }
    const SavedStateBlock& saved = SavedState();
    switch (command) {
    case kCmdRedo:
        enabled = false;
        name = LPascalString255(kUnavailableList, kUnavailableItem);
        return;
    case kCmdToggleTimePalette:
    case kCmdPlanetsPalette:
    case kCmdDisplayPalette: {
        LWindow* palette = PaletteWindowOfCommand(command);
        // The Tools palette is required because OwnObeyCommand switches these palettes through its
        // buttons. While all palettes are hidden together, none can be switched singly.
        enabled = palette != nullptr && ToolsPalette() != nullptr && !palettesHidden_;
        usesMark = true;
        mark = palette != nullptr && palette->IsVisible() ? LWindow::kCheckMark : 0;
        return;
    }
    case kCmdFloatingPalettes:
        enabled = AnyPaletteExists();
        name = LPascalString255(kPaletteTextsList, toolsPaletteWindow_ != nullptr && toolsPaletteWindow_->IsVisible()
                                                       ? kHidePalettesItem
                                                       : kShowPalettesItem);
        return;
    case TSkyFrameView::kCmdScrollBars:
    case LWindow::kCmdToggleToolbar: {
        LWindow* front = FindFrontRegularWindow();
        // With a regular window in front, these commands are not the application's. With none,
        // they show and change the saved setting.
        enabled = front == nullptr;
        usesMark = enabled;
        const std::uint8_t setting = command == LWindow::kCmdToggleToolbar ? saved.toolbar : saved.scrollBars;
        mark = enabled && setting != 0 ? LWindow::kCheckMark : 0;
        return;
    }
    case kCmdPreferences:
        enabled = PreferencesDialogOpener() != nullptr;
        return;
    case kCmdHomeLocationDialogs:
        // No menu item or action belongs to it.
        enabled = false;
        return;
    case kCmdSetHomeLocation:
        enabled = LayoutExists(kHomeLocationLayout);
        return;
    case kCmdOptions:
    case kCmdMagnitudes:
        // Not again while a modal dialog, the Options dialog among them, is
        // up.
        enabled = noSkyState && gOptionsManager != nullptr && OptionsDialogs() != nullptr
                  && GetActiveModalWindow() == nullptr;
        return;
    case kCmdOrientationSubmenu:
    case kCmdFlipSubmenu:
        // The submenu titles follow the same condition as the orientation and flip items further
        // down, so an enabled title does not open onto disabled items.
        enabled = noSkyState;
        return;
    case kCmdMovieSettings:
        enabled = MovieSettingsAvailable();
        return;
    case kCmdManual:
        enabled = !OpenableManual().empty();
        return;
    case kCmdToolTips:
        enabled = true;
        usesMark = true;
        mark = saved.toolTips != 0 ? LWindow::kCheckMark : 0;
        return;
    default:
        break;
    }
    if (IsOrientationCommand(command) || IsFlipCommand(command)) {
        enabled = noSkyState;
        usesMark = true;
        // The saved default is the command number itself, so comparing it with the command marks
        // exactly the chosen item.
        const std::int32_t chosen = IsOrientationCommand(command) ? saved.defaultOrientation : saved.defaultFlip;
        mark = command == chosen ? LWindow::kCheckMark : 0;
        return;
    }
    if (IsToolCommand(command)) {
        enabled = ToolsPalette() != nullptr;
        return;
    }
    LDocApplication::FindCommandStatus(command, enabled, usesMark, mark, name);
}

bool TSkyApplication::OwnObeyCommand(std::int32_t command, void* param)
{
    if (TPlugInManagerInterface* plugIns = PlugInManager(); plugIns != nullptr && plugIns->ObeyCommand(command)) {
        return true;
    }
    if (command >= kFirstWindowCommand && command < nextWindowCommand_) {
        SelectWindowMenuItem(command);
        // Counts as handled for every number in the range, so none of them reaches the handlers
        // below.
        return true;
    }
    if (NoSkyStateExists() && gOptionsManager != nullptr && gOptionsManager->ObeyCommandOnDefaults(command)) {
        return true;
    }
    SavedStateBlock& saved = SavedState();
    switch (command) {
    case kCmdToggleTimePalette:
    case kCmdPlanetsPalette:
    case kCmdDisplayPalette: {
        LWindow* palette = PaletteWindowOfCommand(command);
        TToolsPaletteInterface* tools = ToolsPalette();
        // The request goes to the palette's button on the Tools palette instead of to the window.
        // It asks for the opposite of the present state: a visible palette gives false. If either
        // palette is missing, nothing changes, yet the command is used up.
        if (palette != nullptr && tools != nullptr) {
            const EPaletteButton button = command == kCmdToggleTimePalette ? EPaletteButton::kTime
                                          : command == kCmdPlanetsPalette ? EPaletteButton::kPlanets
                                                                          : EPaletteButton::kDisplay;
            tools->SetPaletteButton(button, !palette->IsVisible());
        }
        return true;
    }
    case kCmdFloatingPalettes:
        // The command does what its item says, and the item follows the
        // Tools palette, which its close box may have hidden alone.
        if (toolsPaletteWindow_ != nullptr ? toolsPaletteWindow_->IsVisible() : !palettesHidden_) {
            HidePalettes();
        } else {
            ShowPalettes();
            // ShowPalettes can leave the Tools palette hidden. Showing it here makes the menu
            // item, which reads that window's visibility, change to its hiding text.
            if (toolsPaletteWindow_ != nullptr && !toolsPaletteWindow_->IsVisible()) {
                toolsPaletteWindow_->Show();
            }
        }
        return true;
    case TSkyFrameView::kCmdScrollBars:
        // Only the saved flag changes; no window is touched here.
        Toggle(saved.scrollBars);
        shellServices_->Preferences().PreferencesChanged();
        return true;
    case LWindow::kCmdToggleToolbar:
        Toggle(saved.toolbar);
        shellServices_->Preferences().PreferencesChanged();
        return true;
    case kCmdToolTips:
        Toggle(saved.toolTips);
        shellServices_->Preferences().PreferencesChanged();
        return true;
    case kCmdSetHomeLocation:
        // ObeyCommand does not consult FindCommandStatus, so the condition that enables the item
        // is tested again before the dialog runs. The movie settings below do the same.
        if (LayoutExists(kHomeLocationLayout)) {
            RunHomeLocationDialog();
        }
        return true;
    case kCmdOptions:
        if (gOptionsManager != nullptr) {
            gOptionsManager->RestoreDefaults();
            gOptionsManager->OpenOptionsDialog(nullptr, 0, false);
        }
        return true;
    case kCmdMagnitudes:
        if (gOptionsManager != nullptr) {
            gOptionsManager->RestoreDefaults();
            gOptionsManager->OpenMagnitudeDialog(nullptr);
        }
        return true;
    case kCmdMovieSettings:
        if (MovieSettingsAvailable()) {
            // The settings object lives only as long as the dialog call; this function keeps
            // nothing from it.
            TCompressionSettings settings;
            settings.ShowDialog();
        }
        return true;
    case kCmdManual:
        OpenManual();
        return true;
    case kCmdPreferences:
        // With Control held the command does nothing.
        if (TPreferencesDialogOpener* opener = PreferencesDialogOpener(); opener != nullptr && !platform::IsControlKeyDown()) {
            opener->OpenPreferencesDialog();
        }
        return true;
    default:
        break;
    }
    if (IsOrientationCommand(command)) {
        // Stores the command number, the form in which OwnFindCommandStatus compares it to place
        // the check mark.
        saved.defaultOrientation = command;
        shellServices_->Preferences().PreferencesChanged();
        return true;
    }
    if (IsFlipCommand(command)) {
        saved.defaultFlip = command;
        shellServices_->Preferences().PreferencesChanged();
        return true;
    }
    if (IsToolCommand(command)) {
        if (TToolsPaletteInterface* tools = ToolsPalette()) {
            // The table reorders some tools: command 7501 has index 1 and gives tool 2, while 7504
            // has index 4 and gives tool 5.
            tools->SetTool(kToolOfCommand[command - kCmdFirstTool]);
        }
        return true;
    }
    return LDocApplication::ObeyCommand(command, param);
}
