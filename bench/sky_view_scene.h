#pragma once

#include <filesystem>
#include <memory>

#include "astro/core/constants.h"
#include "astro/orbit_element_classes.h"
#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_clock.h"
#include "astro/sky_messages.h"
#include "astro/sky_record_classes.h"
#include "astro/solar_body_record.h"
#include "astro/time_flow.h"
#include "graphics/star_sprites.h"
#include "platform/installed.h"
#include "skydata/background/background_layer.h"
#include "skydata/background/background_options.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/options/option_set.h"
#include "skyview/options_manager.h"
#include "skyview/sky_options.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view_classes.h"
#include "solarsystem/planets_layer.h"
#include "solarsystem/planets_layer_loading.h"
#include "solarsystem/solar_system_classes.h"
#include "solarsystem/solar_system_display.h"
#include "solarsystem/solar_system_display_installation.h"

// The sky the sky-view renders, the frame benchmark and the demo show:
// where and when it is seen and where the view looks. Angles in degrees;
// azimuths on the compass (east 90 degrees).
struct SkyViewScene {
    double latitude = 48.14;   // Munich
    double longitude = 11.58;
    double julianDay = 0.0;
    double gazeAltitude = 40.0;
    double gazeAzimuth = 180.0;
    double horizontalField = 90.0;
    bool daylight = false;
};

// 2025-01-15 00:00 UT.
inline constexpr double kWinterSceneDay = 2460690.5;

// 20:00 UT: Orion and Taurus with Jupiter in the south, the Milky Way
// across them.
inline SkyViewScene WinterSouthScene()
{
    SkyViewScene scene;
    scene.julianDay = kWinterSceneDay + 20.0 / 24.0;
    return scene;
}

// 11:00 UT the same day with daylight on: the Sun low in the south.
inline SkyViewScene WinterDaylightScene()
{
    SkyViewScene scene;
    scene.julianDay = kWinterSceneDay + 11.0 / 24.0;
    scene.gazeAltitude = 20.0;
    scene.daylight = true;
    return scene;
}

// The projection's azimuth of a compass azimuth: the projection counts
// the other way round.
inline double SceneProjectionAzimuth(const SkyViewScene& scene)
{
    return (360.0 - scene.gazeAzimuth) * kRadiansPerDegree;
}

// Puts the observer on the Earth at the scene's place, the clock at its
// time, stopped, the local orientation and every layer of the sky shown,
// with daylight as the scene has it.
inline void PutSceneIntoSky(TSkyState& state, const SkyViewScene& scene)
{
    auto location = std::make_unique<TPlanetSurfaceLocation>(&state, TPlanetSurfaceLocation::kEarthId);
    location->SetLatitude(scene.latitude * kRadiansPerDegree);
    location->SetLongitude(scene.longitude * kRadiansPerDegree, true);
    state.SetViewingLocation(std::move(location));
    state.GetTimeFlow()->Stop();
    state.GetTimeFlow()->SetJulianDay(scene.julianDay, false);
    state.ObeySkyCommand(kCmdOrientLocal);
    for (TSkyLayer* layer : state.GetLayers()) {
        if (layer->options != nullptr) {
            layer->options->shown = true;
        }
    }
    if (auto* planets = dynamic_cast<TPlanetsLayer*>(state.GetPlanetsLayer());
        planets != nullptr && planets->horizonOptions != nullptr) {
        planets->horizonOptions->shown = true;
    }
    if (auto* background = dynamic_cast<TBackgroundLayer*>(state.GetBackgroundLayer()); background != nullptr) {
        if (scene.daylight) {
            background->backgroundOptions->SetDaylight();
        } else {
            background->backgroundOptions->ClearDaylight();
        }
    }
}

// What the application loads at its start for drawing skies: the star
// icons that draw the brightest bodies; held for the life of the object.
// (The solar-system display's installation brings the magnitude limits.)
class SkyViewSceneServices {
public:
    SkyViewSceneServices() { LoadStarIcons(); }
    SkyViewSceneServices(const SkyViewSceneServices&) = delete;
    SkyViewSceneServices& operator=(const SkyViewSceneServices&) = delete;
    ~SkyViewSceneServices() { ReleaseStarIcons(); }
};

// The layer types of the sky views' own drawing that a data folder's sky
// leaves out: the plug-ins' view hook and the on-screen information block,
// each added once with its default options.
inline void AddViewLayerTypes(TSkyLayerTypeList& types)
{
    for (const EBuiltInLayerType builtIn : {EBuiltInLayerType::kViewHook, EBuiltInLayerType::kOnscreenInfo}) {
        const BuiltInLayerTypeMaker maker = BuiltInLayerTypeMakerFor(builtIn);
        if (maker == nullptr) {
            continue;
        }
        std::unique_ptr<TSkyLayerType> type = maker();
        if (types.FindLayerType(type->id) != nullptr) {
            continue;
        }
        if (type->currentOptions != nullptr) {
            type->currentOptions->SetDefaults();
        }
        types.AddLayerType(std::move(type), false);
    }
}

// The sky of a data folder as the program reads it at its start: the
// record classes registered, every layer type read (with those of the
// views' own drawing) and installed as the
// program's with its planet database, the solar-system display, the
// drawing services above, a home on the Earth, the global sky options and
// the options manager. Nothing is installed when the folder holds no planet
// data.
class SkyViewSceneProgram {
public:
    explicit SkyViewSceneProgram(const std::filesystem::path& folder)
    {
        RegisterSkyRecordClasses();
        RegisterOrbitElementClasses();
        RegisterSolarSystemClasses();
        RegisterSkyViewClasses();
        InitBodyScaleTables();
        InstallPlanetDataLoading();
        types_->ReadFolderSky(folder, ECatalogueAccess::kMapped);
        if (types_->planetDatabase == nullptr) {
            return;
        }
        AddViewLayerTypes(*types_);
        installedTypes_ = std::make_unique<ScopedSkyLayerTypeList>(types_.get());
        installedDatabase_ = std::make_unique<platform::ScopedInstall<TPlanetDatabase>>(types_->planetDatabase);
        display_ = std::make_unique<SolarSystemDisplayInstallation>();
        services_ = std::make_unique<SkyViewSceneServices>();
        gHomeLocation = home_.get();
        CreateGlobalSkyOptions();
        // Kept to the end of the program: its end would save the default
        // options file into the user's folder.
        gOptionsManager = new TOptionsManager(*types_);
    }
    SkyViewSceneProgram(const SkyViewSceneProgram&) = delete;
    SkyViewSceneProgram& operator=(const SkyViewSceneProgram&) = delete;
    ~SkyViewSceneProgram()
    {
        if (gHomeLocation == home_.get()) {
            gHomeLocation = nullptr;
        }
    }

    bool IsRead() const { return installedTypes_ != nullptr; }

private:
    std::unique_ptr<TSkyLayerTypeList> types_ = std::make_unique<TSkyLayerTypeList>();
    std::unique_ptr<ScopedSkyLayerTypeList> installedTypes_;
    std::unique_ptr<platform::ScopedInstall<TPlanetDatabase>> installedDatabase_;
    std::unique_ptr<SolarSystemDisplayInstallation> display_;
    std::unique_ptr<SkyViewSceneServices> services_;
    std::unique_ptr<TPlanetSurfaceLocation> home_ =
        std::make_unique<TPlanetSurfaceLocation>(nullptr, TPlanetSurfaceLocation::kEarthId);
};
