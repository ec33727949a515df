/*
 * Compiles a layout's tree of objects into one byte stream, depth first. WriteObjects handles a
 * list of objects and calls itself for an object's subpanes, so a parent's own bytes come before
 * those of its children. The schema supplies the field list for each class id, and WriteRecord
 * turns the fields into bytes.
 */
#include "platform/four_cc.h"
#include "platform/big_endian_writer.h"
#include "tools/rescomp/compile_error.h"
#include "tools/rescomp/field_writer.h"
#include "tools/rescomp/json_values.h"
#include "tools/rescomp/resource_kinds.h"
#include "tools/rescomp/resource_text.h"

// A layout stream: version 2, then the object list. Each object is
//   ['dopl' createAs] 'objd' length classId fields ['begs' subpanes 'ends']
// where length counts the class id and the fields; 'end.' closes the list.

namespace rescomp {

namespace {

using platform::MakeFourCC;

constexpr std::uint16_t kLayoutVersion = 2;

void WriteObjects(platform::BigEndianWriter& out, const nlohmann::json& objects, const std::string& field, const Schema& schema)
{
    ArrayValue(objects, field);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string at = ItemPath(field, i);
        const nlohmann::json& object = ObjectValue(objects[i], at);
        CheckMembers(object, {"class", "createAs", "fields", "subpanes"}, at);
        const std::string classField = FieldPath(at, "class");
        const platform::FourCC classId = FourCharCode(Member(object, "class", at), classField, false);
        const std::vector<FieldSpec>* fields = schema.ClassFields(classId);
        if (fields == nullptr) {
            throw FieldError(classField, "unknown class id " + FourCCText(classId));
        }
        if (const auto createAs = object.find("createAs"); createAs != object.end()) {
            const std::string createField = FieldPath(at, "createAs");
            const platform::FourCC substitute = FourCharCode(*createAs, createField, false);
            // The substitute has to be a class of the schema too, yet the fields below are still
            // those of "class"; the substitute's own field list is not used.
            if (schema.ClassFields(substitute) == nullptr) {
                throw FieldError(createField, "unknown class id " + FourCCText(substitute));
            }
            out.Put32(MakeFourCC("dopl"));
            out.Put32(substitute);
        }
        // The length goes out before the fields, so they are written to a buffer of their own: 10
        // bytes of fields give a length of 4 + 10 = 14. Without "fields" an empty object is
        // passed, and each field then needs a default.
        platform::BigEndianWriter data;
        const auto values = object.find("fields");
        WriteRecord(data, *fields, values != object.end() ? *values : nlohmann::json::object(),
                FieldPath(at, "fields"));
        out.Put32(MakeFourCC("objd"));
        out.Put32(static_cast<std::uint32_t>(4 + data.Size()));
        out.Put32(classId);
        out.PutBytes(data.Bytes());
        // The nested list is not part of the length above. An empty "subpanes" list still writes
        // 'begs' and 'ends'.
        if (const auto subpanes = object.find("subpanes"); subpanes != object.end()) {
            out.Put32(MakeFourCC("begs"));
            WriteObjects(out, *subpanes, FieldPath(at, "subpanes"), schema);
            out.Put32(MakeFourCC("ends"));
        }
    }
}

} // namespace

std::vector<std::uint8_t> CompileLayout(const nlohmann::json& objects, const Schema& schema)
{
    platform::BigEndianWriter out;
    out.Put16(kLayoutVersion);
    WriteObjects(out, objects, "objects", schema);
    out.Put32(MakeFourCC("end."));
    return out.Take();
}

} // namespace rescomp
