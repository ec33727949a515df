/*
 * Loads the shipped planet file through the planet database and checks the record tree, the bodies
 * made from it and the texture ids of the larger bodies. The fixture installs a texture maker that
 * only remembers ids, then adds the file and rebuilds the records, so each test starts from a
 * finished tree. The record tree and the body tree go through the same helpers and must therefore
 * have the same parents and children.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "astro/planet_database.h"
#include "astro/ports/body_texture.h"
#include "astro/series_bodies.h"
#include "astro/series_body_record.h"
#include "astro/simple_bodies.h"
#include "astro/solar_body.h"
#include "framework/io/file_stream.h"
#include "platform/file_spec.h"
#include "tests/astro/solar_system_fakes.h"

namespace {

// A body texture that keeps the two picture ids it was made with.
class IdTexture : public TBodyTextureInterface {
public:
    IdTexture(std::int16_t surface, std::int16_t alternate) : ids(surface, alternate) {}
    std::pair<std::int16_t, std::int16_t> ids;
};

// Installs itself as the texture maker for as long as it lives. It must exist before a file is
// loaded, and only one should be alive at a time, because the destructor clears the installed
// pointer whichever maker set it.
class IdTextureMaker : public TBodyTextureMaker {
public:
    IdTextureMaker() { platform::Installed<TBodyTextureMaker>::Install(this); }
    // A copy would not install itself, yet its destructor would clear the pointer while the first
    // maker is still in use.
    IdTextureMaker(const IdTextureMaker&) = delete;
    IdTextureMaker& operator=(const IdTextureMaker&) = delete;
    ~IdTextureMaker() override { platform::Installed<TBodyTextureMaker>::Install(nullptr); }
    std::unique_ptr<TBodyTextureInterface> MakeTexture(std::int16_t surface, std::int16_t alternate) override
    {
        return std::make_unique<IdTexture>(surface, alternate);
    }
};

// The shipped planet data file with its picture companion, loaded as the
// data-folder loader does.
class ShippedPlanetDatabase : public ::testing::Test {
protected:
    // The checks here use EXPECT because the ASSERT macros return from the function and cannot be
    // used in a constructor.
    ShippedPlanetDatabase()
    {
        platform::FileSpec spec;
        EXPECT_EQ(platform::MakeFileSpec(std::filesystem::path(ORVANTA_SHIPPED_PLANET_FILE), spec),
                  platform::kNoError);
        database_.AddFile(std::make_unique<LFileStream>(spec));
        database_.RebuildRecords();
    }

    // The order of these members matters: the texture maker is installed before the database is
    // built and loaded, and it is removed only after the database is gone.
    FakeSolarSystemDisplay display_;
    IdTextureMaker textureMaker_;
    TPlanetDatabase database_;
};

// Gives the ids of the direct children in the order of the tree, so comparisons with it also fix
// the order. Bodies further down do not appear: the Moon is not in the Sun's list.
std::vector<std::int32_t> ChildIds(const TSolarBodyNode& node)
{
    std::vector<TSolarBodyNode*> children;
    node.CollectChildren(children);
    std::vector<std::int32_t> ids;
    for (const TSolarBodyNode* child : children) {
        ids.push_back(child->GetId());
    }
    return ids;
}

const std::vector<std::int32_t> kPlanetIds{2, 3, 4, 6, 9, 17, 28, 34, 37};
// The Sun, its nine planets, the Moon and 25 moons of the other planets (2 + 7 + 9 + 5 + 2) make
// 36.
constexpr std::size_t kShippedRecords = 36;

// The moons of the other planets, each under its planet.
void ExpectMoonsUnderTheirPlanets(TSolarBodyNode& sun)
{
    // In the shipped file the moons of a planet take the ids that follow its own: planet 9 has 10
    // to 16, and the next planet is 17.
    EXPECT_EQ(ChildIds(*sun.FindById(6)), (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(ChildIds(*sun.FindById(9)), (std::vector<std::int32_t>{10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(ChildIds(*sun.FindById(17)), (std::vector<std::int32_t>{18, 19, 20, 21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(ChildIds(*sun.FindById(28)), (std::vector<std::int32_t>{29, 30, 31, 32, 33}));
    EXPECT_EQ(ChildIds(*sun.FindById(34)), (std::vector<std::int32_t>{35, 36}));
}

TEST_F(ShippedPlanetDatabase, RecordsFormTheTreeWithShadowLengths)
{
    EXPECT_FALSE(database_.IsUserFile(0));
    EXPECT_GT(database_.GetPictureFile(0), 0) << "the picture companion is open";
    TSolarBodyRecord* sun = database_.GetRoot();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->GetId(), kSunId);
    EXPECT_EQ(ChildIds(*sun), kPlanetIds);
    EXPECT_EQ(ChildIds(*sun->FindById(kEarthId)), std::vector<std::int32_t>{kMoonId});
    ExpectMoonsUnderTheirPlanets(*sun);

    std::vector<TSolarBodyNode*> all;
    sun->CollectSubtree(all);
    EXPECT_EQ(all.size(), kShippedRecords);
    for (TSolarBodyNode* node : all) {
        // The cast to a reference throws if a node is not a record, which fails the test.
        const auto& record = dynamic_cast<const TSolarBodyRecord&>(*node);
        SCOPED_TRACE(record.GetName());
        // The Sun is the source of the light and has no shadow to measure.
        if (record.GetId() != kSunId) {
            EXPECT_GT(record.GetShadowLength(), 0.0);
        }
        if (const auto* series = dynamic_cast<const TSeriesBodyRecord*>(&record)) {
            const SeriesCoefficients& table = series->GetCoefficients();
            // A series record uses one of the three tables according to its kind, so the check
            // asks only that they are not all empty.
            EXPECT_FALSE(table.planet.empty() && table.moon.empty() && table.pluto.empty());
        }
    }
    // Loading and rebuilding alone must not mark the database as changed.
    EXPECT_FALSE(database_.HasUnsavedChanges());
}

TEST_F(ShippedPlanetDatabase, BodiesOfASkyFollowTheRecordTree)
{
    BodySkyState state;
    const std::unique_ptr<TSolarBody> sun = database_.MakeBodies(state.GetTimeFlow(), &state);
    ASSERT_NE(sun, nullptr);
    EXPECT_NE(dynamic_cast<TSunBody*>(sun.get()), nullptr);
    EXPECT_EQ(ChildIds(*sun), kPlanetIds);
    TSolarBodyNode* earth = sun->FindById(kEarthId);
    EXPECT_NE(dynamic_cast<TEarthBody*>(earth), nullptr);
    EXPECT_EQ(ChildIds(*earth), std::vector<std::int32_t>{kMoonId});
    ExpectMoonsUnderTheirPlanets(*sun);

    std::vector<TSolarBodyNode*> bodies;
    sun->CollectSubtree(bodies);
    ASSERT_EQ(bodies.size(), kShippedRecords);
    for (const TSolarBodyNode* body : bodies) {
        // Bodies and records are matched by id, not by position in the two lists.
        EXPECT_EQ(body->GetExtra(), database_.GetRoot()->FindById(body->GetId())->GetExtra());
    }
}

// Every shipped body finds its maps in the companion: the surface at its
// picture id + 5000, the map with atmosphere at + 10000.
TEST_F(ShippedPlanetDatabase, EveryBodyHasItsTexture)
{
    // Each pair is the surface id and the alternate id, with -1 where there is no such map. The
    // Earth has picture id 10300 and both maps, 15300 and 20300; body 3 has only the second one.
    const std::map<std::int32_t, std::pair<std::int16_t, std::int16_t>> expected = {
        {kSunId, {15000, -1}},  {2, {15100, -1}},   {3, {-1, 20200}},   {kEarthId, {15300, 20300}},
        {kMoonId, {15310, -1}}, {6, {15400, -1}},   {9, {15500, -1}},   {17, {15600, -1}},
        {28, {15700, -1}},      {34, {15800, -1}},  {37, {15900, -1}},
    };
    for (const auto& [id, ids] : expected) {
        const auto* record = dynamic_cast<const TSolarBodyRecord*>(database_.GetRoot()->FindById(id));
        ASSERT_NE(record, nullptr) << id;
        // A dynamic_cast of a null pointer gives null, so a missing texture and one of another
        // class both stop at the next check.
        const auto* texture = dynamic_cast<const IdTexture*>(record->GetTexture());
        ASSERT_NE(texture, nullptr) << record->GetName();
        EXPECT_EQ(texture->ids, ids) << record->GetName();
    }
}

} // namespace
