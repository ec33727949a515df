/*
 * Turns JSON values into the big-endian bytes of resource records, guided by a schema. WriteRecord
 * first refuses names the schema does not know, then goes through the schema's fields in order and
 * hands each value, or its default, to WriteField. WriteField chooses the byte form by the field's
 * kind and checks the value's form and range. Faults are thrown as FieldError; bytes written
 * before the fault stay in the writer, so a caller has to drop that writer.
 */
#include "tools/rescomp/field_writer.h"

#include <cmath>
#include <limits>

#include "tools/rescomp/compile_error.h"
#include "tools/rescomp/json_values.h"
#include "tools/rescomp/resource_text.h"

namespace rescomp {

namespace {

constexpr std::int64_t kS16Low = -32768;
constexpr std::int64_t kS16High = 32767;

// A list of exactly `count` whole numbers, each within [low, high].
std::vector<std::int64_t> NumberList(const nlohmann::json& value, const std::string& field, std::size_t count,
        std::int64_t low, std::int64_t high, const char* form)
{
    // The type test comes first because size() also answers for an object, with its member count.
    // The message gives the item count just for a real list, as in "found a list of 3 items".
    if (!value.is_array() || value.size() != count) {
        throw FieldError(field, std::string("expected ") + form + ", found " + DescribeValue(value)
                + (value.is_array() ? " of " + std::to_string(value.size()) + " items" : ""));
    }
    std::vector<std::int64_t> numbers;
    for (std::size_t i = 0; i < count; ++i) {
        numbers.push_back(IntegerInRange(value[i], ItemPath(field, i), low, high));
    }
    return numbers;
}

double RealNumber(const nlohmann::json& value, const std::string& field, double largest)
{
    if (!value.is_number()) {
        throw FieldError(field, "expected a number, found " + DescribeValue(value));
    }
    const double number = value.get<double>();
    // isfinite is tested on its own because a NaN compares false with any limit. The limit also
    // guards the caller's narrowing: 1e39 is a fine double but beyond the largest float, about
    // 3.4e38, so an F32 field refuses it before the cast.
    if (!std::isfinite(number) || std::fabs(number) > largest) {
        throw FieldError(field, "value " + value.dump() + " is out of range");
    }
    return number;
}

} // namespace

void WriteField(platform::BigEndianWriter& out, const FieldSpec& spec, const nlohmann::json& value, const std::string& field)
{
    switch (spec.kind) {
    // The range check runs before the cast, so what the cast gets is known to fit: -1 turns into
    // 0xFFFFFFFF, whose low byte 0xFF is its two's complement form in 8 bits.
    case FieldKind::S8: out.Put8(static_cast<std::uint32_t>(IntegerInRange(value, field, -128, 127))); break;
    case FieldKind::U8: out.Put8(static_cast<std::uint32_t>(IntegerInRange(value, field, 0, 255))); break;
    case FieldKind::S16:
        out.Put16(static_cast<std::uint32_t>(IntegerInRange(value, field, kS16Low, kS16High)));
        break;
    case FieldKind::U16: out.Put16(static_cast<std::uint32_t>(IntegerInRange(value, field, 0, 65535))); break;
    case FieldKind::S32:
        out.Put32(static_cast<std::uint32_t>(IntegerInRange(value, field, std::numeric_limits<std::int32_t>::min(),
                std::numeric_limits<std::int32_t>::max())));
        break;
    case FieldKind::U32: out.Put32(static_cast<std::uint32_t>(IntegerInRange(value, field, 0, 0xFFFFFFFFll))); break;
    case FieldKind::Bool:
        if (!value.is_boolean()) {
            throw FieldError(field, "expected true or false, found " + DescribeValue(value));
        }
        out.Put8(value.get<bool>() ? 1 : 0);
        break;
    case FieldKind::FourCharCode: out.Put32(FourCharCode(value, field, true)); break;
    case FieldKind::F32:
        out.PutFloat(static_cast<float>(RealNumber(value, field, std::numeric_limits<float>::max())));
        break;
    case FieldKind::F64: out.PutDouble(RealNumber(value, field, std::numeric_limits<double>::max())); break;
    case FieldKind::PString: out.PutPString(ResourceText(value, field, 255)); break;
    case FieldKind::PaddedPString: {
        const std::string text = ResourceText(value, field, 255);
        out.PutPString(text);
        // Pads to an even length counting the length byte: "ab" takes 3 bytes and gets a zero,
        // "abc" takes 4 and gets none.
        if (text.size() % 2 == 0) {
            out.Put8(0);
        }
        break;
    }
    case FieldKind::FixedPString: {
        // spec.size counts the length byte, and that byte cannot hold more than 255. With size 32
        // a text may have 31 bytes; "abc" is written as 1 + 3 bytes and 28 zeros.
        const std::string text = ResourceText(value, field, std::min<std::size_t>(spec.size - 1, 255));
        out.PutPString(text);
        out.PutZeros(spec.size - 1 - text.size());
        break;
    }
    case FieldKind::FixedCString: {
        // One byte is held back for the terminator, so at least one zero follows even the longest
        // text: with size 8, "abc" gets 5 zeros and a 7-byte text gets 1.
        const std::string text = ResourceText(value, field, spec.size - 1);
        out.PutBytes(text);
        out.PutZeros(spec.size - text.size());
        break;
    }
    case FieldKind::Rect:
        for (const std::int64_t n : NumberList(value, field, 4, kS16Low, kS16High, "[top, left, bottom, right]")) {
            out.Put16(static_cast<std::uint32_t>(n));
        }
        break;
    case FieldKind::Point:
        for (const std::int64_t n : NumberList(value, field, 2, kS16Low, kS16High, "[v, h]")) {
            out.Put16(static_cast<std::uint32_t>(n));
        }
        break;
    case FieldKind::Rgb:
        for (const std::int64_t n : NumberList(value, field, 3, 0, 65535, "[red, green, blue]")) {
            out.Put16(static_cast<std::uint32_t>(n));
        }
        break;
    case FieldKind::Bytes: {
        // The length is fixed by the schema, so it is checked here and no count is written.
        const std::string form = "a list of " + std::to_string(spec.size) + " byte values";
        for (const std::int64_t n : NumberList(value, field, spec.size, 0, 255, form.c_str())) {
            out.Put8(static_cast<std::uint32_t>(n));
        }
        break;
    }
    case FieldKind::CodeList: {
        if (!value.is_array() || value.size() > static_cast<std::size_t>(kS16High)) {
            throw FieldError(field, "expected a list of at most 32767 numbers or four-character codes, found "
                    + DescribeValue(value));
        }
        // Unlike Bytes the length varies, so a 16-bit count goes first; two codes take 2 + 2 * 4 =
        // 10 bytes.
        out.Put16(static_cast<std::uint32_t>(value.size()));
        for (std::size_t i = 0; i < value.size(); ++i) {
            out.Put32(FourCharCode(value[i], ItemPath(field, i), true));
        }
        break;
    }
    }
}

void WriteRecord(platform::BigEndianWriter& out, const std::vector<FieldSpec>& fields, const nlohmann::json& values,
        const std::string& parentField)
{
    ObjectValue(values, parentField);
    // Unknown names are looked for first, so a misspelt field is reported as such and not silently
    // replaced by its default. The names come from the schema alone: a "comment" member is refused
    // here unless the schema has a field of that name.
    for (const auto& [name, value] : values.items()) {
        bool known = false;
        for (const FieldSpec& spec : fields) {
            known = known || spec.name == name;
        }
        if (!known) {
            throw FieldError(FieldPath(parentField, name), "unknown field");
        }
    }
    for (const FieldSpec& spec : fields) {
        const std::string field = FieldPath(parentField, spec.name);
        const auto found = values.find(spec.name);
        if (found != values.end()) {
            WriteField(out, spec, *found, field);
        } else if (spec.defaultValue) {
            // A default takes the same checks as a source value, so one of the wrong form fails
            // under this field's name.
            WriteField(out, spec, *spec.defaultValue, field);
        } else {
            throw FieldError(field, "missing, and it has no default");
        }
    }
}

} // namespace rescomp
