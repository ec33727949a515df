#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/four_cc.h"
#include "platform/memory.h"
#include "platform/resource_manager.h"
#include "skydata/constellations/constellation_data.h"
#include "tests/tools/built_resource_file.h"

namespace {

// The constellation descriptions, item n + 1 for constellation n.
constexpr std::int16_t kDescribedList = 10100;
constexpr std::int16_t kDescribedCount = kConstellationAreaCount;

// A word that only the right constellation's description holds: its
// brightest star, a notable object or the genitive of its stars' names.
// A description filed under another constellation's number lacks it.
constexpr std::array<const char*, kDescribedCount> kDescribedMarks = {
    "M31", "Antliae", "Apodis", "Aquarii",  // 0-3
    "Altair", "Arae", "Hamal", "M36",  // 4-7
    "Arcturus", "Caeli", "Camelopardalis", "Beehive",  // 8-11
    "Cor Caroli", "Sirius", "Procyon", "Capricorni",  // 12-15
    "Carina Nebula", "Cassiopeiae", "Omega Centauri", "Cephei",  // 16-19
    "Ceti", "Chamaeleontis", "Circini", "Columbae",  // 20-23
    "Comae Berenices", "Coronae Australis", "Coronae Borealis", "Corvi",  // 24-27
    "Crateris", "Acrux", "NGC 7000", "Delphini",  // 28-31
    "Doradus", "Draconis", "Equulei", "Eridani",  // 32-35
    "Fornacis", "Pollux", "Gruis", "Herculis",  // 36-39
    "Horologii", "Hydrae", "Hydri", "Indi",  // 40-43
    "Lacertae", "Regulus", "Leonis Minoris", "Leporis",  // 44-47
    "Librae", "Lupi", "Lyncis", "Vega",  // 48-51
    "Mensae", "Microscopii", "Monocerotis", "Muscae",  // 52-55
    "Normae", "Octantis", "Ophiuchi", "Betelgeuse",  // 56-59
    "Pavonis", "Pegasi", "Persei", "Phoenicis",  // 60-63
    "Pictoris", "Piscium", "Fomalhaut", "Puppis",  // 64-67
    "Pyxidis", "Reticuli", "Sagittae", "Sagittarii",  // 68-71
    "Antares", "Sculptoris", "Scuti", "head of the serpent",  // 72-75
    "tail of the serpent", "Sextantis", "Aldebaran", "Telescopii",  // 76-79
    "M33", "Trianguli Australis", "Tucanae", "Ursae Majoris",  // 80-83
    "Polaris", "Velorum", "Spica", "Volantis",  // 84-87
    "Vulpeculae",  // 88
};

class ConstellationDescriptionTexts : public BuiltResourceFileTest {};

TEST_F(ConstellationDescriptionTexts, ListHoldsOneItemForEachOfTheEightyNineAreas)
{
    const platform::Handle list = platform::LookUpResource(platform::MakeFourCC("STR#"), kDescribedList);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(platform::HandleSize(list), 2);
    const int count = (static_cast<unsigned char>((*list)[0]) << 8) | static_cast<unsigned char>((*list)[1]);
    platform::ReleaseResource(list);
    EXPECT_EQ(count, kDescribedCount);
}

TEST_F(ConstellationDescriptionTexts, EachItemIsOneShortParagraphAboutItsOwnConstellation)
{
    for (std::int16_t n = 0; n < kDescribedCount; ++n) {
        const std::string text = platform::IndexedString(kDescribedList, static_cast<std::int16_t>(n + 1));
        SCOPED_TRACE("constellation " + std::to_string(n) + ", " +
                     platform::IndexedString(kConstellationNamesList, static_cast<std::int16_t>(2 * n + 1)));
        ASSERT_FALSE(text.empty());
        EXPECT_LE(text.size(), 255u);
        // One paragraph for a wrapping caption: no line breaks or other
        // control characters, ending with its last sentence.
        EXPECT_TRUE(
            std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
        EXPECT_EQ(text.back(), '.');
        EXPECT_NE(text.find(kDescribedMarks[n]), std::string::npos) << "lacks \"" << kDescribedMarks[n] << "\"";
    }
}

TEST_F(ConstellationDescriptionTexts, NumberingIsTheNamesListsWithSerpensInTwoHalves)
{
    const struct {
        std::int16_t number;
        const char* latinName;
    } cases[] = {{0, "Andromeda"},      {13, "Canis Major"},   {59, "Orion"},
                 {75, "Serpens Caput"}, {76, "Serpens Cauda"}, {88, "Vulpecula"}};
    for (const auto& c : cases) {
        const auto item = static_cast<std::int16_t>(2 * c.number + 1);
        EXPECT_EQ(platform::IndexedString(kConstellationNamesList, item), c.latinName) << c.number;
    }
}

} // namespace
