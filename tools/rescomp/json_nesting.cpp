/*
 * Bounds how deep JSON text may nest before the parser builds a value from it: the text is read
 * whole, scanned once for brackets, and then parsed.
 */
#include "tools/rescomp/json_nesting.h"

#include <iterator>
#include <string>

namespace rescomp {

namespace {

// Throws JsonTooDeep at the first bracket that opens a level too many.
void CheckNesting(const std::string& text)
{
    int depth = 0;
    std::size_t line = 1;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (c == '\n') {
            ++line;
        }
        // Brackets inside a string are text. A backslash shields the next character, so in "a\"["
        // the middle quote does not end the string and the bracket is not counted.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kDeepestJsonNesting) {
                throw JsonTooDeep("line " + std::to_string(line) + ": lists and objects nest deeper than "
                                  + std::to_string(kDeepestJsonNesting) + " levels");
            }
        } else if (c == ']' || c == '}') {
            // Unbalanced or mismatched closing brackets are left to the parser, which refuses such
            // text.
            --depth;
        }
    }
}

} // namespace

nlohmann::json ParseNestingBoundedJson(std::istream& in)
{
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    CheckNesting(text);
    return nlohmann::json::parse(text);
}

} // namespace rescomp
