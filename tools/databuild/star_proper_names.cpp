/*
 * Reads a star-name text into a map from HIP number to a Windows-1252 name. ReadStarProperNames
 * cuts each line at fixed marks and passes the quoted part to StarNameInWindows1252, which takes
 * one code point at a time from the front of its view through NextCodePoint. A malformed line or
 * broken UTF-8 stops the whole read with an error that carries the line number.
 */
#include "tools/databuild/star_proper_names.h"

#include <stdexcept>

#include "platform/text_encoding.h"
#include "tools/databuild/star_source_files.h"

namespace {

// The base letters of U+0100 to U+017F (Latin Extended-A).
constexpr std::string_view kLatinExtendedBases = "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkk"
                                                  "LlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
constexpr char32_t kLatinExtendedFirst = 0x100;
constexpr char32_t kCombiningFirst = 0x300;
constexpr char32_t kCombiningLast = 0x36F;
constexpr std::string_view kNameOpening = "_(\"";
constexpr std::string_view kNameClosing = "\")";

// The next code point of the text; throws on invalid UTF-8.
char32_t NextCodePoint(std::string_view& text, const std::string& where)
{
    // The text must not be empty; the caller's loop condition sees to that.
    const auto first = static_cast<unsigned char>(text.front());
    int length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || static_cast<std::size_t>(length) > text.size()) {
        throw std::runtime_error(where + ": invalid UTF-8");
    }
    // The mask drops the length marker from the first byte: for C3 A9 the length is 2, the mask 1F
    // leaves 3, and 3 << 6 | 29 (hex) gives U+00E9.
    char32_t code = length == 1 ? first : first & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            throw std::runtime_error(where + ": invalid UTF-8");
        }
        code = code << 6 | (next & 0x3F);
    }
    text.remove_prefix(static_cast<std::size_t>(length));
    return code;
}

} // namespace

std::string StarNameInWindows1252(std::string_view utf8, const std::string& where)
{
    // The table is indexed by code point minus U+0100, so a missing or extra letter would shift
    // the bases after it.
    static_assert(kLatinExtendedBases.size() == 128);
    std::string result;
    while (!utf8.empty()) {
        const char32_t code = NextCodePoint(utf8, where);
        // Windows-1252 is tried first, so a letter it holds, such as U+0160, keeps its accent
        // instead of falling to the base-letter table.
        if (const auto byte = platform::Win1252ByteOf(code)) {
            result.push_back(static_cast<char>(*byte));
        } else if (code >= kLatinExtendedFirst && code < kLatinExtendedFirst + kLatinExtendedBases.size()) {
            result.push_back(kLatinExtendedBases[code - kLatinExtendedFirst]);
        } else if (code < kCombiningFirst || code > kCombiningLast) {
            result.push_back('?');
        }
    }
    return result;
}

std::unordered_map<std::int32_t, std::string> ReadStarProperNames(std::string_view text, const std::string& name)
{
    std::unordered_map<std::int32_t, std::string> names;
    int lineNumber = 0;
    for (const std::string_view line : SourceLines(text)) {
        // Counted before comments and blank lines are skipped, so that messages give the line's
        // place in the file.
        ++lineNumber;
        if (TrimBlanks(line).empty() || TrimBlanks(line).front() == '#') {
            continue;
        }
        const std::string where = name + " line " + std::to_string(lineNumber);
        const std::size_t bar = line.find('|');
        const std::size_t opening = line.find(kNameOpening);
        // A missing opening is passed on as npos, since adding the opening's length to npos would
        // wrap round to the start of the line.
        const std::size_t closing =
            opening == std::string_view::npos ? opening : line.find(kNameClosing, opening + kNameOpening.size());
        if (bar == std::string_view::npos || opening != bar + 1 || closing == std::string_view::npos) {
            throw std::runtime_error(where + ": expected HIP|_(\"name\")");
        }
        const std::int64_t hip = SourceWhole(line.substr(0, bar), where);
        // Checked while still 64 bits wide, because the map's key is a 32-bit number.
        if (hip <= 0 || hip > INT32_MAX) {
            throw std::runtime_error(where + ": HIP number out of range");
        }
        // In 677|_("Alpheratz") the opening is at 4 and the closing at 16, which leaves 16 - 4 - 3
        // = 9 characters from position 7.
        const std::string_view utf8 =
            line.substr(opening + kNameOpening.size(), closing - opening - kNameOpening.size());
        // try_emplace leaves an existing name alone, so the first line wins; a repeated line is
        // still converted and can still throw.
        names.try_emplace(static_cast<std::int32_t>(hip), StarNameInWindows1252(utf8, where));
    }
    return names;
}
