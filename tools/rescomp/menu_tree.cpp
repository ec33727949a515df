/*
 * Compiles menu trees and accelerator tables from JSON into their binary forms. For a menu,
 * WriteItems writes a list's count and lets WriteItem write each item, which calls WriteItems
 * again for a submenu; the depth passed along bounds this recursion. The writing pass also checks
 * the shape of each item, so the bar and shortcut checks have to come after it. A fault throws
 * FieldError, and the bytes written so far are dropped with the local writer.
 */
#include "tools/rescomp/menu_tree.h"

#include <limits>
#include <string>

#include "platform/accelerators.h"
#include "platform/menu_tree_format.h"
#include "platform/big_endian_writer.h"
#include "tools/rescomp/compile_error.h"
#include "tools/rescomp/json_values.h"
#include "tools/rescomp/resource_text.h"
#include "tools/rescomp/shortcut_check.h"

namespace rescomp {

namespace {

constexpr std::int64_t kLargestCount = 32767;
constexpr std::int32_t kNoCommand = -1;

// An absent member counts as false; 0, 1 or "true" in quotes are refused instead of being
// converted.
bool BooleanMember(const nlohmann::json& item, const char* name, const std::string& field)
{
    const auto found = item.find(name);
    if (found == item.end()) {
        return false;
    }
    if (!found->is_boolean()) {
        throw FieldError(FieldPath(field, name), "expected true or false, found " + DescribeValue(*found));
    }
    return found->get<bool>();
}

const nlohmann::json& ItemList(const nlohmann::json& value, const std::string& field)
{
    const nlohmann::json& items = ArrayValue(value, field);
    if (static_cast<std::int64_t>(items.size()) > kLargestCount) {
        throw FieldError(field, "more than 32767 items");
    }
    return items;
}

void WriteItems(platform::BigEndianWriter& out, const nlohmann::json& items, const std::string& field, int depth);

void WriteItem(platform::BigEndianWriter& out, const nlohmann::json& item, const std::string& field, int depth)
{
    // A separator is written with command 0, not -1, and skips the member checks. An object whose
    // text is "-" is written without the separator flag.
    if (item.is_string() && item.get<std::string>() == "-") {
        out.Put32(0);
        out.Put8(platform::menu_tree::kSeparator);
        out.PutPString("-");
        return;
    }
    if (!item.is_object()) {
        throw FieldError(field, "expected \"-\" or an item object, found " + DescribeValue(item));
    }
    CheckMembers(item, {"text", "command", "grayed", "checked", "items"}, field);
    const std::string text = ResourceText(Member(item, "text", field), FieldPath(field, "text"), 255);
    const auto submenu = item.find("items");
    std::int64_t command = kNoCommand;
    // The clash is tested whenever "command" is present, so even -1 is refused beside "items". An
    // item without a command keeps -1, written as 0xFFFFFFFF.
    if (const auto found = item.find("command"); found != item.end()) {
        if (submenu != item.end()) {
            throw FieldError(FieldPath(field, "command"), "an item that opens a submenu carries no command");
        }
        command = IntegerInRange(*found, FieldPath(field, "command"), std::numeric_limits<std::int32_t>::min(),
                std::numeric_limits<std::int32_t>::max());
    }
    std::uint8_t flags = 0;
    // The flag announces a nested list directly after this item's text, so it has to be set by the
    // same test that writes the list below.
    if (submenu != item.end()) {
        flags |= platform::menu_tree::kSubmenuFollows;
    }
    if (BooleanMember(item, "grayed", field)) {
        flags |= platform::menu_tree::kGrayed;
    }
    if (BooleanMember(item, "checked", field)) {
        flags |= platform::menu_tree::kChecked;
    }
    out.Put32(static_cast<std::uint32_t>(command));
    out.Put8(flags);
    out.PutPString(text);
    if (submenu != item.end()) {
        WriteItems(out, *submenu, FieldPath(field, "items"), depth + 1);
    }
}

void WriteItems(platform::BigEndianWriter& out, const nlohmann::json& items, const std::string& field, int depth)
{
    // The top list has depth 0 and each submenu adds 1; a list at exactly the limit still passes.
    // The test stands before any byte of the list and before the recursion goes on.
    if (depth > platform::menu_tree::kDeepestNesting) {
        throw FieldError(field, "submenus nested more than 16 deep");
    }
    const nlohmann::json& list = ItemList(items, field);
    out.Put16(static_cast<std::uint32_t>(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        WriteItem(out, list[i], ItemPath(field, i), depth);
    }
}

// The first menu of a bar gets menu id 0, whose synthetic command numbers
// no commander can recognise: each of its plain items needs a command.
void CheckFirstMenuOfBar(const nlohmann::json& items)
{
    // A bar without menus is allowed.
    if (items.empty()) {
        return;
    }
    const nlohmann::json& first = items[0];
    const std::string firstField = ItemPath("items", 0);
    if (!first.is_object() || first.find("items") == first.end()) {
        throw FieldError(firstField, "the first item of a menu bar must open a menu");
    }
    // CompileMenuTree runs WriteItems first, so "items" is known to be a list here.
    const nlohmann::json& menu = first["items"];
    for (std::size_t i = 0; i < menu.size(); ++i) {
        const nlohmann::json& item = menu[i];
        const auto command = item.is_object() ? item.find("command") : item.end();
        // An explicit -1 counts as no command, while 0 passes. A "-" separator is no object and is
        // skipped, and an item with "items" is let through; the items of its submenu are not
        // looked at.
        const bool noCommand = item.is_object() && (command == item.end() || *command == kNoCommand);
        if (noCommand && item.find("items") == item.end()) {
            const std::string field = ItemPath(FieldPath(firstField, "items"), i);
            const auto text = item.find("text");
            const std::string name = text != item.end() && text->is_string() ? text->get<std::string>() : field;
            throw FieldError(field, "item \"" + name
                    + "\" of the first menu of a menu bar has no command; items of that menu can only be "
                      "reached by their command");
        }
    }
}

} // namespace

std::vector<std::uint8_t> CompileMenuTree(const nlohmann::json& entry)
{
    CheckMembers(entry, {"type", "id", "name", "menuBar", "accelerators", "items"}, "");
    // The table name does not go into the bytes; it is checked here for form alone and the result
    // is dropped.
    if (const auto table = entry.find("accelerators"); table != entry.end()) {
        ResourceText(*table, "accelerators", 255);
    }
    const nlohmann::json& items = Member(entry, "items", "");
    platform::BigEndianWriter out;
    WriteItems(out, items, "items", 0);
    if (BooleanMember(entry, "menuBar", "")) {
        CheckFirstMenuOfBar(items);
    }
    // Runs for bars and other menus alike, once the shape of the tree has been checked.
    CheckMenuShortcutsDistinct(CollectMenuShortcuts(items));
    return out.Take();
}

std::vector<std::uint8_t> CompileAcceleratorTable(const nlohmann::json& entry)
{
    CheckMembers(entry, {"type", "id", "name", "entries"}, "");
    const nlohmann::json& entries = ItemList(Member(entry, "entries", ""), "entries");
    platform::BigEndianWriter out;
    out.Put16(static_cast<std::uint32_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string field = ItemPath("entries", i);
        const nlohmann::json& accelerator = ObjectValue(entries[i], field);
        CheckMembers(accelerator, {"command", "key"}, field);
        const std::int64_t command = IntegerInRange(Member(accelerator, "command", field), FieldPath(field, "command"),
                std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        const std::string key = ResourceText(Member(accelerator, "key", field), FieldPath(field, "key"), 255);
        if (key.empty()) {
            throw FieldError(FieldPath(field, "key"), "the key text is empty");
        }
        if (!platform::IsPortableKeyText(key)) {
            throw FieldError(FieldPath(field, "key"),
                    "\"" + key + "\" does not name one key (write it as \"Ctrl+Z\", \"F3\", \"Shift+Del\")");
        }
        out.Put32(static_cast<std::uint32_t>(command));
        out.PutPString(key);
    }
    // Duplicates can be judged when the whole table is known, and by now each entry has a command
    // and an accepted key text.
    CheckAcceleratorKeysDistinct(CollectAcceleratorKeys(entries));
    return out.Take();
}

} // namespace rescomp
