#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "astro/core/constants.h"
#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/ports/magnitude_limits.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "astro/standard_projection.h"
#include "framework/core/listener.h"
#include "graphics/star_sprites.h"
#include "platform/installed.h"
#include "skydata/background/background_layer.h"
#include "skydata/background/background_options.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/constellations/constellation_layer.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/layers/layer_types_planet_database.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/layers/view_hook_layer.h"
#include "skyview/sky_view.h"
#include "solarsystem/comet_options.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/planets_layer.h"
#include "solarsystem/planets_layer_loading.h"
#include "solarsystem/planets_layer_type.h"
#include "solarsystem/solar_system_classes.h"
#include "solarsystem/solar_system_display.h"
#include "solarsystem/solar_system_display_installation.h"
#include "solarsystem/sun_halo.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/graphics/image_test_support.h"
#include "tests/solarsystem/built_planet_bodies.h"
#include "tests/support/program_resources.h"

// 2022-06-24 00:00 UT.
inline constexpr double kSceneMidnightJulianDay = 2459754.5;

// The sum of a pixel's three channels.
inline std::int32_t PixelBrightness(std::uint32_t pixel)
{
    return static_cast<std::int32_t>((pixel >> 16) & 0xFF) + static_cast<std::int32_t>((pixel >> 8) & 0xFF) +
           static_cast<std::int32_t>(pixel & 0xFF);
}

// The largest difference between two pixels' channels; the drawing layer
// and the image may round a 16-bit colour to 8 bits one apart.
inline std::int32_t ChannelDifference(std::uint32_t a, std::uint32_t b)
{
    std::int32_t largest = 0;
    for (int shift : {0, 8, 16}) {
        const auto one = static_cast<std::int32_t>((a >> shift) & 0xFF);
        const auto other = static_cast<std::int32_t>((b >> shift) & 0xFF);
        largest = std::max(largest, one > other ? one - other : other - one);
    }
    return largest;
}

// The pixels of the canvas inside the rectangle (clipped to the canvas)
// whose brightness exceeds the least.
inline std::int32_t CountBrightPixels(image_test::SmallImage& canvas, const LongRect& rect, std::int32_t least)
{
    const platform::ToolboxRect frame = canvas.image.GetFrame();
    std::int32_t count = 0;
    const std::int32_t top = std::max<std::int32_t>(rect.Top(), frame.top);
    const std::int32_t bottom = std::min<std::int32_t>(rect.Bottom(), frame.bottom);
    const std::int32_t left = std::max<std::int32_t>(rect.Left(), frame.left);
    const std::int32_t right = std::min<std::int32_t>(rect.Right(), frame.right);
    for (std::int32_t v = top; v < bottom; ++v) {
        for (std::int32_t h = left; h < right; ++h) {
            count += PixelBrightness(canvas.Pixel(h, v)) > least ? 1 : 0;
        }
    }
    return count;
}

// The brightness-weighted centre (h, v) of the pixels within the radius
// of a point, on a black sky; none when they are all black.
inline std::optional<std::pair<double, double>> BrightnessCentroid(image_test::SmallImage& canvas, std::int32_t h,
                                                                   std::int32_t v, std::int32_t radius)
{
    double weight = 0.0;
    double sumH = 0.0;
    double sumV = 0.0;
    for (std::int32_t y = v - radius; y <= v + radius; ++y) {
        for (std::int32_t x = h - radius; x <= h + radius; ++x) {
            const double w = PixelBrightness(canvas.Pixel(x, y));
            weight += w;
            sumH += w * x;
            sumV += w * y;
        }
    }
    if (weight <= 0.0) {
        return std::nullopt;
    }
    return std::pair {sumH / weight, sumV / weight};
}

// Where, when and how a sky scene is looked at. Azimuths are on the compass
// (east 90 degrees); angles are in degrees.
struct SkySceneSettings {
    double latitude = 42.3601;     // Boston
    double longitude = -71.0589;
    double hoursUt = 8.5;          // of 2022-06-24
    std::int16_t width = 1600;
    std::int16_t height = 900;
    double gazeAzimuth = 125.0;
    double gazeAltitude = 20.0;
    double scale = 500.0;          // pixels per radian
    bool daylight = false;
    bool castShadows = false;
    std::uint8_t sunHalo = kSunHaloInDaylight;
    bool names = true;
    bool symbols = true;
};

