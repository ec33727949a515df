/*
 * Builds the plug-in list once, keeps it for the manager's life and empties it in load order. The
 * constructor's order matters: libraries load first because an initialise call may note the marker
 * that the web-bookmark plug-in depends on, and the menus come last because they depend on whether
 * a plug-in claimed the telescope. plugIns_ owns the objects; telescope_ and webBookmark_ only
 * point at them.
 */
#include "web/plug_in_manager.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/plug_in_menus.h"
#include "app/ports/browser_link.h"
#include "framework/commands/menu_bar_registry.h"
#include "platform/code_exception.h"
#include "web/built_in_plug_ins.h"
#include "web/dll_plug_in.h"

TPlugInManager::TPlugInManager()
{
    LoadLibraries();
    AddBuiltInPlugIns();
    CollectObjectTests();
    SetUpMenus();
}

TPlugInManager::~TPlugInManager()
{
    telescope_ = nullptr;
    webBookmark_ = nullptr;
    // Resetting one by one fixes the order of destruction, which clearing the vector alone would
    // leave open.
    for (std::unique_ptr<TPlugIn>& plugIn : plugIns_) {
        plugIn.reset();
    }
    plugIns_.clear();
}

void TPlugInManager::AddBuiltInPlugIns()
{
    if (gMouseInfoPlugInFactory != nullptr) {
        if (std::unique_ptr<TPlugIn> mouseInfo = gMouseInfoPlugInFactory()) {
            AddPlugIn(std::move(mouseInfo));
        }
    }
    if (markerAnswered_ && gWebBookmarkPlugInFactory != nullptr) {
        if (std::unique_ptr<TPlugIn> bookmarks = gWebBookmarkPlugInFactory(markerResourceFile_)) {
            webBookmark_ = dynamic_cast<TWebBookmarkCommands*>(AddPlugIn(std::move(bookmarks)));
        }
    }
}

TPlugIn* TPlugInManager::AddPlugIn(std::unique_ptr<TPlugIn> plugIn)
{
    // The index is spent even if initialising fails, so it can differ from the list position: if
    // plug-in 1 fails, plug-in 2 sits at position 0.
    const std::int16_t index = nextIndex_++;
    try {
        plugIn->Initialise(index, *this);
    } catch (...) {
        // The role may have been claimed before the failure, and the pointer would dangle once the
        // object goes.
        if (telescope_ == plugIn.get()) {
            telescope_ = nullptr;
        }
        std::fprintf(stderr, "orvanta: plug-in %s did not initialise\n", plugIn->GetName().c_str());
        // The library is moved out first so that its code stays loaded after the object is
        // destroyed on return.
        if (auto* library = dynamic_cast<TDllPlugIn*>(plugIn.get())) {
            retiredLibraries_.push_back(library->TakeLibrary());
        }
        return nullptr;
    }
    plugIns_.push_back(std::move(plugIn));
    return plugIns_.back().get();
}

void TPlugInManager::NoteWebBookmarkMarker(platform::FileRef resourceFile)
{
    markerAnswered_ = true;
    markerResourceFile_ = resourceFile;
    // The web-bookmark feature reaches the browser from now on.
    if (TBrowserLinkInterface* link = BrowserLink()) {
        link->CreateClient();
    }
}

void TPlugInManager::ClaimTelescopeRole(TPlugIn& plugIn)
{
    if (telescope_ != nullptr) {
        platform::ThrowCode(kTelescopeTakenError);
    }
    telescope_ = &plugIn;
}

TPlugIn* TPlugInManager::FindPlugIn(std::int32_t index) const
{
    const auto found = std::find_if(plugIns_.begin(), plugIns_.end(), [index](const std::unique_ptr<TPlugIn>& plugIn) {
        return plugIn->GetIndex() == index;
    });
    return found != plugIns_.end() ? found->get() : nullptr;
}

void TPlugInManager::SetUpMenus()
{
    if (gMenuBarRegistry != nullptr) {
        SetUpPlugInMenus(*gMenuBarRegistry, telescope_ != nullptr);
    }
}

std::unique_ptr<TPlugInManagerInterface> MakePlugInManager()
{
    return std::make_unique<TPlugInManager>();
}
