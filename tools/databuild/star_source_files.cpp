/*
 * Gives the star file readers their common tools: loading a file whole, cutting it into lines and
 * fields, and parsing numbers that must fill their field. Lines and fields are views into the
 * caller's text, not copies, so the loaded string must outlive them. The number parsers take a
 * description of the place and put it into their error messages.
 */
#include "tools/databuild/star_source_files.h"

#include <charconv>
#include <fstream>
#include <stdexcept>
#include <system_error>

std::string ReadStarSourceFile(const std::filesystem::path& root, const std::filesystem::path& relative,
                               std::size_t maxBytes)
{
    const std::filesystem::path path = root / relative;
    std::error_code error;
    // The error-code form does not throw, so a missing file gets a message in the same style as
    // the others. The size is compared with the bound before any memory is taken for it.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        throw std::runtime_error(path.string() + ": cannot read (" + error.message() + ")");
    }
    if (size > maxBytes) {
        throw std::runtime_error(path.string() + ": larger than the " + std::to_string(maxBytes) +
                                 " bytes expected");
    }
    std::ifstream stream(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A file that could not be opened, or that now holds fewer bytes than its measured size, fails
    // here; an empty file passes and gives an empty string.
    if (!stream.read(bytes.data(), static_cast<std::streamsize>(size))) {
        throw std::runtime_error(path.string() + ": cannot read");
    }
    return bytes;
}

std::vector<std::string_view> SourceLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Blank lines are kept so that callers can count line numbers. A final line end adds no
        // extra line: "a\r\nb\n" gives "a" and "b".
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string_view> SplitSourceFields(std::string_view line, char separator)
{
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t end = line.find(separator);
        // Unlike SourceLines, a trailing separator yields a last empty field: "a||" split at '|'
        // gives "a" and two empty fields, and an empty line gives one empty field.
        fields.push_back(line.substr(0, end));
        if (end == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(end + 1);
    }
}

std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

double SourceDecimal(std::string_view field, const std::string& where)
{
    const std::string_view text = TrimBlanks(field);
    const char* begin = text.data();
    // std::from_chars does not accept a leading plus sign, so it is stepped over here. SourceWhole
    // has no such step and refuses "+5".
    if (!text.empty() && text.front() == '+') {
        ++begin;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // Parsing must end exactly at the end of the field, so "12x" is refused rather than read as
    // 12; a value out of range sets the error code.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error(where + ": \"" + std::string(field) + "\" is not a number");
    }
    return value;
}

std::int64_t SourceWhole(std::string_view field, const std::string& where)
{
    const std::string_view text = TrimBlanks(field);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The same test as in SourceDecimal: empty fields, trailing characters such as the ".5" of
    // "12.5", and values beyond 64 bits are refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error(where + ": \"" + std::string(field) + "\" is not a whole number");
    }
    return value;
}