// Boston at dawn: the line of planets from Mercury low in the east-north-
// east to Saturn in the south.
inline SkySceneSettings DawnPlanetsScene()
{
    return {};
}

// The same place in the afternoon: a daylit sky, the Sun with its halo.
inline SkySceneSettings DaylightScene()
{
    SkySceneSettings scene;
    scene.hoursUt = 16.0;
    scene.gazeAzimuth = 180.0;
    scene.gazeAltitude = 55.0;
    scene.daylight = true;
    scene.castShadows = true;
    scene.sunHalo = kSunHaloAlways;
    return scene;
}

// A view of the scene's size, gaze and scale in the sky state's current
// orientation, drawing the state's clock; its star limit is the state's
// magnitude limits' answer for the view's field, installed for the life
// of the view.
class SceneSkyView : public FakeSkyView, public TMagnitudeLimits {
public:
    SceneSkyView(TSkyStateLayersInterface& state, const SkySceneSettings& scene)
        : FakeSkyView(&state, nullptr),
          projection_({scene.height, scene.width}, scene.gazeAltitude * kRadiansPerDegree,
                      (360.0 - scene.gazeAzimuth) * kRadiansPerDegree, scene.scale, state.GetReferenceFrames()),
          clock_(state.GetTimeFlow()), limits_(this)
    {
        frame = LongRect(0, 0, scene.height, scene.width);
        fieldOfView = std::pair {scene.width / scene.scale, scene.height / scene.scale};
    }
    SceneSkyView(const SceneSkyView&) = delete;
    SceneSkyView& operator=(const SceneSkyView&) = delete;

    TSkyProjection* GetProjection() const override { return &projection_; }
    TSkyClock* GetClock() const override { return clock_; }
    double GetMarginScale() const override { return 1.0; }
    TOffscreenImage& GetOffscreenImage() const override
    {
        if (image == nullptr) {
            platform::ThrowCode(platform::kCodeNilObject);
        }
        return *image;
    }
    std::int16_t StarLimitsForView(TSkyViewInterface&) override
    {
        std::int16_t base = 0;
        std::int16_t scrolling = 0;
        return GetSkyState().GetMagnitudeLimits().StarLimitsForView(*this, base, scrolling);
    }

    // Turns the gaze onto a direction of the equator of date.
    void LookAt(const FixedVector3& direction) { projection_.SetGazeVector(5, direction, false); }

    // The image being drawn into; null outside a drawing.
    TOffscreenImage* image = nullptr;

private:
    mutable TStandardProjection projection_;
    TSkyClock* clock_;
    platform::ScopedInstall<TMagnitudeLimits> limits_;
};

// The bodies of the built planet file in a sky whose time and location
// changes reach them, through the planets layer type of a layer-type list;
// the sky state's layers are the background, the planets and the view hook;
// the real solar-system display; an observer in Boston in the local
// orientation; the application's full-sky zoom on; the star icons that
// draw the brightest bodies loaded.
class SkySceneTest : public ::testing::Test, public LListener {
protected:
    SkySceneTest()
    {
        application_.fullSkyZoom = true;
        LoadStarIcons();
        type_ = LoadBuiltPlanetsLayerType(list_);
        state_.SetRootBody(list_.planetDatabase->MakeBodies(state_.GetTimeFlow(), &state_).release());
        state_.GetTimeFlow()->AddListener(this);

        auto background = backgroundType_.CreateLayer(state_);
        background_ = static_cast<TBackgroundLayer*>(background.get());
        state_.AddLayer(std::move(background));
        auto planets = type_->CreateLayer(state_);
        planets_ = static_cast<TPlanetsLayer*>(planets.get());
        state_.AddLayer(std::move(planets));
        planets_->TakeOptions(true);
        planets_->SetBodyTree(*state_.GetRootBody());
        state_.AddLayer(hookType_.CreateLayer(state_));
        state_.options.shown = true;
        state_.horizonShown = true;
    }
    ~SkySceneTest() override
    {
        state_.layers.clear();
        platform::Installed<TSkyLayerTypeList>::Install(nullptr);
        ReleaseStarIcons();
    }

