/*
 * Reads strings by list and item number from the program's built resources and compares them with
 * the names the layers and the find menu rely on. A shifted or missing item would show up here as
 * a wrong name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/pascal_string.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/options/option_set.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/program_resources.h"

namespace {

// Builds the string straight from its resource, so a ProgramResources object must be alive during
// the call.
std::string LayerText(std::int16_t list, std::int16_t item)
{
    return std::string(LPascalString255(list, item).Text());
}

TEST(SkyLayerTextsTest, TheBuiltResourceFileHoldsTheLayerTexts)
{
    ProgramResources resources;
    EXPECT_EQ(LayerText(10000, 13), "");
    EXPECT_EQ(LayerText(10000, 14), "Updating...");
    EXPECT_EQ(LayerText(10041, 6), "Reading Guides");

    const std::vector<std::string> findKinds = {"Constellation", "Messier", "Star", "Planet/Comet"};
    for (std::size_t index = 0; index < findKinds.size(); ++index) {
        // The find kinds start at item 8, so index 2, "Star", is item 10.
        EXPECT_EQ(LayerText(kFindCategoryNamesList, static_cast<std::int16_t>(8 + index)), findKinds[index]);
    }
    const std::vector<std::string> layerNames = {
        "<no data>(",      "Background",   "Constellations", "Deep Sky",      "Equatorial Guides",
        "Ecliptic Guides", "Galactic Guides", "Local Guides", "Horizon",       "Milky Way",
        "Planets",         "Stars",        "Onscreen Info",  "Messier",       "Comets"};
    for (std::size_t index = 0; index < layerNames.size(); ++index) {
        // Layer names count from item 1, so the last index, 14, reads item 15, "Comets".
        EXPECT_EQ(LayerText(kLayerNamesList, static_cast<std::int16_t>(1 + index)), layerNames[index]);
    }

    // A layer type is "Updating..." until it is given its own name.
    TestLayerType type(1000, 1000);
    EXPECT_EQ(type.name.Text(), "Updating...");
}

} // namespace
