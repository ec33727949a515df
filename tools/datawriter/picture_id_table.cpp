/*
 * Reads a text table of picture ids, checks it row by row and answers which row covers an id in a
 * given file. Read loads the text within a size limit and hands it to Parse, which splits each
 * line, converts its ids and compares the row with those before it. RowOf and Check search the
 * finished rows and rely on Parse having refused empty file names.
 */
#include "tools/datawriter/picture_id_table.h"

#include <charconv>
#include <fstream>
#include <stdexcept>

namespace datawriter {
namespace {

constexpr std::size_t kMaxPictureTableBytes = 1 << 20;
constexpr std::size_t kPictureTableFields = 5;
constexpr char kEveryFileOfEnding = '*';

// A row starting with '*' matches by ending, and the name must be longer than that ending: "*.abc"
// takes "x.abc" but not ".abc". Letter case counts. rowFile must not be empty, as front() needs a
// character.
bool RowNamesFile(std::string_view rowFile, std::string_view file)
{
    if (rowFile.front() != kEveryFileOfEnding) {
        return rowFile == file;
    }
    const std::string_view ending = rowFile.substr(1);
    return file.size() > ending.size() && file.substr(file.size() - ending.size()) == ending;
}

std::vector<std::string_view> PictureTableFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    // Splits at no more than four commas, so "a,1,2,own,x, y" gives five fields, the last being
    // "x, y". A short line gives fewer, which Parse refuses.
    while (fields.size() + 1 < kPictureTableFields) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            break;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(line.substr(start));   // the description may hold commas
    return fields;
}

std::int32_t PictureTableId(std::string_view field, const std::string& where)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole field has to be a number in the signed 16-bit range: "12 ", "+5", an empty field
    // and 40000 are all refused.
    if (error != std::errc{} || end != field.data() + field.size() || value < -32768 || value > 32767) {
        throw std::runtime_error(where + ": '" + std::string(field) + "' is not a resource id");
    }
    return value;
}

} // namespace

PictureIdTable PictureIdTable::Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot read");
    }
    // One byte more than the limit is asked for, so a file that is too large shows itself without
    // being read whole.
    std::string text(kMaxPictureTableBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxPictureTableBytes) {
        throw std::runtime_error(path.string() + ": larger than " + std::to_string(kMaxPictureTableBytes) + " bytes");
    }
    return Parse(text, path.string());
}

PictureIdTable PictureIdTable::Parse(std::string_view text, const std::string& where)
{
    PictureIdTable table;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // When the last line has no newline, this moves start past the text's size, which ends the
        // loop.
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // The header line is skipped unchecked. It and empty lines still count, so errors give the
        // line's number in the file.
        if (lineNumber == 1 || line.empty()) {
            continue;
        }
        const std::string here = where + ":" + std::to_string(lineNumber);
        const std::vector<std::string_view> fields = PictureTableFields(line);
        if (fields.size() != kPictureTableFields || fields[0].empty()) {
            throw std::runtime_error(here + ": expected file, first id, last id, looked up, what");
        }
        PictureIdRow row;
        row.file = std::string(fields[0]);
        row.first = PictureTableId(fields[1], here);
        row.last = PictureTableId(fields[2], here);
        if (row.first > row.last) {
            throw std::runtime_error(here + ": the first id is above the last");
        }
        if (fields[3] != "chain" && fields[3] != "own") {
            throw std::runtime_error(here + ": looked up must be chain or own");
        }
        row.chainWide = fields[3] == "chain";
        if (row.chainWide && row.file.front() == kEveryFileOfEnding) {
            throw std::runtime_error(here + ": a row of every file of an ending is looked up in its own files");
        }
        row.what = std::string(fields[4]);
        for (const PictureIdRow& other : table.rows_) {
            // Ranges include both ends, so 100 to 200 and 200 to 300 overlap. That is refused if
            // either row is "chain", even within one file; two "own" rows may share ids.
            const bool overlaps = row.first <= other.last && other.first <= row.last;
            if (overlaps && (row.chainWide || other.chainWide)) {
                throw std::runtime_error(here + ": ids " + std::to_string(row.first) + " to " +
                                         std::to_string(row.last) + " overlap a row of " + other.file);
            }
        }
        table.rows_.push_back(std::move(row));
    }
    return table;
}

const PictureIdRow* PictureIdTable::RowOf(std::string_view file, std::int32_t id) const
{
    // The first matching row in table order wins. The pointer leads into rows_, so it lasts no
    // longer than the table.
    for (const PictureIdRow& row : rows_) {
        if (RowNamesFile(row.file, file) && id >= row.first && id <= row.last) {
            return &row;
        }
    }
    return nullptr;
}

void PictureIdTable::Check(std::string_view file, std::int32_t id) const
{
    if (RowOf(file, id) == nullptr) {
        throw std::runtime_error("'PICT' " + std::to_string(id) + " lies outside the picture-id table's rows for " +
                                 std::string(file));
    }
}

} // namespace datawriter
