#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/resource_image.h"
#include "tools/rescomp/compile_error.h"
#include "tools/rescomp/schema.h"
#include "tools/rescomp/shortcut_check.h"

namespace rescomp {

// Compiles JSON resource sources into resource entries. Each source file
// holds {"resources": [ entry, ... ]}; an entry has "type", "id", an optional
// "name" and the body of its kind. Every fault is collected with its file,
// resource and field; a faulty entry adds nothing, the others go on. A menu
// tree that names its accelerator table ("accelerators") is checked against
// that table once both are compiled: each shortcut an item shows must send
// the item's command.
class Compiler {
public:
    explicit Compiler(const Schema& schema) : schema_(schema) {}

    void AddFile(const std::filesystem::path& file);
    // Every "*.json" under the folder, walked sorted by path.
    void AddFolder(const std::filesystem::path& folder);

    const std::vector<platform::ResourceEntry>& Entries() const { return entries_; }
    const std::vector<CompileError>& Errors() const { return errors_; }

private:
    void AddEntry(const nlohmann::json& entry, std::size_t index, const std::filesystem::path& file);

    struct MenuShortcutSource {
        std::string file;
        std::string label;
        std::string tableName;
        std::vector<MenuShortcut> shortcuts;
    };
    void NoteShortcuts(const nlohmann::json& entry, platform::FourCC type, const std::optional<std::string>& name,
            const std::string& file, const std::string& label);
    void CheckAgainstTable(const MenuShortcutSource& menu, const std::vector<AcceleratorKey>& table);

    const Schema& schema_;
    std::vector<platform::ResourceEntry> entries_;
    std::vector<CompileError> errors_;
    std::map<std::pair<platform::FourCC, std::int16_t>, std::string> definedIn_;
    std::vector<MenuShortcutSource> shortcutMenus_;
    std::map<std::string, std::vector<AcceleratorKey>> acceleratorTables_;
};

} // namespace rescomp
