#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "astro/orbit_element_classes.h"
#include "astro/planet_database.h"
#include "astro/ports/body_texture.h"
#include "astro/ports/open_skies.h"
#include "astro/sky_record_classes.h"
#include "astro/solar_body_record.h"
#include "framework/io/handle_stream.h"
#include "framework/ports/program_values.h"
#include "graphics/graphics_services.h"
#include "platform/installed.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/layers/catalogue_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/sky_data_classes.h"
#include "skyview/open_skies.h"
#include "skyview/options_manager.h"
#include "skyview/sky_options.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view_classes.h"
#include "solarsystem/planets_layer_loading.h"
#include "solarsystem/solar_system_classes.h"
#include "solarsystem/solar_system_display.h"
#include "solarsystem/solar_system_display_installation.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/skyview/options_fixture.h"
#include "tests/skyview/sky_reading_setup.h"
#include "tests/support/program_resources.h"
#include "tests/support/sky_fakes.h"

// Every layer type of the built data folder with the built-in background,
// guides and constellations, read once for the test program and kept to its
// end, with the planet database the planet file made.
class BuiltSkyData {
public:
    // Read on first use and kept until the test program ends.
    static BuiltSkyData& Get()
    {
        if (Held() == nullptr) {
            Held().reset(new BuiltSkyData());
        }
        return *Held();
    }
    static void Release() { Held().reset(); }

    TSkyLayerTypeList& Types() { return types_; }

private:
    BuiltSkyData()
    {
        PrepareSkyDataReading();
        const ProgramResources resources;
        types_.ReadFolderSky(ORVANTA_BUILT_DATA_FOLDER, ECatalogueAccess::kMapped);
        if (types_.planetDatabase == nullptr) {
            throw std::runtime_error("the built data folder holds no planet data");
        }
        SetLayerOptionDefaults(types_);
    }

    static std::unique_ptr<BuiltSkyData>& Held()
    {
        static std::unique_ptr<BuiltSkyData> data;
        return data;
    }

    TSkyLayerTypeList types_;
};

// Lets the built sky go before the program ends, with everything it read.
class BuiltSkyDataEnvironment : public ::testing::Environment {
public:
    void TearDown() override { BuiltSkyData::Release(); }
};
inline ::testing::Environment* const kBuiltSkyDataEnvironment =
    ::testing::AddGlobalTestEnvironment(new BuiltSkyDataEnvironment);

// The state's stream in that version.
inline std::string WriteSkyStateBytes(TSkyState& state, std::int32_t version = kCurrentStreamVersion)
{
    LHandleStream stream;
    state.Write(stream, version);
    std::string bytes(static_cast<std::size_t>(stream.GetLength()), '\0');
    stream.SetMarker(0, platform::PositionMode::FromStart);
    stream.ReadBlock(bytes.data(), stream.GetLength());
    return bytes;
}

// A stream holding the bytes, its marker at the start.
inline std::unique_ptr<LHandleStream> SkyStreamOf(const std::string& bytes)
{
    auto stream = std::make_unique<LHandleStream>();
    stream->WriteBlock(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    stream->SetMarker(0, platform::PositionMode::FromStart);
    return stream;
}

// A test with the program's sky: the built layer types installed as the
// program's, their planet database and the open skies installed, the global
// sky options and
// the options manager made under a scratch configuration folder, the
// program's texts and a fake application, so that MakeState gives real sky
// states as a new document makes them.
class SkyFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuiltSkyData::Get(); }

    SkyFixture()
        : types_(&BuiltSkyData::Get().Types()), database_(types_->planetDatabase),
          previousList_(InstalledSkyLayerTypes())
    {
        platform::Installed<TSkyLayerTypeList>::Install(types_);
        hadSkyOptions_ = gCurrentSkyOptions != nullptr;
        CreateGlobalSkyOptions();
        manager_ = std::make_unique<TOptionsManager>(*types_);
        gOptionsManager = manager_.get();
    }
    ~SkyFixture() override
    {
        gOptionsManager = nullptr;
        manager_.reset();
        if (!hadSkyOptions_) {
            DeleteGlobalSkyOptions();
        }
        platform::Installed<TSkyLayerTypeList>::Install(previousList_);
    }

    // A new sky as a new document makes it.
    static std::unique_ptr<TSkyState> MakeState() { return std::make_unique<TSkyState>(nullptr); }

    ProgramResources resources_;
    FakeSkyApplication application_;
    TSkyLayerTypeList* types_;
    TPlanetDatabase* database_;
    ScopedSkyLayerTypeList installedTypes_ {types_};
    platform::ScopedInstall<TPlanetDatabase> installedDatabase_ {database_};
    std::unique_ptr<SolarSystemDisplayInstallation> display_ = std::make_unique<SolarSystemDisplayInstallation>();
    platform::ScopedFinder<TOpenSkies> openSkies_ {OpenSkiesOfDocuments};
    ScratchConfigHome config_;
    std::unique_ptr<TOptionsManager> manager_;

private:
    TSkyLayerTypeList* previousList_;
    bool hadSkyOptions_ = false;
};
