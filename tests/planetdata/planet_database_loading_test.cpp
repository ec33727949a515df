/*
 * Loads the shipped planet file through a real file stream and checks the database built from it.
 * AddFile hands over the stream and RebuildRecords then makes the records, so the order matters.
 * The test walks the resulting tree from the Sun down, first by direct children and then by whole
 * subtree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "astro/planet_database.h"
#include "astro/series_body_record.h"
#include "framework/file_stream.h"
#include "platform/file_spec.h"
#include "tests/astro/linking_display.h"

namespace {

TEST(PlanetDatabaseLoading, ShippedFileFormsTheTreeWithShadowLengths)
{
    // Declared before the database, so it is destroyed after it.
    const LinkingDisplay display;
    TPlanetDatabase database;
    platform::FileSpec spec;
    ASSERT_EQ(platform::MakeFileSpec(std::filesystem::path(ORVANTA_SHIPPED_PLANET_FILE), spec), platform::kNoError);
    database.AddFile(std::make_unique<LFileStream>(spec));
    database.RebuildRecords();

    EXPECT_FALSE(database.IsUserFile(0));
    EXPECT_EQ(database.GetPictureFile(0), -1);  // no companion: no pictures
    TSolarBodyRecord* sun = database.GetRoot();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->GetId(), kSunId);
    std::vector<TSolarBodyNode*> planets;
    sun->CollectChildren(planets);
    std::vector<std::int32_t> ids;
    for (const TSolarBodyNode* planet : planets) {
        ids.push_back(planet->GetId());
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 3, 4, 6, 9, 17, 28, 34, 37}));
    TSolarBodyNode* earth = sun->FindById(kEarthId);
    // Children are numbered from 1, so with a count of 1 the only valid index is 1.
    ASSERT_EQ(earth->GetChildCount(), 1);
    EXPECT_EQ(earth->GetChild(1)->GetId(), kMoonId);

    std::vector<TSolarBodyNode*> all;
    sun->CollectSubtree(all);
    // The Sun, its nine direct children and the Moon make 11, so the subtree includes its own
    // root.
    EXPECT_EQ(all.size(), 11u);
    for (TSolarBodyNode* node : all) {
        const auto& record = dynamic_cast<const TSolarBodyRecord&>(*node);
        SCOPED_TRACE(record.GetName());
        // The Sun is exempt from the shadow length check.
        if (record.GetId() != kSunId) {
            EXPECT_GT(record.GetShadowLength(), 0.0);
        }
        if (const auto* series = dynamic_cast<const TSeriesBodyRecord*>(&record)) {
            const SeriesCoefficients& table = series->GetCoefficients();
            // A series record needs at least one of the three tables filled, whichever it is.
            EXPECT_FALSE(table.planet.empty() && table.moon.empty() && table.pluto.empty());
        }
    }
    EXPECT_FALSE(database.HasUnsavedChanges());
}

} // namespace
