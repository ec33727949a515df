#pragma once

#include <cstdint>
#include <vector>

class LPascalString;
class LStream;

// The head of a star name entry: where the star's record lies in its cell's
// run (bytes), the cell's column and row, and the text's length.
struct StarNameEntryHead {
    static constexpr std::int32_t kSize = 8;

    std::int16_t recordOffset = 0;
    std::int16_t column = 0;
    std::int16_t row = 0;
    std::uint16_t length = 0;   // the text is the low byte's length; the
                                // next entry follows the whole value
};

// A catalogue's star names: a block of entries, each a head and a text of
// tab-separated fields, read whole from the data file, and a scan position
// for name searches.
class TStarNameTable {
public:
    // Reads size bytes at the file offset and rewinds; an empty table for
    // size 0. A stream too short for the block throws 'asrt'.
    TStarNameTable(std::uint32_t size, std::uint32_t fileOffset, LStream& stream);

    // Walks every entry once: each must fit the bytes left, name a cell of
    // the rows x columns grid and lie at a non-negative multiple of the
    // record size in its run. A damaged table throws 'asrt'.
    void Check(std::int16_t rows, std::int16_t columns, std::int32_t recordSize) const;

    void Rewind();
    bool AtEnd() const;
    // The entry at the scan position, and the scan passes it; false at the
    // end.
    bool NextEntry(StarNameEntryHead& head, LPascalString& text);
    // The text of the entry at the byte offset; empty when none fits there.
    void GetName(std::int32_t offset, LPascalString& text) const;
    // The proper name of that entry; answers whether it is not empty.
    bool GetFirstField(std::int32_t offset, LPascalString& text) const;

    std::int32_t Size() const { return static_cast<std::int32_t>(bytes_.size()); }

private:
    // The head at the offset; false when no whole entry fits there.
    bool EntryAt(std::int32_t offset, StarNameEntryHead& head) const;

    std::vector<std::uint8_t> bytes_;
    std::int32_t scan_ = 0;   // the next entry; -1 past the end
};
