/*
 * Checks how the star name table is read, searched and refused. Entries given as plain values are
 * packed into table bytes, the bytes go into a one-star catalogue file held in memory, and the
 * table is built from the size and offset found in that file's header. The tests then scan the
 * entries, look them up by byte offset, form star labels from them, or damage the bytes and expect
 * Check or the constructor to throw.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/pascal_string.h"
#include "framework/io/memory_stream.h"
#include "platform/big_endian_writer.h"
#include "platform/code_exception.h"
#include "skydata/stars/star_options.h"
#include "skydata/stars/sao_file_header.h"
#include "skydata/stars/sao_star_record.h"
#include "skydata/stars/star_name_table.h"
#include "tests/support/program_resources.h"
#include "tools/datawriter/catalogue_file_writer.h"

namespace {

using datawriter::CatalogueFileWriter;
using datawriter::CatalogueLayout;

constexpr std::int32_t kRecordSize = static_cast<std::int32_t>(SAOStarRecord::kSize);
// Where the bright-star header's name-table offset lies in the file.
constexpr std::size_t kNameTableOffsetField = 104;

struct Entry {
    std::int16_t recordOffset;
    std::int16_t column;
    std::int16_t row;
    std::string text;
    std::int32_t statedLength = -1;   // the text's length unless given
};

// Each entry is a head of four 16-bit big-endian numbers, 8 bytes, followed at once by its text
// with no padding. An entry's offset is therefore the sum of 8 plus the text length over the
// entries before it.
std::vector<std::uint8_t> TableBytes(const std::vector<Entry>& entries)
{
    platform::BigEndianWriter writer;
    for (const Entry& e : entries) {
        writer.Put16(static_cast<std::uint16_t>(e.recordOffset));
        writer.Put16(static_cast<std::uint16_t>(e.column));
        writer.Put16(static_cast<std::uint16_t>(e.row));
        writer.Put16(static_cast<std::uint16_t>(e.statedLength >= 0 ? e.statedLength : std::int32_t(e.text.size())));
        writer.PutBytes(e.text);
    }
    return writer.Bytes();
}

// A small bright-star file of an 8 x 8 grid whose name table holds the
// entries.
std::vector<std::uint8_t> CatalogueBytes(const std::vector<std::uint8_t>& table)
{
    CatalogueFileWriter writer(0, "Fixture stars", CatalogueLayout{8, 8, 1, 2, 4});
    writer.KindFields().Put32(0);
    writer.KindFields().Put32(static_cast<std::uint32_t>(table.size()));
    writer.KindFields().Put8(0);
    writer.KindFields().Put8(0);
    // One zero-filled record is enough: Check holds an entry's offset to the record size but not
    // to the number of records present, so entries may name offsets 36 and 72.
    writer.AddObjectAt(1.0, 0.3, -146, std::vector<std::uint8_t>(SAOStarRecord::kSize, 0));
    // The table's size went into the header above, but its place is known only once it is
    // appended, so the writer is told which field to fill in. An empty table appends nothing.
    if (!table.empty()) {
        writer.AppendBlock(table, kNameTableOffsetField);
    }
    return writer.Bytes();
}

std::string NameTableText(const LPascalString& text)
{
    return std::string(text.Text());
}

class StarNameTableTest : public ::testing::Test {
protected:
    // Reads the header and the table of the file's bytes.
    TStarNameTable& Open(const std::vector<Entry>& entries)
    {
        // The header has to be read before the table, which takes its size and offset from it. The
        // parts are members so that the returned reference outlives the call; a second Open
        // replaces the table and ends the earlier reference.
        bytes_ = CatalogueBytes(TableBytes(entries));
        stream_ = std::make_unique<LMemoryStream>(bytes_.data(), static_cast<std::int32_t>(bytes_.size()));
        header_ = std::make_unique<SAOFileHeader>(*stream_);
        table_ = std::make_unique<TStarNameTable>(header_->nameTableSize, header_->nameTableOffset, *stream_);
        return *table_;
    }

    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<LMemoryStream> stream_;
    std::unique_ptr<SAOFileHeader> header_;
    std::unique_ptr<TStarNameTable> table_;
};

TEST_F(StarNameTableTest, TheTableIsReadFromItsFileBlockAndScannedInOrder)
{
    TStarNameTable& table = Open({{0, 3, 4, "Sirius\ta\t9\tq"}, {72, 3, 4, "\tb\t\tv"}, {36, 7, 0, "Polaris"}});
    EXPECT_EQ(kSAOFileHeaderSize, static_cast<std::int32_t>(header_->chunkTableOffset));
    table.Check(header_->rows, header_->columns, kRecordSize);
    // The filler makes a header byte that Write skips stand out against the file's own.
    std::vector<std::uint8_t> written(kSAOFileHeaderSize, 0xEE);
    LMemoryStream target(written.data(), kSAOFileHeaderSize);
    header_->Write(target);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes_.begin(), bytes_.begin() + kSAOFileHeaderSize), written);

    std::vector<std::string> texts;
    StarNameEntryHead head;
    LPascalString255 text;
    while (table.NextEntry(head, text)) {
        texts.push_back(NameTableText(text));
    }
    EXPECT_EQ((std::vector<std::string>{"Sirius\ta\t9\tq", "\tb\t\tv", "Polaris"}), texts);
    // The call that finds no more entries leaves the head as the last entry set it.
    EXPECT_EQ(36, head.recordOffset);
    EXPECT_EQ(7, head.column);
    EXPECT_TRUE(table.AtEnd());
    table.Rewind();
    ASSERT_TRUE(table.NextEntry(head, text));
    EXPECT_EQ("Sirius\ta\t9\tq", NameTableText(text));

    // The second entry starts after the first's head and 12 characters.
    table.GetName(20, text);
    EXPECT_EQ("\tb\t\tv", NameTableText(text));
    EXPECT_TRUE(table.GetFirstField(0, text));
    EXPECT_EQ("Sirius", NameTableText(text));
    // The entry at 20 begins with a tab, so its first field is empty, which counts as having none.
    EXPECT_FALSE(table.GetFirstField(20, text));
    // Offsets where no entry fits give no name.
    for (const std::int32_t outside : {-8, table.Size() - 4, table.Size(), 100000}) {
        // An entry needs 8 bytes for its head, and Size() - 4 leaves only 4. The text must come
        // back empty instead of keeping the name read before.
        SCOPED_TRACE(outside);
        table.GetName(outside, text);
        EXPECT_EQ("", NameTableText(text));
    }
}

TEST_F(StarNameTableTest, RecordsFindTheirEntryAndLabelWithAbbreviations)
{
    ProgramResources resources;
    const char orion = static_cast<char>(99 + 60);
    TStarNameTable& table = Open({{0, 3, 4, std::string("Betelgeuse\ta\t58\t") + orion}, {36, 3, 4, "Rigel"}});
    // Builds a record with the name-table offset at byte 20 and the star's number at byte 24; 20 +
    // 4 + 4 + 8 = 36 bytes in all.
    const auto recordNaming = [](std::int32_t nameOffset) {
        SAOStarRecord record;
        platform::BigEndianWriter writer;
        writer.PutZeros(20);
        writer.Put32(static_cast<std::uint32_t>(nameOffset));
        writer.Put32(113271);
        writer.PutZeros(8);
        std::copy(writer.Bytes().begin(), writer.Bytes().end(), record.bytes.begin());
        return record;
    };
    TStarOptions custom;
    custom.standardNames = false;
    custom.properName = false;
    custom.bayerLetter = true;
    // Without an option set the label is the proper name, with the constellation if the entry has
    // one, or the SAO number if there is no entry. The custom set asks for the Bayer letter, so a
    // star without an entry gets an empty label. Offset 25 is 8 + 17, just past the first entry.
    // LabelName returns true when the label used the Bayer letter.
    const struct {
        std::int32_t nameOffset;
        const TStarOptions* options;
        std::string label;
        bool bayer;
    } cases[] = {
        {0, nullptr, "Betelgeuse Ori", false},
        {0, &custom, "a Ori", true},
        {25, nullptr, "Rigel", false},
        {kNoStarValue, nullptr, "SAO 113271", false},
        // An offset outside the table counts as no entry.
        {4000, nullptr, "SAO 113271", false},
        {-8, &custom, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LPascalString255 label;
        EXPECT_EQ(c.bayer, recordNaming(c.nameOffset).LabelName(label, table, c.options));
        EXPECT_EQ(c.label, NameTableText(label));
    }
}

TEST_F(StarNameTableTest, AnEmptyTableIsAtItsEnd)
{
    TStarNameTable& table = Open({});
    EXPECT_EQ(0u, header_->nameTableSize);
    EXPECT_TRUE(table.AtEnd());
    StarNameEntryHead head;
    LPascalString255 text;
    EXPECT_FALSE(table.NextEntry(head, text));
    table.Check(header_->rows, header_->columns, kRecordSize);
}

TEST_F(StarNameTableTest, DamagedTablesAreRefused)
{
    // The grid is 8 by 8, so 7 is the last column and row. An offset of -36 is a whole number of
    // records and fails by its sign alone; 40 is positive but lies between 36 and 72.
    const struct {
        const char* what;
        std::vector<Entry> entries;
    } cases[] = {
        {"a text longer than the bytes left", {{0, 1, 1, "Vega", 5}}},
        {"a column past the grid", {{0, 8, 1, "Vega"}}},
        {"a negative column", {{0, -1, 1, "Vega"}}},
        {"a row past the grid", {{0, 1, 8, "Vega"}}},
        {"a negative record offset", {{-36, 1, 1, "Vega"}}},
        {"a record offset inside a record", {{40, 1, 1, "Vega"}}},
        {"a second entry that breaks a rule", {{0, 1, 1, "Vega"}, {0, 1, 9, "Deneb"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening succeeds even with these entries; they are judged only when Check is called.
        TStarNameTable& table = Open(c.entries);
        EXPECT_THROW(table.Check(header_->rows, header_->columns, kRecordSize), platform::CodeException);
    }

    // Bytes after the last whole entry that cannot hold a head.
    std::vector<std::uint8_t> table = TableBytes({{0, 1, 1, "Vega"}});
    table.insert(table.end(), {0, 0, 0});
    bytes_ = CatalogueBytes(table);
    LMemoryStream stream(bytes_.data(), static_cast<std::int32_t>(bytes_.size()));
    const SAOFileHeader header(stream);
    const TStarNameTable trailing(header.nameTableSize, header.nameTableOffset, stream);
    EXPECT_THROW(trailing.Check(header.rows, header.columns, kRecordSize), platform::CodeException);

    // A table said to reach past the file's end.
    LMemoryStream cut(bytes_.data(), static_cast<std::int32_t>(bytes_.size() - 1));
    // The table is the last block, so a file one byte short cuts into it while the header still
    // reads. Here the constructor itself throws, before any Check.
    const SAOFileHeader cutHeader(cut);
    EXPECT_THROW(TStarNameTable(cutHeader.nameTableSize, cutHeader.nameTableOffset, cut), platform::CodeException);
}

} // namespace
