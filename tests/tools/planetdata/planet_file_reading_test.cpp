/*
 * Writes planet files from made-up sources with the planet data tool, reads them back through the
 * program's record factory and compares the result with the source. All tests read through one
 * function that walks the header and the slots and returns the records in file order, so the
 * record at an index belongs to the source body at the same index. The made-up values depend on
 * id, kind or row, which makes swapped fields and shifted rows show. The last test reads the
 * shipped file instead, joins its records into a tree and hands their ownership over to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "astro/elements_kedl.h"
#include "astro/elements_kess.h"
#include "astro/series_body_record.h"
#include "framework/io/memory_stream.h"
#include "tools/planetdata/planet_file_writer.h"

namespace {

using Records = std::vector<std::unique_ptr<TSolarBodyRecord>>;

// The header (kind, flag, extra length, count), then every slot through
// the program's record factory, each series table loaded.
Records ReadPlanetFile(std::vector<unsigned char>& bytes)
{
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(stream.ReadUInt8(), kPlanetDataKind);
    // The flag is not compared with anything, but its four bytes must be read to reach the extra
    // length.
    stream.ReadSInt32();
    // With no extra bytes the count follows at once, and the first slot starts at byte 13.
    EXPECT_EQ(stream.ReadSInt32(), 0);
    const std::int32_t count = stream.ReadSInt32();
    Records records;
    for (std::int32_t index = 0; index < count; ++index) {
        std::unique_ptr<TSolarBodyRecord> record = CreateSolarBodyRecord(stream, 7);
        if (auto* series = dynamic_cast<TSeriesBodyRecord*>(record.get())) {
            // The table does not lie in the slot, so loading it moves the stream away. Without the
            // way back the next record would be read from the wrong place.
            const std::int32_t next = stream.GetMarker();
            series->LoadCoefficients(stream);
            stream.SetMarker(next, platform::PositionMode::FromStart);
        }
        records.push_back(std::move(record));
    }
    return records;
}

// Makes a source body whose id sets its name-independent values such as pictures, size, mass and
// first element, so that two bodies rarely agree by chance. The tests override single fields
// afterwards.
SolarBodySource Body(const char* name, std::int32_t id, std::uint8_t kind, BodySeries series)
{
    SolarBodySource body;
    body.name = name;
    body.id = id;
    // By default the body with id 1 is the root, with parent 0, and the others hang from it.
    body.parentId = id == 1 ? 0 : 1;
    body.recordKind = kind;
    body.series = series;
    // Kind 1 gets type 7 and the other kinds get 1 to 6: kind 6 gives 1 + 0 = 1 and kind 9 gives 1
    // + 3 = 4.
    body.bodyType = kind == 1 ? 7 : 1 + kind % 6;
    body.pictureId = static_cast<std::int16_t>(10000 + id);
    body.iconId = static_cast<std::int16_t>(id);
    body.bodyColour = {0xFFFF, 0x8000, static_cast<std::uint16_t>(kind)};
    body.orbitColour = {2, 3, 4};
    body.diameter = 1e-4 * id;
    body.mass = 1e-6 * id;
    // Negative for the ids used here, so a lost sign in the int16 would be noticed.
    body.absoluteMagnitude = static_cast<std::int16_t>(-100 * id);
    body.pole = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0 * id};
    // Only kind 1 is stored with plain Kepler elements; the reading test expects another element
    // class for the rest.
    body.keplerElements = kind == 1;
    body.elementsFrame = series == BodySeries::kMoon ? 4 : 0;
    body.elementsEpoch = 0.5;
    body.elements.a0 = 2.0 + id;
    body.elements.e0 = 0.25;
    body.elements.LRate = 10.0;
    body.elements.i0 = 0.1;
    return body;
}

// One record of each kind 0 to 9, in kind order (kind k has id k + 1).
PlanetFileSources EveryKind()
{
    PlanetFileSources sources;
    // Indexed by kind: 2, 3, 4 and 7 use a planet series, 5 the Pluto series, 6 the Moon series,
    // and 0, 1, 8 and 9 none.
    const BodySeries series[10] = {BodySeries::kNone,   BodySeries::kNone,   BodySeries::kPlanet, BodySeries::kPlanet,
                                   BodySeries::kPlanet, BodySeries::kPluto,  BodySeries::kMoon,   BodySeries::kPlanet,
                                   BodySeries::kNone,   BodySeries::kNone};
    for (std::uint8_t kind = 0; kind < 10; ++kind) {
        SolarBodySource body = Body(("Kind " + std::to_string(kind)).c_str(), kind + 1, kind, series[kind]);
        if (series[kind] == BodySeries::kPlanet) {
            // This is the key under which the series is entered in sources.planets below. Four
            // bodies share the one entry.
            body.seriesFile = "terra";
        }
        sources.bodies.bodies.push_back(body);
    }
    // Body made id 1 the root, but here the record of kind 1 has id 2. The root role therefore
    // moves to id 2, and the body with id 1 is placed under it.
    sources.bodies.bodies[1].parentId = 0;
    sources.bodies.bodies[0].parentId = 2;
    PlanetSeriesSource& terra = sources.planets["terra"];
    // The three filled series have two, one and one rows. In the written table they follow each
    // other, so they start at rows 0, 2 and 3.
    terra.series.series[0][0] = {{3.0, 0.5, 10.0}, {0.25, 1.5, 20.0}};
    terra.series.series[1][2] = {{0.125, 3.5, 40.0}};
    terra.series.series[2][0] = {{1.0, 0.0, 0.0}};
    for (auto& range : terra.counts.counts) {
        for (auto& level : range) {
            // Each time range and level first keeps all rows. The single count lowered to 1 after
            // the loop shows that a shortened series is stored at its own place.
            level = AllRows(terra.series);
        }
    }
    terra.counts.counts[0][0][0][0] = 1;
    for (int row = 0; row < kMoonRows; ++row) {
        // The sine equals the row number and the second multiplier is the row modulo 3, so row 59
        // must read back as 59.0 and 2.
        sources.moon.longitudeDistance.push_back({{1, static_cast<std::int16_t>(row % 3), 0, 0}, 1.0 * row, -2.0});
        sources.moon.latitude.push_back({{0, 0, 1, 1}, 0.5 * row, 0.0});
    }
    // Four different counts reveal a mixed order; the last one is the full table of 60 rows.
    sources.moonCounts = {10, 20, 30, 60};
    for (int row = 0; row < kPlutoRows; ++row) {
        // The third multiplier is the row number plus one and the last coefficient is the row
        // number: row 42 holds 43 and 42.0.
        sources.pluto.push_back({{0, 0, static_cast<std::int16_t>(row + 1)}, {1, 2, 3, 4, 5, 1.0 * row}});
    }
    sources.plutoCounts = {5, 6, 19, 43};
    return sources;
}

TEST(PlanetFileReading, EveryKindWrittenByTheToolReadsBackAsItsSource)
{
    const PlanetFileSources sources = EveryKind();
    std::vector<unsigned char> bytes = WritePlanetFile(sources);
    const Records records = ReadPlanetFile(bytes);
    ASSERT_EQ(records.size(), 10u);
    for (std::size_t index = 0; index < records.size(); ++index) {
        const SolarBodySource& source = sources.bodies.bodies[index];
        const TSolarBodyRecord& record = *records[index];
        SCOPED_TRACE(source.name);
        EXPECT_EQ(record.GetKind(), source.recordKind);
        EXPECT_EQ(record.IsUserObject(), source.recordKind == kRecordUserObject);
        // A record has to be a series record exactly when its source names a series.
        EXPECT_EQ(dynamic_cast<const TSeriesBodyRecord*>(&record) != nullptr, source.series != BodySeries::kNone);
        EXPECT_EQ(record.GetName(), source.name);
        EXPECT_EQ(record.GetId(), source.id);
        EXPECT_EQ(record.GetParentId(), source.parentId);
        EXPECT_EQ(record.GetBodyType(), source.bodyType);
        EXPECT_EQ(record.GetPictureId(), source.pictureId);
        EXPECT_EQ(record.GetIconId(), source.iconId);
        EXPECT_EQ(record.GetBodyColour(), (TRGBColour{source.bodyColour[0], source.bodyColour[1], source.bodyColour[2]}));
        EXPECT_EQ(record.GetOrbitColour(), (TRGBColour{2, 3, 4}));
        EXPECT_EQ(record.GetDiameter(), source.diameter);
        // Halving a double is exact here, so the radius can be compared without a tolerance.
        EXPECT_EQ(record.GetRadius(), source.diameter / 2.0);
        EXPECT_EQ(record.GetMass(), source.mass);
        EXPECT_EQ(record.GetDrawValue(0), source.absoluteMagnitude);
        // The sources give nothing for the second draw value, and it reads back as zero.
        EXPECT_EQ(record.GetDrawValue(1), 0);
        for (std::size_t value = 0; value < kPoleValues; ++value) {
            EXPECT_EQ(record.GetPole()[value], source.pole[value]);
        }
        // None of these bodies has a tolerance of its own, so each gets that of the file.
        EXPECT_EQ(record.GetElementTolerance(), 0.01);
        const TOrbitElements& elements = *record.GetElements();
        EXPECT_EQ(elements.GetClassId(), source.keplerElements ? TOrbitElements::kClassId : TElementsKESS::kClassId);
        EXPECT_EQ(elements.GetEpoch(), 0.5);
        EXPECT_EQ(elements.GetFrameCode(), source.elementsFrame);
        // The static_cast is valid only for records of the KESS class, so the Kepler record has to
        // be left out.
        if (!source.keplerElements) {
            EXPECT_EQ(static_cast<const TElementsKESS&>(elements).GetCoefficients().a0, source.elements.a0);
        }
        // The semi-major axis is the mean of perihelion and aphelion distance, so 2a - Q is the
        // perihelion distance: a = 3 with e = 0.25 gives Q = 3.75 and 6 - 3.75 = 2.25.
        EXPECT_EQ(record.GetLightTimeOverPerihelion(),
                  (2.0 * elements.GetSemiMajorAxis() - elements.GetAphelionDistance()) * kLightTimePerAu);
    }

    const auto& planet = dynamic_cast<const TSeriesBodyRecord&>(*records[kRecordEarthSeries]);
    // A span is the first row in the joined table and the number of rows. The series [1][2] starts
    // after the two rows of [0][0], hence {2, 1}.
    EXPECT_EQ(planet.GetSeriesSpans()[1][2], (std::array<std::int32_t, 2>{2, 1}));
    EXPECT_EQ(planet.GetSeriesSpans()[2][0], (std::array<std::int32_t, 2>{3, 1}));
    // The one count that was lowered; the full series has two rows.
    EXPECT_EQ(planet.GetEndRows()[0][0][0][0], 1);
    EXPECT_EQ(planet.GetEndRows()[2][4][0][0], 2);
    // The last two indices are in the opposite order to those of the source: [2][1] here is
    // series[1][2], with one row. The end row counts from the start of its own series, not from
    // the start of the table.
    EXPECT_EQ(planet.GetEndRows()[1][3][2][1], 1);
    // Row 2 of the table is the only row of series[1][2], with 3.5 as its middle value.
    EXPECT_EQ(planet.GetCoefficients().planet[2].B, 3.5);
    const auto& moon = dynamic_cast<const TSeriesBodyRecord&>(*records[kRecordMoonSeries]);
    EXPECT_EQ(moon.GetTermCounts(), (std::array<std::int32_t, 4>{10, 20, 30, 60}));
    EXPECT_EQ(moon.GetCoefficients().moon[59].longitude, 59.0);
    EXPECT_EQ(moon.GetCoefficients().moon[59].multipliers[1], 2);
    const auto& pluto = dynamic_cast<const TSeriesBodyRecord&>(*records[kRecordPlutoSeries]);
    EXPECT_EQ(pluto.GetTermCounts(), (std::array<std::int32_t, 4>{5, 6, 19, 43}));
    EXPECT_EQ(pluto.GetCoefficients().pluto[42].multipliers[2], 43);
    EXPECT_EQ(pluto.GetCoefficients().pluto[42].coefficients[5], 42.0);
}

// The Sun, a moon given over its own plane, and a body after it whose record
// shows that the moon's record was read to its end.
PlanetFileSources MoonOverItsPlaneBetweenTwoBodies()
{
    PlanetFileSources sources;
    sources.bodies.bodies = {Body("Sun", 1, kRecordSun, BodySeries::kNone),
                             Body("Moonlet", 2, kRecordOrbitElements, BodySeries::kNone),
                             Body("After", 3, kRecordCircularOrbit, BodySeries::kNone)};
    SolarBodySource& moon = sources.bodies.bodies[1];
    // Replaces the type that Body derived from the kind.
    moon.bodyType = 3;
    // Makes the writer add the plane to the elements. The frame and plane values that follow
    // belong to it.
    moon.planeElements = true;
    moon.elementsFrame = 2;
    moon.plane = KedsPlane{0.45, 0.01, 0.002, 6.2, -0.03, 0.004};
    return sources;
}

TEST(PlanetFileReading, MoonOverItsPlaneReadsBackAsKedsElements)
{
    PlanetFileSources sources = MoonOverItsPlaneBetweenTwoBodies();
    SolarBodySource& moon = sources.bodies.bodies[1];
    // Only the moon gets its own tolerance. Its neighbours keep the file's, so the test sees both
    // cases side by side.
    moon.elementTolerance = 0.0001;
    moon.elements = KessCoefficients{0.0028, 1e-9, 0.004, 1e-6, 5.9, 1.2e5, 0.5, 0.0006, 2e-5, 0.76, -27.0, 0.25,
                                     2.2, 40.0};
    std::vector<unsigned char> bytes = WritePlanetFile(sources);
    const Records records = ReadPlanetFile(bytes);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1]->GetKind(), kRecordOrbitElements);
    EXPECT_EQ(records[1]->GetBodyType(), 3);
    EXPECT_EQ(records[1]->GetElementTolerance(), 0.0001);  // its own, not the file's
    EXPECT_EQ(records[2]->GetElementTolerance(), 0.01);
    const auto* elements = dynamic_cast<const TElementsKEDS*>(records[1]->GetElements());
    ASSERT_NE(elements, nullptr);
    // A dynamic_cast also accepts a derived class, so the class id is needed to fix the exact one.
    EXPECT_EQ(elements->GetClassId(), TElementsKEDS::kClassId);
    EXPECT_EQ(elements->GetFrameCode(), 2);
    EXPECT_EQ(elements->GetEpoch(), 0.5);
    // The lists hold pointers to members, so each coefficient is compared with the source under
    // the same field, without a tolerance.
    for (auto field : kKessFields) {
        EXPECT_EQ(elements->GetCoefficients().*field, moon.elements.*field);
    }
    for (auto field : kKedsPlaneFields) {
        EXPECT_EQ(elements->GetPlane().*field, moon.plane.*field);
    }
    // The record's length covers the plane: the next record reads whole.
    EXPECT_EQ(records[2]->GetName(), "After");
    EXPECT_EQ(records[2]->GetKind(), kRecordCircularOrbit);
}

// A moon whose mean longitude librates reads back as 'KEDL' with its
// libration and forced eccentricity, and the next record still reads whole.
TEST(PlanetFileReading, LibratingMoonReadsBackAsKedlElements)
{
    PlanetFileSources sources = MoonOverItsPlaneBetweenTwoBodies();
    SolarBodySource& moon = sources.bodies.bodies[1];
    moon.elements.a0 = 0.0012;
    // Only the libration and the forced eccentricity are new compared with a moon over its plane.
    // Elements that are not set here keep the values from Body.
    moon.libration = MeanLongitudeLibration{0.77, 0.73, 2.6};
    moon.forcedEccentricity = ForcedEccentricity{0.023, 3.75};
    std::vector<unsigned char> bytes = WritePlanetFile(sources);
    const Records records = ReadPlanetFile(bytes);
    ASSERT_EQ(records.size(), 3u);
    const auto* elements = dynamic_cast<const TElementsKEDL*>(records[1]->GetElements());
    ASSERT_NE(elements, nullptr);
    EXPECT_EQ(elements->GetClassId(), TElementsKEDL::kClassId);
    // The plane from the shared sources has to survive next to the added libration.
    EXPECT_EQ(elements->GetPlane().q0, 6.2);
    EXPECT_EQ(elements->GetLibration().amplitude, 0.77);
    EXPECT_EQ(elements->GetLibration().period, 0.73);
    EXPECT_EQ(elements->GetLibration().phase, 2.6);
    EXPECT_EQ(elements->GetForcedEccentricity().e, 0.023);
    EXPECT_EQ(elements->GetForcedEccentricity().varpi, 3.75);
    EXPECT_EQ(records[2]->GetName(), "After");
}

TEST(PlanetFileReading, ShippedFileFormsTheBodyTree)
{
    std::ifstream in(ORVANTA_SHIPPED_PLANET_FILE, std::ios::binary);
    ASSERT_TRUE(in) << ORVANTA_SHIPPED_PLANET_FILE;
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Records records = ReadPlanetFile(bytes);
    ASSERT_EQ(records.size(), 36u);

    // Both lists hold plain pointers. The records stay owned by the vector until the end of the
    // test.
    std::vector<TSolarBodyNode*> roots;
    std::vector<TSolarBodyRecord*> all;
    for (const auto& record : records) {
        all.push_back(record.get());
        if (record->GetParentId() == 0) {
            roots.push_back(record.get());
        }
    }
    // A second root would mean a body with no parent in the file. The ASSERT also protects the
    // later use of the first root.
    ASSERT_EQ(roots.size(), 1u);
    for (TSolarBodyRecord* record : all) {
        if (record->GetParentId() != 0) {
            // The search starts from the roots, so each record with a parent must find it in the
            // tree.
            EXPECT_TRUE(record->AttachToParentIn(roots));
        }
    }
    // This runs after all records are attached because a shadow length depends on the orbit of the
    // parent too: the Moon's is measured at the Earth's perihelion.
    for (TSolarBodyRecord* record : all) {
        record->UpdateShadowLength();
    }
    TSolarBodyNode& sun = *roots.front();
    EXPECT_EQ(sun.GetId(), kSunId);
    std::vector<TSolarBodyNode*> nodes;
    sun.CollectSubtree(nodes);
    EXPECT_EQ(nodes.size(), 36u);
    std::vector<TSolarBodyNode*> planets;
    sun.CollectChildren(planets);
    EXPECT_EQ(planets.size(), 9u);
    // Compares addresses, so the parent must be the very Earth node of this tree.
    EXPECT_EQ(sun.FindById(kMoonId)->GetParent(), sun.FindById(kEarthId));

    const auto* earth = dynamic_cast<const TSolarBodyRecord*>(sun.FindById(kEarthId));
    const auto* moon = dynamic_cast<const TSolarBodyRecord*>(sun.FindById(kMoonId));
    EXPECT_EQ(earth->GetName(), "Earth");
    EXPECT_EQ(earth->GetKind(), kRecordEarthSeries);
    EXPECT_EQ(moon->GetKind(), kRecordMoonSeries);
    EXPECT_EQ(dynamic_cast<const TSolarBodyRecord*>(sun.FindById(17))->GetKind(), kRecordRingedPlanetSeries);
    EXPECT_EQ(dynamic_cast<const TSolarBodyRecord*>(sun.FindById(37))->GetKind(), kRecordPlutoSeries);
    // The Earth's umbra reaches about 0.0091 au (1.36 million km), the
    // Moon's (at the Earth's perihelion) about 0.00246 au; the shadow
    // lengths hold them with a tenth to spare.
    EXPECT_NEAR(earth->GetShadowLength(), 1.1 * 0.00910, 0.0001);
    EXPECT_NEAR(moon->GetShadowLength(), 1.1 * 0.00246, 0.00003);
    // The extent of the Sun's record covers the whole tree, out to Pluto with a mean distance of
    // about 39.5 au.
    EXPECT_GT(dynamic_cast<const TSolarBodyRecord&>(sun).GetExtentRadius(), 39.0);

    for (TSolarBodyRecord* record : all) {
        if (const auto* series = dynamic_cast<const TSeriesBodyRecord*>(record)) {
            EXPECT_FALSE(series->GetCoefficients().planet.empty() && series->GetCoefficients().moon.empty() &&
                         series->GetCoefficients().pluto.empty())
                << record->GetName();
        }
    }
    // The tree owns its records now.
    for (auto& record : records) {
        // The vector gives up each pointer without deleting it, and deleting the Sun then frees
        // the whole tree. Leaving out this step would delete the records twice. For the same
        // reason no ASSERT may be put between attaching the records and this loop, as it would
        // return while both still own them.
        record.release();
    }
    delete &sun;
}

} // namespace
