#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/menu_model.h"

// Menu items and menus of the menu model, built in one line each.
namespace menu_items {

inline platform::MenuItem Plain(std::string text, std::int32_t command, std::uint8_t state = 0)
{
    platform::MenuItem item;
    item.text = std::move(text);
    item.command = command;
    item.state = state;
    return item;
}

inline platform::MenuItem Separator()
{
    platform::MenuItem item;
    item.text = "-";
    item.command = 0;
    item.separator = true;
    return item;
}

// An item that opens the submenu.
inline platform::MenuItem Opening(std::string text, platform::MenuRef submenu)
{
    platform::MenuItem item;
    item.text = std::move(text);
    item.submenu = std::move(submenu);
    return item;
}

// A menu of the items, in order.
inline platform::MenuRef MenuOf(const std::vector<platform::MenuItem>& items)
{
    platform::MenuRef menu = platform::Menu::Create();
    for (const platform::MenuItem& item : items) {
        menu->Insert(menu->Count(), item);
    }
    return menu;
}

} // namespace menu_items
