#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "astro/planet_database.h"
#include "astro/ports/body_texture.h"
#include "astro/sky_messages.h"
#include "framework/io/file_stream.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/error_codes.h"
#include "platform/file_spec.h"
#include "platform/installed.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer_loading.h"
#include "solarsystem/planets_layer_type.h"
#include "solarsystem/solar_system_classes.h"
#include "tests/astro/solar_system_fakes.h"

// The program installs the pixel engine's services before it reads the data
// folder: the planet file's records make their textures from its picture
// companion through them. Installed for the rest of the run when missing.
inline void EnsureGraphicsServices()
{
    if (platform::Installed<TBodyTextureMaker>::Find() == nullptr) {
        InstallGraphicsServicesForTheRun();
    }
}

// Reads the built "Orvanta Data/Planets.ssd" into the database, as the
// start-up loader does, and gives the state the bodies it makes.
inline void LoadBuiltPlanetBodies(TPlanetDatabase& database, BodySkyState& state)
{
    InitBodyScaleTables();
    EnsureGraphicsServices();
    platform::FileSpec spec;
    EXPECT_EQ(platform::MakeFileSpec(std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Planets.ssd", spec),
              platform::kNoError);
    database.AddFile(std::make_unique<LFileStream>(spec));
    database.RebuildRecords();
    state.SetRootBody(database.MakeBodies(state.GetTimeFlow(), &state).release());
}

// Reads the built planet file through the start-up loader into the list,
// which becomes the program's, and answers its planets layer type with
// every set at its defaults.
inline TPlanetsLayerType* LoadBuiltPlanetsLayerType(TSkyLayerTypeList& list)
{
    InitBodyScaleTables();
    EnsureGraphicsServices();
    RegisterSolarSystemClasses();
    platform::Installed<TSkyLayerTypeList>::Install(&list);
    InstallPlanetDataLoading();
    list.ReadDataFile(std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Planets.ssd", nullptr,
                      ECatalogueAccess::kLoaded);
    list.planetDatabase->RebuildRecords();
    auto* type = dynamic_cast<TPlanetsLayerType*>(list.FindLayerType(kPlanetsLayerId));
    EXPECT_NE(type, nullptr);
    if (type != nullptr) {
        type->currentOptions->SetDefaults();
        type->currentHorizonOptions->SetDefaults();
        type->currentCometOptions->SetDefaults();
    }
    return type;
}
