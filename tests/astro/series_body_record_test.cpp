/*
 * Builds whole record files in memory, big-endian byte by big-endian byte, and reads them back
 * through CreateSolarBodyRecord and LoadCoefficients. PlanetFile, MoonFile and PlutoFile each give
 * a sound SeriesFile, and Build turns it into bytes: kind, length, base record, table reference,
 * counts, then the table. The first two tests check the decoded values. The last one damages a
 * SeriesFile before Build, so the stream keeps its shape while one number or the table's length is
 * wrong.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "astro/elements_ksss.h"
#include "astro/series_body_record.h"
#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "platform/error_codes.h"
#include "tests/astro/record_bytes.h"
#include "tests/support/code_of.h"
#include "tests/astro/astro_test_values.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Puts the most significant byte first whatever the host's own order, so the expected file bytes
// do not depend on the machine. Int16(-2) gives FF FE, and Double(1.5) gives 3F F8 and six zero
// bytes.
class BigEndianBytes {
public:
    void Int16(std::int16_t value) { Put(static_cast<std::uint16_t>(value), 2); }
    void Int32(std::int32_t value) { Put(static_cast<std::uint32_t>(value), 4); }
    void Double(double value)
    {
        std::uint64_t bits = 0;
        // The bit pattern is copied, not the value converted: the shifts in Put need an integer
        // holding the exact bits of the double.
        std::memcpy(&bits, &value, 8);
        Put(bits, 8);
    }
    void Append(const Bytes& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }
    Bytes bytes;

private:
    void Put(std::uint64_t value, int width)
    {
        for (int index = width - 1; index >= 0; --index) {
            bytes.push_back(static_cast<unsigned char>(value >> (8 * index)));
        }
    }
};

// Gives the leading part shared by all three kinds of file, so the Moon and Pluto files carry the
// name and elements of Mars too. Only the kind byte and what follows this part tell them apart.
Bytes BaseRecord()
{
    TSolarBodyRecord record(6, 1);
    record.SetName("Mars");
    record.SetElements(std::make_unique<TElementsKSSS>(0.09, 1.38, 286.5, 49.6, 1.85, 2451400.0, 1.0));
    record.SetRadius(2.27e-05);
    return RecordBytes(record);
}

// What a planet record says about its table: 18 (first, count) pairs and
// the end rows by range, level, power and coordinate.
struct PlanetCounts {
    // Indexed by coordinate, then power; each pair is the first table row and the number of rows.
    // A pair left at zero is an empty series.
    std::int32_t spans[3][6][2] = {};
    std::int32_t ends[3][5][6][3] = {};
};

// A file of one series record: the header-less slot, then the table. The
// hook may change the counts or the table reference before they are written.
struct SeriesFile {
    std::uint8_t kind = kRecordPlanetSeries;
    Bytes table;
    PlanetCounts planet;
    std::array<std::int32_t, 4> termCounts{};
    std::int32_t offsetChange = 0;
    std::int32_t sizeChange = 0;

    // Computes the table offset before the counts are written, so the length has to be worked out
    // ahead and must match what the loops below append.
    Bytes Build() const
    {
        BigEndianBytes record;
        record.Append(BaseRecord());
        const std::int32_t size = static_cast<std::int32_t>(table.size());
        const bool planetKind = kind != kRecordMoonSeries && kind != kRecordPlutoSeries;
        // The 8 covers the offset and size fields. A planet adds 36 span numbers and 270 end rows
        // of 4 bytes each, 1224 bytes; the other kinds add four counts, 16 bytes.
        const std::int32_t length =
            static_cast<std::int32_t>(record.bytes.size()) + 8 + (planetKind ? (36 + 270) * 4 : 16);
        // The offset runs from the start of the file: 1 byte of kind and 4 of length stand before
        // the record, hence the 5. With offsetChange at 0 it points at the first byte after the
        // record, where the table is appended.
        record.Int32(5 + length + offsetChange);
        record.Int32(size + sizeChange);
        if (planetKind) {
            for (const auto& coordinate : planet.spans) {
                for (const auto& span : coordinate) {
                    record.Int32(span[0]);
                    record.Int32(span[1]);
                }
            }
            for (const auto& range : planet.ends) {
                for (const auto& level : range) {
                    for (const auto& power : level) {
                        for (std::int32_t end : power) {
                            record.Int32(end);
                        }
                    }
                }
            }
        } else {
            for (std::int32_t count : termCounts) {
                record.Int32(count);
            }
        }
        BigEndianBytes file;
        file.bytes.push_back(kind);
        file.Int32(static_cast<std::int32_t>(record.bytes.size()));
        file.Append(record.bytes);
        file.Append(table);
        return file.bytes;
    }
};

// A planet table of three rows: longitude power 0 has rows 0 and 1, the
// radius power 0 row 2.
SeriesFile PlanetFile()
{
    SeriesFile file;
    BigEndianBytes table;
    // Nine doubles make three rows of A, B and C, 72 bytes in all. Row 1 starts at 4.5 and row 2
    // ends with 9.5.
    for (double value : {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5}) {
        table.Double(value);
    }
    file.table = table.bytes;
    file.planet.spans[0][0][1] = 2;
    file.planet.spans[2][0][0] = 2;
    file.planet.spans[2][0][1] = 1;
    // End rows count from the start of their own series, not of the table: the radius gets 1
    // although its only row is table row 2.
    for (auto& range : file.planet.ends) {
        for (auto& level : range) {
            level[0][0] = 2;
            level[0][2] = 1;
        }
    }
    // One end differs from all the other longitude ends, so a reader that mixes up the index order
    // does not find the 1 where the test looks for it.
    file.planet.ends[0][0][0][0] = 1;
    return file;
}

// Two blocks of 60 rows follow each other: four multipliers and two doubles (24 bytes a row), then
// four multipliers and one double (16 bytes), 2400 bytes in all. The doubles derive from the row
// number, so row 59 must decode to distance -59 and latitude 29.5.
SeriesFile MoonFile()
{
    SeriesFile file;
    file.kind = kRecordMoonSeries;
    BigEndianBytes table;
    for (int row = 0; row < 60; ++row) {
        for (std::int16_t m : {1, -2, 0, 3}) {
            table.Int16(m);
        }
        table.Double(row);
        table.Double(-row);
    }
    for (int row = 0; row < 60; ++row) {
        for (std::int16_t m : {0, 0, 1, 1}) {
            table.Int16(m);
        }
        table.Double(0.5 * row);
    }
    file.table = table.bytes;
    file.termCounts = {10, 20, 40, 60};
    return file;
}

// All 43 multiplier rows (6 bytes each) come before all the coefficient rows (48 bytes each), 2322
// bytes in all. Row 42, column 5 holds 42 * 10 + 5 = 425, which shows up any shift between the two
// blocks.
SeriesFile PlutoFile()
{
    SeriesFile file;
    file.kind = kRecordPlutoSeries;
    BigEndianBytes table;
    for (int row = 0; row < 43; ++row) {
        for (int m : {0, 1, row}) {
            table.Int16(static_cast<std::int16_t>(m));
        }
    }
    for (int row = 0; row < 43; ++row) {
        for (int column = 0; column < 6; ++column) {
            table.Double(row * 10 + column);
        }
    }
    file.table = table.bytes;
    file.termCounts = {6, 14, 30, 43};
    return file;
}

// With load false only the record is read and the coefficients stay absent. Loading has to happen
// in here, because the stream ends with this function.
std::unique_ptr<TSeriesBodyRecord> ReadSeries(Bytes& bytes, bool load)
{
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    std::unique_ptr<TSolarBodyRecord> record = CreateSolarBodyRecord(stream, 3);
    auto* series = dynamic_cast<TSeriesBodyRecord*>(record.get());
    EXPECT_NE(series, nullptr);
    if (series != nullptr && load) {
        series->LoadCoefficients(stream);
    }
    // Ownership moves from the base pointer to the derived one. Without the release both would
    // delete the same object.
    record.release();
    return std::unique_ptr<TSeriesBodyRecord>(series);
}

TEST(SeriesBodyRecord, PlanetCountsAndTableReadInHostOrder)
{
    Bytes bytes = PlanetFile().Build();
    const std::unique_ptr<TSeriesBodyRecord> mars = ReadSeries(bytes, true);
    EXPECT_EQ(mars->GetName(), "Mars");
    EXPECT_EQ(mars->GetTableSize(), 72);
    EXPECT_EQ(mars->GetSeriesSpans()[2][0], (std::array<std::int32_t, 2>{2, 1}));
    EXPECT_EQ(mars->GetEndRows()[0][0][0][0], 1);
    EXPECT_EQ(mars->GetEndRows()[2][4][0][2], 1);
    const auto& rows = mars->GetCoefficients().planet;
    // An ASSERT, since the element checks below would index past the end of a shorter vector.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].A, 4.5);
    EXPECT_EQ(rows[2].C, 9.5);

    // Series records write nothing, and clone to kind 0.
    LHandleStream out;
    mars->WriteRecord(out, 0, 0);
    EXPECT_EQ(out.GetLength(), 0);
    EXPECT_EQ(mars->Clone()->GetKind(), kRecordOrbitElements);
}

TEST(SeriesBodyRecord, MoonAndPlutoTablesDecode)
{
    Bytes moonBytes = MoonFile().Build();
    const std::unique_ptr<TSeriesBodyRecord> moon = ReadSeries(moonBytes, true);
    EXPECT_EQ(moon->GetTermCounts(), (std::array<std::int32_t, 4>{10, 20, 40, 60}));
    const SeriesCoefficients& moonTable = moon->GetCoefficients();
    ASSERT_EQ(moonTable.moon.size(), 60u);
    EXPECT_EQ(moonTable.moon[59].multipliers, (std::array<std::int16_t, 4>{1, -2, 0, 3}));
    EXPECT_EQ(moonTable.moon[59].distance, -59.0);
    EXPECT_EQ(moonTable.moonLatitude[59].latitude, 29.5);

    Bytes plutoBytes = PlutoFile().Build();
    const std::unique_ptr<TSeriesBodyRecord> pluto = ReadSeries(plutoBytes, true);
    const SeriesCoefficients& plutoTable = pluto->GetCoefficients();
    ASSERT_EQ(plutoTable.pluto.size(), 43u);
    EXPECT_EQ(plutoTable.pluto[42].multipliers[2], 42);
    EXPECT_EQ(plutoTable.pluto[42].coefficients[5], 425.0);

    // Reading the record alone does not fetch the table, so asking for the coefficients must raise
    // the nil object code and not hand back an empty table.
    Bytes unloaded = PlutoFile().Build();
    const std::unique_ptr<TSeriesBodyRecord> notLoaded = ReadSeries(unloaded, false);
    EXPECT_EQ(CodeOf([&] { notLoaded->GetCoefficients(); }), static_cast<std::int32_t>(platform::kCodeNilObject));
}

TEST(SeriesBodyRecord, DamagedTablesAndCountsAreRefused)
{
    struct Case {
        const char* what;
        std::function<void(SeriesFile&)> damage;
        SeriesFile (*make)();
    };
    // Build takes the size field from the damaged table, so size and bytes still agree and the
    // reader has to compare them with the layout. Cutting 8 bytes from the planet table leaves 64,
    // not a multiple of 24; a radius span of first 2 and count 2 would need row 3 of rows 0 to 2.
    const Case cases[] = {
        {"short Moon table", [](SeriesFile& f) { f.table.pop_back(); }, MoonFile},
        {"Moon count beyond 60", [](SeriesFile& f) { f.termCounts[3] = 61; }, MoonFile},
        {"Pluto count beyond 43", [](SeriesFile& f) { f.termCounts[0] = 44; }, PlutoFile},
        {"Pluto table too long", [](SeriesFile& f) { f.table.insert(f.table.end(), 8, 0); }, PlutoFile},
        {"table offset past the end", [](SeriesFile& f) { f.offsetChange = 1; }, PlanetFile},
        {"negative table offset", [](SeriesFile& f) { f.offsetChange = -100000; }, PlanetFile},
        {"planet table not whole rows", [](SeriesFile& f) { f.table.erase(f.table.end() - 8, f.table.end()); }, PlanetFile},
        {"series beyond the rows", [](SeriesFile& f) { f.planet.spans[2][0][1] = 2; }, PlanetFile},
        {"negative first row", [](SeriesFile& f) { f.planet.spans[1][3][0] = -1; }, PlanetFile},
        {"end row beyond its series", [](SeriesFile& f) { f.planet.ends[1][2][0][2] = 2; }, PlanetFile},
        {"negative end row", [](SeriesFile& f) { f.planet.ends[2][4][5][1] = -1; }, PlanetFile},
    };
    for (const Case& c : cases) {
        SeriesFile file = c.make();
        c.damage(file);
        Bytes bytes = file.Build();
        LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        // LoadCoefficients is not called here: each fault must already be refused while the record
        // itself is read.
        EXPECT_EQ(CodeOf([&] { CreateSolarBodyRecord(stream, 3); }), kStreamDataError) << c.what;
    }
}

} // namespace
