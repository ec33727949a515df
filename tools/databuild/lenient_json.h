#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Parses JSON as hand-edited package files write it: numbers may start with
// a point ("-.9794", ".5") and arrays and objects may end with a comma.
// Strings are left as they are. Anything else that is not JSON throws
// std::runtime_error naming where.
nlohmann::json ParseLenientJson(std::string_view text, const std::string& where);

// The text made strict: a 0 before a point that starts a number, and no
// comma before a closing bracket or brace.
std::string StrictJsonText(std::string_view text);
