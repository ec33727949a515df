/*
 * Checks the constellation resources as raw bytes: the fixture tables go through
 * ConstellationResourceBytes, and offsets, counts and fillers are read straight out of the result.
 * The index resource points into three resources of shape lists, while another holds the candidate
 * cells. Tables with a single fault must be refused, so the damage is done to a fresh fixture
 * copy. The written fixture file is decoded again to compare types, ids and names, and the two
 * precession functions must cancel each other out.
 */
#include "tools/datawriter/constellation_resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/resource_image.h"
#include "tests/support/scratch_folder.h"
#include "tools/datawriter/constellation_fixture.h"

namespace {

using datawriter::ConstellationCellIndex;
using datawriter::ConstellationTables;
using datawriter::kConstellationCount;
using datawriter::kConstellationIndexRecordSize;

// Reads a big-endian 32-bit value. at() throws past the end, so a wrong offset fails the test
// instead of reading stray memory. Widening before the shift keeps a top byte of 0x80 or more out
// of the sign bit of an int.
std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    return (std::uint32_t{bytes.at(offset)} << 24) | (std::uint32_t{bytes.at(offset + 1)} << 16) |
           (std::uint32_t{bytes.at(offset + 2)} << 8) | std::uint32_t{bytes.at(offset + 3)};
}

// The offset of the list after the one at offset: 4 + 12 n further on.
std::size_t NextShapeList(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    // The word at offset is the count n, so an empty list still takes 4 bytes and a list of four
    // takes 4 + 48 = 52.
    return offset + 4 + 12 * std::size_t{Read32(bytes, offset)};
}

TEST(ConstellationResources, LaysOutTheIndexCellsAndShapeListsBackToBack)
{
    const ConstellationTables tables = datawriter::ConstellationFixtureTables();
    const auto bytes = datawriter::ConstellationResourceBytes(tables);
    const std::vector<std::uint8_t>& index = bytes[1];
    // 89 records of 104 bytes make 9256, and 60 columns by 45 rows of 6-byte cells make 16200.
    ASSERT_EQ(index.size(), 9256U);
    ASSERT_EQ(bytes[2].size(), 16200U);

    // Each record points at its lists, which follow one another and end
    // exactly at the end of their resource.
    for (const std::size_t resource : {0U, 3U, 4U}) {
        // The offsets into resources 0, 3 and 4 stand at bytes 0, 4 and 8 of the index record.
        const std::size_t field = resource == 0 ? 0 : resource == 3 ? 4 : 8;
        std::size_t expected = 0;
        for (std::size_t number = 0; number < kConstellationCount; ++number) {
            // expected is carried from list to list, so a gap or an overlap shows at the first
            // record after it.
            ASSERT_EQ(Read32(index, number * kConstellationIndexRecordSize + field), expected)
                << "resource " << resource << ", constellation " << number;
            expected = NextShapeList(bytes[resource], expected);
        }
        EXPECT_EQ(expected, bytes[resource].size()) << "resource " << resource;
    }

    // The last record: name, meaning, label, second vector, mark, padding
    // and the zodiac flag of Virgo (86) against Volans (87).
    const std::size_t virgo = 86 * kConstellationIndexRecordSize;
    // A length byte leads the 32-byte name field at 12, the text follows from 13, and 0xFD fills
    // what is left. The meaning starts the same way at 44.
    EXPECT_EQ(index[virgo + 12], 7);
    EXPECT_EQ(std::string(index.begin() + virgo + 13, index.begin() + virgo + 20), "Area 86");
    EXPECT_EQ(index[virgo + 20], 0xFD);
    EXPECT_EQ(index[virgo + 44], 15);
    EXPECT_EQ(Read32(index, virgo + 76), static_cast<std::uint32_t>(tables.constellations[86].label[0]));
    EXPECT_EQ(Read32(index, virgo + 84), static_cast<std::uint32_t>(tables.constellations[86].label[2]));
    const std::size_t last = 88 * kConstellationIndexRecordSize;
    for (std::size_t offset = 88; offset < 100; ++offset) {
        EXPECT_EQ(index[last + offset], 0) << "second vector byte " << offset;
    }
    EXPECT_EQ(index[virgo + 102], 1);
    EXPECT_EQ(index[virgo + 102 + kConstellationIndexRecordSize], 0);
    EXPECT_EQ((std::vector<std::uint8_t>(index.end() - 4, index.end())), (std::vector<std::uint8_t>{0, 0xFD, 0, 0xFD}));

    // Cells: column-major, the count code, then candidates and fillers.
    const std::vector<std::uint8_t>& cells = bytes[2];
    const auto entry = [&cells](std::int32_t column, std::int32_t row) {
        const std::size_t at = ConstellationCellIndex(column, row) * 6;
        return std::vector<std::uint8_t>(cells.begin() + static_cast<std::ptrdiff_t>(at),
                                         cells.begin() + static_cast<std::ptrdiff_t>(at + 6));
    };
    // The first two bytes are the number of candidates less one: 0 for a single candidate followed
    // by three fillers of 4, and 3 for a full four.
    EXPECT_EQ(entry(0, 0), (std::vector<std::uint8_t>{0, 0, 84, 4, 4, 4}));
    EXPECT_EQ(entry(59, 44), (std::vector<std::uint8_t>{0, 0, 57, 4, 4, 4}));
    EXPECT_EQ(entry(datawriter::kFixtureFourCandidateColumn, datawriter::kFixtureFourCandidateRow),
              (std::vector<std::uint8_t>{0, 3, 78, 59, 35, 20}));
    EXPECT_EQ(entry(1, 12), (std::vector<std::uint8_t>{0, 0, 61, 4, 4, 4}));
}

