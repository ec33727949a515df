#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/menu_model.h"

namespace platform {

// Menus read from 'MENU' resources, as popups and other lists of texts use
// them. The stored form: menu id (16-bit), title (length-prefixed), item
// count (16-bit), then per item its text (length-prefixed; a separator is
// the text "-"), a flags byte (1 disabled, 2 checked) and a key byte.
//
// Each id is loaded once: every GetMenu of that id answers the same
// in-memory menu, so items appended or renamed there are seen by every
// later reader. Items carry no commands. Items are numbered from 1.

// The menu of that id, or null when no 'MENU' of that id is found (nothing
// is kept then, so a file opened later may supply it). Throws the
// stream-data error for a resource that does not hold a whole menu.
MenuRef GetMenu(std::int16_t id);

// Drops every loaded menu; the next GetMenu of an id reads it again.
void ForgetToolboxMenus();

// 0 for a null menu.
std::int16_t CountMItems(const Menu* menu);
// The text of an item; empty for a null menu or an item that does not exist.
std::string GetMenuItemText(const Menu* menu, std::int16_t item);
// Appends one item whose text is taken as it is (cut to 255 bytes): no
// character has a meaning of its own. Nothing for a null menu.
void AppendMenu(Menu* menu, std::string_view text);
// Nothing for a null menu or an item that does not exist.
void SetMenuItemText(Menu* menu, std::int16_t item, std::string_view text);

} // namespace platform
