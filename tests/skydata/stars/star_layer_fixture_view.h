#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "graphics/offscreen_image.h"
#include "platform/draw_device.h"
#include "skydata/layers/catalogue_layer.h"
#include "skydata/stars/star_layer.h"
#include "skydata/stars/star_layer_type.h"
#include "skydata/stars/star_options.h"
#include "tests/graphics/image_test_support.h"
#include "tests/graphics/sky_grid_fixture.h"
#include "tests/skydata/stars/star_layer_fixture.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/scratch_folder.h"

// A background layer whose sky limit a test sets.
class StarTestSkyLimitLayer : public TestLayer {
public:
    using TestLayer::TestLayer;
    std::int16_t GetSkyBrightnessLimit() const override { return limit; }
    std::int16_t limit = kNoSkyLimit;
};

// What outlives the sky state of the fixture: the star layer type with its
// catalogues, the background's type, the files and the image.
struct StarLayerTestHolder {
    ScratchFolder folder;
    TestLayerType backgroundType{kBackgroundLayerId, kBackgroundLayerId};
    TStarLayerType type;
    image_test::SmallImage canvas{800, 600};
};

// A star layer on a fake sky looking along the equator (RA 1 rad, Dec 0.3
// rad) through an 800 x 600 view, with a background layer and the star
// layer type's catalogues written from test stars.
class StarLayerFixture : protected StarLayerTestHolder, public SkyGridFixture {
protected:
    static constexpr double kGazeRightAscension = 1.0;
    static constexpr double kGazeDeclination = 0.3;
    static constexpr Rect16 kWholeImage{0, 0, 600, 800};

    StarLayerFixture()
    {
        state_.AddLayer(std::make_unique<StarTestSkyLimitLayer>(state_, backgroundType));
        background = static_cast<StarTestSkyLimitLayer*>(state_.layers.back());
        LookAt(5.0);
    }

    void LookAt(double fieldDegrees)
    {
        Look(kCmdOrientEquatorial, kGazeRightAscension, kGazeDeclination, fieldDegrees);
        view_->frame = WholeView();
    }

    TestStarCatalogue& AddCatalogue(const std::string& name, const std::vector<TestStar>& stars)
    {
        const auto path = folder.Path() / (name + ".ssd");
        WriteTestStarCatalogue(path, 0, stars);
        auto catalogue = OpenTestStarCatalogue(path);
        TestStarCatalogue& kept = *catalogue;
        type.AddCatalogue(std::move(catalogue));
        return kept;
    }

    // The layer of the type's catalogues, with the type's current options.
    TStarLayer& MakeLayer()
    {
        auto made = type.CreateLayer(state_);
        layer = static_cast<TStarLayer*>(made.get());
        for (const auto& catalogue : type.catalogues) {
            if (auto* test = dynamic_cast<TestStarCatalogue*>(catalogue.get())) {
                test->drawingLayer = layer;
            }
        }
        state_.AddLayer(std::move(made));
        layer->TakeOptions(false);
        return *layer;
    }

    TStarOptions& CurrentOptions() { return static_cast<TStarOptions&>(*type.currentOptions); }

    // Draws the layer on a black sky.
    void Draw(bool quick = false)
    {
        canvas.image.BeginDrawing();
        canvas.image.GetDevice()->FillRectangle({0, 0, 800, 600}, platform::DeviceBrush::Solid(0));
        layer->Draw(*view_, canvas.image, kWholeImage, quick);
        canvas.image.EndDrawing();
    }

    // A star at the gaze, moved by the offsets in radians.
    static TestStar StarNearGaze(std::uint32_t number, std::int16_t magnitude, double raOffset = 0.0,
                                 double decOffset = 0.0)
    {
        return TestStar{kGazeRightAscension + raOffset, kGazeDeclination + decOffset, magnitude, number};
    }

    StarTestSkyLimitLayer* background = nullptr;
    TStarLayer* layer = nullptr;
};
