/*
 * Adjusts the menu bar for the plug-ins: it takes out the placeholder items, drops plug-in menus
 * left empty, adds a separator to the Window menu and removes the Telescope menu unless its role
 * is held. A menu that is not found is skipped.
 */
#include "app/plug_in_menus.h"

#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/core/pascal_string.h"

namespace {

// A separator item that can never be chosen.
constexpr const char* kPlugInWindowsSeparator = "-(";
constexpr std::int16_t kPlaceholderItem = 1;

void RemoveMenu(LMenuBarRegistry& registry, LMenu* menu)
{
    // Unregistered before it is deleted, so the registry does not hold a dangling pointer.
    registry.RemoveMenu(menu);
    delete menu;
}

} // namespace

void SetUpPlugInMenus(LMenuBarRegistry& registry, bool telescopeRoleHeld)
{
    for (const std::int16_t id : {kAboutPlugInMenuId, kPlugInMenuId}) {
        LMenu* menu = registry.FindMenu(id);
        if (menu == nullptr) {
            continue;
        }
        menu->DeleteItem(kPlaceholderItem);
        // Counted after the placeholder is gone: a menu with just that item is removed.
        if (menu->CountItems() == 0) {
            RemoveMenu(registry, menu);
        }
    }
    if (LMenu* window = registry.FindMenu(kWindowMenuId)) {
        window->InsertItem(LPascalString255(kPlugInWindowsSeparator), 0, window->CountItems());
    }
    if (telescopeRoleHeld) {
        return;
    }
    if (LMenu* telescope = registry.FindMenu(kTelescopeMenuId)) {
        RemoveMenu(registry, telescope);
    }
}
