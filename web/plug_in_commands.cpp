/*
 * Routes menu commands to the plug-ins and works out how their menu items look. FindCommandStatus
 * and ObeyCommand both try the about, settings and window ranges first, then the telescope
 * commands, and hand what is left to the web-bookmark plug-in when there is one. Within a range
 * the plug-in is found by its index, which is the command minus the range's base. The about,
 * settings and telescope configuration calls run inside a modal bracket; the others go straight to
 * the plug-in.
 */
#include <cstdint>

#include "app/sky_application.h"
#include "astro/planet_surface_location.h"
#include "framework/commands/commander.h"
#include "framework/windows/window.h"
#include "framework/windows/window_layering.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"
#include "skyview/sky_view_commands.h"
#include "web/built_in_plug_ins.h"
#include "web/dll_plug_in.h"
#include "web/plug_in_manager.h"
#include "web/plug_in_text.h"

namespace {

// The last command of each plug-in range: indices 1 to 50.
constexpr std::int32_t kPlugInCommandsPerRange = 50;

// The plug-in index a command of the range names; 0 outside it.
std::int32_t IndexInRange(std::int32_t command, std::int32_t base)
{
    // With a base of 1000, say, command 1001 gives 1 and 1050 gives 50, while 1000 and 1051 give
    // 0. The base itself names no plug-in, which leaves 0 free to mean outside the range.
    return command > base && command <= base + kPlugInCommandsPerRange ? command - base : 0;
}

bool IsMenuTelescopeCommand(std::int32_t command)
{
    return command == TPlugInManager::kCmdTelescopeConfigure || command == TPlugInManager::kCmdTelescopeOpen ||
           command == TPlugInManager::kCmdTelescopeClose;
}

// TelescopeStatus treats these differently from the menu commands: they need an active sky view,
// and their mark is reported even when it is off.
bool IsViewTelescopeCommand(std::int32_t command)
{
    return command == kCmdTelescopeUpdateTime || command == kCmdTelescopeUpdateLocation ||
           command == TPlugInManager::kCmdTelescopeFollow || command == kCmdTelescopeSlew ||
           command == kCmdTelescopeSync;
}

// Whether the sky looks from a place on the Earth's surface.
bool LooksFromEarthSurface(const TSkyView& view)
{
    // Null for a missing location as well as for one that is not on a planet's surface, so both
    // count as not on Earth.
    const auto* location = dynamic_cast<const TPlanetSurfaceLocation*>(view.GetSkyStateObject().GetViewingLocation());
    return location != nullptr && location->IsOnEarth();
}

bool PalettesHidden()
{
    const TSkyApplication* application = TheSkyApplication();
    // Without an application object the palettes count as showing.
    return application != nullptr && application->PalettesHidden();
}

} // namespace

void TPlugInManager::FindCommandStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                       LPascalString255& name)
{
    // These two are the answer for any command no branch takes up; mark and name keep the caller's
    // values unless a branch sets them.
    enabled = false;
    usesMark = false;
    if (IndexInRange(command, TDllPlugIn::kAboutCommandBase) != 0 ||
        IndexInRange(command, TDllPlugIn::kSettingsCommandBase) != 0) {
        // Enabled without looking up the plug-in; ObeyCommand does the lookup and answers false
        // when the index has none.
        enabled = true;
        return;
    }
    if (IndexInRange(command, TDllPlugIn::kWindowCommandBase) != 0) {
        WindowItemStatus(command, enabled, usesMark, mark);
        return;
    }
    if (IsMenuTelescopeCommand(command) || IsViewTelescopeCommand(command)) {
        TelescopeStatus(command, enabled, usesMark, mark, name);
        return;
    }
    if (webBookmark_ != nullptr) {
        webBookmark_->FindCommandStatus(command, enabled, usesMark, mark, name);
    }
}

void TPlugInManager::WindowItemStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark) const
{
    const TPlugIn* plugIn = FindPlugIn(IndexInRange(command, TDllPlugIn::kWindowCommandBase));
    const LWindow* window = plugIn != nullptr ? plugIn->GetWindow() : nullptr;
    // The item then stays disabled and unmarked, as FindCommandStatus set it before calling.
    if (window == nullptr) {
        return;
    }
    // While the palettes are hidden the item is disabled for every plug-in window, floating or
    // not.
    enabled = !PalettesHidden();
    usesMark = true;
    mark = window->IsVisible() ? LWindow::kCheckMark : 0;
}

