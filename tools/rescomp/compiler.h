#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/resource_image.h"
#include "tools/rescomp/compile_error.h"
#include "tools/rescomp/schema.h"

namespace rescomp {

// Compiles JSON resource sources into resource entries. Each source file
// holds {"resources": [ entry, ... ]}; an entry has "type", "id", an optional
// "name" and the body of its kind. Every fault is collected with its file,
// resource and field; a faulty entry adds nothing, the others go on.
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

    const Schema& schema_;
    std::vector<platform::ResourceEntry> entries_;
    std::vector<CompileError> errors_;
    std::map<std::pair<platform::FourCC, std::int16_t>, std::string> definedIn_;
};

} // namespace rescomp
