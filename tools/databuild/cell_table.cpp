/*
 * Builds a catalogue data file from a table of comma-separated lines, each giving an object's
 * right ascension, declination, magnitude and record bytes in hexadecimal. The kind and layout are
 * checked before the table is opened, then each line is checked and handed to the writer. The
 * output path is used only after the last line has passed, so a bad line throws before WriteTo is
 * called.
 */
#include "tools/databuild/cell_table.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "astro/core/constants.h"
#include "tools/datawriter/catalogue_file_writer.h"

namespace {

// An empty field between commas is kept, but one after the last comma is not: "1,2,3," gives three
// fields, and an empty text gives none.
std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ',')) {
        fields.push_back(field);
    }
    return fields;
}

// The whole text must be used up by the conversion, so "12x" is refused although std::stol would
// read 12 from it. Text that cannot be converted and a value outside low to high, both limits
// included, end in the same message.
long WholeNumber(const std::string& text, long low, long high, const std::string& what)
{
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < low || value > high) {
        throw std::runtime_error(what + " \"" + text + "\" is not a whole number from " + std::to_string(low) +
                                 " to " + std::to_string(high));
    }
    return value;
}

// Takes degrees but returns radians, so "180" gives about 3.14159. As with whole numbers, trailing
// characters are refused.
double Degrees(const std::string& text, const std::string& what)
{
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size()) {
        throw std::runtime_error(what + " \"" + text + "\" is not a number");
    }
    return value * kRadiansPerDegree;
}

std::vector<std::uint8_t> HexBytes(const std::string& text, const std::string& where)
{
    // An even length also guarantees that the loop below finds a second digit at at + 1.
    if (text.size() % 2 != 0) {
        throw std::runtime_error(where + ": the record's hexadecimal has an odd length");
    }
    const auto digit = [&where](char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        throw std::runtime_error(where + ": the record holds a character that is not hexadecimal");
    };
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        // The first digit is the high half of the byte: "1F" gives 1 x 16 + 15 = 31. An empty text
        // gives no bytes.
        bytes.push_back(static_cast<std::uint8_t>(digit(text[at]) * 16 + digit(text[at + 1])));
    }
    return bytes;
}

// The order of the five numbers matters: "180,360,4,10,20" means 180 rows, 360 columns, 4 cap rows
// and chunks of 10 rows by 20 columns.
datawriter::CatalogueLayout ParseLayout(const std::string& text)
{
    const std::vector<std::string> fields = SplitFields(text);
    if (fields.size() != 5) {
        throw std::runtime_error("the layout \"" + text + "\" is not R,C,P,H,W");
    }
    datawriter::CatalogueLayout layout;
    layout.rows = static_cast<std::int32_t>(WholeNumber(fields[0], 0, 32767, "R"));
    layout.columns = static_cast<std::int32_t>(WholeNumber(fields[1], 0, 32767, "C"));
    layout.capRows = static_cast<std::int32_t>(WholeNumber(fields[2], 0, 32767, "P"));
    layout.rowsPerChunk = static_cast<std::int32_t>(WholeNumber(fields[3], 0, 32767, "H"));
    layout.columnsPerChunk = static_cast<std::int32_t>(WholeNumber(fields[4], 0, 32767, "W"));
    return layout;
}

} // namespace

void WriteCellTable(const CellTableRequest& request)
{
    // The range check makes the cast to one byte lossless.
    const auto kind = static_cast<std::uint8_t>(WholeNumber(request.kind, 0, 255, "the kind"));
    datawriter::CatalogueFileWriter writer(kind, request.name, ParseLayout(request.layout));
    std::ifstream input(request.input);
    if (!input) {
        throw std::runtime_error("cannot read " + request.input);
    }
    std::string line;
    // Blank lines are counted too, so that the number in a message matches the line in the file.
    for (int number = 1; std::getline(input, line); ++number) {
        // A carriage return left from a CRLF line end would otherwise stay in the last field and
        // be refused as not hexadecimal. Removing it first also lets a line holding nothing else
        // count as blank.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        const std::string where = request.input + ":" + std::to_string(number);
        const std::vector<std::string> fields = SplitFields(line);
        // A line with nothing after its third comma splits into three fields and is refused here.
        if (fields.size() != 4) {
            throw std::runtime_error(where + ": expected 4 fields, found " + std::to_string(fields.size()));
        }
        // The angles reach the writer in radians, and the magnitude limits fit the 16-bit cast.
        writer.AddObjectAt(Degrees(fields[0], where + ": right ascension"), Degrees(fields[1], where + ": declination"),
                           static_cast<std::int16_t>(WholeNumber(fields[2], -32767, 32767, where + ": magnitude")),
                           HexBytes(fields[3], where));
    }
    writer.WriteTo(request.output);
}
