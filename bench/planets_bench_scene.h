#pragma once

// The scene of the planets benchmark: the bodies of a planet file plus a
// belt of asteroids made in memory, an observer on the Earth, and a
// 1920 x 1080 view at the smallest scale of the full-sky zoom, drawn by the
// planets layer at a new time each frame.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/magnitude_limits.h"
#include "astro/reference_frames.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/standard_projection.h"
#include "astro/time_flow.h"
#include "bench/bench_layers_view.h"
#include "bench/bench_sky.h"
#include "framework/drawing/draw_context.h"
#include "framework/io/memory_stream.h"
#include "graphics/offscreen_image.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/draw_port.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/layers/layer_types_planet_database.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/options/magnitude_limits.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer.h"
#include "solarsystem/planets_layer_loading.h"
#include "solarsystem/planets_layer_type.h"
#include "solarsystem/solar_system_classes.h"
#include "solarsystem/solar_system_display.h"
#include "solarsystem/solar_system_display_installation.h"
#include "tools/planetdata/planet_file_writer.h"

namespace planets_bench {

inline constexpr std::int16_t kViewWidth = 1920;
inline constexpr std::int16_t kViewHeight = 1080;
inline constexpr int kAsteroidCount = 2000;
inline constexpr std::uint32_t kAsteroidSeed = 20261215;
// Asteroid ids start above every shipped id and every user copy's.
inline constexpr std::int32_t kFirstAsteroidId = 100000;
// The main belt the asteroids are spread over: semi-major axis (au),
// eccentricity and inclination.
inline constexpr double kInnerBeltAu = 2.1;
inline constexpr double kOuterBeltAu = 3.3;
inline constexpr double kLargestEccentricity = 0.25;
inline constexpr double kLargestInclination = 20.0 * kRadiansPerDegree;
// Absolute magnitudes V(1,0) and diameters of the asteroids.
inline constexpr double kBrightestAsteroid = 4.0;
inline constexpr double kFaintestAsteroid = 12.0;
inline constexpr double kSmallestAsteroidKm = 10.0;
inline constexpr double kLargestAsteroidKm = 500.0;
// The observer (Boston) and the gaze (south, 30 degrees up).
inline constexpr double kLatitude = 42.3601 * kRadiansPerDegree;
inline constexpr double kLongitude = -71.0589 * kRadiansPerDegree;
inline constexpr double kGazeAltitude = 30.0 * kRadiansPerDegree;
inline constexpr double kGazeAzimuth = 180.0 * kRadiansPerDegree;
// 2024-01-01 0h UT.
inline constexpr double kFirstJulianDay = 2460310.5;
// The star-limit offset (hundredths of a magnitude) that lets the brighter
// asteroids through, as a user looking for them raises it.
inline constexpr std::int32_t kStarOffset = 600;

// Asteroid records: a planet file of 'KESS' bodies written in memory and
// read back through the program's record factory. Each record circles the
// Sun with a, e and i drawn uniformly from the belt's ranges and random
// angles, from a fixed seed, so that every run draws the same belt.
inline std::vector<std::unique_ptr<TSolarBodyRecord>> MakeAsteroidRecords(int count, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto between = [&](double low, double high) { return low + (high - low) * unit(random); };
    PlanetFileSources sources;
    for (int index = 0; index < count; ++index) {
        SolarBodySource body;
        body.name = "Asteroid " + std::to_string(index + 1);
        body.id = kFirstAsteroidId + index;
        body.parentId = kSunId;
        body.recordKind = kRecordOrbitElements;
        body.bodyType = kBodyAsteroid;
        body.bodyColour = {40000, 38000, 36000};
        body.orbitColour = body.bodyColour;
        body.diameter = between(kSmallestAsteroidKm, kLargestAsteroidKm) * kAuPerKilometre;
        body.mass = 1e-12;
        body.absoluteMagnitude = static_cast<std::int16_t>(100.0 * between(kBrightestAsteroid, kFaintestAsteroid));
        KessCoefficients& elements = body.elements;
        elements.a0 = between(kInnerBeltAu, kOuterBeltAu);
        elements.e0 = between(0.0, kLargestEccentricity);
        elements.i0 = between(0.0, kLargestInclination);
        // One revolution every a^1.5 years.
        elements.LRate = kTwoPi * 100.0 / std::pow(elements.a0, 1.5);
        elements.L0 = between(0.0, kTwoPi);
        elements.node0 = between(0.0, kTwoPi);
        elements.varpi0 = between(0.0, kTwoPi);
        sources.bodies.bodies.push_back(std::move(body));
    }
    std::vector<unsigned char> bytes = WritePlanetFile(sources);
    LMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    std::vector<std::unique_ptr<TSolarBodyRecord>> records;
    ReadPlanetFileRecords(stream, -1, records, false);
    return records;
}

// A sky with the planets layer alone: a clock, an observer, the frames, an
// ephemeris and a drawing stamp that each new time raises, and the body
// tree it owns.
class SceneState : public TSkyStateLayersInterface {
public:
    explicit SceneState(double julianDay)
        : timeFlow_(std::make_unique<TTimeFlow>()), frames_(std::make_unique<TReferenceFrames>(this))
    {
        timeFlow_->SetJulianDay(julianDay, false);
        limits_.basicMode = false;
        limits_.starOffset = kStarOffset;
    }
    SceneState(const SceneState&) = delete;
    SceneState& operator=(const SceneState&) = delete;
    ~SceneState() override { delete root_; }

