/*
 * Answers and carries out the menu commands of a sky, and posts its undoable actions. A command is
 * offered to the layers first, then to the sky options, then to the state's own switch and last to
 * LCommander; FindCommandStatus and ObeyCommand follow the same order, so the one that enables a
 * command is also asked first to obey it. Changes of options pass through UseOptions, which works
 * on the shared gOptionsManager: the sky's options are captured into it, kept for undo, replaced
 * by the read, and applied back to the sky.
 */
#include <memory>

#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/time_flow.h"
#include "framework/commands/undoable_action.h"
#include "framework/io/handle_stream.h"
#include "framework/ports/program_values.h"
#include "framework/windows/alerts.h"
#include "framework/windows/window.h"
#include "framework/windows/window_layering.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/ports/toggler_palette.h"
#include "skyview/options_manager.h"
#include "skyview/ports/palettes.h"
#include "skyview/ports/shell_dialogs.h"
#include "skyview/settings_action.h"
#include "skyview/sky_state.h"
#include "skyview/undo_history.h"
#include "skyview/undo_text_items.h"
#include "skyview/view_action.h"

namespace {

// The Options dialog opens on its first panel, for the sky state.
constexpr std::int32_t kFirstOptionsPanel = 0;
// "Save Options As Default": the question, its title and its OK button.
constexpr std::int16_t kSaveDefaultQuestion = 19;
constexpr std::int16_t kSaveDefaultTitle = 20;
constexpr std::int16_t kSaveDefaultButton = 21;
constexpr std::int16_t kDefaultCancelButton = 0x7FFF;
// The Use Options submenu is worth showing past its fixed items: "Default",
// the separator and "Other...".
constexpr std::int32_t kFixedUseOptionsItems = 3;

// Relies on the orientation commands being numbered without foreign commands between the two ends.
bool IsSkyOrientationCommand(std::int32_t command)
{
    return command >= kCmdOrientLocal && command <= kCmdOrientGalactic;
}

// Both ends count: 4701 to 4749 gives 49 commands, and 4750 is no longer one of them.
bool IsSkyOptionsFileCommand(std::int32_t command)
{
    return command >= kCmdFirstOptionsFile && command <= kCmdLastOptionsFile;
}

// Like the two readers below, uses gOptionsManager unchecked, because UseOptions has tested it
// before calling. It cannot report failure, and UseOptions builds on that when it clears the
// trails beforehand.
bool ReadDefaultOptions(std::int32_t /*command*/)
{
    gOptionsManager->LoadDefaults();
    return true;
}

bool ReadOtherOptions(std::int32_t /*command*/)
{
    return gOptionsManager->OpenOtherOptionsFile();
}

bool ReadOptionsItem(std::int32_t command)
{
    return gOptionsManager->UseOptionsItem(command);
}

} // namespace

