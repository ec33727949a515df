#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace datawriter {

// The table of every shipped resource file's 'PICT' ids: one row a range,
// "file,first id,last id,looked up,what" after a header line. A file may
// have several rows, and several files may share a row's range when it is
// looked up in each file's own resources only ("own"); ranges looked up
// through the whole resource chain ("chain") belong to one file. A file
// given as "*.ending" stands for every file of that ending (the scenery
// sets); such a row is looked up in each file's own resources.
struct PictureIdRow {
    std::string file;
    std::int32_t first = 0;
    std::int32_t last = 0;
    bool chainWide = true;
    std::string what;
};

class PictureIdTable {
public:
    // Reads and checks the table; throws std::runtime_error naming the line.
    static PictureIdTable Read(const std::filesystem::path& path);
    static PictureIdTable Parse(std::string_view text, const std::string& where);

    const std::vector<PictureIdRow>& Rows() const { return rows_; }
    // The row of that file holding the id; null when there is none.
    const PictureIdRow* RowOf(std::string_view file, std::int32_t id) const;
    // Throws naming the file and id unless one of the file's rows holds it.
    void Check(std::string_view file, std::int32_t id) const;

private:
    std::vector<PictureIdRow> rows_;
};

} // namespace datawriter
