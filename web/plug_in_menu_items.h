#pragma once

#include <cstdint>

class LPascalString;

// Inserts an item into the menu of the menu bar after the item position,
// showing the text exactly as given: a placeholder first, renamed, so that
// no character of the text acts as a menu mark. Nothing for an empty text,
// or without the menu bar or the menu.
void InsertPlugInMenuItem(std::int16_t menuId, const LPascalString& text, std::int32_t command, std::int16_t after);
