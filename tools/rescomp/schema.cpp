/*
 * Turns JSON schema tables into lists of field descriptions, looked up by resource type or class
 * id. Load parses each file and hands the tables to FromJson, which first gathers the raw records
 * of all tables and only then resolves class inheritance, so a class may name a base from a later
 * file. Faults in a table are thrown as SchemaError, with the file and record put in front of the
 * message as it passes through the helpers. Once built, a Schema offers only lookups.
 */
#include "tools/rescomp/schema.h"

#include <fstream>
#include <set>

#include "platform/big_endian_writer.h"
#include "tools/rescomp/compile_error.h"
#include "tools/rescomp/field_writer.h"
#include "tools/rescomp/json_nesting.h"
#include "tools/rescomp/json_values.h"
#include "tools/rescomp/resource_text.h"

namespace rescomp {

namespace {

// Maps the spelling of a kind to its FieldKind; `sized` marks the kinds that must be written with
// a ":N" suffix.
struct KindName {
    const char* name;
    FieldKind kind;
    bool sized;
};

// "pstring" is listed twice on purpose: plain "pstring" is PString, while "pstring:32" is
// FixedPString. Each pair of name and `sized` must stay unique, because ParseField does not stop
// at the first match.
constexpr KindName kKinds[] = {
    {"s8", FieldKind::S8, false}, {"u8", FieldKind::U8, false}, {"s16", FieldKind::S16, false},
    {"u16", FieldKind::U16, false}, {"s32", FieldKind::S32, false}, {"u32", FieldKind::U32, false},
    {"bool", FieldKind::Bool, false}, {"fourcc", FieldKind::FourCharCode, false}, {"f32", FieldKind::F32, false},
    {"f64", FieldKind::F64, false}, {"pstring", FieldKind::PString, false},
    {"padpstring", FieldKind::PaddedPString, false}, {"rect", FieldKind::Rect, false},
    {"point", FieldKind::Point, false}, {"rgb", FieldKind::Rgb, false}, {"pstring", FieldKind::FixedPString, true},
    {"cstring", FieldKind::FixedCString, true}, {"bytes", FieldKind::Bytes, true},
    {"codelist", FieldKind::CodeList, false},
};

// The largest N that a sized kind accepts. ParseField also limits N to five digits, so a larger
// bound of six digits would need both changed.
constexpr std::size_t kLargestFixedField = 65535;

FieldSpec ParseField(const nlohmann::json& field, const std::string& where)
{
    if (!field.is_object()) {
        throw SchemaError(where + ": a field must be an object with \"name\" and \"kind\"");
    }
    const auto name = field.find("name");
    const auto kind = field.find("kind");
    // The name is checked before anything else so that the later messages can quote it.
    if (name == field.end() || !name->is_string() || name->get<std::string>().empty()) {
        throw SchemaError(where + ": field without a name");
    }
    FieldSpec spec;
    spec.name = name->get<std::string>();
    const std::string at = where + ": field \"" + spec.name + "\"";
    // Unknown members are refused rather than skipped, so a misspelt "default" is reported instead
    // of silently leaving the field without one.
    for (const auto& [key, value] : field.items()) {
        if (key != "name" && key != "kind" && key != "default" && key != "comment") {
            throw SchemaError(at + ": unknown member \"" + key + "\"");
        }
    }
    if (kind == field.end() || !kind->is_string()) {
        throw SchemaError(at + ": missing \"kind\"");
    }
    const std::string kindText = kind->get<std::string>();
    const std::size_t colon = kindText.find(':');
    // Without a colon, substr takes the whole text. "cstring:32" splits into the base "cstring"
    // and the digits "32".
    const std::string base = kindText.substr(0, colon);
    bool known = false;
    for (const KindName& entry : kKinds) {
        // The suffix must be present exactly when the kind is sized, so both "rect:4" and a bare
        // "bytes" match nothing and end as an unknown kind.
        if (base != entry.name || entry.sized != (colon != std::string::npos)) {
            continue;
        }
        spec.kind = entry.kind;
        known = true;
        if (entry.sized) {
            const std::string digits = kindText.substr(colon + 1);
            // The tests for digits and length come first because std::stoul throws on text without
            // a number and on overflow. Zero is refused too, so a sized field holds at least one
            // byte.
            if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos
                    || std::stoul(digits) == 0 || std::stoul(digits) > kLargestFixedField) {
                throw SchemaError(at + ": bad size in kind \"" + kindText + "\"");
            }
            spec.size = std::stoul(digits);
        }
    }
    if (!known) {
        throw SchemaError(at + ": unknown kind \"" + kindText + "\"");
    }
    if (const auto value = field.find("default"); value != field.end()) {
        spec.defaultValue = *value;
        // Writes the default once into a buffer that is thrown away, so that a bad default fails
        // while the schema loads and not when an entry first leaves the field out. The kind and
        // size must already be set in `spec`, since WriteField works from them.
        try {
            platform::BigEndianWriter scratch;
            WriteField(scratch, spec, *value, spec.name);
        } catch (const FieldError& error) {
            throw SchemaError(at + ": bad default: " + error.what());
        }
    }
    return spec;
}

platform::FourCC ParseCode(const std::string& text, const std::string& where)
{
    try {
        // Numbers are not allowed here, because the code comes from an object key or a "base"
        // text. The FieldError is replaced by one that says which record it belongs to.
        return FourCharCode(nlohmann::json(text), text, false);
    } catch (const FieldError&) {
        throw SchemaError(where + ": \"" + text + "\" is not a four-character code");
    }
}

// A record as one table gives it, before inheritance. `name` keeps the key as written, for
// messages; `fields` holds only the record's own fields.
struct RawRecord {
    std::string name;
    std::optional<platform::FourCC> base;
    std::vector<FieldSpec> fields;
};

// Adds the records of one section of a table, refusing a code given before.
void ParseRecords(const nlohmann::json& table, const char* section, const std::string& fileName, bool allowBase,
        std::map<platform::FourCC, RawRecord>& records)
{
    // A table may leave out either section, so a file with only "classes" is fine.
    const auto found = table.find(section);
    if (found == table.end()) {
        return;
    }
    if (!found->is_object()) {
        throw SchemaError(fileName + ": \"" + section + "\" must be an object");
    }
    for (const auto& [key, record] : found->items()) {
        const std::string where = fileName + ": " + section + " '" + key + "'";
        const platform::FourCC code = ParseCode(key, where);
        if (!record.is_object()) {
            throw SchemaError(where + ": must be an object");
        }
        RawRecord raw;
        raw.name = key;
        for (const auto& [member, value] : record.items()) {
            // With allowBase false, "base" falls through to the unknown-member error below, which
            // is how "types" records are kept from inheriting.
            if (member == "base" && allowBase) {
                if (!value.is_string()) {
                    throw SchemaError(where + ": \"base\" must be a four-character code");
                }
                raw.base = ParseCode(value.get<std::string>(), where);
            } else if (member == "fields") {
                if (!value.is_array()) {
                    throw SchemaError(where + ": \"fields\" must be a list");
                }
                std::set<std::string> names;
                for (const nlohmann::json& field : value) {
                    raw.fields.push_back(ParseField(field, where));
                    // Only repeats within this record are caught here. A clash with a base class
                    // has to wait for ResolveClass, as the base may not have been read yet.
                    if (!names.insert(raw.fields.back().name).second) {
                        throw SchemaError(where + ": field \"" + raw.fields.back().name + "\" given twice");
                    }
                }
            } else if (member != "comment") {
                throw SchemaError(where + ": unknown member \"" + member + "\"");
            }
        }
        if (!records.emplace(code, std::move(raw)).second) {
            throw SchemaError(where + ": already given in another schema file");
        }
    }
}

// A class's fields after those of its bases, refusing unknown bases, cycles
// and a field name that a base already uses.
std::vector<FieldSpec> ResolveClass(const std::map<platform::FourCC, RawRecord>& classes, platform::FourCC code,
        const std::string& fileName)
{
    // Runs from the class itself up to its root base. The pointers refer to entries of `classes`,
    // which does not change during the call.
    std::vector<const RawRecord*> chain;
    std::set<platform::FourCC> visited;
    std::optional<platform::FourCC> next = code;
    while (next) {
        const auto found = classes.find(*next);
        if (found == classes.end()) {
            // `chain` is not empty here: FromJson passes a code taken from `classes`, so only a
            // base can be missing, and chain.back() is the class that named it.
            throw SchemaError(fileName + ": classes '" + chain.back()->name + "': unknown base class "
                    + FourCCText(*next));
        }
        // Without this test, two classes that name each other as base would keep the loop running
        // forever.
        if (!visited.insert(*next).second) {
            throw SchemaError(fileName + ": classes '" + classes.at(code).name + "': its bases form a cycle");
        }
        chain.push_back(&found->second);
        next = found->second.base;
    }
    std::vector<FieldSpec> fields;
    std::set<std::string> names;
    // Walks the chain backwards to put the root's fields first: for C based on B based on A, the
    // order is A, B, C.
    for (auto record = chain.rbegin(); record != chain.rend(); ++record) {
        for (const FieldSpec& field : (*record)->fields) {
            if (!names.insert(field.name).second) {
                throw SchemaError(fileName + ": classes '" + (*record)->name + "': field \"" + field.name
                        + "\" is already a field of a base class");
            }
            fields.push_back(field);
        }
    }
    return fields;
}

} // namespace

