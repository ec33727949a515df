#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "astro/core/vector3.h"
#include "astro/planet_database.h"
#include "astro/ports/magnitude_limits.h"
#include "astro/solar_body_record.h"
#include "astro/space_location.h"
#include "astro/standard_projection.h"
#include "graphics/offscreen_image.h"
#include "platform/installed.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/layers/layer_types_planet_database.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "solarsystem/planets_layer.h"
#include "solarsystem/planets_layer_loading.h"
#include "solarsystem/planets_layer_type.h"
#include "solarsystem/solar_system_classes.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/solarsystem/built_planet_bodies.h"
#include "tests/support/program_resources.h"

// A view of 400 x 800 pixels at 150 pixels per radian with a star limit of
// magnitude 6, drawing the sky state's clock.
class PlanetsSkyView : public FakeSkyView, public TMagnitudeLimits {
public:
    explicit PlanetsSkyView(TSkyStateLayersInterface& state, double scale = 150.0)
        : FakeSkyView(&state, nullptr), projection_({400, 800}, 0.0, 0.0, scale, state.GetReferenceFrames()),
          clock_(state.GetTimeFlow())
    {
        frame = LongRect(0, 0, 400, 800);
        platform::Installed<TMagnitudeLimits>::Install(this);
    }
    PlanetsSkyView(const PlanetsSkyView&) = delete;
    PlanetsSkyView& operator=(const PlanetsSkyView&) = delete;
    ~PlanetsSkyView() override { platform::Installed<TMagnitudeLimits>::Install(nullptr); }

    TSkyProjection* GetProjection() const override { return &projection_; }
    TSkyClock* GetClock() const override { return clock_; }
    double GetMarginScale() const override { return 1.0; }
    std::int16_t StarLimitsForView(TSkyViewInterface&) override { return 600; }

    // The gaze in the equator of date, as a unit vector.
    Vector3 Gaze() const
    {
        FixedVector3 gaze;
        projection_.GetGazeVector(5, gaze);
        Vector3 v = FixedToVector(gaze);
        NormalizeVector(v);
        return v;
    }

private:
    mutable TStandardProjection projection_;
    TSkyClock* clock_;
};

// The shipped planet file read through the start-up loader into the planets
// layer type of an application's layer-type list, the bodies of one sky
// state made from it and that state's planets layer.
class PlanetsLayerScene : public ::testing::Test {
protected:
    PlanetsLayerScene()
    {
        type_ = LoadBuiltPlanetsLayerType(list_);
        state_.SetRootBody(list_.planetDatabase->MakeBodies(state_.GetTimeFlow(), &state_).release());
        auto layer = type_->CreateLayer(state_);
        layer_ = static_cast<TPlanetsLayer*>(layer.get());
        state_.AddLayer(std::move(layer));
        layer_->TakeOptions(true);
        layer_->SetBodyTree(*state_.GetRootBody());
    }
    ~PlanetsLayerScene() override
    {
        state_.layers.clear();
        platform::Installed<TSkyLayerTypeList>::Install(nullptr);
    }

    static std::filesystem::path PlanetFile() { return ORVANTA_BUILT_DATA_FOLDER "/Planets.ssd"; }

    // Puts the observer 3 au behind the Sun along the view's gaze, so that
    // the inner planets gather around the middle of the view.
    void LookAtTheSun(const PlanetsSkyView& view)
    {
        auto location = std::make_unique<TSpaceLocation>(&state_);
        const Vector3 gaze = view.Gaze();
        location->SetPosition(Vector3{-3.0 * gaze.x, -3.0 * gaze.y, -3.0 * gaze.z});
        state_.SetLocation(std::move(location));
        ++state_.stamp;
    }

    ProgramResources resources_;
    TOffscreenImage image_;
    FakeSolarSystemDisplay display_;
    TSkyLayerTypeList list_;
    ScopedLayerTypesPlanetDatabase planetDatabase_ {list_};
    BodySkyState state_;
    TPlanetsLayerType* type_ = nullptr;
    TPlanetsLayer* layer_ = nullptr;
};
