#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "astro/planet_database.h"
#include "framework/io/file_stream.h"
#include "platform/error_codes.h"
#include "platform/file_spec.h"
#include "tests/astro/solar_system_fakes.h"

// Reads the built "Orvanta Data/Planets.ssd" into the database, as the
// start-up loader does, and gives the state the bodies it makes.
inline void LoadBuiltPlanetBodies(TPlanetDatabase& database, BodySkyState& state)
{
    InitBodyScaleTables();
    platform::FileSpec spec;
    EXPECT_EQ(platform::MakeFileSpec(std::filesystem::path(ORVANTA_BUILT_DATA_FOLDER) / "Planets.ssd", spec),
              platform::kNoError);
    database.AddFile(std::make_unique<LFileStream>(spec));
    database.RebuildRecords();
    state.SetRootBody(database.MakeBodies(state.GetTimeFlow(), &state).release());
}