TEST(ConstellationResources, RefusesTablesThatBreakTheLayouts)
{
    const std::vector<std::pair<const char*, std::function<void(ConstellationTables&)>>> damages = {
        {"a name of 32 bytes", [](ConstellationTables& t) { t.constellations[5].name.assign(32, 'x'); }},
        {"a two-vertex ring", [](ConstellationTables& t) { t.constellations[5].boundary.resize(2); }},
        {"an odd figure", [](ConstellationTables& t) { t.constellations[5].astroSticks.resize(3); }},
        {"an empty cell", [](ConstellationTables& t) { t.cellCandidates[7].clear(); }},
        {"five candidates", [](ConstellationTables& t) { t.cellCandidates[7] = {1, 2, 3, 4, 5}; }},
        {"candidate 89", [](ConstellationTables& t) { t.cellCandidates[7] = {1, 89}; }},
    };
    for (const auto& [what, damage] : damages) {
        ConstellationTables tables = datawriter::ConstellationFixtureTables();
        damage(tables);
        EXPECT_THROW(datawriter::ConstellationResourceBytes(tables), std::runtime_error) << what;
    }
    ConstellationTables longest = datawriter::ConstellationFixtureTables();
    // 31 characters and their length byte just fill the 32 bytes from 44 to 75; one more would run
    // into the label at 76.
    longest.constellations[5].meaning.assign(31, 'x');
    EXPECT_NO_THROW(datawriter::ConstellationResourceBytes(longest));
}

TEST(ConstellationResources, FixtureFileHoldsTheFiveNamedResources)
{
    const ScratchFolder folder;
    datawriter::WriteConstellationFixture(folder / "fixture.qtr");
    std::ifstream stream(folder / "fixture.qtr", std::ios::binary);
    // Stream-buffer iterators copy the raw bytes, zeros and white space included.
    const std::string file{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    std::vector<platform::ResourceEntry> entries;
    ASSERT_EQ(platform::DecodeResourceFile(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), entries),
              0);
    // Fatal, because the loop below indexes five entries.
    ASSERT_EQ(entries.size(), 5U);
    for (std::size_t id = 0; id < 5; ++id) {
        EXPECT_EQ(entries[id].type, datawriter::kConstellationDataType);
        EXPECT_EQ(entries[id].id, static_cast<std::int16_t>(id));
        EXPECT_EQ(entries[id].name, datawriter::kConstellationResourceNames[id]);
    }
    EXPECT_EQ(entries[1].data.size(), 9256U);
}

TEST(ConstellationResources, PrecessionTurnsTheB1875PoleAndBackAgain)
{
    // The B1875.0 pole lies about 0.7 degrees from the J2000.0 pole, toward
    // right ascension 12h; the transpose undoes the rotation.
    const std::array<double, 3> pole = datawriter::B1875ToJ2000({0.0, 0.0, 1.0});
    // The z component is the cosine of the angle between the two poles: 125 years at about 20.04
    // arcseconds a year give 2505 arcseconds, or 0.696 degrees.
    EXPECT_NEAR(std::acos(pole[2]) * 180.0 / 3.141592653589793, 0.696, 0.002);
    // Right ascension 12h is the negative x direction.
    EXPECT_LT(pole[0], 0.0);
    const std::array<double, 3> back = datawriter::J2000ToB1875(pole);
    EXPECT_NEAR(back[0], 0.0, 1e-8);
    EXPECT_NEAR(back[1], 0.0, 1e-8);
    EXPECT_NEAR(back[2], 1.0, 1e-8);
}

} // namespace
