/*
 * Packs a tiny solar system held in memory with WritePlanetFile, then reads the bytes back and
 * checks them against the values that went in. The decoding test first walks the record slots,
 * noting where each begins and how long it is. It then seeks back into single records, and from
 * the offsets stored there into the series tables behind them. The other test takes the planet's
 * series away and expects an exception.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astro/elements_kess.h"
#include "astro/orbit_element_classes.h"
#include "framework/io/memory_stream.h"
#include "tools/planetdata/planet_file_writer.h"

namespace {

// Many values are derived from the id so that a field read from the wrong record or place shows
// up: id 1 gives picture 10001, icon 1, mass 1e-6 and magnitude -100.
SolarBodySource Body(const char* name, std::int32_t id, std::int32_t parent, std::uint8_t kind, BodySeries series)
{
    SolarBodySource body;
    body.name = name;
    body.id = id;
    body.parentId = parent;
    body.recordKind = kind;
    body.series = series;
    body.bodyType = id == 1 ? 7 : 1;
    body.pictureId = static_cast<std::int16_t>(10000 + id);
    body.iconId = static_cast<std::int16_t>(id);
    body.bodyColour = {0xFFFF, 0x8000, 1};
    body.orbitColour = {2, 3, 4};
    body.diameter = 1e-4 * id;
    body.mass = 1e-6 * id;
    body.absoluteMagnitude = static_cast<std::int16_t>(-100 * id);
    body.pole = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
    body.elementsFrame = series == BodySeries::kMoon ? 4 : 0;
    body.elements.a0 = 2.0;
    body.elements.e0 = 0.25;
    body.elements.LRate = 10.0;
    return body;
}

// Small hand-made sources: the Sun, one planet with five series rows, the
// Moon and Pluto.
PlanetFileSources FourBodySources()
{
    PlanetFileSources sources;
    sources.bodies.fileFlag = 1;
    sources.bodies.elementTolerance = 0.01;
    SolarBodySource sun = Body("Sun", 1, 0, 1, BodySeries::kNone);
    sun.keplerElements = true;
    SolarBodySource planet = Body("Terra", 4, 1, 7, BodySeries::kPlanet);
    planet.seriesFile = "vsop87d/terra";
    sources.bodies.bodies = {sun, planet, Body("Luna", 5, 4, 6, BodySeries::kMoon),
                             Body("Pluto", 37, 1, 5, BodySeries::kPluto)};

    // The key must equal the planet's seriesFile, which is how the body finds its rows.
    PlanetSeriesSource& terra = sources.planets["vsop87d/terra"];
    terra.series.series[0][0] = {{3.0, 0.5, 10.0}, {0.25, 1.5, 20.0}};
    terra.series.series[0][1] = {{7.0, 2.5, 30.0}};
    terra.series.series[1][0] = {{0.125, 3.5, 40.0}};
    terra.series.series[2][0] = {{1.0, 0.0, 0.0}};
    for (int range = 0; range < kTruncationRanges; ++range) {
        for (int level = 0; level < kTruncationLevels; ++level) {
            terra.counts.counts[range][level] = AllRows(terra.series);
        }
    }
    // One count differs from the full set of rows, so the test can tell whether range and level
    // are stored in the right order.
    terra.counts.counts[1][2][0][0] = 1;  // range 1, level 2, longitude, power 0

    for (int row = 0; row < kMoonRows; ++row) {
        const auto m = static_cast<std::int16_t>(row % 5 - 2);
        sources.moon.longitudeDistance.push_back({{1, m, 0, 0}, 1.0 * row, -2.0 * row});
        sources.moon.latitude.push_back({{0, 0, m, 1}, 0.5 * row, 0.0});
    }
    sources.moonCounts = {10, 20, 30, 60};
    for (int row = 0; row < kPlutoRows; ++row) {
        const auto p = static_cast<std::int16_t>(row + 1);
        sources.pluto.push_back({{0, 0, p}, {1, 2, 3, 4, 5, static_cast<double>(row)}});
    }
    sources.plutoCounts = {5, 6, 19, 43};
    return sources;
}

// Reads the file's bytes through the program's own big-endian stream.
class FileReader {
public:
    explicit FileReader(std::vector<unsigned char>& bytes)
        : stream_(bytes.data(), static_cast<std::int32_t>(bytes.size()))
    {
    }
    LStream& Stream() { return stream_; }
    std::int32_t Int32() { return stream_.ReadSInt32(); }
    std::int16_t Int16() { return stream_.ReadSInt16(); }
    double Double() { return stream_.ReadDouble(); }
    std::uint8_t Byte() { return stream_.ReadUInt8(); }
    std::int32_t Marker() const { return stream_.GetMarker(); }
    void Seek(std::int32_t offset) { stream_.SetMarker(offset, platform::PositionMode::FromStart); }

private:
    LMemoryStream stream_;
};

// Where one record lies in the file, kept so that the checks can return to it after the walk.
struct Slot {
    std::uint8_t kind = 0;
    std::int32_t start = 0;  // first byte of the record, after the length
    std::int32_t length = 0;
};

TEST(PlanetFileWriter, HeaderSlotsAndRecordsDecodeAsStored)
{
    const PlanetFileSources sources = FourBodySources();
    std::vector<unsigned char> bytes = WritePlanetFile(sources);
    FileReader file(bytes);

    // Header: kind 2, file flag, no extra bytes, the record count.
    EXPECT_EQ(file.Byte(), 2);
    EXPECT_EQ(file.Int32(), 1);
    EXPECT_EQ(file.Int32(), 0);
    ASSERT_EQ(file.Int32(), 4);
    std::vector<Slot> slots;
    // A slot is a kind byte, a 32-bit length and then the record. Seeking past the record lands on
    // the next slot, and after the fourth one on the first table byte.
    for (int i = 0; i < 4; ++i) {
        Slot slot;
        slot.kind = file.Byte();
        slot.length = file.Int32();
        slot.start = file.Marker();
        ASSERT_GT(slot.length, 0);
        file.Seek(slot.start + slot.length);
        slots.push_back(slot);
    }
    EXPECT_EQ(slots[0].kind, 1);
    EXPECT_EQ(slots[1].kind, 7);
    EXPECT_EQ(slots[2].kind, 6);
    EXPECT_EQ(slots[3].kind, 5);
    const std::int32_t tablesStart = file.Marker();

    // The Sun's record, field by field, ends exactly at its length.
    file.Seek(slots[0].start);
    EXPECT_EQ(file.Int32(), 1);
    EXPECT_EQ(file.Int32(), 0);
    EXPECT_EQ(file.Int32(), 0);
    EXPECT_EQ(file.Int32(), 0);
    // Light time over (2 a - aphelion), as the record computes it from its
    // elements: 'KEPL' answers a = 0 and an aphelion of 0.001 au.
    EXPECT_DOUBLE_EQ(file.Double(), -0.001 * 1.581250732e-07);
    EXPECT_EQ(file.Double(), 0.0);
    EXPECT_EQ(file.Double(), 1e-6);
    EXPECT_EQ(file.Int32(), 7);
    EXPECT_EQ(file.Int32(), 0);
    EXPECT_EQ(file.Int32(), 0);
    EXPECT_EQ(file.Int16(), 10001);
    EXPECT_EQ(file.Int16(), 1);
    // The colours went in as unsigned 16-bit values but are read as signed ones, so 0xFFFF comes
    // back as -1 and 0x8000 as -32768.
    for (int expected : {-1, -32768, 1, 2, 3, 4}) {
        EXPECT_EQ(file.Int16(), expected);
    }
    // The name is a length byte followed by its characters in a field of 40 bytes: two are read
    // here and 38 skipped.
    EXPECT_EQ(file.Byte(), 3);
    EXPECT_EQ(file.Byte(), 'S');
    file.Seek(file.Marker() + 38);
    EXPECT_EQ(file.Double(), 1e-4);
    EXPECT_EQ(file.Int16(), -100);
    EXPECT_EQ(file.Int16(), 0);
    for (double expected : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) {
        EXPECT_EQ(file.Double(), expected);
    }
    EXPECT_EQ(file.Double(), 0.01);
    const std::unique_ptr<TOrbitElements> sunElements = ReadOrbitElements(file.Stream());
    EXPECT_EQ(sunElements->GetClassId(), TOrbitElements::kClassId);
    EXPECT_EQ(file.Int32(), 0);
    EXPECT_EQ(file.Marker(), slots[0].start + slots[0].length);

    // The planet: 'KESS' elements read back equal, then its table and counts.
    file.Seek(slots[1].start + 4 * 4 + 8 * 3 + 4 * 3 + 2 * 8 + 40 + 8 + 2 * 2 + 8 * 6 + 8);
    const std::unique_ptr<TOrbitElements> elements = ReadOrbitElements(file.Stream());
    // Must stop the test on a mismatch, as the cast below is valid only for this class.
    ASSERT_EQ(elements->GetClassId(), TElementsKESS::kClassId);
    EXPECT_EQ(static_cast<const TElementsKESS&>(*elements).GetCoefficients().a0, 2.0);
    EXPECT_EQ(file.Int32(), 0);
    const std::int32_t tableOffset = file.Int32();
    EXPECT_EQ(tableOffset, tablesStart);
    EXPECT_EQ(file.Int32(), 5 * 24);
    // First row and row count of each series, six powers for longitude, then latitude, then
    // radius. An empty series has count 0 and the start of the next one: longitude holds rows 0-1
    // and row 2, so its other powers read {3, 0}.
    const std::int32_t pairs[18][2] = {{0, 2}, {2, 1}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 1}, {4, 0}, {4, 0},
                                       {4, 0}, {4, 0}, {4, 0}, {4, 1}, {5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}};
    for (const auto& pair : pairs) {
        EXPECT_EQ(file.Int32(), pair[0]);
        EXPECT_EQ(file.Int32(), pair[1]);
    }
    // End rows by range, level, power, then longitude, latitude, radius.
    std::vector<std::int32_t> ends;
    // Each range and level pair takes 6 powers times 3 coordinates, or 18 numbers, and 15 pairs
    // make 270. Range 1, level 2 therefore starts at (1 * 5 + 2) * 18 = 126.
    for (int i = 0; i < 270; ++i) {
        ends.push_back(file.Int32());
    }
    EXPECT_EQ(file.Marker(), slots[1].start + slots[1].length);
    EXPECT_EQ(ends[0], 2);
    EXPECT_EQ(ends[3], 1);  // longitude, power 1
    EXPECT_EQ(ends[(1 * 5 + 2) * 18], 1);
    EXPECT_EQ(ends[(1 * 5 + 1) * 18], 2);
    // Row 2 of the table, at 24 bytes a row, is the single longitude row of power 1.
    file.Seek(tableOffset + 2 * 24);
    EXPECT_EQ(file.Double(), 7.0);
    EXPECT_EQ(file.Double(), 2.5);
    EXPECT_EQ(file.Double(), 30.0);

    // The Moon's and Pluto's tables follow in record order, the last one
    // ending the file.
    file.Seek(slots[2].start + slots[2].length - 24);
    const std::int32_t moonOffset = file.Int32();
    EXPECT_EQ(moonOffset, tablesStart + 5 * 24);
    EXPECT_EQ(file.Int32(), 2400);
    for (int expected : {10, 20, 30, 60}) {
        EXPECT_EQ(file.Int32(), expected);
    }
    file.Seek(slots[3].start + slots[3].length - 24);
    EXPECT_EQ(file.Int32(), moonOffset + 2400);
    EXPECT_EQ(file.Int32(), 2322);
    EXPECT_EQ(static_cast<std::size_t>(moonOffset + 2400 + 2322), bytes.size());
    // Pluto's table holds 43 rows of three 16-bit multiples (258 bytes), then 43 rows of six
    // doubles (48 bytes each). Skipping 42 rows and five doubles reaches the last double, which
    // was set to its row number, 42.
    file.Seek(moonOffset + 2400 + 258 + 42 * 48 + 40);
    EXPECT_EQ(file.Double(), 42.0);
}

TEST(PlanetFileWriter, SeriesBodyWithoutItsSeriesIsRefused)
{
    PlanetFileSources sources = FourBodySources();
    // Terra still names its series file, but no entry answers to that name any more.
    sources.planets.clear();
    EXPECT_THROW(WritePlanetFile(sources), std::runtime_error);
}

} // namespace