void TPlugInManager::TelescopeStatus(std::int32_t command, bool& enabled, bool& usesMark, std::uint16_t& mark,
                                     LPascalString255& name)
{
    TSkyView* view = ActiveSkyView();
    // The menu commands work without a view, the view commands do not. This test also guarantees
    // that view is not null where it is dereferenced below.
    if (telescope_ == nullptr || (IsViewTelescopeCommand(command) && view == nullptr)) {
        return;
    }
    PlugInCommandStatusBlock block {};
    block.command = command;
    // The present item text goes in with the call, because whatever the block holds afterwards
    // becomes the new name.
    SetPlugInText(block.text, name);
    if (!telescope_->Call(kPlugInTelescopeStatus, &block)) {
        return;
    }
    enabled = block.enabled != 0;
    const bool checked = block.checked != 0;
    // A view command always uses the mark, with 0 for unchecked; a menu command uses it only while
    // checked.
    usesMark = IsViewTelescopeCommand(command) || checked;
    mark = checked ? LWindow::kCheckMark : 0;
    name = PlugInText(block.text);
    // Comes after the plug-in's answer so that it overrides it: from anywhere but the Earth's
    // surface the location update stays disabled even if the plug-in allowed it.
    if (command == kCmdTelescopeUpdateLocation && !LooksFromEarthSurface(*view)) {
        enabled = false;
    }
}

bool TPlugInManager::ObeyCommand(std::int32_t command)
{
    if (const std::int32_t index = IndexInRange(command, TDllPlugIn::kAboutCommandBase); index != 0) {
        TPlugIn* plugIn = FindPlugIn(index);
        if (plugIn != nullptr) {
            CallModally(*plugIn, kPlugInAboutItem);
        }
        // True means that a plug-in was found for the command, not that its call succeeded.
        return plugIn != nullptr;
    }
    if (const std::int32_t index = IndexInRange(command, TDllPlugIn::kSettingsCommandBase); index != 0) {
        TPlugIn* plugIn = FindPlugIn(index);
        if (plugIn != nullptr) {
            CallModally(*plugIn, kPlugInSettingsItem);
        }
        return plugIn != nullptr;
    }
    if (const std::int32_t index = IndexInRange(command, TDllPlugIn::kWindowCommandBase); index != 0) {
        TPlugIn* plugIn = FindPlugIn(index);
        if (plugIn != nullptr) {
            plugIn->ToggleWindow();
        }
        return plugIn != nullptr;
    }
    // Of the view telescope commands only the follow command is carried out here; the other four
    // fall through to the last line.
    if (IsMenuTelescopeCommand(command) || command == kCmdTelescopeFollow) {
        return ObeyTelescopeCommand(command);
    }
    return webBookmark_ != nullptr && webBookmark_->ObeyCommand(command);
}

bool TPlugInManager::ObeyTelescopeCommand(std::int32_t command)
{
    if (telescope_ == nullptr) {
        return false;
    }
    switch (command) {
    case kCmdTelescopeConfigure:
        CallModally(*telescope_, kPlugInTelescopeConfigure);
        break;
    case kCmdTelescopeOpen:
        telescope_->Call(kPlugInTelescopeOpen, nullptr);
        break;
    case kCmdTelescopeClose:
        telescope_->Call(kPlugInTelescopeClose, nullptr);
        break;
    // Only the follow command can arrive here, as ObeyCommand lets through nothing else beyond the
    // three cases above.
    default:
        telescope_->Call(kPlugInTelescopeFollow, nullptr);
        break;
    }
    // The call may have changed what TelescopeStatus would report, so the menu items are marked
    // for a fresh look, even after a failed call.
    LCommander::SetUpdateCommandStatus(true);
    return true;
}

void TPlugInManager::CallModally(TPlugIn& plugIn, std::int32_t selector)
{
    // Lasts until the plug-in returns; Call turns an exception into a false result, so the bracket
    // ends in the ordinary way.
    const LModalBracket bracket;
    plugIn.Call(selector, nullptr);
}