    TTimeFlow* GetTimeFlow() const override { return timeFlow_.get(); }
    TViewingLocation* GetViewingLocation() const override { return location_.get(); }
    TReferenceFrames* GetReferenceFrames() const override { return frames_.get(); }
    std::uint32_t GetEphemerisStamp() const override { return stamp_; }
    TSolarBody* FindBody(std::int32_t id) const override { return root_ != nullptr ? root_->FindBody(id) : nullptr; }
    TSolarBody* GetRootBody() const override { return root_; }
    void SetRootBody(TSolarBody* root) override { root_ = root; }
    const TPlanetDisplayFlags* GetPlanetOptions() const override { return planetOptions_; }
    const std::vector<TSkyLayer*>& GetLayers() const override { return layers_; }
    const std::vector<TSkyLayer*>& GetLayersByOrder() const override { return layers_; }
    TSkyLayer* FindLayerEntry(std::int32_t layerId) const override
    {
        const auto found =
            std::find_if(layers_.begin(), layers_.end(), [layerId](TSkyLayer* layer) { return layer->id == layerId; });
        return found != layers_.end() ? *found : nullptr;
    }
    MagnitudeLimits& GetMagnitudeLimits() const override { return limits_; }
    std::int32_t GetOrientation() const override { return kCmdOrientLocal; }
    void SetSelection(std::unique_ptr<TSkyObjectSelection> /*object*/) override {}
    TSkyObjectSelection* GetSelectedObject() const override { return nullptr; }
    void PostAction(std::unique_ptr<LUndoableAction> /*action*/) override {}
    void SetChanged(bool /*changed*/) override {}
    std::uint32_t GetDrawingStamp() const override { return stamp_; }

    // The planets layer, the state's only layer; its planet set answers the
    // bodies' display flags.
    void SetPlanetsLayer(TPlanetsLayer& layer)
    {
        layers_.assign(1, &layer);
        planetOptions_ = static_cast<const TPlanetOptions*>(layer.options.get());
    }
    void SetLocation(std::unique_ptr<TViewingLocation> location) { location_ = std::move(location); }

    // A new time: the clock moves, the stamps rise and the frames and the
    // observer hear of it, as a document's sky does.
    void SetTime(double julianDay)
    {
        timeFlow_->SetJulianDay(julianDay, false);
        ++stamp_;
        BroadcastMessage(kMsgTimeChanged, nullptr);
    }

private:
    std::unique_ptr<TTimeFlow> timeFlow_;
    std::unique_ptr<TReferenceFrames> frames_;
    std::unique_ptr<TViewingLocation> location_;
    std::vector<TSkyLayer*> layers_;
    const TPlanetDisplayFlags* planetOptions_ = nullptr;
    mutable MagnitudeLimits limits_;
    TSolarBody* root_ = nullptr;
    std::uint32_t stamp_ = 1;
};

// A full-screen view drawn whole into its image; it answers the
// application's star limit for itself.
class SceneView : public BenchLayersView, public TMagnitudeLimits {
public:
    SceneView(SceneState& state, TSkyProjection& projection, TOffscreenImage& image)
        : BenchLayersView(state, projection, kViewHeight, kViewWidth, state.GetTimeFlow()), scene_(state),
          image_(image)
    {
        platform::Installed<TMagnitudeLimits>::Install(this);
    }
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;
    ~SceneView() override { platform::Installed<TMagnitudeLimits>::Install(nullptr); }

    TOffscreenImage& GetOffscreenImage() const override { return image_; }
    void GetFieldOfView(double& horizontal, double& vertical) const override
    {
        horizontal = std::min(std::numbers::pi, kViewWidth / projection_.GetScale());
        vertical = std::min(std::numbers::pi, kViewHeight / projection_.GetScale());
    }

