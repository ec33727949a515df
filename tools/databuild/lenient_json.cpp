/*
 * Rewrites loosely written JSON into strict JSON in one pass, then gives it to nlohmann's parser.
 * The pass checks nothing itself: other faults go through unchanged for the parser to refuse.
 */
#include "tools/databuild/lenient_json.h"

#include <stdexcept>

namespace {

bool IsJsonDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsJsonBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

std::string StrictJsonText(std::string_view text)
{
    std::string strict;
    strict.reserve(text.size() + text.size() / 16);
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            strict += c;
            // The escaped character is copied together with its backslash, so an escaped quote
            // does not end the string.
            if (c == '\\' && i + 1 < text.size()) {
                strict += text[++i];
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            // A digit before the point means the number has its whole part: 1.5 stays, -.5 becomes
            // -0.5.
            inString = true;
        } else if (c == '.' && i + 1 < text.size() && IsJsonDigit(text[i + 1]) &&
                   (strict.empty() || !IsJsonDigit(strict.back()))) {
            strict += '0';
        } else if (c == ',') {
            // Looks past blanks without consuming them; dropping the comma leaves the layout
            // unchanged.
            std::size_t next = i + 1;
            while (next < text.size() && IsJsonBlank(text[next])) {
                ++next;
            }
            if (next < text.size() && (text[next] == ']' || text[next] == '}')) {
                continue;
            }
        }
        strict += c;
    }
    return strict;
}

nlohmann::json ParseLenientJson(std::string_view text, const std::string& where)
{
    try {
        return nlohmann::json::parse(StrictJsonText(text));
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(where + ": " + error.what());
    }
}
