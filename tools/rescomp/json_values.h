#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rescomp {

// What a JSON value is, for messages: "a text", "the number 3.5" ...
std::string DescribeValue(const nlohmann::json& value);

// An integer value within [low, high]; FieldError naming `field` otherwise.
std::int64_t IntegerInRange(const nlohmann::json& value, const std::string& field, std::int64_t low, std::int64_t high);

// A member that must be there; FieldError naming it when it is missing.
const nlohmann::json& Member(const nlohmann::json& object, const std::string& name, const std::string& parentField);

// Refuses members other than the allowed ones (and "comment"), naming the
// first unknown member.
void CheckMembers(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
        const std::string& parentField);

// An array value, or FieldError.
const nlohmann::json& ArrayValue(const nlohmann::json& value, const std::string& field);
// An object value, or FieldError.
const nlohmann::json& ObjectValue(const nlohmann::json& value, const std::string& field);

} // namespace rescomp
