/*
 * Turns JSON resource files into a list of resource entries, recording faults in errors_ instead
 * of stopping at the first. A folder is expanded to files, a file to the elements of its
 * "resources" array, and AddEntry compiles one element, catching its FieldError so that the next
 * one still gets its turn. State is shared across all files added: definedIn_ finds a type and id
 * defined earlier, while the stored menus and accelerator tables let shortcuts be compared
 * whichever of the two comes first.
 */
#include "tools/rescomp/compiler.h"

#include <algorithm>
#include <fstream>

#include "tools/rescomp/json_nesting.h"
#include "tools/rescomp/json_values.h"
#include "tools/rescomp/resource_kinds.h"
#include "tools/rescomp/resource_text.h"

namespace rescomp {

namespace {

// How an entry is named in messages, from what it says even when that is
// faulty: 'STR#' 10063, or its place in the file.
std::string ResourceLabel(const nlohmann::json& entry, std::size_t index)
{
    // For an entry that is no object both iterators are set to end(), and the test below returns
    // before they are used.
    const auto type = entry.is_object() ? entry.find("type") : entry.end();
    const auto id = entry.is_object() ? entry.find("id") : entry.end();
    if (!entry.is_object() || (type == entry.end() && id == entry.end())) {
        // The position counts from 0, so the third entry with neither type nor id is
        // "resources[2]".
        return "resources[" + std::to_string(index) + "]";
    }
    const std::string typeText = type != entry.end() && type->is_string() ? "'" + type->get<std::string>() + "'"
                                                                          : "(no type)";
    // dump() writes the id as JSON whatever its type, so a faulty id given as a string appears
    // with its quotes.
    return typeText + " " + (id != entry.end() ? id->dump() : std::string("(no id)"));
}

} // namespace

void Compiler::AddFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        errors_.push_back({folder.string(), "", "", "the resources folder does not exist"});
        return;
    }
    std::vector<std::filesystem::path> files;
    // The error_code forms are used throughout so that a listing failure ends the loop and is
    // reported below, not thrown.
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
            it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (error) {
        errors_.push_back({folder.string(), "", "", "cannot be listed: " + error.message()});
        return;
    }
    // Directory order is unspecified. Sorting makes the output order repeatable, and also which of
    // two files with the same resource is reported as the duplicate.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        AddFile(file);
    }
}

void Compiler::AddFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors_.push_back({file.string(), "", "", "cannot be read"});
        return;
    }
    nlohmann::json source;
    try {
        source = ParseNestingBoundedJson(in);
    } catch (const nlohmann::json::exception& error) {
        errors_.push_back({file.string(), "", "", std::string("not valid JSON: ") + error.what()});
        return;
    } catch (const JsonTooDeep& error) {
        errors_.push_back({file.string(), "", "", error.what()});
        return;
    }
    // find is called only on an object; end() stands for every other kind of root, so one test
    // covers a wrong root and a missing key.
    const auto resources = source.is_object() ? source.find("resources") : source.end();
    if (resources == source.end() || !resources->is_array()) {
        errors_.push_back({file.string(), "", "resources", "the file must hold {\"resources\": [ ... ]}"});
        return;
    }
    for (std::size_t i = 0; i < resources->size(); ++i) {
        AddEntry((*resources)[i], i, file);
    }
}

void Compiler::AddEntry(const nlohmann::json& entry, std::size_t index, const std::filesystem::path& file)
{
    // Made before the try block because the handler needs it, so it has to cope with an entry of
    // any shape.
    const std::string label = ResourceLabel(entry, index);
    try {
        ObjectValue(entry, "");
        const platform::FourCC type = FourCharCode(Member(entry, "type", ""), "type", false);
        // The accepted range is exactly that of a 16-bit signed integer, so the cast loses
        // nothing.
        const auto id = static_cast<std::int16_t>(IntegerInRange(Member(entry, "id", ""), "id", -32768, 32767));
        std::optional<std::string> name;
        if (const auto found = entry.find("name"); found != entry.end()) {
            name = ResourceText(*found, "name", 255);
        }
        const std::filesystem::path folder = file.parent_path();
        std::vector<CompiledResource> made = CompileEntryBody(entry, EntryContext{schema_, folder, type, id});
        // One entry may compile to several resources. All are checked against earlier definitions
        // before any is stored, so a clash leaves nothing of the entry behind.
        for (const CompiledResource& resource : made) {
            const auto defined = definedIn_.find({resource.type, resource.id});
            if (defined != definedIn_.end()) {
                throw FieldError("id", FourCCText(resource.type) + " " + std::to_string(resource.id)
                        + " is already defined in " + defined->second);
            }
        }
        for (CompiledResource& resource : made) {
            definedIn_.emplace(std::make_pair(resource.type, resource.id), file.string());
            platform::ResourceEntry output;
            output.type = resource.type;
            output.id = resource.id;
            output.data = std::move(resource.data);
            // The entry's name goes to the first resource made; the others stay unnamed.
            if (&resource == &made.front()) {
                output.name = name;
            }
            entries_.push_back(std::move(output));
        }
        // Reached only when the entry compiled and was stored, so a faulty menu or table takes no
        // part in the shortcut comparison.
        NoteShortcuts(entry, type, name, file.string(), label);
    } catch (const FieldError& error) {
        errors_.push_back({file.string(), label, error.Field(), error.what()});
    }
}

// Compares a menu with the table it names, in either order of arrival. A menu is stored and
// checked at once if its table is known; a table, when it arrives, is checked against the menus
// stored so far. A given pair is therefore compared once, and a menu whose table never arrives
// gives no error here.
void Compiler::NoteShortcuts(const nlohmann::json& entry, platform::FourCC type,
        const std::optional<std::string>& name, const std::string& file, const std::string& label)
{
    if (type == platform::MakeFourCC("MENB")) {
        const auto table = entry.find("accelerators");
        if (table == entry.end()) {
            return;
        }
        shortcutMenus_.push_back({file, label, table->get<std::string>(), CollectMenuShortcuts(entry["items"])});
        const auto found = acceleratorTables_.find(shortcutMenus_.back().tableName);
        if (found != acceleratorTables_.end()) {
            CheckAgainstTable(shortcutMenus_.back(), found->second);
        }
    } else if (type == platform::MakeFourCC("ACCL") && name.has_value()) {
        // emplace keeps an existing table, so the first one of a given name is the one menus are
        // compared with, and a later one returns early.
        const auto [table, added] = acceleratorTables_.emplace(*name, CollectAcceleratorKeys(entry["entries"]));
        if (!added) {
            return;
        }
        for (const MenuShortcutSource& menu : shortcutMenus_) {
            if (menu.tableName == *name) {
                CheckAgainstTable(menu, table->second);
            }
        }
    }
}

void Compiler::CheckAgainstTable(const MenuShortcutSource& menu, const std::vector<AcceleratorKey>& table)
{
    if (const std::optional<ShortcutMismatch> mismatch = FindShortcutMismatch(menu.shortcuts, table, menu.tableName)) {
        // The error is filed under the menu's file and label, even when it was the table's arrival
        // that set off the check. That is why these are stored with the menu.
        errors_.push_back({menu.file, menu.label, mismatch->field, mismatch->message});
    }
}

} // namespace rescomp
