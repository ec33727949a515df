/*
 * Checks the files that the data writers make by reading them back through the program's own
 * readers. Input stars with directions in radians are encoded into fixed-size records, sorted into
 * sky cells and written as chunked catalogues; the bright-star file also has a name table that
 * points into the cells. The tests open the written file as a catalogue, visit single cells or the
 * whole sky to get raw record runs, and compare these with the input. Records and name entries
 * refer to each other by offsets, and both directions are followed. Values too large for their bit
 * fields must be refused when the file is made.
 */
#include "astro/core/constants.h"
#include "tools/datawriter/star_catalogue_writers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/pascal_string.h"
#include "framework/io/memory_stream.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/stars/sao_file_header.h"
#include "skydata/stars/sao_star_record.h"
#include "skydata/stars/star_name_table.h"
#include "tests/skydata/catalogue/catalogue_fixtures.h"
#include "tests/support/scratch_folder.h"

namespace {

using datawriter::CatalogueLayout;
using datawriter::GSCStarInput;
using datawriter::SAOStarInput;

// A length of 1 is the largest signed 32-bit number, 2^31 - 1, so that both 1 and -1 have a value;
// 2^31 itself would not fit.
constexpr std::int32_t kWrittenFixedOne = 2147483647;
// Eight rows and eight columns make cells of 22.5 by 45 degrees, large enough for the nearby test
// stars to share one.
const CatalogueLayout kStarLayout{8, 8, 1, 2, 4};

// Keeps the raw bytes of each visited run.
class RunBytesVisitor : public TCellVisitor {
public:
    void VisitCellRecords(const std::uint8_t* records, std::int32_t byteCount) override
    {
        // The run is copied, so it stays usable after the visit, whatever becomes of the
        // catalogue's buffer.
        runs.emplace_back(records, records + byteCount);
    }
    std::vector<std::vector<std::uint8_t>> runs;
};

// Marks a single cell as visible and returns its records as one block of bytes. A cell without
// stars yields no run and gives an empty vector, and so would a cell that came in several runs.
std::vector<std::uint8_t> CellRun(TChunkedCatalogue& catalogue, std::int16_t column, std::int16_t row)
{
    FakeCellVisibility one(kStarLayout.rows, kStarLayout.columns);
    one.Mark(column, row);
    RunBytesVisitor visitor;
    catalogue.VisitAll(one, visitor);
    return visitor.runs.size() == 1 ? visitor.runs.front() : std::vector<std::uint8_t>{};
}

SAOStarInput FixtureBrightStar(double raDegrees, double decDegrees, std::int16_t magnitude, std::int32_t sao,
                               std::string entry)
{
    SAOStarInput star;
    star.rightAscension = raDegrees * kRadiansPerDegree;
    star.declination = decDegrees * kRadiansPerDegree;
    star.magnitude = magnitude;
    star.saoNumber = sao;
    star.nameEntry = std::move(entry);
    return star;
}

TEST(StarCatalogueWriters, SAORecordHoldsEveryFieldWhereTheReaderLooks)
{
    SAOStarInput star = FixtureBrightStar(0.0, 0.0, -146, 151881, "");
    star.spectralCode = 31;
    star.colourIndex = -3;
    star.distance = 26;
    star.properMotionRA = -546;
    star.properMotionDec = -1223;
    SAOStarRecord record;
    record.bytes = datawriter::EncodeSAOStarRecord(star, 4242);
    EXPECT_EQ(record.Direction().x, kWrittenFixedOne);
    EXPECT_EQ(record.Direction().y, 0);
    EXPECT_EQ(record.Direction().z, 0);
    EXPECT_EQ(record.Magnitude(), -146);
    EXPECT_EQ(record.SpectralCode(), 31);
    // Stored in hundredths: -3 reads as -0.03.
    EXPECT_DOUBLE_EQ(record.ColourIndex(), -0.03);
    EXPECT_EQ(record.NameOffset(), 4242);
    EXPECT_EQ(record.SAONumber(), 151881);
    EXPECT_EQ(record.DistanceField(), 26);
    EXPECT_EQ(record.RadialVelocity(), -999);
    EXPECT_EQ(record.ProperMotionRA(), -546);
    EXPECT_EQ(record.ProperMotionDec(), -1223);
    // Bytes 15, 18 and 19 lie between the fields, after the spectral code and the colour index,
    // and have to be written as zero to keep the file's bytes predictable.
    EXPECT_EQ(record.bytes[15], 0);
    EXPECT_EQ(record.bytes[18], 0);
    EXPECT_EQ(record.bytes[19], 0);

    // Directions are rounded, and a pole stays on the unit sphere's edge.
    const auto pole = datawriter::FixedUnitDirection(1.0, std::numbers::pi / 2);
    // The sine of a right angle is 1, which has to come out as the largest value and not wrap
    // round to a negative one.
    EXPECT_EQ(pole[2], kWrittenFixedOne);
    const auto south = datawriter::FixedUnitDirection(std::numbers::pi, 0.0);
    EXPECT_EQ(south[0], -kWrittenFixedOne);
    // The product is about 2.147, so the stored value is 2: tiny angles keep what the format can
    // hold of them.
    EXPECT_EQ(datawriter::FixedUnitDirection(0.0, 1e-9)[2], std::lround(std::sin(1e-9) * kWrittenFixedOne));
}

TEST(StarCatalogueWriters, NameEntriesLeadBackToTheirStarsRecords)
{
    // Named stars out of magnitude order, equal magnitudes in one cell, a
    // star without an entry ahead of named ones in its cell, and a pole star.
    const std::vector<SAOStarInput> stars = {
        FixtureBrightStar(100.0, 10.0, 500, 1, "Five\tb\t\t\x6a"),
        FixtureBrightStar(100.5, 10.5, 200, 2, ""),
        FixtureBrightStar(100.2, 10.2, 300, 3, "Three"),
        FixtureBrightStar(100.1, 10.1, 300, 4, "\ta1\t\t\x6b"),
        FixtureBrightStar(250.0, -40.0, -146, 5, "Sirius\ta\t9\t\x71"),
        FixtureBrightStar(0.0, 89.9, 202, 6, "Polaris\ta\t1\t\xc7"),
        FixtureBrightStar(250.0, -40.0, 900, -999, ""),
    };
    datawriter::CatalogueFileWriter writer =
        datawriter::MakeSAOCatalogueWriter("Fixture bright stars", kStarLayout, stars);
    ScratchFolder folder;
    const auto path = folder / "Stars.ssd";
    writer.WriteTo(path);
    std::vector<std::uint8_t> bytes = writer.Bytes();
    ASSERT_EQ(bytes[0], 0);

    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    const SAOFileHeader header(stream);
    // The table is read through the stream over the byte vector, so both are kept for as long as
    // the table is in use. The catalogue below is opened from the file on disk, which holds the
    // same bytes.
    TStarNameTable table(header.nameTableSize, header.nameTableOffset, stream);
    EXPECT_NO_THROW(table.Check(header.rows, header.columns, SAOStarRecord::kSize));
    auto catalogue = OpenChunkedCatalogue(path, ECatalogueAccess::kLoaded);
    ASSERT_NE(catalogue, nullptr);

    // The entry texts differ from star to star, so each can serve as a key to the SAO number
    // expected for it. Stars without an entry are left out, as the table does not list them.
    std::map<std::string, std::int32_t> saoOfEntry;
    for (const SAOStarInput& star : stars) {
        if (!star.nameEntry.empty()) {
            saoOfEntry[star.nameEntry] = star.saoNumber;
        }
    }
    std::vector<std::string> order;
    // The lowest possible value lets the first entry pass the order check below.
    std::int16_t previousMagnitude = INT16_MIN;
    std::int32_t entryOffset = 0;
    StarNameEntryHead head;
    LPascalString255 text;
    while (table.NextEntry(head, text)) {
        const std::string entry(text.Text());
        order.push_back(entry);
        // The entry's head names the cell, and its record offset counts in bytes from the start of
        // that cell's run.
        const std::vector<std::uint8_t> run = CellRun(*catalogue, head.column, head.row);
        // This has to stop the test on failure, since the copy below would otherwise read past the
        // end of the run.
        ASSERT_LE(static_cast<std::size_t>(head.recordOffset) + SAOStarRecord::kSize, run.size()) << entry;
        SAOStarRecord record;
        std::copy_n(run.begin() + head.recordOffset, SAOStarRecord::kSize, record.bytes.begin());
        EXPECT_EQ(record.SAONumber(), saoOfEntry[entry]) << entry;
        // The link also runs the other way: the record holds the byte position of its entry in the
        // name table, counted from the table's start.
        EXPECT_EQ(record.NameOffset(), entryOffset) << entry;
        LPascalString255 back;
        record.GetNameEntry(table, back);
        EXPECT_EQ(std::string(back.Text()), entry);
        EXPECT_LE(previousMagnitude, record.Magnitude()) << "brightest entry first";
        previousMagnitude = record.Magnitude();
        // Entries follow one another without gaps, so the next one starts after this head and its
        // text. The sum has to equal the table's size at the end.
        entryOffset += StarNameEntryHead::kSize + static_cast<std::int32_t>(entry.size());
    }
    EXPECT_EQ(entryOffset, table.Size());
    // Among the two of magnitude 3.00 the one given first comes first.
    EXPECT_EQ(order, (std::vector<std::string>{"Sirius\ta\t9\t\x71", "Polaris\ta\t1\t\xc7", "Three",
                                               "\ta1\t\t\x6b", "Five\tb\t\t\x6a"}));

    // The stars without entries say so.
    std::uint32_t offset = 0;
    std::int32_t count = 0;
    std::int16_t brightest = 0;
    std::int32_t withoutEntry = 0;
    // Walks the whole grid, cells without stars included, because stars without an entry can be
    // found in no other way than through their records.
    for (std::int16_t row = 0; row < kStarLayout.rows; ++row) {
        for (std::int16_t column = 0; column < kStarLayout.columns; ++column) {
            ASSERT_TRUE(catalogue->GetCellRun(column, row, offset, count, brightest));
            if (count == 0) {
                continue;
            }
            const std::vector<std::uint8_t> run = CellRun(*catalogue, column, row);
            for (std::size_t at = 0; at + SAOStarRecord::kSize <= run.size(); at += SAOStarRecord::kSize) {
                SAOStarRecord record;
                std::copy_n(run.begin() + static_cast<std::ptrdiff_t>(at), SAOStarRecord::kSize, record.bytes.begin());
                // A missing entry is marked by a special value and not by 0, because 0 is the
                // position of the first entry in the table.
                withoutEntry += record.NameOffset() == kNoStarValue ? 1 : 0;
            }
        }
    }
    // These are the star numbered 2 and the last one in the list.
    EXPECT_EQ(withoutEntry, 2);
}

TEST(StarCatalogueWriters, SAOWriterWithoutNamesLeavesTheTableEmpty)
{
    const auto bytes =
        datawriter::MakeSAOCatalogueWriter("No names", kStarLayout, {FixtureBrightStar(10.0, 10.0, 100, 7, "")})
            .Bytes();
    // The stream gets a buffer that may be written to, which the constant result above does not
    // offer.
    std::vector<std::uint8_t> copy = bytes;
    LMemoryStream stream(copy.data(), static_cast<std::int32_t>(copy.size()));
    const SAOFileHeader header(stream);
    // Without named stars both the size and the position are zero, so a reader can tell that there
    // is no table to look for.
    EXPECT_EQ(header.nameTableSize, 0U);
    EXPECT_EQ(header.nameTableOffset, 0U);
}

// Each limit is overstepped by the least amount. An entry may have 255 characters, the most that a
// Pascal string's length byte can count, and 256 are refused.
TEST(StarCatalogueWriters, RefusesValuesOutsideTheirFields)
{
    EXPECT_THROW(
        datawriter::MakeSAOCatalogueWriter("Long", kStarLayout,
                                           {FixtureBrightStar(0.0, 0.0, 0, 1, std::string(256, 'x'))}),
        std::runtime_error);
    // The entry's record offset is 16 bits: a named star past run index 910
    // cannot be reached.
    std::vector<SAOStarInput> crowded(912, FixtureBrightStar(45.0, 10.0, 500, -999, ""));
    // Stars of equal magnitude keep their given order, so the named star ends up at index 911. Its
    // offset would be 911 * 36 = 32796, over the signed 16-bit limit of 32767, while index 910
    // gives 32760 and still fits.
    crowded.back().nameEntry = "Deep";
    EXPECT_THROW(datawriter::MakeSAOCatalogueWriter("Crowded", kStarLayout, crowded), std::runtime_error);

    // Each star breaks one field by one: the magnitude code has 10 bits and ends at 1023, the
    // object class has 4 and ends at 15, the number has 14 and ends at 16383.
    const GSCStarInput tooLarge[] = {{0, 0, 1024, 0, 1}, {0, 0, 128, 16, 1}, {0, 0, 128, 0, 16384}};
    for (const GSCStarInput& star : tooLarge) {
        EXPECT_THROW(datawriter::EncodeGSCStarRecord(star), std::runtime_error);
    }
}

// A code counts steps of 1/32 magnitude from 128, and the result is in hundredths, rounded down:
// 160 gives 32 * 100 / 32 = 100, 1023 gives 2796.875 and so 2796, and 127 gives -3.125 and so -4.
// Cutting off the fraction instead would turn the last one into -3.
TEST(StarCatalogueWriters, GSCMagnitudeCodesDecode)
{
    const std::pair<std::uint16_t, std::int16_t> cases[] = {
        {128, 0}, {160, 100}, {127, -4}, {0, -400}, {512, 1200}, {1023, 2796}, {120, -25},
    };
    for (const auto& [code, magnitude] : cases) {
        EXPECT_EQ(datawriter::GSCMagnitudeOfCode(code), magnitude) << code;
    }
}

TEST(StarCatalogueWriters, GSCFileHoldsPackedRecordsSortedByCode)
{
    // Four stars in one cell, given out of order; two share a code.
    std::vector<GSCStarInput> stars;
    const std::uint16_t codes[] = {400, 300, 400, 129};
    // Class and number differ for each star, so a record shows which input it came from even where
    // two codes are equal.
    for (std::uint16_t i = 0; i < 4; ++i) {
        stars.push_back({20.0 * kRadiansPerDegree, 20.0 * kRadiansPerDegree, codes[i], static_cast<std::uint8_t>(i),
                         static_cast<std::uint16_t>(16383 - i)});
    }
    datawriter::CatalogueFileWriter writer =
        datawriter::MakeGSCCatalogueWriter("Fixture faint stars", kStarLayout, stars);
    const std::vector<std::uint8_t> bytes = writer.Bytes();
    // The size is checked first because the bytes at 104 and 105 are read next.
    ASSERT_GT(bytes.size(), 106U);
    // The first byte tells the two kinds of file apart: it is 0 in the bright-star file.
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes[104], 0);
    EXPECT_EQ(bytes[105], 0);