    void ListenToMessage(std::int32_t message, void* param) override
    {
        if (message == kMsgTimeChanged || message == kMsgLocationChanged) {
            ++state_.stamp;
            state_.BroadcastMessage(message, param);
        }
    }

    // Puts the observer, the time and the options of the scene in place and
    // makes its view.
    std::unique_ptr<SceneSkyView> ShowScene(const SkySceneSettings& scene)
    {
        auto location = std::make_unique<TPlanetSurfaceLocation>(&state_, TPlanetSurfaceLocation::kEarthId);
        location->SetLatitude(scene.latitude * kRadiansPerDegree);
        location->SetLongitude(scene.longitude * kRadiansPerDegree, true);
        location->AddListener(this);
        state_.SetLocation(std::move(location));
        state_.GetTimeFlow()->SetJulianDay(kSceneMidnightJulianDay + scene.hoursUt / 24.0, false);
        ++state_.stamp;
        state_.BroadcastMessage(kMsgLocationChanged, nullptr);
        state_.BroadcastMessage(kCmdOrientLocal, nullptr);

        if (scene.daylight) {
            background_->backgroundOptions->SetDaylight();
        } else {
            background_->backgroundOptions->ClearDaylight();
        }
        TPlanetOptions& planets = PlanetOptions();
        planets.shown = true;
        planets.labelsShown = scene.names || scene.symbols;
        planets.showNames = scene.names;
        planets.showSymbols = scene.symbols;
        planets.showCastShadows = scene.castShadows;
        state_.options.showCastShadows = scene.castShadows;
        application_.sunHalo = scene.sunHalo;
        return std::make_unique<SceneSkyView>(state_, scene);
    }

    TPlanetOptions& PlanetOptions() { return static_cast<TPlanetOptions&>(*planets_->options); }

    // Draws the sky over the whole canvas in the sky view's order: the
    // planets' draw list first, then the layers as the view walks them.
    // Keeps a copy of the pass's draw list.
    void DrawScene(SceneSkyView& view, image_test::SmallImage& canvas)
    {
        ASSERT_TRUE(canvas.ok);
        if (!canvas.image.IsDrawing()) {
            canvas.image.BeginDrawing();
        }
        view.image = &canvas.image;
        const Rect16 frame = canvas.image.GetFrame();
        planets_->DrawBodies(view, canvas.image, frame, false);
        drawList_.clear();
        if (planets_->GetDrawList() != nullptr) {
            drawList_ = *planets_->GetDrawList();
        }
        TSkyView::DrawLayersInOrder(view, state_, planets_, canvas.image, frame, false);
        view.image = nullptr;
        canvas.image.BeginPixelAccess();
    }

    // The draw item of the body of the pass last drawn; none when it had
    // none.
    std::optional<TBodyDrawItem> ItemOf(std::int32_t bodyId) const
    {
        const auto found = std::find_if(drawList_.begin(), drawList_.end(), [bodyId](const TBodyDrawItem& item) {
            return item.body->GetId() == bodyId;
        });
        return found != drawList_.end() ? std::optional(*found) : std::nullopt;
    }

    ProgramResources resources_;
    FakeSkyApplication application_;
    std::unique_ptr<SolarSystemDisplayInstallation> display_ = std::make_unique<SolarSystemDisplayInstallation>();
    TBackgroundLayerType backgroundType_;
    TViewHookLayerType hookType_;
    TSkyLayerTypeList list_;
    ScopedLayerTypesPlanetDatabase planetDatabase_ {list_};
    BodySkyState state_;
    TPlanetsLayerType* type_ = nullptr;
    TPlanetsLayer* planets_ = nullptr;
    TBackgroundLayer* background_ = nullptr;
    TBodyDrawList drawList_;
};