// The first layer that leaves enabled true ends the search. A layer that does not touch enabled
// passes on the caller's value, so a true coming in would count as that layer's answer.
void TSkyState::FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                  LPascalString255& name)
{
    // The answers of layers and options that did not take the command are
    // not this state's.
    const bool askedUsesMark = usesMark;
    const std::uint16_t askedMark = mark;
    bool found = false;
    for (TSkyLayer* layer : layers_) {
        layer->FindCommandStatus(command, enabled, usesMark, mark, name);
        if (enabled) {
            found = true;
            break;
        }
    }
    if (!found) {
        skyOptions_.FindCommandStatus(command, this, enabled, usesMark, mark, name);
        found = enabled;
    }
    if (!found) {
        usesMark = askedUsesMark;
        mark = askedMark;
        switch (command) {
        case kCmdViewingLocation:
            enabled = LocationDialogOpener() != nullptr;
            break;
        case kCmdReturnHome:
            enabled = ToolsPalette() != nullptr;
            break;
        case kCmdOptions:
        case kCmdMagnitudes:
            enabled = OptionsDialogs() != nullptr;
            break;
        case kCmdUseDefaultOptions:
        case kCmdSaveOptionsAs:
        case kCmdUseOtherOptions:
        case kCmdSaveOptionsAsDefault:
            enabled = gOptionsManager != nullptr;
            break;
        case kCmdUseOptionsSubmenu:
            // With 3 items there are only the fixed ones and the submenu is disabled; a fourth
            // enables it.
            enabled = gOptionsManager != nullptr && gOptionsManager->CountUseOptionsItems() > kFixedUseOptionsItems;
            break;
        case kCmdOrientationSubmenu:
            enabled = true;
            break;
        default:
            if (IsSkyOptionsFileCommand(command)) {
                enabled = gOptionsManager != nullptr;
            } else if (IsSkyOrientationCommand(command)) {
                enabled = true;
                usesMark = true;
                // The current orientation comes from the frames through GetOrientation, so just
                // the matching command gets the check mark; the others get 0, which clears theirs.
                mark = command == GetOrientation() ? LWindow::kCheckMark : 0;
            } else {
                LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
            }
            break;
        }
    }
    // Comes last so that it overrides the answers of layers and options as well: while a modal
    // window is up, no command of the sky is enabled.
    if (GetActiveModalWindow() != nullptr) {
        enabled = false;
    }
}

// Without a super-commander there is nobody to ask, and the removal is allowed.
bool TSkyState::AllowSubCommanderRemoval(LCommander* sub)
{
    LCommander* super = GetSuperCommander();
    return super == nullptr || super->AllowSubCommanderRemoval(sub);
}

// True means that the command was taken, not that it succeeded: a missing palette, dialog or
// options manager, or an options file that did not load, still ends the search here and keeps the
// command from LCommander.
bool TSkyState::ObeyCommand(std::int32_t command, void* param)
{
    for (TSkyLayer* layer : layers_) {
        if (layer->ObeyCommand(command)) {
            return true;
        }
    }
    if (skyOptions_.ObeyCommand(command, this)) {
        return true;
    }
    switch (command) {
    case kCmdViewingLocation:
        if (TLocationDialogOpener* opener = LocationDialogOpener()) {
            opener->OpenLocationDialog(*this);
        }
        return true;
    case kCmdReturnHome:
        if (TToolsPaletteInterface* tools = ToolsPalette()) {
            tools->ClickHome();
        }
        return true;
    case kCmdOptions:
        if (TOptionsDialogsInterface* dialogs = OptionsDialogs()) {
            // The options manager takes this sky's options before the dialog opens, so that it
            // does not hold those of another sky.
            CaptureOptions();
            dialogs->OpenOptionsDialog(this, kFirstOptionsPanel, false);
        }
        return true;
    case kCmdMagnitudes:
        if (TOptionsDialogsInterface* dialogs = OptionsDialogs()) {
            CaptureOptions();
            dialogs->OpenMagnitudeDialog(this);
        }
        return true;
    case kCmdUseDefaultOptions:
        UseOptions(ReadDefaultOptions, command);
        return true;
    case kCmdSaveOptionsAs:
        if (gOptionsManager != nullptr) {
            CaptureOptions();
            gOptionsManager->SaveOptionsAs();
        }
        return true;
    // These only open submenus; taking them without any action keeps them from being passed
    // further up.
    case kCmdUseOptionsSubmenu:
    case kCmdOrientationSubmenu:
        return true;
    case kCmdUseOtherOptions:
        UseOptions(ReadOtherOptions, command);
        return true;
    case kCmdSaveOptionsAsDefault:
        SaveOptionsAsDefault();
        return true;
    default:
        break;
    }
    if (IsSkyOptionsFileCommand(command)) {
        UseOptions(ReadOptionsItem, command);
        return true;
    }
    if (IsSkyOrientationCommand(command)) {
        // The command number itself is the message. No orientation is stored here; that is left to
        // the listeners, and the toggler palette is refreshed after they have had their turn.
        BroadcastMessage(command, nullptr);
        RefreshTogglerPalette();
        return true;
    }
    return LCommander::ObeyCommand(command, param);
}

