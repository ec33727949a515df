#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/four_cc.h"

namespace rescomp {

enum class FieldKind {
    S8, U8, S16, U16, S32, U32, Bool, FourCharCode, F32, F64,
    PString,            // length byte and its characters
    PaddedPString,      // length byte and its characters, then a zero byte when the length is even
    FixedPString,       // N bytes: length byte, characters, zeros
    FixedCString,       // N bytes: characters, zeros (at least one)
    Rect, Point, Rgb,
    Bytes,              // N bytes given as a list of numbers
    CodeList            // 16-bit count, then 32-bit items (numbers or four-character codes)
};

// One field of a record: its name in the sources, how it is written, the size
// of a fixed field, and an optional default used when a source leaves it out.
struct FieldSpec {
    std::string name;
    FieldKind kind = FieldKind::S16;
    std::size_t size = 0;
    std::optional<nlohmann::json> defaultValue;
};

// A record: the fields that one stream constructor reads, after those of its
// base class when it has one.
struct RecordSpec {
    std::optional<platform::FourCC> base;
    std::vector<FieldSpec> fields;
};

// The compiler's table of records per resource type ("types") and per layout
// class id ("classes"), read from the schema file:
//   { "types":   { "Txtr": { "fields": [ {"name": "size", "kind": "s16"}, ... ] } },
//     "classes": { "pane": { "base": "....", "fields": [ ... ] } } }
// A field may carry "default"; "comment" members are ignored. Kinds: s8 u8 s16 u16 s32 u32 bool fourcc f32
// f64 pstring padpstring pstring:N cstring:N rect point rgb bytes:N codelist. A padpstring keeps the record's
// following fields on even offsets: its 1 + n bytes get a zero byte after them when n is even.
class Schema {
public:
    // Reads and joins the tables of several files (a test's own classes
    // beside the program's, say); a type or class in two of them is a fault.
    // Throws SchemaError naming the file, record and field of any fault.
    static Schema Load(const std::vector<std::filesystem::path>& files);
    // The same from tables already parsed, each with its file name.
    static Schema FromJson(const std::vector<std::pair<nlohmann::json, std::string>>& tables);

    // The fields of a record type, or null when the type has none.
    const std::vector<FieldSpec>* TypeFields(platform::FourCC type) const;
    // Every field of a class, its bases' first; null for an unknown class id.
    const std::vector<FieldSpec>* ClassFields(platform::FourCC classId) const;

private:
    std::map<platform::FourCC, std::vector<FieldSpec>> types_;
    std::map<platform::FourCC, std::vector<FieldSpec>> classes_;
};

} // namespace rescomp
