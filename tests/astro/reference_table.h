/*
 * Reads a small comma-separated table into memory once and then serves its fields by row number
 * and column name. The constructor does all the parsing and throws when the file cannot be opened;
 * the accessors look up text and convert it on demand.
 */
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// A committed reference table: comment lines start with '#', the first other
// line names the columns, each further line is one row of comma-separated
// fields.
class ReferenceTable {
public:
    explicit ReferenceTable(const std::string& name) : ReferenceTable(ORVANTA_ASTRO_REFERENCE_DIR, name) {}
    // A table of another folder of reference tables.
    ReferenceTable(const std::string& folder, const std::string& name)
    {
        const std::string path = folder + "/" + name;
        std::ifstream in(path);
        if (!in) {
            throw std::runtime_error("cannot read " + path);
        }
        std::string line;
        while (std::getline(in, line)) {
            // Blank and comment lines are skipped wherever they stand, also between rows.
            if (line.empty() || line[0] == '#') {
                continue;
            }
            if (columns_.empty()) {
                columns_ = Split(line);
            } else {
                rows_.push_back(Split(line));
            }
        }
    }

    std::size_t RowCount() const { return rows_.size(); }

    // Searches the column names in order, so the first of two equal names wins. The reference
    // points into the table and lasts as long as it does; a row out of range or too short throws
    // through at().
    const std::string& Text(std::size_t row, const std::string& column) const
    {
        for (std::size_t index = 0; index < columns_.size(); ++index) {
            if (columns_[index] == column) {
                return rows_.at(row).at(index);
            }
        }
        throw std::runtime_error("no column " + column);
    }
    double Number(std::size_t row, const std::string& column) const { return std::stod(Text(row, column)); }
    int Integer(std::size_t row, const std::string& column) const { return std::stoi(Text(row, column)); }

private:
    static std::vector<std::string> Split(const std::string& line)
    {
        std::vector<std::string> fields;
        std::stringstream stream(line);
        std::string field;
        // An empty field in the middle is kept, so "a,,b" gives three fields, but "a,b," gives
        // only two.
        while (std::getline(stream, field, ',')) {
            fields.push_back(field);
        }
        return fields;
    }

    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> rows_;
};
