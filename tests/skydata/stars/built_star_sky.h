#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>
#include <stdexcept>

#include <gtest/gtest.h>

#include "graphics/offscreen_image.h"
#include "graphics/star_sprites.h"
#include "platform/draw_device.h"
#include "platform/worker_pool.h"
#include "skydata/layers/layer_types_planet_database.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/sky_data_classes.h"
#include "skydata/stars/star_layer.h"
#include "skydata/stars/star_layer_type.h"
#include "skydata/stars/star_options.h"
#include "tests/graphics/image_test_support.h"
#include "tests/graphics/sky_grid_fixture.h"
#include "tests/support/program_resources.h"

// The star layer over every star catalogue of the built data folder, read
// once for the test program, on a fake sky looking at a J2000 position.
class BuiltStarSkyTest : public SkyGridFixture {
protected:
    static void SetUpTestSuite() { ReadTypes(ECatalogueAccess::kMapped); }
    // For a suite whose catalogues load their chunks rather than map them.
    static void ReadTypes(ECatalogueAccess access)
    {
        RegisterSkyDataClasses();
        types_ = new TSkyLayerTypeList();
        types_->ReadDataFolder(nullptr, ORVANTA_BUILT_DATA_FOLDER, access);
    }
    static void TearDownTestSuite()
    {
        delete types_;
        types_ = nullptr;
    }

    BuiltStarSkyTest()
    {
        ChooseDefaultFonts();
        LoadStarIcons();
    }

    TStarLayerType& StarType() const
    {
        auto* type = dynamic_cast<TStarLayerType*>(types_->FindLayerType(kStarLayerId));
        if (type == nullptr) {
            throw std::runtime_error("the built data folder holds no star catalogue");
        }
        return *type;
    }
    TStarOptions& Options() const { return static_cast<TStarOptions&>(*StarType().currentOptions); }

    // Looks at right ascension (hours) and declination (degrees) with the
    // view's larger side spanning the field, the star limit raised to
    // faintest (x 100), and makes the layer with the type's current options.
    TStarLayer& LookAtStars(double hours, double degrees, double fieldDegrees, SkyViewSize size,
                            std::int16_t faintest)
    {
        Look(kCmdOrientEquatorial, hours * std::numbers::pi / 12.0, Radians(degrees), fieldDegrees, size);
        view_->frame = WholeView();
        view_->fullRedraw = true;
        state_.magnitudeLimits.basicMode = false;
        state_.magnitudeLimits.starOffset = faintest - projection_->GetMagnitudeLimitIndex(false);
        auto made = StarType().CreateLayer(state_);
        layer_ = static_cast<TStarLayer*>(made.get());
        state_.AddLayer(std::move(made));
        layer_->TakeOptions(false);
        return *layer_;
    }

    // Draws the layer into a new image of the view's size, on a black sky,
    // or on white paper when the view shows chart colours; started, it is
    // first told to start its drawing, as a sky view does before the layers
    // under it are drawn.
    std::unique_ptr<image_test::SmallImage> DrawStars(bool started = false)
    {
        const SkyViewSize size = projection_->GetViewSize();
        auto canvas = std::make_unique<image_test::SmallImage>(static_cast<std::int16_t>(size.width),
                                                             static_cast<std::int16_t>(size.height));
        EXPECT_TRUE(canvas->ok);
        canvas->image.BeginDrawing();
        const std::uint32_t paper =
            view_->chartView ? canvas->image.PixelValueFromRGB(TRGBColour{0xFFFF, 0xFFFF, 0xFFFF}) : 0;
        canvas->image.GetDevice()->FillRectangle({0, 0, size.width, size.height},
                                                 platform::DeviceBrush::Solid(paper));
        const Rect16 whole{0, 0, static_cast<std::int16_t>(size.height), static_cast<std::int16_t>(size.width)};
        if (started) {
            layer_->StartDrawing(*view_, canvas->image, whole, false);
            markingStarted_ = platform::DrawingWorkers().Started();
        }
        layer_->Draw(*view_, canvas->image, whole, false);
        canvas->image.EndDrawing();
        return canvas;
    }

    // Every layer type read from the built data folder.
    static TSkyLayerTypeList& Types() { return *types_; }

    ProgramResources resources_;
    ScopedLayerTypesPlanetDatabase planetDatabase_ {*types_};
    TStarLayer* layer_ = nullptr;
    // Whether the latest started drawing left its stars' marking under way
    // on the drawing threads.
    bool markingStarted_ = false;

private:
    static inline TSkyLayerTypeList* types_ = nullptr;
};
