/*
 * Checks catalogue files byte by byte against offsets and values worked out by hand. Layouts are
 * tested alone first; then writers are filled with objects, kind fields, a block and a picture,
 * and the bytes from Bytes or WriteTo are read back big-endian. The common header takes 104 bytes,
 * the kind's own fields follow it and the chunk table comes next, so adding a field moves the
 * offsets after it. The last test covers the grid cells that directions and positions fall in.
 */
#include "tools/datawriter/catalogue_file_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/resource_image.h"
#include "tests/support/scratch_folder.h"

namespace {

using datawriter::CatalogueFileWriter;
using datawriter::CatalogueLayout;
using datawriter::CellPlacement;
using datawriter::CellPosition;

TEST(CatalogueLayout, RefusesLayoutsThatBreakTheRules)
{
    // The rows between the two caps must split evenly into chunks: {8, 8, 1, 4, 4} leaves 8 - 2 =
    // 6 rows, which 4 does not divide, and {8, 8, 4, 1, 8} leaves none. The last layout divides
    // evenly but would need 2046 x 4096 chunks besides its caps.
    const CatalogueLayout refused[] = {
        {0, 8, 0, 0, 8},     {2049, 8, 0, 2049, 8}, {8, 0, 0, 8, 0},   {8, 4097, 0, 8, 4097},
        {8, 8, 0, 4, 8},     {8, 8, 1, 4, 4},       {8, 8, 1, 2, 3},   {8, 8, 4, 1, 8},
        {8, 8, 1, 0, 8},     {8, 8, -1, 8, 8},      {2048, 4096, 1, 1, 1},
    };
    for (const CatalogueLayout& layout : refused) {
        EXPECT_THROW(layout.Check(), std::runtime_error) << layout.rows << "," << layout.columns << ","
                                                         << layout.capRows << "," << layout.rowsPerChunk << ","
                                                         << layout.columnsPerChunk;
    }
    for (const CatalogueLayout& layout :
         {CatalogueLayout{8, 8, 1, 2, 4}, CatalogueLayout::OneChunk(2048, 4096), CatalogueLayout{90, 180, 1, 8, 20}}) {
        EXPECT_NO_THROW(layout.Check());
    }
}

TEST(CatalogueFileWriter, WritesTheHeaderAndTableAndTheSameBytesEveryTime)
{
    const auto write = [] {
        CatalogueFileWriter writer(3, "Earth extras", CatalogueLayout{8, 8, 1, 2, 4});
        writer.AddObjectAt(0.0, 0.1, 250, {1, 2, 3});
        writer.AddObjectAt(1.0, -0.1, -30, {4});
        return writer.Bytes();
    };
    const std::vector<std::uint8_t> bytes = write();
    EXPECT_EQ(bytes, write());
    ASSERT_GT(bytes.size(), 104U + 8 * 16);
    // The cast restores the sign: -30 is stored as FF E2, which joins to 65506 before it is
    // narrowed.
    const auto at16 = [&bytes](std::size_t at) { return static_cast<std::int16_t>(bytes[at] << 8 | bytes[at + 1]); };
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(at16(2), 0);
    EXPECT_EQ(at16(4), 2000);
    // This and the next value are the smallest and largest third arguments given to AddObjectAt.
    EXPECT_EQ(at16(6), -30);
    EXPECT_EQ(at16(8), 250);
    EXPECT_EQ(at16(10), 8);
    EXPECT_EQ(at16(12), 8);
    // A length byte, then the text. The field runs from 22 to 85, so a name has room for 63
    // characters.
    EXPECT_EQ(bytes[22], 12);
    EXPECT_EQ(std::string(bytes.begin() + 23, bytes.begin() + 35), "Earth extras");
    EXPECT_EQ(at16(86), 2);   // H
    EXPECT_EQ(at16(88), 4);   // W
    EXPECT_EQ(at16(90), 1);   // P
    // Six rows between the caps make 6 / 2 = 3 chunk rows, and 8 / 4 = 2 chunk columns. With the
    // two caps that is 3 x 2 + 2 = 8 chunks, hence 8 table entries of 16 bytes.
    EXPECT_EQ(at16(92), 3);   // chunk rows
    EXPECT_EQ(at16(94), 2);   // chunk columns
    EXPECT_EQ(at16(98), 104); // table offset
    EXPECT_EQ(at16(102), 8 * 16);
    // Chunk 0 follows the table at once, with its 8 empty entries.
    EXPECT_EQ(at16(104 + 6), 0);
    // 104 + 8 x 16 = 232, the first byte after the table.
    EXPECT_EQ(at16(104 + 8), 232);
    EXPECT_EQ(at16(104 + 14), 2);
    EXPECT_EQ(bytes[232], 0xFF);
    EXPECT_EQ(bytes[233], 0xC0);
}

TEST(CatalogueFileWriter, AppendsBlocksWithTheirOffsetsAndWritesPicturesToTheCompanion)
{
    ScratchFolder folder;
    CatalogueFileWriter writer(8, "Custom", CatalogueLayout::OneChunk(2, 2));
    writer.KindFields().Put32(0);   // the offset of the name table
    writer.KindFields().Put16(7);
    writer.AppendBlock({'n', 'a', 'm', 'e', 's'}, 104);
    // The offset must fit inside the kind's six bytes, 104 to 109: 103 starts in the common
    // header, and four bytes from 107 would run into the table.
    EXPECT_THROW(writer.AppendBlock({1}, 103), std::runtime_error);
    EXPECT_THROW(writer.AppendBlock({1}, 107), std::runtime_error);
    writer.AttachPicture(datawriter::CompanionPicture{128, 0, 0, 10, 20, {0x89, 'P', 'N', 'G'}});
    const auto path = folder / "Custom.ssd";
    writer.WriteTo(path);

    const std::string bytes = ReadWholeFile(path);
    ASSERT_GT(bytes.size(), 110U);
    // This also shows that the two refused blocks left nothing behind.
    EXPECT_EQ(bytes.substr(bytes.size() - 5), "names");
    const auto at32 = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
        }
        return value;
    };
    EXPECT_EQ(at32(104), bytes.size() - 5);
    EXPECT_EQ(at32(96), 110U) << "the chunk table follows the kind's fields";

    const std::string companion = ReadWholeFile(folder / "Custom.ssd.qtr");
    std::vector<platform::ResourceEntry> entries;
    ASSERT_EQ(platform::DecodeResourceFile(reinterpret_cast<const std::uint8_t*>(companion.data()), companion.size(),
                                           entries),
              platform::kNoError);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].type, platform::MakeFourCC("PICT"));
    EXPECT_EQ(entries[0].id, 128);
    // The picture gets a ten-byte header: a zero word, then top, left, bottom and right as 16-bit
    // values, here 0, 0, 10, 20. The encoded image follows unchanged.
    EXPECT_EQ(entries[0].data, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 10, 0, 20, 0x89, 'P', 'N', 'G'}));
}