    ScratchFolder folder;
    const auto path = folder / "Faint.ssd";
    writer.WriteTo(path);
    auto catalogue = OpenChunkedCatalogue(path, ECatalogueAccess::kLoaded);
    // The limits come from the smallest and the largest code: 129 gives 3.125 and so 3, and 400
    // gives 272 * 100 / 32 = 850, both in hundredths of a magnitude.
    EXPECT_EQ(catalogue->Brightest(), datawriter::GSCMagnitudeOfCode(129));
    EXPECT_EQ(catalogue->Faintest(), datawriter::GSCMagnitudeOfCode(400));
    FakeCellVisibility all(kStarLayout.rows, kStarLayout.columns);
    all.MarkAll();
    RunBytesVisitor visitor;
    catalogue->VisitAll(all, visitor);
    // The four stars share one position and so one cell, and visiting the whole sky must therefore
    // give a single run.
    ASSERT_EQ(visitor.runs.size(), 1U);
    const std::vector<std::uint8_t>& run = visitor.runs.front();
    ASSERT_EQ(run.size(), 4 * datawriter::kGSCRecordSize);
    std::vector<std::uint32_t> words;
    // The direction takes the first 12 bytes of a record, so the packed word starts at 12 and
    // recurs once per record.
    for (std::size_t at = 12; at < run.size(); at += datawriter::kGSCRecordSize) {
        words.push_back(static_cast<std::uint32_t>(run[at]) << 24 | static_cast<std::uint32_t>(run[at + 1]) << 16 |
                        static_cast<std::uint32_t>(run[at + 2]) << 8 | run[at + 3]);
    }
    // Packs the word as the record does: code in bits 0 to 9, class in bits 10 to 13, number from
    // bit 14. For 129, 3 and 16380 this is 129 + 3072 + 268369920 = 268373121. The number weighs
    // most, so records sorted by code are not in order of their words.
    auto word = [](std::uint32_t code, std::uint32_t objectClass, std::uint32_t number) {
        return code | objectClass << 10 | number << 14;
    };
    EXPECT_EQ(words, (std::vector<std::uint32_t>{word(129, 3, 16380), word(300, 1, 16382), word(400, 0, 16383),
                                                 word(400, 2, 16381)}));
    // The first record in the run belongs to the fourth input star, but the four have the same
    // position, so the first star's direction serves for it.
    const auto direction = datawriter::FixedUnitDirection(stars[0].rightAscension, stars[0].declination);
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(4 * i);
        // The bytes are joined as unsigned values and turned into a signed number at the end, so a
        // set top bit gives a negative component without shifting a signed value.
        EXPECT_EQ(static_cast<std::int32_t>(static_cast<std::uint32_t>(run[at]) << 24 |
                                            static_cast<std::uint32_t>(run[at + 1]) << 16 |
                                            static_cast<std::uint32_t>(run[at + 2]) << 8 | run[at + 3]),
                  direction[static_cast<std::size_t>(i)]);
    }
}

} // namespace
