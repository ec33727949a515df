/*
 * Makes a plug-in's first call and turns its answers into a window, idle time, menu items and a
 * sky layer. The block goes out with acceptable defaults, and a refused answer throws before the
 * manager, the menus or the layer list has been touched. The accepted wishes are then carried out
 * one by one. A plug-in that gets a window is told about it in a second call, before the window's
 * menu item is added.
 */
#include <cstdint>

#include "framework/panes/pane.h"
#include "framework/windows/window.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/resource_manager.h"
#include "web/plug_in.h"
#include "web/plug_in_manager.h"
#include "web/plug_in_text.h"

namespace {

// The interface levels a plug-in may answer: this one, the two before it
// (same layout), and the web-bookmark marker.
bool IsAcceptedPlugInAnswer(std::int32_t answer)
{
    return (answer >= kPlugInOldestInterfaceVersion && answer <= kPlugInInterfaceVersion) ||
           answer == kPlugInWebBookmarkMarker;
}

// The selector 0 call with the plug-in's own resource file current.
bool CallInitialise(TPlugIn& plugIn, platform::FileRef ownFile, PlugInInitBlock& block)
{
    // Call also keeps the current resource file, but it starts after the switch below and would
    // only come back to the plug-in's file, so the host's file is restored here.
    const platform::FileRef hostFile = platform::CurrentResourceFile();
    if (ownFile > 0) {
        platform::UseResourceFile(ownFile);
    }
    const bool answered = plugIn.Call(kPlugInInitialise, &block);
    if (hostFile > 0) {
        platform::UseResourceFile(hostFile);
    }
    return answered;
}

} // namespace

void TPlugIn::Initialise(std::int16_t index, TPlugInManager& manager)
{
    index_ = index;
    PlugInInitBlock block {};
    block.version = kPlugInInterfaceVersion;
    // The block starts out acceptable: a plug-in that leaves the version and this byte alone
    // passes, and one that wants to refuse must clear the byte.
    block.ok = 1;
    if (!CallInitialise(*this, OwnResourceFile(), block) || block.ok == 0 || !IsAcceptedPlugInAnswer(block.version)) {
        platform::ThrowCode(platform::kCodeAssertion);
    }
    if (block.version == kPlugInWebBookmarkMarker) {
        manager.NoteWebBookmarkMarker(OwnResourceFile());
    }
    // A plug-in that answers an older level cannot claim the role, whatever its flag holds.
    if (block.version >= kPlugInTelescopeInterfaceVersion && block.claimsTelescope != 0) {
        manager.ClaimTelescopeRole(*this);
    }
    if (block.wantsWindow != 0) {
        TakeWindowWish(block);
    }
    if (block.wantsIdle != 0) {
        StartIdling();
    }
    const LPascalString255 menuText = PlugInText(block.menuText);
    AddAboutItem(index, menuText);
    if (block.wantsSettingsItem != 0) {
        AddSettingsItem(index, menuText);
    }
    if (block.layerOrder != 0) {
        AddSkyLayer(block.layerOrder);
    }
}

void TPlugIn::TakeWindowWish(const PlugInInitBlock& block)
{
    floats_ = block.windowFloats != 0;
    window_ = MakeWindow(block, kWindowAttributes | (floats_ ? kFloatingWindowAttributes : 0));
    // Without a window there is neither a window-made call nor a menu item to toggle it.
    if (window_ == nullptr) {
        return;
    }
    SDimension16 size;
    window_->GetFrameSize(size);
    PlugInWindowRecord record {};
    record.windowToken = reinterpret_cast<std::uintptr_t>(window_);
    // The first two elements stay 0, so a window 200 high and 300 wide is described as 0, 0, 200,
    // 300.
    record.content[2] = size.height;
    record.content[3] = size.width;
    // The result is not read: the window exists by now, so its menu item is added even if this
    // call failed.
    Call(kPlugInWindowMade, &record);
    AddWindowItem(index_, PlugInText(block.windowName));
}
