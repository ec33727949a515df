/*
 * Checks the form of parsed JSON values and raises FieldError with the path of the field at fault.
 * ArrayValue, ObjectValue and Member hand back a reference into the value they were given, so
 * calls can be nested; that value has to outlive the result. DescribeValue supplies the "found
 * ..." part of messages.
 */
#include "tools/rescomp/json_values.h"

#include <algorithm>

#include "tools/rescomp/compile_error.h"

namespace rescomp {

std::string DescribeValue(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::boolean: return "a truth value";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return "the number " + value.dump();
    default: return "a value of another kind";
    }
}

std::int64_t IntegerInRange(const nlohmann::json& value, const std::string& field, std::int64_t low, std::int64_t high)
{
    const std::string range = " (allowed " + std::to_string(low) + " to " + std::to_string(high) + ")";
    // The parser stores a whole number without a minus sign as unsigned. It is compared as
    // unsigned because a value above the int64 maximum would turn negative in the cast; high < 0
    // is tested first since casting a negative limit would make it huge.
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        if (high < 0 || number > static_cast<std::uint64_t>(high)) {
            throw FieldError(field, "value " + value.dump() + " is out of range" + range);
        }
        return static_cast<std::int64_t>(number);
    }
    // A number with a fraction or an exponent is a float to the parser, so 5.0 and 1e3 are refused
    // as well.
    if (!value.is_number_integer()) {
        throw FieldError(field, "expected a whole number, found " + DescribeValue(value));
    }
    const std::int64_t number = value.get<std::int64_t>();
    if (number < low || number > high) {
        throw FieldError(field, "value " + value.dump() + " is out of range" + range);
    }
    return number;
}

const nlohmann::json& Member(const nlohmann::json& object, const std::string& name, const std::string& parentField)
{
    const auto found = object.find(name);
    if (found == object.end()) {
        throw FieldError(FieldPath(parentField, name), "missing");
    }
    return *found;
}

void CheckMembers(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
        const std::string& parentField)
{
    for (const auto& [key, value] : object.items()) {
        // "comment" is let through on each object checked here, so sources can carry notes. Absent
        // members are not looked for; Member does that.
        if (key != "comment" && std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            throw FieldError(FieldPath(parentField, key), "unknown field");
        }
    }
}

const nlohmann::json& ArrayValue(const nlohmann::json& value, const std::string& field)
{
    if (!value.is_array()) {
        throw FieldError(field, "expected a list, found " + DescribeValue(value));
    }
    return value;
}

const nlohmann::json& ObjectValue(const nlohmann::json& value, const std::string& field)
{
    if (!value.is_object()) {
        throw FieldError(field, "expected an object, found " + DescribeValue(value));
    }
    return value;
}

} // namespace rescomp
