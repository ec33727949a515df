#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/four_cc.h"
#include "tools/rescomp/schema.h"

namespace rescomp {

// One resource made from a source entry.
struct CompiledResource {
    platform::FourCC type = 0;
    std::int16_t id = 0;
    std::vector<std::uint8_t> data;
};

// What a source entry's body is compiled with.
struct EntryContext {
    const Schema& schema;
    std::filesystem::path folder;   // payload paths are relative to it
    platform::FourCC type = 0;
    std::int16_t id = 0;
};

// Compiles the body of one entry by its type: the resource itself first,
// then any companion of the same id that it implies ('Mcmd' for a menu with
// commands, 'RidL' for a layout with listeners). FieldError for any fault.
std::vector<CompiledResource> CompileEntryBody(const nlohmann::json& entry, const EntryContext& context);

// The 'PPob' layout stream of an entry's "objects" (see layout_writer.cpp).
std::vector<std::uint8_t> CompileLayout(const nlohmann::json& objects, const Schema& schema);

} // namespace rescomp
