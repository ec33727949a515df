/*
 * Checks which placements of coefficient tables the planet database accepts when it loads a file.
 * A valid file is built with the planet data tool, and its slots are walked to find where each
 * series record keeps the offset of its table. One test loads the file as it is, with tables that
 * touch; the other points one offset at a time into another table and expects the whole file to be
 * refused. Each file goes through the scratch folder, so the database reads it as a real file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astro/planet_database.h"
#include "astro/series_body_record.h"
#include "framework/io/file_stream.h"
#include "platform/error_codes.h"
#include "platform/file_spec.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/support/code_of.h"
#include "tests/support/scratch_folder.h"
#include "tools/planetdata/planet_file_writer.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A planet record ends in 306 int32, or 1224 bytes, and a Moon or Pluto record in four counts, or
// 16 bytes. The walk below steps back over them from the end of the slot.
constexpr std::size_t kPlanetCountBytes = (36 + 270) * 4;
constexpr std::size_t kPeriodicCountBytes = 4 * 4;

SolarBodySource SeriesBody(std::int32_t id, std::uint8_t kind, BodySeries series)
{
    SolarBodySource body;
    body.name = "Body " + std::to_string(id);
    body.id = id;
    body.parentId = id == 1 ? 0 : 1;
    body.recordKind = kind;
    body.series = series;
    body.bodyType = id == 1 ? 7 : 1;
    body.diameter = 1e-5;
    body.mass = 1e-6;
    body.keplerElements = id == 1;
    body.elements.a0 = 1.0 + id;
    body.elements.e0 = 0.1;
    if (series == BodySeries::kPlanet) {
        // Both planets name the same source series, which is still written once for each of them.
        body.seriesFile = "terra";
    }
    return body;
}

// The Sun, two planets on one small series (each written with its own copy
// of the table), the Moon and Pluto, as the planet data tool writes them.
Bytes WrittenFile()
{
    PlanetFileSources sources;
    // The order matters: the offsets found later come in this order, as Earth, Mars, Moon and
    // Pluto.
    sources.bodies.bodies = {SeriesBody(1, kRecordSun, BodySeries::kNone),
                             SeriesBody(4, kRecordEarthSeries, BodySeries::kPlanet),
                             SeriesBody(6, kRecordPlanetSeries, BodySeries::kPlanet),
                             SeriesBody(5, kRecordMoonSeries, BodySeries::kMoon),
                             SeriesBody(37, kRecordPlutoSeries, BodySeries::kPluto)};
    PlanetSeriesSource& terra = sources.planets["terra"];
    // Three rows in all, which is the table size that the loading test expects for Mars.
    terra.series.series[0][0] = {{3.0, 0.5, 10.0}, {0.25, 1.5, 20.0}};
    terra.series.series[2][0] = {{1.0, 0.0, 0.0}};
    sources.moon.longitudeDistance.assign(kMoonRows, {{1, 0, 0, 0}, 1.0, 2.0});
    sources.moon.latitude.assign(kMoonRows, {{0, 0, 1, 1}, 0.5, 0.0});
    sources.pluto.assign(kPlutoRows, {{0, 0, 1}, {1, 2, 3, 4, 5, 6}});
    return WritePlanetFile(sources);
}

std::int32_t Int32At(const Bytes& bytes, std::size_t at)
{
    // The bytes are widened to uint32 first, because shifting a byte of 0x80 or more by 24 bits
    // would overflow an int. The at() calls throw if the place lies outside the file.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(bytes.at(at)) << 24) |
                                     (static_cast<std::uint32_t>(bytes.at(at + 1)) << 16) |
                                     (static_cast<std::uint32_t>(bytes.at(at + 2)) << 8) | bytes.at(at + 3));
}

void PutInt32(Bytes& bytes, std::size_t at, std::int32_t value)
{
    for (std::size_t index = 0; index < 4; ++index) {
        // The shift runs through 24, 16, 8 and 0, so the high byte is written first, as Int32At
        // reads it.
        bytes.at(at + index) = static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (24 - 8 * index));
    }
}

// Where each series slot keeps its table offset (the size follows), in slot
// order: the two int32 before the record's counts.
std::vector<std::size_t> TableFields(const Bytes& file)
{
    std::vector<std::size_t> fields;
    // The header takes 13 bytes: the kind, the flag, the extra length, and the count at byte 9.
    std::size_t at = 13;
    for (std::int32_t slot = 0; slot < Int32At(file, 9); ++slot) {
        const std::uint8_t kind = file.at(at);
        // A slot is a kind byte, an int32 length and that many bytes. A slot at 13 with length 100
        // ends at 118, where the next one begins.
        const auto end = at + 5 + static_cast<std::size_t>(Int32At(file, at + 1));
        // Relies on the series kinds being numbered in one unbroken run between these two.
        if (kind >= kRecordRingedPlanetSeries && kind <= kRecordEarthSeries) {
            const bool periodic = kind == kRecordMoonSeries || kind == kRecordPlutoSeries;
            fields.push_back(end - (periodic ? kPeriodicCountBytes : kPlanetCountBytes) - 8);
        }
        at = end;
    }
    return fields;
}

class PlanetFileTables : public ::testing::Test {
protected:
    // Returns 0 if the database takes the file and the error code if it does not. Only AddFile
    // runs inside CodeOf, so a failure to make the file spec is reported separately.
    std::int32_t Load(const Bytes& bytes)
    {
        const std::filesystem::path path =
            folder_.Write("Planets.ssd", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        platform::FileSpec spec;
        EXPECT_EQ(platform::MakeFileSpec(path, spec), platform::kNoError);
        return CodeOf([&] { database_.AddFile(std::make_unique<LFileStream>(spec)); });
    }

    // Members are destroyed in reverse order, so the database lets go of its file stream before
    // the scratch folder goes.
    ScratchFolder folder_;
    FakeSolarSystemDisplay display_;
    TPlanetDatabase database_;
};

TEST_F(PlanetFileTables, TablesSideBySideLoadEachOnce)
{
    const Bytes file = WrittenFile();
    ASSERT_EQ(Load(file), 0);
    database_.RebuildRecords();
    const auto& earth = dynamic_cast<const TSeriesBodyRecord&>(*database_.GetRoot()->FindById(4));
    const auto& mars = dynamic_cast<const TSeriesBodyRecord&>(*database_.GetRoot()->FindById(6));
    // Earth's table ends exactly where that of Mars begins. Touching is allowed; only shared bytes
    // are not.
    EXPECT_EQ(earth.GetTableOffset() + earth.GetTableSize(), mars.GetTableOffset());
    EXPECT_EQ(mars.GetCoefficients().planet.size(), 3u);
    // Equal contents still give each record a table of its own.
    EXPECT_NE(&earth.GetCoefficients(), &mars.GetCoefficients());
}

// Records that name the same bytes would each load them again, so that a
// small file could cost memory without bound: such a file is damaged.
TEST_F(PlanetFileTables, TablesSharingBytesAreRefused)
{
    const Bytes written = WrittenFile();
    const std::vector<std::size_t> fields = TableFields(written);
    ASSERT_EQ(fields.size(), 4u);  // Earth, Mars, Moon, Pluto
    const std::int32_t earthTable = Int32At(written, fields[0]);
    const std::int32_t moonTable = Int32At(written, fields[2]);
    // Only the offset changes and the size stays as written. The cases cover the same start, a
    // partial overlap, a table inside a larger one, and a larger table laid over a smaller one.
    const struct {
        const char* what;
        std::size_t field;
        std::int32_t offset;
    } cases[] = {
        {"two planets on one table", fields[1], earthTable},
        {"a planet's table one row into another's", fields[1], earthTable + kPlanetRowBytes},
        {"a planet's table inside the Moon's", fields[1], moonTable + kPlanetRowBytes},
        {"the Moon's table over a planet's", fields[2], earthTable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the valid bytes, so it has exactly one wrong offset.
        Bytes file = written;
        PutInt32(file, c.field, c.offset);
        EXPECT_EQ(Load(file), static_cast<std::int32_t>(platform::kCodeAssertion));
        // A refused file must leave nothing behind, which also lets the next case use the same
        // database.
        EXPECT_EQ(database_.FileCount(), 0u);
    }
}

} // namespace
