#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "framework/io/handle_stream.h"
#include "framework/io/memory_stream.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/options/option_set_list.h"
#include "skydata/sky_data_classes.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/solar_system_classes.h"
#include "tests/skydata/options/test_option_sets.h"

namespace {

// The planets layer's three sets, written as one list in each version, are
// made through the class registry and read back into resident sets: each
// record ends where the list says it does. When ORVANTA_OPTION_LIST_SEEDS
// names a folder, each list is also stored there, behind its version byte,
// as a seed of the list reader's fuzz harness (fuzz/make_seeds.sh).
TEST(SolarSystemOptionList, ThePlanetCometAndHorizonSetsReadBackThroughTheRegistryInEveryVersion)
{
    RegisterSkyDataClasses();
    RegisterSolarSystemClasses();
    TPlanetOptions planets;
    planets.SetDefaults();
    planets.showSymbols = true;
    planets.pathMarkStep = 3;
    planets.orbitBrightness = 25000;
    TCometOptions comets;
    comets.SetDefaults();
    comets.tailQuality = kTailDraft;
    THorizonOptions horizon;
    horizon.SetDefaults();
    horizon.horizonStyle = kHorizonSeeThrough;
    const char* seedFolder = std::getenv("ORVANTA_OPTION_LIST_SEEDS");
    for (const std::int32_t version : {2, 3, 7, 8, 10, 11, 20}) {
        SCOPED_TRACE(version);
        LHandleStream written;
        WriteOptionSetList({&planets, &comets, &horizon}, written, version);
        std::vector<std::uint8_t> bytes = StreamBytes(written);
        TPlanetOptions residentPlanets;
        residentPlanets.SetDefaults();
        TCometOptions residentComets;
        residentComets.SetDefaults();
        THorizonOptions residentHorizon;
        residentHorizon.SetDefaults();
        LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        EXPECT_EQ(ReadOptionSetList({&residentPlanets, &residentComets, &residentHorizon}, stream, version), 3);
        EXPECT_TRUE(residentPlanets.showSymbols);
        EXPECT_EQ(residentPlanets.pathMarkStep, version >= 9 ? 3 : 10);
        EXPECT_EQ(residentPlanets.orbitBrightness, version >= 11 ? 25000 : 0x10000);
        EXPECT_EQ(residentComets.tailQuality, kTailDraft);
        EXPECT_EQ(residentHorizon.horizonStyle, kHorizonSeeThrough);
        if (seedFolder != nullptr) {
            std::ofstream seed(std::string(seedFolder) + "/solar-version-" + std::to_string(version),
                               std::ios::binary);
            seed.put(static_cast<char>(version - 1));
            seed.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
}

} // namespace
