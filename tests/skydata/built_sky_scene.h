#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "astro/core/constants.h"
#include "astro/core/fixed_vector.h"
#include "astro/frame_codes.h"
#include "astro/planet_database.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_messages.h"
#include "astro/standard_projection.h"
#include "framework/drawing/text_style.h"
#include "graphics/clipped_pen.h"
#include "graphics/scoped_graphics_services.h"
#include "graphics/star_sprites.h"
#include "platform/draw_device.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/layers/catalogue_layer.h"
#include "skydata/layers/layer_types_planet_database.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/messier/messier_object.h"
#include "skydata/options/option_set.h"
#include "skydata/sky_data_classes.h"
#include "tests/astro/solar_system_fakes.h"
#include "tests/graphics/image_test_support.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_output.h"

// The sky a new user first sees: every layer type of the built data folder
// and the built-in background and guides, read once for the test program,
// made into the layers of one sky with a real clock, planets, location and
// frames, and drawn in sub-id order, as the sky view draws them, into a
// 1920 x 1080 image. Only the layers a test shows are drawn.
class BuiltSkyScene : public ::testing::Test {
protected:
    static constexpr std::int16_t kSceneWidth = 1920;
    static constexpr std::int16_t kSceneHeight = 1080;
    static constexpr int kSmallCopyWidth = 480;

    static void SetUpTestSuite()
    {
        RegisterSkyDataClasses();
        types_ = new TSkyLayerTypeList();
        for (const EBuiltInLayerType builtIn :
             {EBuiltInLayerType::kBackground, EBuiltInLayerType::kLocalGuides, EBuiltInLayerType::kEquatorialGuides,
              EBuiltInLayerType::kGalacticGuides, EBuiltInLayerType::kEclipticGuides}) {
            types_->AppendLayerType(BuiltInLayerTypeMakerFor(builtIn)());
        }
        // As at the program's start: the planet file's records make their
        // textures through the pixel engine's services.
        InstallGraphicsServicesForTheRun();
        types_->ReadDataFolder(nullptr, ORVANTA_BUILT_DATA_FOLDER, ECatalogueAccess::kMapped);
        types_->Sort();
    }
    static void TearDownTestSuite()
    {
        delete types_;
        types_ = nullptr;
    }

    BuiltSkyScene()
    {
        // Full-sky zoom on, so that a view may span more than the default
        // widest field.
        application_.fullSkyZoom = true;
        ChooseDefaultFonts();
        LoadStarIcons();
        CreateGenericDeepSkyPicture();
        if (types_->planetDatabase == nullptr) {
            throw std::runtime_error("the built data folder holds no planet data");
        }
        state_.SetRootBody(types_->planetDatabase->MakeBodies(state_.GetTimeFlow(), &state_).release());
        for (std::unique_ptr<TSkyLayer>& layer : types_->CreateLayers(state_)) {
            layer->TakeOptions(false);
            if (layer->options != nullptr) {
                layer->options->Hide();
            }
            state_.AddLayer(std::move(layer));
        }
    }

    ~BuiltSkyScene() override { EndPixelReading(); }

    // The layer of the id, shown, with its layer type's current set at its
    // defaults taken into the layer's options, of the given class.
    template <class Options>
    Options& Show(std::int32_t layerId)
    {
        TSkyLayer* layer = state_.FindLayerEntry(layerId);
        if (layer == nullptr || layer->options == nullptr || layer->layerType->currentOptions == nullptr) {
            throw std::runtime_error("the sky has no layer " + std::to_string(layerId) + " with options");
        }
        layer->layerType->currentOptions->SetDefaults();
        layer->TakeOptions(false);
        layer->options->Show();
        return dynamic_cast<Options&>(*layer->options);
    }

    // Looks at right ascension (hours) and declination (degrees) of J2000
    // in the equatorial orientation, the image's width spanning the field.
    void LookAtSky(double hours, double degrees, double fieldDegrees)
    {
        state_.BroadcastMessage(kCmdOrientEquatorial, nullptr);
        MakeView(0.0, 0.0, fieldDegrees);
        projection_->SetGazeDirection(kFrameEquatorJ2000,
                                      {hours * std::numbers::pi / 12.0, degrees * kRadiansPerDegree, 1.0}, false);
    }

    // Stands on the Earth at the place and time, in the local orientation,
    // looking at the altitude and compass azimuth (degrees).
    void StandOnEarth(double latitude, double longitude, double julianDay, double altitude, double azimuth,
                      double fieldDegrees)
    {
        auto location = std::make_unique<TPlanetSurfaceLocation>(&state_, TPlanetSurfaceLocation::kEarthId);
        location->SetLatitude(latitude * kRadiansPerDegree);
        location->SetLongitude(longitude * kRadiansPerDegree, true);
        state_.SetLocation(std::move(location));
        state_.GetTimeFlow()->SetJulianDay(julianDay, false);
        state_.BroadcastMessage(kCmdOrientLocal, nullptr);
        // The projection counts azimuth the other way round from the compass.
        MakeView(altitude, 360.0 - azimuth, fieldDegrees);
    }

