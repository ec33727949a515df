/*
 * Connects a plug-in held in a shared library to the program. Operations go through the entry
 * point found in that library, and the plug-in's menu items get a command number made of a base
 * plus its index. The object keeps the library, unless TakeLibrary moves it out, and closes its
 * resource file, when it has one, on destruction.
 */
#include "web/dll_plug_in.h"

#include <utility>

#include "app/plug_in_menus.h"
#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "platform/resource_manager.h"
#include "web/plug_in_menu_items.h"

// entry_ is looked up in the member because the parameter has been moved from; library_ must
// therefore stay declared before entry_.
TDllPlugIn::TDllPlugIn(std::string name, platform::SharedLibrary library, platform::FileRef resourceFile)
    : TPlugIn(std::move(name)),
      library_(std::move(library)),
      entry_(reinterpret_cast<PlugInEntryPoint>(library_.Symbol(ORVANTA_PLUG_IN_ENTRY_NAME))),
      resourceFile_(resourceFile)
{
}

TDllPlugIn::~TDllPlugIn()
{
    // The shut-down call has to come before Close, while the entry point's code is still loaded; a
    // plug-in whose Initialise did not finish is not sent it.
    if (initialised_) {
        Call(kPlugInShutDown, nullptr);
    }
    DeleteWindow();
    library_.Close();
    if (resourceFile_ > 0) {
        platform::CloseResourceFile(resourceFile_);
    }
}

void TDllPlugIn::Initialise(std::int16_t index, TPlugInManager& manager)
{
    TPlugIn::Initialise(index, manager);
    initialised_ = true;
}

void TDllPlugIn::AddAboutItem(std::int16_t index, const LPascalString& text)
{
    InsertPlugInMenuItem(kAboutPlugInMenuId, text, kAboutCommandBase + index, index);
}

void TDllPlugIn::AddSettingsItem(std::int16_t index, const LPascalString& text)
{
    InsertPlugInMenuItem(kPlugInMenuId, text, kSettingsCommandBase + index, index);
}

void TDllPlugIn::AddWindowItem(std::int16_t index, const LPascalString& text)
{
    AppendPlugInWindowItem(index, text);
}

std::int32_t TDllPlugIn::DoOperation(std::int32_t selector, void* block)
{
    return entry_ != nullptr ? entry_(selector, block) : 0;
}

platform::SharedLibrary TDllPlugIn::TakeLibrary()
{
    return std::move(library_);
}

platform::FileRef TDllPlugIn::OwnResourceFile() const
{
    return resourceFile_ > 0 ? resourceFile_ : TPlugIn::OwnResourceFile();
}

void AppendPlugInWindowItem(std::int16_t index, const LPascalString& text)
{
    if (gMenuBarRegistry == nullptr) {
        return;
    }
    // The current item count serves as the position, where the other two menus use the plug-in's
    // index.
    if (const LMenu* menu = gMenuBarRegistry->FindMenu(kWindowMenuId)) {
        InsertPlugInMenuItem(kWindowMenuId, text, TDllPlugIn::kWindowCommandBase + index, menu->CountItems());
    }
}