TEST(CatalogueFileWriter, RefusesLongNamesAndOversizedRuns)
{
    EXPECT_THROW(CatalogueFileWriter(3, std::string(64, 'n'), CatalogueLayout::OneChunk(2, 2)), std::runtime_error);
    CatalogueFileWriter writer(3, "Big", CatalogueLayout::OneChunk(2, 2));
    // Both objects share a position and so a cell, whose run may hold 2^22 - 1 = 4194303 bytes.
    // One more byte is accepted here and refused when Bytes builds the file.
    writer.AddObjectAt(0.0, 0.5, 0, std::vector<std::uint8_t>(4194303, 0));
    EXPECT_NO_THROW(writer.Bytes());
    writer.AddObjectAt(0.0, 0.5, 0, {1});
    EXPECT_THROW(writer.Bytes(), std::runtime_error);
}

TEST(CellPlacement, PlacesAxesPolesAndEdges)
{
    const CellPlacement placement(72, 144);
    EXPECT_EQ(placement.CellOfDirection(1.0, 0.0, 0.0), (CellPosition{0, 36}));
    EXPECT_EQ(placement.CellOfDirection(0.0, 1.0, 0.0), (CellPosition{36, 36}));
    EXPECT_EQ(placement.CellOfDirection(0.0, -1.0, 0.0), (CellPosition{108, 36}));
    // z is taken as given, not normalised, so z = 1 means the pole row although x and y are not
    // zero. The column there is 0, not the 21 that the angle of 53 degrees would give.
    EXPECT_EQ(placement.CellOfDirection(0.3, 0.4, 1.0), (CellPosition{0, 0}));
    EXPECT_EQ(placement.CellOfDirection(0.3, 0.4, -1.0), (CellPosition{0, 71}));
    // Just short of a full turn must stay in the last column and not round up to 144.
    EXPECT_EQ(placement.CellOfPosition(2.0 * std::numbers::pi - 1e-9, 0.3).column, 143);
    EXPECT_EQ(placement.CellOfPosition(1.0, std::numbers::pi / 2.0 - 0.03).column, 0);
}

} // namespace
