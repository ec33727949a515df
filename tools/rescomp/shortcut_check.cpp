/*
 * Checks that the shortcuts shown in menu texts agree with the accelerator tables. The two Collect
 * functions flatten the JSON into lists that keep each key's command and source path, and the
 * other checks work on those lists alone. The Distinct checks throw FieldError on a repeated key,
 * while FindShortcutMismatch returns its finding and leaves the reaction to the caller. All
 * comparisons go through SameKey, so they agree on what counts as the same key.
 */
#include "tools/rescomp/shortcut_check.h"

#include <cctype>

#include "tools/rescomp/compile_error.h"

namespace rescomp {

namespace {

// Drops white space and folds case, so "Ctrl + S" equals "ctrl+s". The order of the parts still
// counts: "Ctrl+Shift+S" and "Shift+Ctrl+S" differ.
std::string KeyForComparison(const std::string& key)
{
    std::string folded;
    for (const char c : key) {
        // std::isspace and std::tolower are undefined for negative values, which a plain char
        // above 127 can have.
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isspace(byte)) {
            folded.push_back(static_cast<char>(std::tolower(byte)));
        }
    }
    return folded;
}

void CollectFrom(const nlohmann::json& items, const std::string& field, std::vector<MenuShortcut>& shortcuts)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        const nlohmann::json& item = items[i];
        if (!item.is_object()) {
            continue;
        }
        const std::string itemField = ItemPath(field, i);
        // An item with "items" counts only as a submenu: its children are collected, but its own
        // text is not searched for a shortcut.
        if (const auto submenu = item.find("items"); submenu != item.end()) {
            CollectFrom(*submenu, FieldPath(itemField, "items"), shortcuts);
            continue;
        }
        const auto command = item.find("command");
        const auto text = item.find("text");
        if (command == item.end() || text == item.end() || !text->is_string()) {
            continue;
        }
        const std::string itemText = text->get<std::string>();
        const std::size_t tab = itemText.find('\t');
        if (tab == std::string::npos) {
            continue;
        }
        // The key is what follows the first tab: "Save\tCtrl+S" gives "Ctrl+S". The command must
        // be a number by now, as get throws the JSON library's own exception otherwise, not a
        // FieldError.
        shortcuts.push_back({itemText.substr(tab + 1), command->get<std::int32_t>(), FieldPath(itemField, "text")});
    }
}

} // namespace

bool SameKey(const std::string& a, const std::string& b)
{
    return KeyForComparison(a) == KeyForComparison(b);
}

std::vector<MenuShortcut> CollectMenuShortcuts(const nlohmann::json& items)
{
    std::vector<MenuShortcut> shortcuts;
    CollectFrom(items, "items", shortcuts);
    return shortcuts;
}

std::vector<AcceleratorKey> CollectAcceleratorKeys(const nlohmann::json& entries)
{
    std::vector<AcceleratorKey> keys;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const nlohmann::json& entry = entries[i];
        const std::string field = ItemPath("entries", i);
        // Unlike the menu walk, this skips nothing: an entry without "key" or "command" makes at
        // throw.
        keys.push_back({entry.at("key").get<std::string>(), entry.at("command").get<std::int32_t>(),
                FieldPath(field, "key")});
    }
    return keys;
}

void CheckMenuShortcutsDistinct(const std::vector<MenuShortcut>& shortcuts)
{
    for (std::size_t i = 0; i < shortcuts.size(); ++i) {
        // Comparing only with earlier items puts the error on the later of two equal keys and
        // names the first. Equal keys are refused even when their commands match.
        for (std::size_t earlier = 0; earlier < i; ++earlier) {
            if (SameKey(shortcuts[i].key, shortcuts[earlier].key)) {
                throw FieldError(shortcuts[i].field, "the shortcut \"" + shortcuts[i].key + "\" is already shown by "
                        + shortcuts[earlier].field + "; no key may be a shortcut twice");
            }
        }
    }
}

void CheckAcceleratorKeysDistinct(const std::vector<AcceleratorKey>& keys)
{
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (std::size_t earlier = 0; earlier < i; ++earlier) {
            if (SameKey(keys[i].key, keys[earlier].key)) {
                throw FieldError(keys[i].field, "the key \"" + keys[i].key + "\" is already taken by "
                        + keys[earlier].field + "; no key may be a shortcut twice");
            }
        }
    }
}

std::optional<ShortcutMismatch> FindShortcutMismatch(const std::vector<MenuShortcut>& shortcuts,
        const std::vector<AcceleratorKey>& table, const std::string& tableName)
{
    // Checks one direction only, so a table key that no menu item shows is accepted. The first
    // mismatch in menu order is returned.
    for (const MenuShortcut& shortcut : shortcuts) {
        const AcceleratorKey* bound = nullptr;
        for (const AcceleratorKey& entry : table) {
            if (SameKey(entry.key, shortcut.key)) {
                bound = &entry;
                // The first match decides, which is unambiguous once CheckAcceleratorKeysDistinct
                // has passed the table.
                break;
            }
        }
        if (bound == nullptr) {
            return ShortcutMismatch{shortcut.field, "the item shows the shortcut \"" + shortcut.key + "\", which the "
                    "accelerator table \"" + tableName + "\" does not hold"};
        }
        // If an item with command 5 shows "Ctrl+S" and the table gives "ctrl+s" command 6, the
        // keys match and the commands are reported.
        if (bound->command != shortcut.command) {
            return ShortcutMismatch{shortcut.field, "the item (command " + std::to_string(shortcut.command)
                    + ") shows the shortcut \"" + shortcut.key + "\", which the accelerator table \"" + tableName
                    + "\" gives command " + std::to_string(bound->command) + " (" + bound->field + ")"};
        }
    }
    return std::nullopt;
}

} // namespace rescomp
