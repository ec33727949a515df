/*
 * Manages the Window menu, the four palettes and their saved placements, and the About and Credits
 * windows. A table from command number to window stands behind the menu and works without a menu
 * bar. Hiding the palettes records which were visible, and showing them or saving their placements
 * relies on that record. About and Credits share aboutWindow_ and aboutLayoutID_, so one of them
 * is open at a time; their controls report to ListenToMessage, which closes a window, goes from
 * About to Credits, or opens a web page or the manual.
 */
#include "app/sky_application.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/ports/browser_link.h"
#include "app/shell_services.h"
#include "astro/ports/time_palette.h"
#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/controls/control.h"
#include "framework/core/pascal_string.h"
#include "framework/panes/layout_reader.h"
#include "framework/windows/dialog_handler.h"
#include "framework/windows/window.h"
#include "platform/code_exception.h"
#include "platform/deferred_destruction.h"
#include "platform/error_codes.h"
#include "platform/four_cc.h"
#include "platform/resource_manager.h"
#include "platform/text_encoding.h"
#include "platform/window_minimized.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/datafolder/data_subfolder.h"
#include "skydata/ports/plug_ins.h"
#include "skydata/ports/toggler_palette.h"
#include "skyview/ports/palettes.h"

namespace {

// The Window menu of the menu bar.
constexpr std::int16_t kWindowMenuID = 11;

// The About window (also the splash) and the Credits window.
constexpr std::int16_t kAboutLayout = 3021;
constexpr std::int16_t kCreditsLayout = 3020;
// Their version caption, its texts (the program files' list), and the pane
// covering the About window that closes it when clicked.
constexpr std::int32_t kVersionPane = static_cast<std::int32_t>(platform::MakeFourCC("Vers"));
constexpr std::int32_t kMsgClickAway = static_cast<std::int32_t>(platform::MakeFourCC("Away"));
constexpr std::int16_t kCreditsVersionItem = 7;
// The button sound, and the web addresses a control of the About window
// opens by its user constant.
constexpr std::int16_t kButtonSound = 9090;
constexpr std::int16_t kWebEndpointsList = 10031;
// The manual's file name in that list, a page of the program's data folder.
constexpr std::int16_t kManualFileItem = 3;

LMenu* WindowMenu()
{
    return gMenuBarRegistry != nullptr ? gMenuBarRegistry->FindMenu(kWindowMenuID) : nullptr;
}

void ShowPalette(LWindow* palette, bool shown)
{
    if (palette != nullptr && shown) {
        palette->Show();
    }
}

// Hides the palette when it is shown; answers whether it was.
bool HidePalette(LWindow* palette)
{
    if (palette == nullptr || !palette->IsVisible()) {
        return false;
    }
    palette->Hide();
    return true;
}

} // namespace

// The table keeps a plain pointer, so the window must be taken out with RemoveWindowMenuItem
// before it is destroyed; SelectWindowMenuItem would otherwise use a dead pointer. A window that
// already has an item is not added twice.
void TSkyApplication::AddWindowMenuItem(LWindow& window)
{
    if (FindWindowMenuItem(window) != 0) {
        return;
    }
    // The number is taken before the counter moves on: with the counter at 500, this window gets
    // 500 and the next new one 501.
    const std::int32_t command = nextWindowCommand_++;
    windowMenuItems_[command] = &window;
    if (LMenu* menu = WindowMenu()) {
        LPascalString255 title;
        window.GetDescriptor(title);
        menu->InsertItem(title, command, menu->CountItems());
    }
}

void TSkyApplication::RemoveWindowMenuItem(LWindow& window)
{
    for (auto entry = windowMenuItems_.begin(); entry != windowMenuItems_.end(); ++entry) {
        if (entry->second != &window) {
            continue;
        }
        if (LMenu* menu = WindowMenu()) {
            // The item is looked up by command because its index shifts as other items come and
            // go; 0 means the menu has no such item.
            if (const std::int16_t item = menu->IndexFromCommand(entry->first); item != 0) {
                menu->DeleteItem(item);
            }
        }
        // Erasing makes the iterator invalid, so the loop must end here.
        windowMenuItems_.erase(entry);
        return;
    }
}