    std::int16_t StarLimitsForView(TSkyViewInterface& /*view*/) override
    {
        std::int16_t base = 0;
        std::int16_t scrolling = 0;
        return scene_.GetMagnitudeLimits().StarLimitsForView(*this, base, scrolling);
    }

private:
    SceneState& scene_;
    TOffscreenImage& image_;
};

// The draw items of one frame, and those of them on the view.
struct FrameCounts {
    std::size_t items = 0;
    std::size_t onScreen = 0;
};

// The whole scene, built from a planet file; the program's resources must
// be open for the texts and pictures the drawing uses.
class Scene {
public:
    explicit Scene(const std::filesystem::path& planetFile, int asteroidCount = kAsteroidCount)
        : state_(kFirstJulianDay)
    {
        application_.fullSkyZoom = true;
        InitBodyScaleTables();
        RegisterSolarSystemClasses();
        platform::Installed<TSkyLayerTypeList>::Install(&list_);
        InstallPlanetDataLoading();
        list_.ReadDataFile(planetFile, nullptr, ECatalogueAccess::kLoaded);
        type_ = dynamic_cast<TPlanetsLayerType*>(list_.FindLayerType(kPlanetsLayerId));
        if (type_ == nullptr || list_.planetDatabase == nullptr) {
            throw std::runtime_error("no planets in " + planetFile.string());
        }
        TPlanetDatabase& database = *list_.planetDatabase;
        database.RebuildRecords();
        TSolarBodyRecord* sun = database.GetRoot();
        if (sun == nullptr) {
            throw std::runtime_error("no Sun in " + planetFile.string());
        }
        for (std::unique_ptr<TSolarBodyRecord>& asteroid : MakeAsteroidRecords(asteroidCount, kAsteroidSeed)) {
            asteroid.release()->SetParent(sun);
        }

        type_->currentOptions->SetDefaults();
        type_->currentHorizonOptions->SetDefaults();
        type_->currentCometOptions->SetDefaults();
        made_ = type_->CreateLayer(state_);
        layer_ = static_cast<TPlanetsLayer*>(made_.get());
        layer_->TakeOptions(true);
        state_.SetPlanetsLayer(*layer_);

        state_.SetRootBody(database.MakeBodies(state_.GetTimeFlow(), &state_).release());
        layer_->SetBodyTree(*state_.GetRootBody());
        bodyCount_ = layer_->BodyCount();

        auto location = std::make_unique<TPlanetSurfaceLocation>(&state_, TPlanetSurfaceLocation::kEarthId);
        location->SetLatitude(kLatitude);
        location->SetLongitude(kLongitude, false);
        state_.SetLocation(std::move(location));
        state_.BroadcastMessage(kCmdOrientLocal, nullptr);

        projection_ = std::make_unique<TStandardProjection>(SkyViewSize{kViewHeight, kViewWidth}, kGazeAltitude,
                                                            kGazeAzimuth, 1.0, state_.GetReferenceFrames());
        projection_->SetScale(projection_->GetMinimumScale());

        platform::OpenDrawPort(&port_);
        gDrawContext.SetGWorld(&port_, nullptr);
        if (!image_.SetUpInFormat(TOffscreenImage::kModeAllocate, {0, 0, kViewHeight, kViewWidth}, {0, 0}, nullptr,
                                  kPixelFormatBGRA)) {
            throw std::runtime_error("cannot allocate the image");
        }
        view_ = std::make_unique<SceneView>(state_, *projection_, image_);
        image_.BeginDrawing();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene()
    {
        image_.EndDrawing();
        image_.Free();
        gDrawContext.SetGWorld(platform::DefaultScreenPort(), nullptr);
        platform::CloseDrawPort(&port_);
        platform::Installed<TSkyLayerTypeList>::Install(nullptr);
    }

    // The time of frame number frame: an hour apart, so that the sky turns
    // and every body moves between frames.
    static double FrameJulianDay(int frame) { return kFirstJulianDay + frame / 24.0; }

    // One frame at a new time: every position computed again, the draw
    // list collected and drawn. Answers the draw list's counts.
    FrameCounts DrawFrame(int frame)
    {
        state_.SetTime(FrameJulianDay(frame));
        const Rect16 update{0, 0, kViewHeight, kViewWidth};
        layer_->DrawBodies(*view_, image_, update, false);
        FrameCounts counts;
        if (const TBodyDrawList* list = layer_->GetDrawList(); list != nullptr) {
            counts.items = list->size();
            counts.onScreen = static_cast<std::size_t>(
                std::count_if(list->begin(), list->end(), [](const TBodyDrawItem& item) { return item.onScreen; }));
        }
        layer_->Draw(*view_, image_, update, false);
        return counts;
    }

    // Names and symbols beside the bodies of the planet set, or neither
    // (the default).
    void ShowLabels(bool shown)
    {
        auto& planets = static_cast<TPlanetOptions&>(*layer_->options);
        planets.labelsShown = shown;
        planets.showNames = true;
        planets.showSymbols = shown;
    }

    TPlanetsLayer& Layer() const { return *layer_; }
    SceneState& State() { return state_; }
    SceneView& View() const { return *view_; }
    TSkyProjection& Projection() const { return *projection_; }
    TOffscreenImage& Image() { return image_; }
    // The bodies of the tree, the Sun and the asteroids included.
    std::size_t BodyCount() const { return bodyCount_; }

private:
    BenchSkyApplication application_;
    ScopedGraphicsServices graphics_;
    std::unique_ptr<SolarSystemDisplayInstallation> display_ = std::make_unique<SolarSystemDisplayInstallation>();
    TSkyLayerTypeList list_;
    ScopedLayerTypesPlanetDatabase planetDatabase_ {list_};
    SceneState state_;
    TPlanetsLayerType* type_ = nullptr;
    std::unique_ptr<TSkyLayer> made_;
    TPlanetsLayer* layer_ = nullptr;
    std::size_t bodyCount_ = 0;
    std::unique_ptr<TStandardProjection> projection_;
    platform::Port port_;
    TOffscreenImage image_;
    std::unique_ptr<SceneView> view_;
};

} // namespace planets_bench
