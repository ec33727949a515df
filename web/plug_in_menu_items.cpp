/*
 * Adds one item to a menu of the menu bar in two steps, so that its text is shown literally.
 */
#include "web/plug_in_menu_items.h"

#include "framework/commands/menu.h"
#include "framework/commands/menu_bar_registry.h"
#include "framework/core/pascal_string.h"
#include "skyview/use_options_menu.h"

void InsertPlugInMenuItem(std::int16_t menuId, const LPascalString& text, std::int32_t command, std::int16_t after)
{
    if (text.Length() == 0 || gMenuBarRegistry == nullptr) {
        return;
    }
    LMenu* menu = gMenuBarRegistry->FindMenu(menuId);
    if (menu == nullptr) {
        return;
    }
    LPascalString255 literal;
    MakeLiteralMenuText(text, literal);
    menu->InsertItem(LPascalString255("x"), command, after);
    // Looked up by command, so the rename does not depend on where the insertion put the item.
    menu->SetItemText(menu->IndexFromCommand(command), literal);
}