void TSkyState::CaptureOptions()
{
    if (gOptionsManager != nullptr) {
        gOptionsManager->CaptureFromSkyState(*this);
    }
}

bool TSkyState::UseOptionsFile(const std::filesystem::path& file)
{
    // The lambda may hold the path by reference because UseOptions calls it before returning and
    // does not keep it. Passing the "Other..." command also keeps the orbit flags and trails,
    // which only the default command clears.
    return UseOptions([&file](std::int32_t) { return gOptionsManager->ReadOptionsFile(file); }, kCmdUseOtherOptions);
}

// The order matters: the sky's options are captured, written to a stream, and only then
// overwritten by read(). Writing after the read would keep the new options, and undo would have
// nothing to go back to.
bool TSkyState::UseOptions(const std::function<bool(std::int32_t)>& read, std::int32_t command)
{
    if (gOptionsManager == nullptr) {
        return false;
    }
    CaptureOptions();
    auto kept = std::make_unique<LHandleStream>();
    gOptionsManager->WriteOptionSets(*kept, kCurrentStreamVersion);
    // Done ahead of the read, which is possible because the reader of this command always returns
    // true; for a reader that can fail, the trails would be lost although no options changed.
    if (command == kCmdUseDefaultOptions && rootBody_ != nullptr) {
        rootBody_->ClearShowOrbitFlags();
        rootBody_->DeleteTrailsA();
        rootBody_->DeleteTrailsB();
    }
    // A file that could not be read leaves the sky and its history as they
    // were; the kept options go.
    if (!read(command)) {
        return false;
    }
    gOptionsManager->ApplyToSkyState(*this, false);
    // The action takes over the stream with the former options. It is posted after they have been
    // replaced, so the new options are already in effect when it enters the history.
    PostAction(std::make_unique<TSettingsAction>(std::move(kept), this, kOptionsChangeItem, true));
    if (TPlanetsPaletteInterface* planets = PlanetsPalette(); planets != nullptr && planets->IsShown()) {
        planets->RefreshList();
    }
    return true;
}

void TSkyState::SaveOptionsAsDefault()
{
    if (gOptionsManager == nullptr) {
        return;
    }
    // Declining the question leaves both the stored window defaults and the option defaults
    // untouched.
    if (!ShowCautionAlert(kProgramNotesList, kSaveDefaultQuestion, kSaveDefaultTitle, kSaveDefaultButton,
                          kDefaultCancelButton)) {
        return;
    }
    if (TNewWindowDefaultsStore* store = NewWindowDefaultsStore()) {
        NewWindowDefaults defaults;
        // Only there to receive the step length that GetStep also returns; the count and unit go
        // into the defaults, the length does not.
        double length = 0.0;
        clock_->GetStep(length, defaults.stepCount, defaults.stepUnit);
        defaults.flowMode = clock_->GetFlowMode();
        defaults.orientation = GetOrientation();
        // Without a tools palette the tool keeps the value that NewWindowDefaults starts with.
        if (const TToolsPaletteInterface* tools = ToolsPalette()) {
            defaults.tool = tools->GetTool();
        }
        store->StoreNewWindowDefaults(defaults);
    }
    // Captured first, so that the defaults saved are the options of this sky and not what the
    // manager last held.
    CaptureOptions();
    gOptionsManager->SaveDefaults();
}

// Ownership leaves with release(), so the action must not be used here after the post.
void TSkyState::PostAction(std::unique_ptr<LUndoableAction> action)
{
    lastActionTag_ = kNoActionTag;
    LCommander::PostAction(action.release());
}

void TSkyState::PostActionWithTag(std::unique_ptr<TViewAction> action)
{
    // Read before the post, because release() gives the action away and it may no longer exist
    // afterwards. The action must not be null.
    const platform::FourCC tag = action->GetTag();
    // Goes to the base class directly, past this class's own PostAction, which would blank the
    // tag; the new tag is stored once the post is done.
    LCommander::PostAction(action.release());
    lastActionTag_ = tag;
}
