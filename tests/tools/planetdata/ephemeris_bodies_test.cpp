/*
 * Checks the positions, rotation angles and surface frames that bodies compute from planet file
 * records, mostly against sums and angles worked out in the tests. Most tests build a small set of
 * sources, write it to bytes and read those back as records with Load, then turn a record into a
 * body with Make and call UpdatePosition with a precision in radians and a time T in centuries
 * from J2000.0. Sources must be complete before Load, since the file is written there. A body
 * remembers the rows it has summed, so tests of a single evaluation start from a fresh body. The
 * last test reads the shipped planet file instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "astro/core/angle_utilities.h"
#include "astro/moon_body.h"
#include "astro/planet_database.h"
#include "astro/pluto_body.h"
#include "astro/series_bodies.h"
#include "astro/simple_bodies.h"
#include "astro/solar_body_factory.h"
#include "framework/io/memory_stream.h"
#include "tests/astro/solar_system_fakes.h"
#include "tools/planetdata/planet_file_writer.h"

namespace {

using Records = std::vector<std::unique_ptr<TSolarBodyRecord>>;

// Every record of a planet file, each series table loaded.
Records ReadRecords(std::vector<unsigned char>& bytes)
{
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    Records records;
    ReadPlanetFileRecords(stream, -1, records, false);
    return records;
}

TSolarBodyRecord& RecordWithId(const Records& records, std::int32_t id)
{
    // The reference points into an object the vector owns, so it is valid while that record stays
    // in place. A missing id throws, which ends the test with the id in the message instead of
    // going on with a null pointer.
    for (const auto& record : records) {
        if (record->GetId() == id) {
            return *record;
        }
    }
    throw std::runtime_error("no record " + std::to_string(id));
}

SolarBodySource Body(std::int32_t id, std::int32_t parentId, std::uint8_t kind, BodySeries series)
{
    SolarBodySource body;
    body.name = "Body " + std::to_string(id);
    body.id = id;
    body.parentId = parentId;
    body.recordKind = kind;
    body.series = series;
    body.bodyType = kind == kRecordSun ? kBodySun : kBodyPlanet;
    // Id 37 gives picture 10037. The field has 16 bits, so ids above 22767 would not fit.
    body.pictureId = static_cast<std::int16_t>(10000 + id);
    body.diameter = 1e-4;
    body.keplerElements = kind == kRecordSun;
    // Makes the semi-major axis differ from body to body: id 37 gets 38.0. Tests that depend on
    // the elements replace them.
    body.elements.a0 = 1.0 + id;
    return body;
}

// A planet series with an empty power between two that have rows, and
// counts that differ by time range at the coarsest level.
PlanetSeriesSource SmallPlanet()
{
    PlanetSeriesSource planet;
    auto& s = planet.series.series;
    // Rows are A, B, C of A * cos(B + C * tau), indexed by coordinate (longitude, latitude,
    // distance) and then by power of tau. Longitude has 4, 0 and 2 rows for powers 0 to 2. The
    // tests below expect these exact row counts, so a row added here changes their start and end
    // rows too.
    s[0][0] = {{3.0, 0.5, 10.0}, {0.25, 1.5, 20.0}, {0.125, 0.7, 5.0}, {0.01, 2.0, 100.0}};
    s[0][2] = {{0.5, 0.3, 7.0}, {0.05, 1.0, 3.0}};
    s[1][0] = {{0.1, 0.2, 30.0}, {0.02, 0.4, 60.0}};
    s[2][0] = {{1.0, 0.0, 0.0}, {0.01, 1.0, 50.0}};
    s[2][1] = {{0.001, 2.0, 10.0}};
    for (std::size_t range = 0; range < 3; ++range) {
        auto& levels = planet.counts.counts[range];
        // The finest level takes every row, which lets the tests compare it with the fully written
        // out sum of SmallPlanetAt.
        levels[4] = AllRows(planet.series);
        for (std::size_t level = 1; level < 4; ++level) {
            levels[level] = {{{2, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}}};
        }
        // The longitude count shows which time range was picked: range 0 gives 1 row, range 1
        // gives 2 and range 2 gives 3.
        levels[0] = {{{static_cast<int>(range) + 1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}}};
    }
    return planet;
}

// The Moon's table: row 0 of the longitude and distance table on -2 M with
// the given coefficients, every other row zero.
void SetMoon(PlanetFileSources& sources, double longitude, double distance)
{
    // Clears the rows of an earlier call, as the loop below appends and would otherwise make the
    // tables too long.
    sources.moon = {};
    for (int row = 0; row < kMoonRows; ++row) {
        sources.moon.longitudeDistance.push_back({{0, 0, 0, 0}, 0.0, 0.0});
        sources.moon.latitude.push_back({{0, 0, 0, 0}, 0.0, 0.0});
    }
    sources.moon.longitudeDistance[0] = {{0, -2, 0, 0}, longitude, distance};
    // One row is enough for the first three levels because only row 0 can be nonzero; the last
    // level runs through all 60.
    sources.moonCounts = {1, 1, 1, 60};
}

// Pluto's table in the published shape: rows 0 to 5 on P alone, then S,
// then J.
std::vector<PlutoTerm> PlutoTerms()
{
    std::vector<PlutoTerm> terms;
    for (int row = 0; row < kPlutoRows; ++row) {
        PlutoTerm term;
        if (row < 6) {
            // Row 0 gets the multiplier 1 and row 5 gets 6, so no two of these rows share an
            // argument. The Pluto test relies on J and S being zero here.
            term.multipliers = {0, 0, static_cast<std::int16_t>(row + 1)};
        } else if (row < 14) {
            // Adding 1 keeps the S multiplier at 1 or 2, never zero: row 6 becomes {0, 1, -1} and
            // row 13 becomes {0, 2, 0}. The J multiplier below is kept from zero in the same way,
            // so row 14 becomes {3, 0, 0}.
            term.multipliers = {0, static_cast<std::int16_t>(row % 2 + 1), static_cast<std::int16_t>(row % 3 - 1)};
        } else {
            term.multipliers = {static_cast<std::int16_t>(row % 3 + 1), static_cast<std::int16_t>(row % 2),
                                static_cast<std::int16_t>(row % 4 - 2)};
        }
        // Sine and cosine pairs for longitude, latitude and distance, in that order. Row 0 has
        // 1000, -500, 200, 100, 3000, 40 and row 5 has 1005, -495, 195, 100, 500, 40.
        term.coefficients = {1000.0 + row, -500.0 + row, 200.0 - row, 100.0, 3000.0 / (row + 1), 40.0};
        terms.push_back(term);
    }
    return terms;
}

// Four bodies, one for each kind of record that has its own body class: the Sun, the Earth on a
// planet series, the Moon and Pluto as id 37. The two arguments set the one Moon row that is not
// zero, so two calls can give files that differ in that row alone.
PlanetFileSources SmallSources(double moonLongitude = 1000.0, double moonDistance = 2000.0)
{
    PlanetFileSources sources;
    sources.bodies.bodies = {Body(kSunId, 0, kRecordSun, BodySeries::kNone),
                             Body(kEarthId, kSunId, kRecordEarthSeries, BodySeries::kPlanet),
                             Body(kMoonId, kEarthId, kRecordMoonSeries, BodySeries::kMoon),
                             Body(37, kSunId, kRecordPlutoSeries, BodySeries::kPluto)};
    // Index 1 is the Earth in the list above, so reordering the list means changing it. The name
    // must match the key in the planets map, which is how the body finds its series.
    sources.bodies.bodies[1].seriesFile = "terra";
    sources.planets["terra"] = SmallPlanet();
    SetMoon(sources, moonLongitude, moonDistance);
    sources.pluto = PlutoTerms();
    // Level 0 stops at 5 rows, one short of the first row that uses S, and the last level takes
    // all 43.
    sources.plutoCounts = {5, 6, 19, 43};
    return sources;
}

// Holds the clock and sky that the bodies are made with. Bodies and records are locals of each
// test, so they are destroyed before these members.
class Ephemerides : public ::testing::Test {
protected:
    Records Load(const PlanetFileSources& sources)
    {
        // The bytes stay in the fixture for the whole test. When a second load makes the outer
        // vector grow, the inner vectors are moved and their buffers keep their addresses.
        bytes_.push_back(WritePlanetFile(sources));
        return ReadRecords(bytes_.back());
    }

    // The caller owns the body. All bodies of a test share one clock, so setting that clock
    // affects what each of them reads from it.
    std::unique_ptr<TSolarBody> Make(TSolarBodyRecord& record)
    {
        return MakeBody(record, state_.GetTimeFlow(), &state_);
    }

    // Declared ahead of the sky state, so it is constructed before it and destroyed after it.
    FakeSolarSystemDisplay display_;
    BodySkyState state_;
    std::vector<std::vector<unsigned char>> bytes_;
};

TEST_F(Ephemerides, MakeBodyMakesTheKindOfEachRecord)
{
    const Records records = Load(SmallSources());
    // The temporary body lives until the end of the full expression, so the pointer is still valid
    // when the cast looks at its type.
    EXPECT_NE(dynamic_cast<TSunBody*>(Make(RecordWithId(records, kSunId)).get()), nullptr);
    EXPECT_NE(dynamic_cast<TEarthBody*>(Make(RecordWithId(records, kEarthId)).get()), nullptr);
    EXPECT_NE(dynamic_cast<TMoonBody*>(Make(RecordWithId(records, kMoonId)).get()), nullptr);
    EXPECT_NE(dynamic_cast<TPlutoBody*>(Make(RecordWithId(records, 37)).get()), nullptr);

    TSolarBodyRecord plain(8, kSunId);
    const std::unique_ptr<TSolarBody> body = Make(plain);
    const TSolarBody& made = *body;
    // Compares the exact type, since a dynamic_cast to TSolarBody would also succeed for each of
    // the derived kinds. The reference makes typeid report the type of the object itself.
    EXPECT_EQ(typeid(made), typeid(TSolarBody));
    EXPECT_EQ(body->GetId(), 8);
    EXPECT_EQ(body->GetParentId(), kSunId);
    EXPECT_EQ(body->GetExtra(), plain.GetExtra());
}

TEST_F(Ephemerides, MakeBodySubtreeListsEveryRecordAndTheBodiesLinkBack)
{
    Records records = Load(SmallSources());
    TSolarBodyRecord& sun = RecordWithId(records, kSunId);
    std::vector<TSolarBodyNode*> roots{&sun};
    for (auto& record : records) {
        // The Sun is already the root that the others are attached under, so it must not be
        // attached to itself.
        if (record.get() != &sun) {
            record->AttachToParentIn(roots);
        }
    }
    std::vector<TSolarBodyNode*> bodies;
    MakeBodySubtree(sun, bodies, state_.GetTimeFlow(), &state_);
    // One body for each record of SmallSources: the Sun, the Earth, the Moon and id 37.
    ASSERT_EQ(bodies.size(), 4u);
    auto* root = static_cast<TSolarBody*>(BuildBodyTree(bodies));
    state_.SetRootBody(root);
    EXPECT_EQ(root->GetId(), kSunId);
    EXPECT_EQ(state_.FindBody(kMoonId)->GetParent(), state_.FindBody(kEarthId));

    // A new record's body goes into every open sky under its parent.
    TSolarBodyRecord asteroid(900, kEarthId);
    {
        // The inner scope ends the fake list of open skies right after the call that needs it.
        const FakeOpenSkies skies({&state_});
        MakeBodiesInAllDocuments(asteroid, kEarthId);
    }
    ASSERT_NE(state_.FindBody(900), nullptr);
    EXPECT_EQ(state_.FindBody(900)->GetParent(), state_.FindBody(kEarthId));

    // The tree owns its records' bodies; the records are released to it.
    for (auto& record : records) {
        // Gives up ownership without deleting, so the reference to the Sun stays usable below.
        // Without this the vector would delete records a second time after the tree has gone.
        record.release();
    }
    delete &sun;
}

// The series sums of the small planet written out.
SphericalPosition SmallPlanetAt(double T)
{
    const PlanetSeriesSource planet = SmallPlanet();
    // The series runs on thousands of years while T counts centuries, so T = 0.3 gives tau = 0.03.
    const double tau = T / 10.0;
    double values[3] = {};
    for (int coordinate = 0; coordinate < 3; ++coordinate) {
        for (int power = 0; power < 6; ++power) {
            for (const VsopTerm& term : planet.series.series[coordinate][power]) {
                // std::pow(0, 0) is 1, so the rows of power 0 still count in full at tau = 0.
                values[coordinate] += std::pow(tau, power) * term.A * std::cos(term.B + term.C * tau);
            }
        }
    }
    // Only the longitude is brought into one turn; the latitude keeps its sign and the distance is
    // a plain sum.
    return {NormalizeAngle(values[0]), values[1], values[2]};
}

TEST_F(Ephemerides, AFinerRequestAtTheSameTimeAddsOnlyTheRowsBetween)
{
    const Records records = Load(SmallSources());
    TSolarBodyRecord& record = RecordWithId(records, kEarthId);
    const std::unique_ptr<TSolarBody> incremental = Make(record);
    auto& planet = static_cast<TPlanetSeriesBody&>(*incremental);
    const double T = 0.3;

    planet.UpdatePosition(0.01, T);  // 2062 arcseconds: level 1 (1012)
    EXPECT_EQ(planet.GetStartRow(0, 0), 0);
    EXPECT_EQ(planet.GetEndRow(0, 0), 2);
    EXPECT_EQ(planet.GetEndRow(0, 2), 1);
    EXPECT_EQ(planet.GetPositionPrecision(), 1012 * kRadiansPerArcsecond);

    planet.UpdatePosition(0.0001, T);  // 20 arcseconds: level 4, every row
    // The start row is the number of rows already in the sum. Longitude rows 0 and 1 came from the
    // first call, so this call adds rows 2 and 3. T has to be the same in both calls for the
    // earlier sum to be of use.
    EXPECT_EQ(planet.GetStartRow(0, 0), 2);
    EXPECT_EQ(planet.GetEndRow(0, 0), 4);
    EXPECT_EQ(planet.GetStartRow(0, 2), 1);
    EXPECT_EQ(planet.GetEndRow(0, 2), 2);
    // Both levels take one row of this series, so start and end meet and nothing is added.
    EXPECT_EQ(planet.GetStartRow(2, 1), 1);
    EXPECT_EQ(planet.GetEndRow(2, 1), 1);
    EXPECT_EQ(planet.GetPositionPrecision(), 0.0);

    // A second body goes straight to the finest level, which shows that the sum in two steps and
    // the sum in one step reach the same position.
    const std::unique_ptr<TSolarBody> single = Make(record);
    single->UpdatePosition(0.0001, T);
    const SphericalPosition expected = SmallPlanetAt(T);
    for (const TSolarBody* body : {incremental.get(), single.get()}) {
        const SphericalPosition& p = body->GetSphericalPosition();
        EXPECT_NEAR(p.longitude, expected.longitude, 1e-12 * expected.longitude);
        // The tolerance is relative, so it needs the absolute value: a negative latitude would
        // make it negative and the check could not pass.
        EXPECT_NEAR(p.latitude, expected.latitude, 1e-12 * std::fabs(expected.latitude));
        EXPECT_NEAR(p.distance, expected.distance, 1e-12 * expected.distance);
    }
    // Position relative to the Sun: the ecliptic of date turned into the
    // equator of date.
    Matrix3 ecliptic;
    state_.GetTimeFlow()->GetEclipticMatrix(ecliptic);
    const Vector3 relative = MatrixTimesVector(ecliptic, SphericalToCartesian(expected));
    EXPECT_NEAR(VectorLength(SubtractVectors(incremental->GetRelativePosition(), relative)), 0.0, 1e-12);
}

TEST_F(Ephemerides, TheTimeRangeFollowsTheYearsFromJ2000)
{
    const Records records = Load(SmallSources());
    struct Case {
        double T;
        std::size_t range;
    };
    // The ranges depend on the size of T and not on its sign. The cases bracket the limits: the
    // first lies above 1.4899 and at or below 1.5, the second above 11.85 and at or below 12.0.
    const Case cases[] = {{0.5, 0}, {1.48, 0}, {-1.4899, 0}, {1.5, 1}, {-1.5, 1}, {11.85, 1}, {12.0, 2}, {-40.0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.T);
        EXPECT_EQ(TPlanetSeriesBody::TimeRange(c.T), c.range);
        // A fresh body for each case, so that the end row reflects this time range and not rows
        // held from the case before.
        const std::unique_ptr<TSolarBody> body = Make(RecordWithId(records, kEarthId));
        body->UpdatePosition(1.0, c.T);  // level 0: one row more per range
        EXPECT_EQ(static_cast<TPlanetSeriesBody&>(*body).GetEndRow(0, 0), static_cast<std::int32_t>(c.range) + 1);
    }
}

// The Sun's mean anomaly, the published polynomial (degrees).
double SunMeanAnomaly(double T)
{
    // The angle is not brought into one turn, which does no harm because it is used inside sine
    // and cosine.
    return (357.5291092 + 35999.0502909 * T - 0.0001536 * T * T + T * T * T / 24490000.0) * kRadiansPerDegree;
}

TEST_F(Ephemerides, AMoonTermOnMinusTwoMUsesESquaredAndTheNegatedSine)
{
    const Records with = Load(SmallSources(1000.0, 2000.0));
    // The two files differ in row 0 alone, so subtracting the bare Moon removes everything else
    // that goes into the position and leaves that single term.
    const Records without = Load(SmallSources(0.0, 0.0));
    for (const double T : {-3.0, 0.5}) {
        SCOPED_TRACE(T);
        const std::unique_ptr<TSolarBody> moon = Make(RecordWithId(with, kMoonId));
        const std::unique_ptr<TSolarBody> bare = Make(RecordWithId(without, kMoonId));
        moon->UpdatePosition(0.0, T);
        bare->UpdatePosition(0.0, T);
        // At T = 0.5 this is about 0.99874 and its square 0.99748; at T = -3 it is about 1.00748.
        // Using both signs of T tells E squared apart from E and from no factor at all.
        const double E = 1.0 - T * (0.002516 + 7.4e-6 * T);
        const double twoM = 2.0 * SunMeanAnomaly(T);
        // Folds the difference to within half a turn, since the two longitudes can lie on either
        // side of zero: 0.0005 minus 6.2830 becomes about 0.0007 and not -6.2825.
        const double longitude =
            std::remainder(moon->GetSphericalPosition().longitude - bare->GetSphericalPosition().longitude, kTwoPi);
        // The multiplier is -2, and sin(-2M) = -sin(2M). The cosine in the distance below is even,
        // so it keeps its sign.
        EXPECT_NEAR(longitude, 1e-6 * 1000.0 * E * E * -std::sin(twoM), 1e-11);
        EXPECT_NEAR(moon->GetSphericalPosition().distance - bare->GetSphericalPosition().distance,
                    2.0 * E * E * std::cos(twoM) * 6.68458712405579e-09, 1e-15);
        // Exact equality holds because the latitude rows are the same in both files.
        EXPECT_EQ(moon->GetSphericalPosition().latitude, bare->GetSphericalPosition().latitude);
    }
}

TEST_F(Ephemerides, TheMoonAddsItsTermsIncrementallyAtTheSameTime)
{
    PlanetFileSources sources = SmallSources();
    for (int row = 0; row < kMoonRows; ++row) {
        // Each row has its own coefficients, so a row skipped or counted twice at a step between
        // levels would change the sum. Row 7 gets the multipliers {2, 0, 1, 2} and the
        // coefficients 93 and 2100.
        sources.moon.longitudeDistance[row] = {
            {static_cast<std::int16_t>(row % 5), static_cast<std::int16_t>(row % 3 - 1),
             static_cast<std::int16_t>(row % 4 - 2), static_cast<std::int16_t>(row % 2 * 2)},
            100.0 - row, 300.0 * row};
        sources.moon.latitude[row] = {
            {static_cast<std::int16_t>(row % 3), 0, static_cast<std::int16_t>(row % 2), static_cast<std::int16_t>(1 + row % 3)},
            50.0 - row,
            0.0};
    }
    // Replaces the counts from SetMoon, whose first three levels are equal and would leave nothing
    // to add between them.
    sources.moonCounts = {10, 20, 30, 60};
    const Records records = Load(sources);
    const std::unique_ptr<TSolarBody> stepped = Make(RecordWithId(records, kMoonId));
    const std::unique_ptr<TSolarBody> single = Make(RecordWithId(records, kMoonId));
    const double T = 0.7;
    // Each step asks for a finer position at the same T, ending with the finest level.
    for (const double precision : {0.01, 0.002, 0.0005, 0.0}) {
        stepped->UpdatePosition(precision, T);
    }
    // A start row of 30 shows that the step before had reached the third count, and that the last
    // one added rows 30 to 59 without starting again.
    EXPECT_EQ(static_cast<TMoonBody&>(*stepped).GetStartRow(), 30);
    EXPECT_EQ(static_cast<TMoonBody&>(*stepped).GetEndRow(), 60);
    single->UpdatePosition(0.0, T);
    const SphericalPosition& a = stepped->GetSphericalPosition();
    const SphericalPosition& b = single->GetSphericalPosition();
    EXPECT_NEAR(a.longitude, b.longitude, 1e-12 * b.longitude);
    EXPECT_NEAR(a.latitude, b.latitude, 1e-12 * std::fabs(b.latitude));
    EXPECT_NEAR(a.distance, b.distance, 1e-12 * b.distance);
}

TEST_F(Ephemerides, PlutoBelowRowSixUsesPlutosLongitudeAloneThenAddsTheRest)
{
    const Records records = Load(SmallSources());
    const std::unique_ptr<TSolarBody> body = Make(RecordWithId(records, 37));
    auto& pluto = static_cast<TPlutoBody&>(*body);
    const double T = 0.4;
    pluto.UpdatePosition(1.0, T);  // level 0: five rows
    EXPECT_EQ(pluto.GetEndRow(), 5);
    const std::vector<PlutoTerm> terms = PlutoTerms();
    // The arguments use the rounded constant 238.96, while the longitude itself starts from
    // 238.956785 below. At T = 0.4 they come to 296.944 and 296.940785 degrees, so the two must
    // not be merged.
    const double P = (238.96 + 144.96 * T) * kRadiansPerDegree;
    double sumL = 0.0;
    double sumB = 0.0;
    double sumR = 0.0;
    for (int row = 0; row < 5; ++row) {
        // Reading the P multiplier alone is enough, because J and S are zero in rows 0 to 5.
        const double argument = terms[row].multipliers[2] * P;
        const auto& k = terms[row].coefficients;
        sumL += k[0] * std::sin(argument) + k[1] * std::cos(argument);
        sumB += k[2] * std::sin(argument) + k[3] * std::cos(argument);
        sumR += k[4] * std::sin(argument) + k[5] * std::cos(argument);
    }
    const SphericalPosition& p = pluto.GetSphericalPosition();
    // The longitude and latitude sums are in millionths of a degree and the distance sum in units
    // of 1e-7, each added to a constant.
    EXPECT_NEAR(p.longitude, NormalizeAngle((238.956785 + 144.96 * T + 1e-6 * sumL) * kRadiansPerDegree), 1e-12);
    EXPECT_NEAR(p.latitude, (1e-6 * sumB - 3.908202) * kRadiansPerDegree, 1e-12);
    EXPECT_NEAR(p.distance, 1e-7 * sumR + 40.7247248, 1e-12);

    pluto.UpdatePosition(0.0, T);
    // Rows 5 to 42 are added now. Row 5 still depends on P alone, but the rows from 6 on need S
    // and later J, which the first call could do without. The comparison with a single full
    // evaluation covers that change.
    EXPECT_EQ(pluto.GetStartRow(), 5);
    EXPECT_EQ(pluto.GetEndRow(), 43);
    const std::unique_ptr<TSolarBody> single = Make(RecordWithId(records, 37));
    single->UpdatePosition(0.0, T);
    EXPECT_NEAR(VectorLength(SubtractVectors(pluto.GetRelativePosition(), single->GetRelativePosition())), 0.0,
                1e-12);
}

Vector3 Apply(const FixedMatrix3& matrix, const Vector3& v)
{
    return MatrixTimesVector(FixedToMatrix(matrix), v);
}

// A failure is reported at these lines and not at the caller's, so the caller's SCOPED_TRACE is
// what tells which case failed.
void ExpectNear(const Vector3& actual, const Vector3& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(Ephemerides, SiderealTimeIsTheMeanSiderealTimeOfUniversalTime)
{
    const Records records = Load(SmallSources());
    const std::unique_ptr<TSolarBody> earth = Make(RecordWithId(records, kEarthId));
    // The factor is 1 / 36525 and turns days into centuries. A dynamical time of deltaT is
    // therefore the moment when universal time is at J2000.0, for which the first angle is
    // expected.
    const double deltaT = state_.GetTimeFlow()->GetDeltaT() * 2.7378507871321012e-05;
    EXPECT_NEAR(earth->GetRotationAngle(deltaT, 0.0), 280.46061837 * kRadiansPerDegree, 1e-12);
    // 2000 January 1, 0h UT: 6h 39m 52.2707s.
    EXPECT_NEAR(earth->GetRotationAngle(deltaT - 0.5 / 36525.0, 0.25), (6.6645196389 * 15.0) * kRadiansPerDegree + 0.25,
                1e-8);
}

// Surface frames: the zenith of the point becomes z and the body's north
// pole lies in the x-z plane towards +x, at the latitude's altitude.
TEST_F(Ephemerides, BodyFixedFramesPutTheZenithUpAndThePoleNorth)
{
    PlanetFileSources sources = SmallSources();
    SolarBodySource mars = Body(6, kSunId, kRecordOrbitElements, BodySeries::kNone);
    const double ra = 0.5;
    const double dec = 0.9;
    // Pairs of a value and its rate per century for right ascension, declination and rotation. The
    // pole stands still, while the rotation reaches 1.2 + 300 * 0.01 = 4.2 radians at the T used
    // here.
    mars.pole = {ra, 0.0, dec, 0.0, 1.2, 300.0};
    sources.bodies.bodies.push_back(mars);
    const Records records = Load(sources);
    const double T = 0.01;
    for (const std::int32_t id : {kEarthId, 6}) {
        const std::unique_ptr<TSolarBody> body = Make(RecordWithId(records, id));
        body->UpdatePoleMatrix(T);
        // The body's axes in the equator of date (the clock is at J2000.0).
        const FixedMatrix3& toSpace = body->GetTransposedOrientation();
        const Vector3 pole = Apply(toSpace, Vector3{0.0, 0.0, 1.0});
        if (id == 6) {
            ExpectNear(pole, Vector3{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)}, 1e-8);
            EXPECT_NEAR(body->GetRotationAngle(T, 0.0), NormalizeAngle(1.2 + 300.0 * T), 1e-12);
        } else {
            // The Earth's pole is the z axis of the equator of date by definition.
            ExpectNear(pole, Vector3{0.0, 0.0, 1.0}, 1e-8);
        }
        // Stays short of plus and minus a quarter turn (about 1.5708), where the zenith and the
        // pole coincide and north has no direction.
        for (const double latitude : {-1.0, 0.0, 0.7, 1.5}) {
            for (const double longitude : {0.0, 2.0}) {
                SCOPED_TRACE(std::to_string(id) + " " + std::to_string(latitude) + " " + std::to_string(longitude));
                FixedMatrix3 local;
                body->GetBodyFixedMatrix(T, longitude, latitude, local);
                const Vector3 zenithOnBody{std::cos(latitude) * std::cos(longitude),
                                           std::cos(latitude) * std::sin(longitude), std::sin(latitude)};
                ExpectNear(Apply(local, Apply(toSpace, zenithOnBody)), Vector3{0.0, 0.0, 1.0}, 1e-8);
                // At latitude 0.7 the pole stands at about (0.765, 0, 0.644). At latitude 0 it
                // lies on the horizon, and at -1.0 its z is negative, below the horizon.
                ExpectNear(Apply(local, pole), Vector3{std::cos(latitude), 0.0, std::sin(latitude)}, 1e-8);
            }
        }
    }
}

TEST_F(Ephemerides, KeplerAndCircularOrbitsPlaceTheBodyOnItsElements)
{
    PlanetFileSources sources = SmallSources();
    for (const std::uint8_t kind : {kRecordOrbitElements, kRecordCircularOrbit}) {
        SolarBodySource body = Body(kind == kRecordOrbitElements ? 50 : 51, kSunId, kind, BodySeries::kNone);
        body.elementsFrame = kElementsEclipticOfDate;
        // Elements in the ecliptic of date let the test undo the turn to the equator with the
        // clock's own ecliptic matrix.
        body.elements = {};
        body.elements.a0 = 2.0;
        body.elements.e0 = 0.5;
        body.elements.L0 = 0.3;
        // Equal longitude and perihelion longitude put the body at perihelion at T = 0.
        body.elements.varpi0 = 0.3;
        body.elements.LRate = 2.0 * kPi;  // half a turn in half a century
        sources.bodies.bodies.push_back(body);
    }
    const Records records = Load(sources);
    Matrix3 ecliptic;
    state_.GetTimeFlow()->GetEclipticMatrix(ecliptic);
    struct Case {
        std::int32_t id;
        double T;
        double distance;
        double eclipticLongitude;
    };
    // At perihelion the distance is 2 * (1 - 0.5) = 1. Half a turn later, at T = 0.5, it is 2 * (1
    // + 0.5) = 3. At these two points the mean and true anomaly agree, so the expected longitudes
    // need no solution of Kepler's equation. The circular orbit ignores the eccentricity and keeps
    // its distance of 2 while it makes a quarter turn by T = 0.25.
    const Case cases[] = {{50, 0.0, 1.0, 0.3}, {50, 0.5, 3.0, 0.3 + kPi}, {51, 0.0, 2.0, 0.3}, {51, 0.25, 2.0, 0.3 + kPi / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.T));
        const std::unique_ptr<TSolarBody> body = Make(RecordWithId(records, c.id));
        body->UpdatePosition(1e-9, c.T);
        EXPECT_NEAR(body->GetSphericalPosition().distance, c.distance, 1e-12);
        const Vector3 inEcliptic = TransposedMatrixTimesVector(ecliptic, body->GetRelativePosition());
        EXPECT_NEAR(VectorLength(inEcliptic), c.distance, 1e-8);
        // atan2 returns at most half a turn: for 0.3 + pi it gives about -2.84, which is a full
        // turn away from 3.44. The remainder takes that turn out.
        EXPECT_NEAR(std::remainder(std::atan2(inEcliptic.y, inEcliptic.x) - c.eclipticLongitude, kTwoPi), 0.0, 1e-8);
        EXPECT_NEAR(inEcliptic.z, 0.0, 1e-8);
    }
}

std::vector<unsigned char> ShippedFile()
{
    // A file that cannot be opened does not throw here but gives an empty vector, which the test
    // below checks before it reads records.
    std::ifstream in(ORVANTA_SHIPPED_PLANET_FILE, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(Ephemerides, PlutoMovesByItsElementsOutsideTheSeriesSpan)
{
    bytes_.push_back(ShippedFile());
    ASSERT_FALSE(bytes_.back().empty()) << ORVANTA_SHIPPED_PLANET_FILE;
    const Records records = ReadRecords(bytes_.back());
    struct Boundary {
        double T;
        double julianDay;
        bool elementsBefore;
    };
    // The span of the series includes its first moment and leaves out its end. Just before the
    // first boundary the elements are used and at it the series; at the second it is the other way
    // round.
    const Boundary boundaries[] = {{kPlutoSeriesFirst, 2409177.5, true}, {kPlutoSeriesEnd, 2488069.5, false}};
    for (const Boundary& b : boundaries) {
        SCOPED_TRACE(b.julianDay);
        // Moves the clock to the day of the boundary before the bodies are made, so both are
        // placed with the same clock date.
        state_.GetTimeFlow()->SetJulianDay(b.julianDay, false);
        const std::unique_ptr<TSolarBody> before = Make(RecordWithId(records, 37));
        const std::unique_ptr<TSolarBody> at = Make(RecordWithId(records, 37));
        // 1e-9 centuries is about three seconds, in which Pluto hardly moves, so the jump measured
        // below comes from the change of method.
        const double justBefore = b.T - 1e-9;
        before->UpdatePosition(0.0, justBefore);
        at->UpdatePosition(0.0, b.T);
        EXPECT_EQ(static_cast<TPlutoBody&>(*before).UsedElements(), b.elementsBefore);
        EXPECT_EQ(static_cast<TPlutoBody&>(*at).UsedElements(), !b.elementsBefore);
        // The switch jumps by at most two minutes of arc.
        const double jump = AngleBetween(before->GetRelativePosition(), at->GetRelativePosition());
        EXPECT_LT(jump, 2.0 / 60.0 * kRadiansPerDegree);
        EXPECT_NEAR(VectorLength(before->GetRelativePosition()), VectorLength(at->GetRelativePosition()), 0.05);
    }
}

} // namespace
