/*
 * Checks how constellation data is read from resources, how a direction is assigned to a
 * constellation, and what happens when the resources are damaged. Tests that need data put a
 * resource file in place before they build TConstellationData or the layer type, because
 * construction reads it. A lookup goes from a direction to a grid cell and on to that cell's
 * candidates, whose boundaries are tried in turn. Directions handed to the data and the layer are
 * J2000.0, while boundary edges are given in B1875.0, hence the two helpers that make vectors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "skydata/constellations/constellation_data.h"
#include "skydata/constellations/constellation_layer.h"
#include "skydata/constellations/constellation_layer_type.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/constellations/constellation_selection.h"
#include "tests/skydata/constellations/constellation_resource_file.h"
#include "tests/support/code_of.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"
#include "tools/datawriter/constellation_resources.h"

namespace {

constexpr std::int32_t kAndromeda = 0;
constexpr std::int32_t kAra = 5;
constexpr std::int32_t kCetus = 20;
constexpr std::int32_t kEridanus = 35;
constexpr std::int32_t kOrion = 59;
constexpr std::int32_t kTaurus = 78;

// A J2000.0 direction from B1875.0 right ascension and declination in
// degrees.
FixedVector3 FromB1875(double rightAscension, double declination)
{
    const double ra = rightAscension * kRadiansPerDegree;
    const double dec = declination * kRadiansPerDegree;
    // The unit vector is built on the B1875.0 axes and then turned to J2000.0, so test points can
    // be written in the coordinates in which the boundaries run along round values.
    const std::array<double, 3> j2000 =
        datawriter::B1875ToJ2000({std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)});
    return VectorToFixed(Vector3(j2000[0], j2000[1], j2000[2]));
}

std::int32_t FoundConstellation(TConstellationLayer& layer, const FixedVector3& direction)
{
    // No selection becomes -1, which is no constellation's number, so a failed lookup shows up as
    // a plain mismatch and not as a null dereference.
    const std::unique_ptr<TConstellationSelection> found = layer.FindConstellationAt(direction);
    return found != nullptr ? found->number : -1;
}

// The constellation layer over a set of constellation resources.
class ConstellationSky {
public:
    explicit ConstellationSky(const ConstellationResourceSet& resources)
        : file_(resources), type_(std::make_unique<TConstellationLayerType>()), layer_(state_, *type_)
    {
    }

    TConstellationData& Data() { return type_->GetData(); }
    TConstellationLayer& Layer() { return layer_; }

private:
    // Members are built in this order: the file must be in place before the layer type reads its
    // data, and the layer needs both the type and the sky state. Reordering them would break
    // construction.
    ConstellationResourceFile file_;
    std::unique_ptr<TConstellationLayerType> type_;
    FakeSkyState state_;
    TConstellationLayer layer_;
};

} // namespace

// The grid has 60 columns of 6 degrees and 45 rows of 4 degrees, and each table holds one entry
// more for the closing edge. Rows count from the north pole, so row 0 has cosine +1 and row 45 has
// cosine -1. Values are truncated towards zero: the computed sin(2 pi) is a tiny negative number,
// which rounding down would turn into -1.
TEST(ConstellationData, GridTablesEndAtTheirTruncatedCosinesAndSines)
{
    const ConstellationResourceFile file(FixtureConstellationResources());
    const TConstellationData data;
    const SphereGridTables& tables = data.GetGridTables();
    ASSERT_EQ(61U, tables.columnCosine.size());
    ASSERT_EQ(61U, tables.columnSine.size());
    ASSERT_EQ(46U, tables.rowSine.size());
    ASSERT_EQ(46U, tables.rowCosine.size());
    EXPECT_EQ(2147483647, tables.columnCosine[0]);
    EXPECT_EQ(0, tables.columnSine[0]);
    EXPECT_EQ(2147483647, tables.columnCosine[60]);
    EXPECT_EQ(0, tables.columnSine[60]) << "sin(2 pi) truncates to 0";
    EXPECT_EQ(0, tables.columnCosine[15]);
    EXPECT_EQ(2147483647, tables.columnSine[15]);
    EXPECT_EQ(-2147483647, tables.columnCosine[30]);
    EXPECT_EQ(0, tables.rowSine[0]);
    EXPECT_EQ(2147483647, tables.rowCosine[0]);
    EXPECT_EQ(0, tables.rowSine[45]);
    EXPECT_EQ(-2147483647, tables.rowCosine[45]);
    EXPECT_EQ(static_cast<Fract31>(std::sin(std::numbers::pi / 45.0 * 22) * 2147483647.0), tables.rowSine[22]);
}

TEST(ConstellationData, CellsNamesLabelsAndZodiacFlagsComeFromTheResources)
{
    const ConstellationResourceFile file(FixtureConstellationResources());
    const TConstellationData data;
    const ConstellationCell pole = data.GetCellCandidates(0, 0);
    // The count code is one less than the number of candidates: 0 stands for one, 3 for four, and
    // 4 for none.
    EXPECT_EQ(0, pole.countCode);
    EXPECT_EQ(84, pole.candidates[0]);
    // Column 10 spans right ascensions 60 to 66 degrees and row 22 spans declinations +2 to -2.
    // The points at 61 or 65 degrees and +1 or -1 used in later tests therefore all fall in this
    // cell, one in each candidate's area.
    const ConstellationCell four = data.GetCellCandidates(10, 22);
    EXPECT_EQ(3, four.countCode);
    EXPECT_EQ((std::array<std::uint8_t, 4>{kTaurus, kOrion, kEridanus, kCetus}), four.candidates);
    EXPECT_EQ(57, data.GetCellCandidates(59, 44).candidates[0]);
    EXPECT_EQ(4, data.GetCellCandidates(60, 0).countCode) << "outside the grid: no candidates";

    LPascalString255 text;
    data.GetName(kOrion, text);
    EXPECT_EQ("Area 59", std::string(text.Text()));
    data.GetMeaning(kOrion, text);
    EXPECT_EQ("Fixture area 59", std::string(text.Text()));
    const FixedVector3 label = data.GetLabelDirection(kOrion);
    const FixedVector3 expected = FromB1875(64.5, 1.0);
    // A difference of 64 in units of 1/2147483647 is about 0.006 arc seconds, enough to absorb
    // fixed-point rounding only.
    EXPECT_NEAR(expected.x, label.x, 64);
    EXPECT_NEAR(expected.y, label.y, 64);
    EXPECT_NEAR(expected.z, label.z, 64);
    // Numbers run from 0 to 88, so 89 is the first invalid one and yields a zero vector.
    EXPECT_EQ(FixedVector3{}, data.GetLabelDirection(89));
    EXPECT_TRUE(data.IsZodiac(kTaurus));
    EXPECT_FALSE(data.IsZodiac(kOrion));
}

TEST(ConstellationData, TheInsideTestFollowsBoundariesAcrossZeroHoursAndRoundThePoles)
{
    const ConstellationResourceFile file(FixtureConstellationResources());
    const TConstellationData data;
    struct Case {
        double rightAscension;
        double declination;
        std::int32_t constellation;
        bool inside;
    };
    // Andromeda's area straddles 0h: 359 and 1 degrees are inside, 357 and 3 are outside. Areas 84
    // and 57 surround the poles, so they hold a point at any right ascension once it is near
    // enough to the pole: 83 degrees is inside 84, while 80 is not.
    const Case cases[] = {
        {61.0, 1.0, kTaurus, true},      {61.0, 1.0, kOrion, false},     {65.0, 1.0, kOrion, true},
        {61.0, -1.0, kEridanus, true},   {65.0, -1.0, kCetus, true},     {65.0, -1.0, kTaurus, false},
        {359.0, 48.0, kAndromeda, true}, {1.0, 48.0, kAndromeda, true},  {357.0, 48.0, kAndromeda, false},
        {3.0, 48.0, kAndromeda, false},  {0.0, 51.0, kAndromeda, false}, {45.0, 85.0, 84, true},
        {200.0, 83.0, 84, true},         {45.0, 80.0, 84, false},        {200.0, -87.0, 57, true},
        {20.0, -85.0, 57, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.inside, data.ContainsDirection(FromB1875(c.rightAscension, c.declination), c.constellation))
            << c.rightAscension << " " << c.declination << " in " << c.constellation;
    }
}

// A B1875.0 direction (no precession) from right ascension in hours and
// declination in degrees.
FixedVector3 B1875Vertex(double hours, double degrees)
{
    const double ra = hours * 15.0 * kRadiansPerDegree;
    const double dec = degrees * kRadiansPerDegree;
    return VectorToFixed(Vector3(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)));
}

TEST(ConstellationData, ParallelEdgesCountOnlyPointsOnTheirShorterArc)
{
    // An edge of 135 degrees from 23h to 8h: a point at 14.51h lies on the
    // far side of the circle, though nearer to each end than the ends are
    // to each other.
    const FixedVector3 west = B1875Vertex(23.0, 88.0);
    const FixedVector3 east = B1875Vertex(8.0, 88.0);
    // The point is 6.51h (97.65 degrees) from the east end and 8.49h (127.35 degrees) from the
    // west end. Both are less than the edge's 135 degrees, so comparing distances to the ends
    // alone would wrongly accept it.
    EXPECT_EQ(0, TConstellationData::BoundaryEdgeCrossing(B1875Vertex(14.51, 88.28), west, east));
    EXPECT_NE(0, TConstellationData::BoundaryEdgeCrossing(B1875Vertex(3.0, 88.28), west, east));
    EXPECT_NE(0, TConstellationData::BoundaryEdgeCrossing(B1875Vertex(3.0, 88.28), east, west));

    // Two edges meeting at the right ascension of a point: exactly one of
    // them counts it, also for short edges whose ends fixed-point rounding
    // cannot tell apart from the point by distance.
    for (const double span : {10.0 / 15.0, 0.15 / 15.0}) {
        const FixedVector3 p = B1875Vertex(2.0, 51.0);
        const std::int32_t below = TConstellationData::BoundaryEdgeCrossing(p, B1875Vertex(2.0 - span, 50.0),
                                                                            B1875Vertex(2.0, 50.0));
        const std::int32_t above = TConstellationData::BoundaryEdgeCrossing(p, B1875Vertex(2.0, 50.0),
                                                                            B1875Vertex(2.0 + span, 50.0));
        // Absolute values keep two crossings of opposite sign from cancelling to 0, so a sum of 1
        // rules out both a double count and a miss at the shared vertex.
        EXPECT_EQ(1, std::abs(below) + std::abs(above)) << span;
    }
}

TEST(ConstellationData, ThePolesLieInTheAreasWhoseRingsRunRoundThem)
{
    const ConstellationResourceFile file(FixtureConstellationResources());
    const TConstellationData data;
    // These are the J2000.0 poles, which lie about 0.7 degrees from the B1875.0 poles that the
    // rings run round, still well inside both areas.
    EXPECT_TRUE(data.ContainsDirection({0, 0, kFract31One}, 84));
    EXPECT_TRUE(data.ContainsDirection({0, 0, kFract31MinusOne}, 57));
    EXPECT_FALSE(data.ContainsDirection({0, 0, kFract31One}, 57));
    EXPECT_FALSE(data.ContainsDirection({0, 0, kFract31MinusOne}, 84));
    EXPECT_FALSE(data.ContainsDirection({0, 0, kFract31One}, kAndromeda));
}

TEST(ConstellationData, FindingTakesALoneCandidateUntestedAndTheLastOfFourWhenThreeTestsFail)
{
    ConstellationResourceSet resources = FixtureConstellationResources();
    {
        ConstellationSky sky(resources);
        EXPECT_EQ(kAndromeda, FoundConstellation(sky.Layer(), FromB1875(123.0, -31.0)))
            << "the only candidate, although its boundary lies elsewhere";
        EXPECT_EQ(kTaurus, FoundConstellation(sky.Layer(), FromB1875(61.0, 1.0)));
        EXPECT_EQ(kOrion, FoundConstellation(sky.Layer(), FromB1875(65.0, 1.0)));
        EXPECT_EQ(kEridanus, FoundConstellation(sky.Layer(), FromB1875(61.0, -1.0)));
        EXPECT_EQ(kCetus, FoundConstellation(sky.Layer(), FromB1875(65.0, -1.0)));
        EXPECT_EQ(84, FoundConstellation(sky.Layer(), FixedVector3{0, 0, kFract31One}));
        EXPECT_EQ(57, FoundConstellation(sky.Layer(), FixedVector3{0, 0, kFract31MinusOne}));
    }
    datawriter::ConstellationTables tables = datawriter::ConstellationFixtureTables();
    // Ara replaces Cetus as the fourth candidate of the cell. The point at 65, -1 fails Taurus,
    // Orion and Eridanus, so the lookup must end on Ara although that area does not contain it.
    tables.cellCandidates[datawriter::ConstellationCellIndex(10, 22)].back() = kAra;
    ConstellationSky sky(datawriter::ConstellationResourceBytes(tables));
    EXPECT_EQ(kAra, FoundConstellation(sky.Layer(), FromB1875(65.0, -1.0)))
        << "the fourth candidate is taken without testing it";
    EXPECT_EQ(kOrion, FoundConstellation(sky.Layer(), FromB1875(65.0, 1.0)));
}

TEST(ConstellationData, DamagedResourcesAreTreatedAsMissing)
{
    // An index record takes 104 bytes and begins with the offset of its boundary. A cell takes 6
    // bytes, a two-byte count code and four candidates, stored column by column: the last cell is
    // number 59 * 45 + 44 = 2699 and starts at byte 16194.
    const std::size_t orionRecord = kOrion * 104;
    const std::size_t lastCell = (59 * 45 + 44) * 6;
    // Damage to the index or the cell index stops the data from being built at all. Damage to
    // boundaries or Tav figures leaves a usable object that lacks just that part.
    enum Outcome { kNotBuilt, kNoBoundaries, kNoTavFigures };
    struct Damage {
        const char* what;
        std::function<void(ConstellationResourceSet&)> apply;
        Outcome outcome;
    };
    // The last boundary list is a 4-byte count followed by 48 bytes. Raising the count to 5, at 12
    // bytes a vertex, asks for 60 and runs past the end.
    const Damage damages[] = {
        {"short index", [](ConstellationResourceSet& r) { r[1].pop_back(); }, kNotBuilt},
        {"missing index", [](ConstellationResourceSet& r) { r[1].clear(); }, kNotBuilt},
        {"missing cell index", [](ConstellationResourceSet& r) { r[2].clear(); }, kNotBuilt},
        {"long cell index", [](ConstellationResourceSet& r) { r[2].push_back(0); }, kNotBuilt},
        {"count code 4", [&](ConstellationResourceSet& r) { r[2][lastCell + 1] = 4; }, kNotBuilt},
        {"count code 5", [&](ConstellationResourceSet& r) { r[2][lastCell + 1] = 5; }, kNotBuilt},
        {"candidate 89", [&](ConstellationResourceSet& r) { r[2][lastCell + 2] = 89; }, kNotBuilt},
        {"boundary offset past the end",
         [&](ConstellationResourceSet& r) {
             // Only three bytes remain from this offset, too few for a 32-bit value.
             PutBigEndian32(r[1], orionRecord, static_cast<std::uint32_t>(r[0].size() - 3));
         },
         kNoBoundaries},
        {"boundary count past the end",
         [&](ConstellationResourceSet& r) { PutBigEndian32(r[0], r[0].size() - 4 - 12 * 4, 5); }, kNoBoundaries},
        {"missing boundaries", [](ConstellationResourceSet& r) { r[0].clear(); }, kNoBoundaries},
        {"odd figure count", [](ConstellationResourceSet& r) { PutBigEndian32(r[3], 0, 1); }, kNoTavFigures},
    };
    // When ORVANTA_CONSTELLATION_SEEDS names a folder, the fixture and each
    // damaged set are also stored there as seeds of the constellation data's
    // fuzz harness (fuzz/make_seeds.sh).
    const char* seeds = std::getenv("ORVANTA_CONSTELLATION_SEEDS");
    if (seeds != nullptr) {
        const ConstellationResourceFile fixture(FixtureConstellationResources());
        std::filesystem::copy_file(fixture.Path(), std::filesystem::path(seeds) / "fixture",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    int seed = 0;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Each damage starts from a fresh fixture, so that one fault cannot hide another.
        ConstellationResourceSet resources = FixtureConstellationResources();
        damage.apply(resources);
        const ConstellationResourceFile file(resources);
        if (seeds != nullptr) {
            // Seed files are numbered by table position, so inserting a row renumbers those after
            // it.
            std::filesystem::copy_file(file.Path(), std::filesystem::path(seeds) / ("damaged-" + std::to_string(++seed)),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        if (damage.outcome == kNotBuilt) {
            // The constructor reports the failure by throwing, whereas the factory turns the same
            // failure into a null pointer.
            EXPECT_EQ(static_cast<std::int32_t>(platform::kCodeOutOfResources), CodeOf([] { TConstellationData(); }));
            EXPECT_EQ(nullptr, MakeConstellationLayerType());
            continue;
        }
        TConstellationLayerType type;
        FakeSkyState state;
        TConstellationLayer layer(state, type);
        // One bad record is enough to lose the boundaries of all areas: the bad offset belongs to
        // Orion, yet the lookup in Eridanus fails as well.
        const bool boundaries = damage.outcome != kNoBoundaries;
        EXPECT_EQ(boundaries, type.GetData().ContainsDirection(FromB1875(65.0, 1.0), kOrion));
        EXPECT_EQ(boundaries ? kEridanus : kCetus, FoundConstellation(layer, FromB1875(61.0, -1.0)))
            << "without boundaries every test fails and the last candidate wins";
        TConstellationOptions& set = layer.ConstellationOptions();
        set.boundaries = false;
        set.figures = false;
        set.labelsShown = false;
        // With the general display options off, the mark on Orion is what gives DrawMarked
        // something to draw. Tav style fails for both remaining kinds of damage, while
        // astronomical style fails only without boundaries.
        type.GetData().marks[kOrion] = 1;
        layer.ConstellationOptions().figureStyle = kTavFigureStyle;
        EXPECT_EQ(static_cast<std::int32_t>(platform::kCodeOutOfResources), CodeOf([&] { layer.DrawMarked(false); }));
        layer.ConstellationOptions().figureStyle = kAstronomicalFigureStyle;
        EXPECT_EQ(boundaries ? 0 : static_cast<std::int32_t>(platform::kCodeOutOfResources),
                  CodeOf([&] { layer.DrawMarked(false); }));
    }
}
