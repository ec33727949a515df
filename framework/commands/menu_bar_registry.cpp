#include "framework/commands/menu_bar_registry.h"

#include "framework/commands/commander.h"
#include "framework/application/event_dispatcher.h"
#include "framework/commands/menu.h"
#include "framework/core/pascal_string.h"
#include "framework/windows/window.h"
#include "framework/windows/window_layering.h"
#include "platform/accelerators.h"
#include "platform/installed.h"
#include "platform/key_filter.h"
#include "platform/toolbox_event_codes.h"

LMenuBarRegistry* gMenuBarRegistry = nullptr;

// What the platform menus and the key filter report while the registry
// exists.
class LMenuBarRegistry::PlatformHandler final : public platform::MenuHandler, public platform::KeyRouter {
public:
    bool DialogKey(const platform::ToolboxEvent& event) override
    {
        LWindow* modal = GetActiveModalWindow();
        if (modal == nullptr) {
            return false;
        }
        modal->HandleKeyPress(event);
        return true;
    }

    // A disabled command takes the key and does nothing, as a grayed item.
    bool AcceleratorCommand(std::int32_t command) override
    {
        LCommander* target = LCommander::GetTarget();
        if (target == nullptr) {
            return true;
        }
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        LPascalString255 name;
        target->ProcessCommandStatus(command, enabled, usesMark, mark, name);
        if (enabled) {
            LCommander::SetUpdateCommandStatus(true);
            std::int32_t parameter = 0;
            target->ProcessCommand(command, &parameter);
        }
        return true;
    }

    bool WindowClaimsChord(const platform::ToolboxEvent& event) override
    {
        const LWindow* active = GetActiveWindow();
        return active != nullptr && active->ClaimsKeyChord(event);
    }

    void MenuOpening(platform::Menu&) override
    {
        LEventDispatcher* dispatcher = LEventDispatcher::GetCurrentDispatcher();
        if (dispatcher != nullptr && LCommander::GetUpdateCommandStatus()) {
            dispatcher->UpdateMenus();
            LCommander::SetUpdateCommandStatus(false);
        }
    }

    void ItemChosen(platform::Menu& menu, std::int32_t index) override
    {
        const platform::MenuItem* item = menu.Item(index);
        if (item == nullptr) {
            return;
        }
        std::int32_t command = item->command;
        if (command == platform::kMenuNoCommand) {
            const LMenu* wrapper = LMenu::FindWrapper(&menu);
            if (wrapper == nullptr) {
                return;
            }
            command = wrapper->SyntheticCommand(static_cast<std::int16_t>(index + 1));
        }
        if (command == platform::kMenuInertCommand) {
            return;
        }
        LCommander::SetUpdateCommandStatus(true);
        if (LCommander* target = LCommander::GetTarget()) {
            std::int32_t parameter = 0;
            target->ProcessCommand(command, &parameter);
        }
    }
};

namespace {

constexpr const char* kProgramMenuBarName = "OVMenus";
constexpr const char* kProgramAcceleratorsName = "OVAccelerators";

platform::MenuRef ProgramBarFromResources()
{
    platform::MenuRef bar = platform::LoadMenuTree(kProgramMenuBarName);
    return bar != nullptr ? bar : platform::ProgramMenuBar();
}

} // namespace

LMenuBarRegistry::LMenuBarRegistry() : LMenuBarRegistry(ProgramBarFromResources())
{
    platform::SetAcceleratorTable(platform::LoadAcceleratorTable(kProgramAcceleratorsName));
}

LMenuBarRegistry::LMenuBarRegistry(platform::MenuRef bar) : bar_(std::move(bar)), handler_(new PlatformHandler)
{
    if (bar_ == nullptr) {
        bar_ = platform::Menu::Create();
    }
    platform::SetProgramMenuBar(bar_);
    gMenuBarRegistry = this;
    LMenu::ResetMenuIDCounter();
    platform::Installed<platform::MenuHandler>::Install(handler_);
    platform::Installed<platform::KeyRouter>::Install(handler_);
    platform::EnsureKeyFilter();
    WrapBar();
}