Schema Schema::Load(const std::vector<std::filesystem::path>& files)
{
    std::vector<std::pair<nlohmann::json, std::string>> tables;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            throw SchemaError(file.string() + ": cannot be read");
        }
        try {
            tables.emplace_back(ParseNestingBoundedJson(in), file.string());
        } catch (const nlohmann::json::exception& error) {
            throw SchemaError(file.string() + ": not valid JSON: " + error.what());
        } catch (const JsonTooDeep& error) {
            throw SchemaError(file.string() + ": " + error.what());
        }
    }
    return FromJson(tables);
}

Schema Schema::FromJson(const std::vector<std::pair<nlohmann::json, std::string>>& tables)
{
    std::map<platform::FourCC, RawRecord> types;
    std::map<platform::FourCC, RawRecord> classes;
    // Base classes are resolved after all tables are joined, when the current file name is gone,
    // so each class's file is remembered for those messages.
    std::map<platform::FourCC, std::string> classFiles;
    for (const auto& [table, fileName] : tables) {
        if (!table.is_object()) {
            throw SchemaError(fileName + ": the schema must be an object");
        }
        for (const auto& [key, value] : table.items()) {
            if (key != "types" && key != "classes" && key != "comment") {
                throw SchemaError(fileName + ": unknown member \"" + key + "\"");
            }
        }
        ParseRecords(table, "types", fileName, false, types);
        ParseRecords(table, "classes", fileName, true, classes);
        for (const auto& [code, record] : classes) {
            classFiles.emplace(code, fileName);   // keeps the file that gave it first
        }
    }
    Schema schema;
    for (auto& [code, record] : types) {
        // These fields can be moved out because nothing reads `types` again. The class records
        // must stay intact, since ResolveClass reads a base once more for every class derived from
        // it.
        schema.types_.emplace(code, std::move(record.fields));
    }
    for (const auto& [code, record] : classes) {
        schema.classes_.emplace(code, ResolveClass(classes, code, classFiles.at(code)));
    }
    return schema;
}

const std::vector<FieldSpec>* Schema::TypeFields(platform::FourCC type) const
{
    // Null means that the schema does not list the type; a type listed without "fields" gives a
    // pointer to an empty list. The pointer refers into this Schema and must not outlive it.
    const auto found = types_.find(type);
    return found == types_.end() ? nullptr : &found->second;
}

const std::vector<FieldSpec>* Schema::ClassFields(platform::FourCC classId) const
{
    const auto found = classes_.find(classId);
    return found == classes_.end() ? nullptr : &found->second;
}

} // namespace rescomp
