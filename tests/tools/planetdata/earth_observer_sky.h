#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_messages.h"
#include "framework/core/listener.h"
#include "framework/io/file_stream.h"
#include "graphics/graphics_services.h"
#include "platform/file_spec.h"
#include "platform/installed.h"
#include "tests/astro/solar_system_fakes.h"

// The bodies of the shipped planet file in a sky whose clock changes reach
// its bodies, frames and observer, with the observer on the Earth.
class EarthObserverSky : public ::testing::Test, public LListener {
protected:
    EarthObserverSky()
    {
        platform::FileSpec spec;
        EXPECT_EQ(platform::MakeFileSpec(std::filesystem::path(ORVANTA_SHIPPED_PLANET_FILE), spec),
                  platform::kNoError);
        database_.AddFile(std::make_unique<LFileStream>(spec));
        database_.RebuildRecords();
        platform::Installed<TPlanetDatabase>::Install(&database_);
        state_.SetRootBody(database_.MakeBodies(state_.GetTimeFlow(), &state_).release());
        state_.GetTimeFlow()->AddListener(this);
        auto location = std::make_unique<TPlanetSurfaceLocation>(&state_, kEarthId);
        location_ = location.get();
        state_.SetLocation(std::move(location));
    }
    ~EarthObserverSky() override { platform::Installed<TPlanetDatabase>::Install(nullptr); }

    void ListenToMessage(std::int32_t message, void* param) override
    {
        if (message == kMsgTimeChanged) {
            ++state_.stamp;
            state_.BroadcastMessage(message, param);
        }
    }

    FakeSolarSystemDisplay display_;
    FakeSkyApplication application_;
    ScopedGraphicsServices graphics_;   // the planet file's textures, as at the program's start
    TPlanetDatabase database_;
    BodySkyState state_;
    TPlanetSurfaceLocation* location_ = nullptr;
};