    // The projected point of a J2000 position, hours and degrees.
    LongPoint PointOf(double hours, double degrees) const
    {
        const double ra = hours * std::numbers::pi / 12.0;
        const double dec = degrees * kRadiansPerDegree;
        LongPoint point {-1, -1};
        EXPECT_TRUE(projection_->SkyToScreenLong(
            kFrameEquatorJ2000,
            {static_cast<Fract31>(std::cos(dec) * std::cos(ra) * 2147483647.0),
             static_cast<Fract31>(std::cos(dec) * std::sin(ra) * 2147483647.0),
             static_cast<Fract31>(std::sin(dec) * 2147483647.0)},
            point))
            << hours << "h " << degrees << " deg";
        return point;
    }

    // Draws every layer in the sky's order on a black sky, each layer
    // drawing itself when shown, writes the image and a copy 480 pixels
    // wide under test-output/skydata/small/, and opens the pixels for
    // reading.
    void DrawScene(const std::string& name)
    {
        ASSERT_TRUE(canvas_.ok);
        EndPixelReading();
        canvas_.image.BeginDrawing();
        canvas_.image.GetDevice()->FillRectangle({0, 0, kSceneWidth, kSceneHeight}, platform::DeviceBrush::Solid(0));
        const Rect16 whole {0, 0, kSceneHeight, kSceneWidth};
        for (TSkyLayer* layer : state_.GetLayers()) {
            layer->Draw(*view_, canvas_.image, whole, false);
        }
        canvas_.image.EndDrawing();
        WriteTestOutputPng(canvas_.image, "skydata/" + name + ".png");
        WriteTestOutputPng(canvas_.image, "skydata/small/" + name + ".png", kSmallCopyWidth);
        canvas_.Begin();
    }

    // How many pixels of the square around a point have the colour, each
    // channel within the tolerance, or any colour but black when none is
    // given.
    int PixelsNear(LongPoint at, std::int32_t reach, std::uint32_t colour = kAnyColour, int tolerance = 0)
    {
        const auto matches = [colour, tolerance](std::uint32_t pixel) {
            if (colour == kAnyColour) {
                return pixel != 0;
            }
            for (int shift = 0; shift <= 16; shift += 8) {
                const int difference =
                    static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF);
                if (std::abs(difference) > tolerance) {
                    return false;
                }
            }
            return true;
        };
        int count = 0;
        for (std::int32_t v = std::max(0, at.v - reach); v <= std::min(kSceneHeight - 1, at.v + reach); ++v) {
            for (std::int32_t h = std::max(0, at.h - reach); h <= std::min(kSceneWidth - 1, at.h + reach); ++h) {
                count += matches(canvas_.Pixel(h, v) & 0xFFFFFF) ? 1 : 0;
            }
        }
        return count;
    }

    std::uint32_t PixelValue(const TRGBColour& colour)
    {
        return canvas_.image.PixelValueFromRGB(colour) & 0xFFFFFF;
    }

    static constexpr std::uint32_t kAnyColour = 0xFFFFFFFF;

    ProgramResources resources_;
    ScopedGraphicsServices graphics_;
    FakeSolarSystemDisplay display_;
    FakeSkyApplication application_;
    ScopedLayerTypesPlanetDatabase planetDatabase_ {*types_};
    BodySkyState state_;
    std::unique_ptr<TStandardProjection> projection_;
    std::unique_ptr<FakeSkyView> view_;
    image_test::SmallImage canvas_ {kSceneWidth, kSceneHeight};

private:
    void EndPixelReading()
    {
        if (canvas_.image.IsDrawing()) {
            canvas_.image.EndPixelAccess();
            canvas_.image.EndDrawing();
        }
    }

    void MakeView(double altitude, double azimuth, double fieldDegrees)
    {
        const double halfAngle = fieldDegrees * kRadiansPerDegree / 2.0;
        const double scale = (kSceneWidth / 2.0) / (std::sin(halfAngle) * (1.5 - 0.5 * std::cos(halfAngle)));
        projection_ = std::make_unique<TStandardProjection>(SkyViewSize {kSceneHeight, kSceneWidth},
                                                            altitude * kRadiansPerDegree, azimuth * kRadiansPerDegree, scale,
                                                            state_.GetReferenceFrames());
        view_ = std::make_unique<FakeSkyView>(&state_, projection_.get());
        view_->frame = LongRect {0, 0, kSceneHeight, kSceneWidth};
        view_->fieldOfView =
            std::pair {fieldDegrees * kRadiansPerDegree, fieldDegrees * kRadiansPerDegree * kSceneHeight / kSceneWidth};
        view_->fullRedraw = true;
        // The sky view clips the sky pen to its frame before the layers draw.
        gSkyPen.SetClipRect({0, 0, kSceneHeight, kSceneWidth});
    }

    static inline TSkyLayerTypeList* types_ = nullptr;
};
