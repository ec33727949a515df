#pragma once

#include <istream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace rescomp {

// How deep lists and objects may lie inside one another in a source. The
// program's sources nest a few levels per layout level; far deeper text would
// exhaust the stack of whatever walks the parsed value.
constexpr int kDeepestJsonNesting = 256;

// Thrown for text that nests deeper; the message names the line.
class JsonTooDeep : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the whole stream and parses it as JSON after checking its nesting
// (brackets inside strings do not count). Throws JsonTooDeep, or the
// parser's exception for text that is not JSON.
nlohmann::json ParseNestingBoundedJson(std::istream& in);

} // namespace rescomp
