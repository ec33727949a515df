#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rescomp {

// A shortcut that a menu item shows: the key text after the tab of its
// text ("&New\tCtrl+N" shows "Ctrl+N"), the item's command and where the
// item stands in the source.
struct MenuShortcut {
    std::string key;
    std::int32_t command = 0;
    std::string field;
};

// One entry of an accelerator table as the source gives it.
struct AcceleratorKey {
    std::string key;
    std::int32_t command = 0;
    std::string field;
};

// Whether two key texts name the same key: letter case and blanks do not
// count ("Ctrl+K", "ctrl + k").
bool SameKey(const std::string& a, const std::string& b);

// The shortcuts shown by the items of a menu tree's "items", submenus
// included, in source order. Items without a tab, separators and items
// without a command show none. Expects a tree that compiles.
std::vector<MenuShortcut> CollectMenuShortcuts(const nlohmann::json& items);

// The entries of an accelerator table's "entries", in source order. Expects
// a table that compiles.
std::vector<AcceleratorKey> CollectAcceleratorKeys(const nlohmann::json& entries);

// Throws FieldError at the second item that shows a key already shown.
void CheckMenuShortcutsDistinct(const std::vector<MenuShortcut>& shortcuts);
// Throws FieldError at the second entry for a key already in the table.
void CheckAcceleratorKeysDistinct(const std::vector<AcceleratorKey>& keys);

// What is wrong between a menu bar's shortcuts and the accelerator table it
// names: a shortcut that the table lacks, or that the table gives another
// command. Nothing when each shown key sends the item's command.
struct ShortcutMismatch {
    std::string field;
    std::string message;
};
std::optional<ShortcutMismatch> FindShortcutMismatch(const std::vector<MenuShortcut>& shortcuts,
        const std::vector<AcceleratorKey>& table, const std::string& tableName);

} // namespace rescomp