// Answers the item's index in the menu, or 0 for a window not in the table. Callers that only test
// for zero also work without a menu, where a listed window gives 1.
std::int16_t TSkyApplication::FindWindowMenuItem(LWindow& window) const
{
    for (const auto& [command, itemWindow] : windowMenuItems_) {
        if (itemWindow != &window) {
            continue;
        }
        const LMenu* menu = WindowMenu();
        // Without a menu bar the item exists only in the table.
        return menu != nullptr ? menu->IndexFromCommand(command) : static_cast<std::int16_t>(1);
    }
    return 0;
}

void TSkyApplication::SelectWindowMenuItem(std::int32_t command)
{
    const auto found = windowMenuItems_.find(command);
    if (found == windowMenuItems_.end()) {
        return;
    }
    LWindow* window = found->second;
    if (platform::HostWindow* host = window->GetHostWindow(); host != nullptr && platform::IsWindowMinimized(*host)) {
        platform::RestoreMinimizedWindow(*host);
    }
    window->Select();
}

void TSkyApplication::SetPaletteWindows(LWindow* time, LWindow* planets, LWindow* tools, LWindow* toggler)
{
    timePaletteWindow_ = time;
    planetsPaletteWindow_ = planets;
    toolsPaletteWindow_ = tools;
    togglerPaletteWindow_ = toggler;
}

// Each flag holds whether its palette was visible just now, which ShowPalettes uses to bring back
// those alone. Calling this again before ShowPalettes would find the palettes hidden and overwrite
// the flags with false.
void TSkyApplication::HidePalettes()
{
    LCommander::SwitchTarget(this);
    palettesHidden_ = true;
    timeShownBeforeHiding_ = HidePalette(timePaletteWindow_);
    planetsShownBeforeHiding_ = HidePalette(planetsPaletteWindow_);
    togglerShownBeforeHiding_ = HidePalette(togglerPaletteWindow_);
    toolsShownBeforeHiding_ = HidePalette(toolsPaletteWindow_);
    if (TPlugInManagerInterface* plugIns = PlugInManager()) {
        plugIns->HideFloatingWindows();
    }
}

void TSkyApplication::ShowPalettes()
{
    palettesHidden_ = false;
    ShowPalette(timePaletteWindow_, timeShownBeforeHiding_);
    ShowPalette(planetsPaletteWindow_, planetsShownBeforeHiding_);
    ShowPalette(togglerPaletteWindow_, togglerShownBeforeHiding_);
    ShowPalette(toolsPaletteWindow_, toolsShownBeforeHiding_);
    if (TPlugInManagerInterface* plugIns = PlugInManager()) {
        plugIns->ShowFloatingWindows();
    }
}

// Returns a reference, so a caller can change the stored placement itself. An id found in neither
// the switch nor kFurtherPlacements ends in ThrowCode.
WindowPlacement& TSkyApplication::Placement(std::int32_t id)
{
    switch (id) {
    case kToolsPlacementId:
        return toolsPlacement_;
    case kTimePlacementId:
        return timePlacement_;
    case kPlanetsPlacementId:
        return planetsPlacement_;
    case kTogglerPlacementId:
        return togglerPlacement_;
    default:
        break;
    }
    for (std::size_t index = 0; index < kFurtherPlacements.size(); ++index) {
        if (kFurtherPlacements[index].id == id) {
            return furtherPlacements_[index];
        }
    }
    platform::ThrowCode(platform::kCodeAssertion);
}

void TSkyApplication::SavePalettePlacements()
{
    // Hidden palettes are shown again first, so that the placements are taken with the palettes as
    // they were before hiding.
    if (palettesHidden_) {
        ShowPalettes();
    }
    // A palette that does not exist keeps its placement as loaded or
    // defaulted, so every placement is written.
    if (TToolsPaletteInterface* tools = ToolsPalette(); tools != nullptr && toolsPaletteWindow_ != nullptr) {
        tools->StorePlacement(toolsPlacement_);
    }
    if (TTimePaletteInterface* palette = TimePalette(); palette != nullptr && timePaletteWindow_ != nullptr) {
        palette->StorePlacement(timePlacement_);
    }
    if (TPlanetsPaletteInterface* planets = PlanetsPalette(); planets != nullptr && planetsPaletteWindow_ != nullptr) {
        planets->StorePlacement(planetsPlacement_);
    }
    if (TTogglerPaletteInterface* toggler = TogglerPalette(); toggler != nullptr && togglerPaletteWindow_ != nullptr) {
        toggler->StorePlacement(togglerPlacement_);
    }
    TPreferenceStore& store = shellServices_->Preferences();
    for (const std::int32_t id : {kToolsPlacementId, kTimePlacementId, kPlanetsPlacementId, kTogglerPlacementId}) {
        store.SaveWindowPlacement(id, Placement(id));
    }
    for (std::size_t index = 0; index < kFurtherPlacements.size(); ++index) {
        store.SaveWindowPlacement(kFurtherPlacements[index].id, furtherPlacements_[index]);
    }
}

