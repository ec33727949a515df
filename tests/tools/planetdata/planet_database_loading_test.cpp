#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "astro/planet_database.h"
#include "astro/series_bodies.h"
#include "astro/series_body_record.h"
#include "astro/simple_bodies.h"
#include "astro/solar_body.h"
#include "framework/io/file_stream.h"
#include "platform/file_spec.h"
#include "tests/astro/solar_system_fakes.h"

namespace {

// The shipped planet data file, loaded as the data-folder loader does.
class ShippedPlanetDatabase : public ::testing::Test {
protected:
    ShippedPlanetDatabase()
    {
        platform::FileSpec spec;
        EXPECT_EQ(platform::MakeFileSpec(std::filesystem::path(ORVANTA_SHIPPED_PLANET_FILE), spec),
                  platform::kNoError);
        database_.AddFile(std::make_unique<LFileStream>(spec));
        database_.RebuildRecords();
    }

    FakeSolarSystemDisplay display_;
    TPlanetDatabase database_;
};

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
constexpr std::size_t kShippedRecords = 22;

// The moons of the other planets, each under its planet.
void ExpectMoonsUnderTheirPlanets(TSolarBodyNode& sun)
{
    EXPECT_EQ(ChildIds(*sun.FindById(6)), (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(ChildIds(*sun.FindById(9)), (std::vector<std::int32_t>{10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(ChildIds(*sun.FindById(34)), (std::vector<std::int32_t>{35, 36}));
}

TEST_F(ShippedPlanetDatabase, RecordsFormTheTreeWithShadowLengths)
{
    EXPECT_FALSE(database_.IsUserFile(0));
    EXPECT_EQ(database_.GetPictureFile(0), -1);  // no companion: no pictures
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
        const auto& record = dynamic_cast<const TSolarBodyRecord&>(*node);
        SCOPED_TRACE(record.GetName());
        if (record.GetId() != kSunId) {
            EXPECT_GT(record.GetShadowLength(), 0.0);
        }
        if (const auto* series = dynamic_cast<const TSeriesBodyRecord*>(&record)) {
            const SeriesCoefficients& table = series->GetCoefficients();
            EXPECT_FALSE(table.planet.empty() && table.moon.empty() && table.pluto.empty());
        }
    }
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
        EXPECT_EQ(body->GetExtra(), database_.GetRoot()->FindById(body->GetId())->GetExtra());
    }
}

} // namespace
