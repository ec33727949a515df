#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace rescomp {

// A menu tree ('MENB'): the item count (16-bit), then per item its command
// (32-bit; -1 none, 0 inert), a flags byte and its text (length-prefixed);
// an item that opens a submenu is followed by the submenu in the same form.
// With "menuBar": true the top-level items are the menus of a bar, and every
// plain item of the first menu must carry a command. No two items may show
// the same shortcut (the key text after a tab in their texts); "accelerators"
// names the accelerator table whose keys the shortcuts are (checked by the
// compiler once both are compiled).
std::vector<std::uint8_t> CompileMenuTree(const nlohmann::json& entry);

// An accelerator table ('ACCL'): the entry count (16-bit), then per entry its
// command (32-bit) and its key as key-sequence text ("Ctrl+Z", "F3"),
// length-prefixed. No key may be in the table twice.
std::vector<std::uint8_t> CompileAcceleratorTable(const nlohmann::json& entry);

} // namespace rescomp