void TSkyApplication::ShowAboutBox()
{
    if (aboutWindow_ == nullptr) {
        ShowAboutLayout(kAboutLayout, kVersionTextItem);
    }
}

void TSkyApplication::ShowAboutLayout(std::int16_t layoutID, std::int16_t versionItem)
{
    LWindow* window = CreateWindow(layoutID, this);
    // Throwing here leaves aboutWindow_ and aboutLayoutID_ as they were, so a failed creation does
    // not block the next ShowAboutBox.
    platform::ThrowIfNull(window, platform::kCodeNilObject);
    aboutWindow_ = window;
    aboutLayoutID_ = layoutID;
    LinkListenersToControls(this, window, layoutID);
    if (LPane* version = window->FindPaneByID(kVersionPane)) {
        version->SetDescriptor(LPascalString255(kProgramFilesTextsList, versionItem));
    }
    window->Show();
}

void TSkyApplication::CloseAboutWindow()
{
    LWindow* window = aboutWindow_;
    if (window == nullptr) {
        return;
    }
    // Both members are cleared before the window is touched, so a nested call finds nothing to
    // close.
    aboutWindow_ = nullptr;
    aboutLayoutID_ = 0;
    window->Hide();
    if (window->IsOnDuty()) {
        LCommander::SwitchTarget(this);
    }
    // The call can come from a control inside this very window, through ListenToMessage, so the
    // window is detached here and left to DeferDelete rather than deleted while its control is
    // still at work.
    window->SetSuperCommander(nullptr);
    platform::DeferDelete(window);
}

void TSkyApplication::ListenToMessage(std::int32_t message, void* param)
{
    if (message == kMsgClickAway) {
        CloseAboutWindow();
        return;
    }
    if (message == LDialogHandler::kMsgOK) {
        PlayEventSound(kButtonSound);
        // Read before CloseAboutWindow sets aboutLayoutID_ to 0. OK in About thus leads to
        // Credits, and OK in Credits just closes it.
        const bool wasAbout = aboutLayoutID_ == kAboutLayout;
        CloseAboutWindow();
        if (wasAbout) {
            ShowAboutLayout(kCreditsLayout, kCreditsVersionItem);
        }
        return;
    }
    if (message == kMsgRadioTurnedOn && param != nullptr) {
        auto* control = static_cast<LControl*>(param);
        const std::int32_t entry = control->GetUserCon();
        // Switching the control off again lets the next click turn it on and send the message once
        // more. Its user constant picks the target: 3 opens the manual, another number is an item
        // of the address list.
        control->SetValue(0);
        if (entry == kManualFileItem) {
            OpenManual();
            return;
        }
        // An entry left empty names no endpoint.
        const std::string address = platform::IndexedString(kWebEndpointsList, static_cast<std::int16_t>(entry));
        if (TBrowserLinkInterface* link = BrowserLink(); link != nullptr && !address.empty()) {
            link->OpenURL(address);
        }
    }
}

std::filesystem::path TSkyApplication::OpenableManual()
{
    const TBrowserLinkInterface* link = BrowserLink();
    const std::string name = platform::IndexedString(kWebEndpointsList, kManualFileItem);
    if (link == nullptr || !link->HasClient() || name.empty()) {
        return {};
    }
    const std::filesystem::path manual = gProgramDataFolder() / platform::Win1252ToUtf8(name);
    // With an error_code the file test answers false on failure instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(manual, error) ? manual : std::filesystem::path();
}

void TSkyApplication::OpenManual()
{
    const std::filesystem::path manual = OpenableManual();
    if (!manual.empty()) {
        // BrowserLink() is not tested again, because a path that is not empty means OpenableManual
        // found a link with a client.
        BrowserLink()->OpenPath(manual);
    }
}