LMenuBarRegistry::~LMenuBarRegistry()
{
    gMenuBarRegistry = nullptr;
    platform::Installed<platform::MenuHandler>::Remove(handler_);
    platform::Installed<platform::KeyRouter>::Remove(handler_);
    delete handler_;
    while (LMenu* menu = first_) {
        RemoveMenu(menu);
        delete menu;
    }
}

void LMenuBarRegistry::WrapBar()
{
    for (std::int32_t i = 0; i < bar_->Count(); ++i) {
        if (const platform::MenuRef& sub = bar_->Item(i)->submenu) {
            AddMenu(new LMenu(sub, bar_, static_cast<std::int16_t>(i)));
        }
    }
}

bool LMenuBarRegistry::IsCommandKey(const platform::ToolboxEvent& event) const
{
    return (event.modifiers & platform::kModifierAltCommand) != 0;
}

void LMenuBarRegistry::AddMenu(LMenu* menu)
{
    if (!menu->IsLinked()) {
        menu->SetNextMenu(first_);
        first_ = menu;
        menu->SetLinked(true);
    }
    const platform::MenuRef& handle = menu->GetMenuHandle();
    for (std::int32_t i = 0; i < handle->Count(); ++i) {
        if (const platform::MenuRef& sub = handle->Item(i)->submenu) {
            AddMenu(new LMenu(sub, handle, static_cast<std::int16_t>(i)));
        }
    }
}

void LMenuBarRegistry::RemoveMenu(LMenu* menu)
{
    if (menu->IsLinked()) {
        if (first_ == menu) {
            first_ = menu->GetNextMenu();
        }
        for (LMenu* each = first_; each != nullptr; each = each->GetNextMenu()) {
            if (each->GetNextMenu() == menu) {
                each->SetNextMenu(menu->GetNextMenu());
                break;
            }
        }
        menu->SetNextMenu(nullptr);
        menu->SetLinked(false);
    }
    if (const platform::MenuRef parent = menu->GetParentMenu()) {
        parent->Remove(parent->IndexOfSubmenu(menu->GetMenuHandle().get()));
    }
}

LMenu* LMenuBarRegistry::FindMenu(std::int16_t menuID) const
{
    for (LMenu* menu = first_; menu != nullptr; menu = menu->GetNextMenu()) {
        if (menu->GetMenuID() == menuID) {
            return menu;
        }
    }
    return nullptr;
}

bool LMenuBarRegistry::FindCommand(std::int32_t command, std::int16_t& menuID, platform::Menu*& menu,
                                   std::int16_t& item) const
{
    for (LMenu* each = first_; each != nullptr; each = each->GetNextMenu()) {
        if (const std::int16_t found = each->IndexFromCommand(command); found != 0) {
            menuID = each->GetMenuID();
            menu = each->GetMenuHandle().get();
            item = found;
            return true;
        }
    }
    menuID = 0;
    menu = nullptr;
    item = 0;
    return false;
}

bool LMenuBarRegistry::NextMenu(LMenu*& menu) const
{
    menu = menu == nullptr ? first_ : menu->GetNextMenu();
    return menu != nullptr;
}

bool LMenuBarRegistry::NextMenuItem(std::int16_t& item, platform::Menu*& cursor, LMenu*& menu,
                                    std::int32_t& command) const
{
    if (cursor == nullptr) {
        menu = first_;
        item = 0;
    }
    while (menu != nullptr) {
        if (menu->NextCommandItem(item, command)) {
            cursor = menu->GetMenuHandle().get();
            return true;
        }
        menu = menu->GetNextMenu();
        item = 0;
    }
    cursor = nullptr;
    return false;
}
