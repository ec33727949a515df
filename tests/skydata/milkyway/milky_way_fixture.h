#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "graphics/clipped_pen.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/draw_device.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/milkyway/milky_way_layer.h"
#include "skydata/milkyway/milky_way_layer_type.h"
#include "skydata/milkyway/milky_way_options.h"
#include "tests/graphics/image_test_support.h"
#include "tests/graphics/sky_grid_fixture.h"
#include "tests/skydata/stars/star_layer_fixture_view.h"
#include "tests/support/layer_fakes.h"
#include "tests/support/scratch_folder.h"
#include "tools/databuild/milky_way_outlines.h"

// A polygon file of the given kind written by the data build's own writer.
inline std::filesystem::path WriteTestPolygonFile(const std::filesystem::path& path, std::uint8_t kind,
                                                  const std::vector<OutlinePolygon>& polygons)
{
    MakePolygonFile(kind, path.stem().string(), polygons).WriteTo(path);
    return path;
}

// A polygon file whose one cell (RA 55, Dec 15 degrees) holds the run as
// given, damaged or not.
inline std::filesystem::path WriteRawPolygonRun(const std::filesystem::path& path, std::vector<std::uint8_t> run)
{
    datawriter::CatalogueFileWriter writer(kMilkyWayFileKind, "Raw run", PolygonFileLayout());
    writer.AddObjectAt(55.0 * kRadiansPerDegree, 15.0 * kRadiansPerDegree, 0, std::move(run));
    writer.WriteTo(path);
    return path;
}

// A square of sky 15 degrees on a side around the gaze of the fixture view,
// crossing cell edges in both coordinates.
inline OutlinePolygon GazeSquare()
{
    return {{50.0, 10.0}, {65.0, 10.0}, {65.0, 25.0}, {50.0, 25.0}};
}

// What outlives the fixture's sky state: the layer types, the files and the
// image.
struct MilkyWayTestHolder {
    ScopedGraphicsServices graphics;
    ScratchFolder folder;
    TestLayerType backgroundType_{kBackgroundLayerId, kBackgroundLayerId};
    std::unique_ptr<TMilkyWayLayerType> type_;
    image_test::SmallImage canvas{800, 600};
};

// A Milky Way layer on a fake sky looking along RA 1 rad, Dec 0.3 rad
// through an 800 x 600 view, with a background layer whose sky limit a test
// sets, drawn on black.
class MilkyWayFixture : protected MilkyWayTestHolder, public SkyGridFixture {
protected:
    static constexpr Rect16 kWholeImage{0, 0, 600, 800};
    static constexpr double kGazeRightAscension = 1.0;
    static constexpr double kGazeDeclination = 0.3;

    MilkyWayFixture()
    {
        state_.AddLayer(std::make_unique<StarTestSkyLimitLayer>(state_, backgroundType_));
        background = static_cast<StarTestSkyLimitLayer*>(state_.layers.back());
        LookAt(60.0);
    }

    void LookAt(double fieldDegrees)
    {
        Look(kCmdOrientEquatorial, kGazeRightAscension, kGazeDeclination, fieldDegrees);
        view_->frame = WholeView();
        gSkyPen.SetClipRect(WholeView());
        view_->fieldOfView = std::make_pair(Radians(fieldDegrees), Radians(fieldDegrees * 0.75));
    }

    // Makes the type from a polygon file and its layer with the type's
    // current options.
    TMilkyWayLayer& MakeLayer(const std::filesystem::path& file)
    {
        type_ = std::make_unique<TMilkyWayLayerType>(OpenChunkedCatalogue(file, ECatalogueAccess::kMapped));
        auto made = type_->CreateLayer(state_);
        layer = static_cast<TMilkyWayLayer*>(made.get());
        state_.AddLayer(std::move(made));
        layer->TakeOptions(false);
        layer->AttachToView(*view_);
        return *layer;
    }

    TMilkyWayOptions& LayerOptions() { return static_cast<TMilkyWayOptions&>(*layer->options); }

    void Draw()
    {
        canvas.image.BeginDrawing();
        canvas.image.GetDevice()->FillRectangle({0, 0, 800, 600}, platform::DeviceBrush::Solid(0));
        layer->Draw(*view_, canvas.image, kWholeImage, false);
        canvas.image.EndDrawing();
    }

    std::uint32_t Pixel(std::int32_t h, std::int32_t v) { return canvas.Pixel(h, v) & 0xFFFFFF; }
    std::uint32_t Value(TRGBColour colour) const { return canvas.image.PixelValueFromRGB(colour) & 0xFFFFFF; }
    // The pixels of the image that are not black.
    std::int32_t LitPixels()
    {
        std::int32_t lit = 0;
        for (std::int32_t v = 0; v < 600; ++v) {
            for (std::int32_t h = 0; h < 800; ++h) {
                lit += Pixel(h, v) != 0 ? 1 : 0;
            }
        }
        return lit;
    }

    StarTestSkyLimitLayer* background = nullptr;
    TMilkyWayLayer* layer = nullptr;
};
