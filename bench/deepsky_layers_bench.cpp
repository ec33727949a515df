// Times the Milky Way, guides and Messier layers from the built data folder
// in a 1920 x 1080 32-bit image, equatorial orientation. Four cases:
// - milky way, whole sky: the Milky Way's polygons at the smallest scale of
//   the full-sky zoom, gazing at the galactic centre;
// - guides, whole sky: the equatorial, ecliptic and galactic guides with
//   their grids at medium spacing and grid numbers, same view;
// - messier, virgo: the Messier objects with photographs at best quality in
//   a 20 degree field on the Virgo cluster;
// - messier, whole sky: the same objects at the smallest scale, gazing at
//   the galactic centre.
// Each case draws one frame first, so that the photographs are decoded and
// the grids' tables made, then times 50 frames, each a full drawing with a
// new drawing stamp, and prints the median.
//
// Usage: deepsky_layers_bench [DATA_FOLDER] [--targets] [--case NAME]
//        [--frames N] [--images FOLDER]
// DATA_FOLDER defaults to the "Orvanta Data" folder beside the program; its
// "OVData.qtr" gives the label text traits and the generic deep-sky
// picture. With --targets it exits with 1 when a median passes its target:
// 4, 2, 6 and 1 ms in the order above. With --case only the named case runs
// (such as "messier, virgo"), and --frames sets the number of timed frames,
// for profiling. With --images FOLDER each case also writes a frame drawn
// on black into FOLDER as a PNG named after the case, to see what is timed.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "astro/sky_messages.h"
#include "astro/space_location.h"
#include "astro/standard_projection.h"
#include "astro/time_flow.h"
#include "bench/bench_data_folder_main.h"
#include "bench/bench_field_view.h"
#include "bench/bench_frame_image.h"
#include "bench/bench_frame_size.h"
#include "bench/bench_frame_timing.h"
#include "bench/bench_layers_state.h"
#include "bench/bench_sky.h"
#include "graphics/clipped_pen.h"
#include "graphics/offscreen_image.h"
#include "platform/photograph_preparation.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/guides/guide_options.h"
#include "skydata/guides/guides_layer.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/messier/messier_layer_type.h"
#include "skydata/messier/messier_object.h"
#include "skydata/messier/messier_options.h"
#include "skydata/milkyway/milky_way_layer.h"
#include "skydata/milkyway/milky_way_layer_type.h"
#include "skydata/milkyway/milky_way_options.h"
#include "skydata/options/magnitude_limits.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"

namespace {

constexpr Rect16 kWholeImage{0, 0, kBenchFrameHeight, kBenchFrameWidth};
constexpr int kWarmUpFrames = 1;
// The galactic centre and the heart of the Virgo cluster (J2000, degrees).
constexpr double kGalacticCentreRa = 266.4;
constexpr double kGalacticCentreDec = -28.9;
constexpr double kVirgoRa = 186.75;
constexpr double kVirgoDec = 12.7;
constexpr double kVirgoField = 20.0;   // degrees across the wider side

struct BenchCase {
    const char* name;
    double targetMs;
    // Makes the case's layers in the state, with their options set.
    std::function<std::vector<std::unique_ptr<TSkyLayer>>(BenchLayersState&)> makeLayers;
    double ra;
    double dec;
    double fieldDegrees;   // 0: the whole sky
};

std::unique_ptr<TSkyLayer> MakeLayerOf(TSkyLayerType& type, BenchLayersState& state)
{
    std::unique_ptr<TSkyLayer> layer = type.CreateLayer(state);
    layer->TakeOptions(true);
    return layer;
}

// Draws every layer of the state once, with a new drawing stamp.
void DrawFrame(BenchLayersState& state, BenchFieldView& view, TOffscreenImage& image)
{
    ++state.stamp;
    for (TSkyLayer* layer : state.layers) {
        layer->Draw(view, image, kWholeImage, false);
    }
}

// Writes the image as an RGB PNG.
void WriteImage(TOffscreenImage& image, const std::filesystem::path& path)
{
    image.BeginPixelAccess();
    const std::uint8_t* base = image.GetBaseAddress();
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(kBenchFrameWidth) * kBenchFrameHeight * 3);
    for (std::int32_t row = 0; row < kBenchFrameHeight; ++row) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(row) * image.RowBytes());
        for (std::int32_t column = 0; column < kBenchFrameWidth; ++column) {
            const std::uint32_t pixel = pixels[column];
            rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
            rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
            rgb.push_back(static_cast<std::uint8_t>(pixel));
        }
    }
    image.EndPixelAccess();
    const std::vector<std::uint8_t> png = platform::EncodeRgbPng(kBenchFrameWidth, kBenchFrameHeight, rgb);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
}

void ClearImage(TOffscreenImage& image)
{
    image.BeginPixelAccess();
    std::memset(image.GetBaseAddress(), 0, static_cast<std::size_t>(image.RowBytes()) * kBenchFrameHeight);
    image.EndPixelAccess();
}

// Times one case; answers whether its median passes the target. With an
// images folder, the case's frame is written there, drawn on black.
bool TimeCase(const BenchCase& c, int timedFrames, TOffscreenImage& image, const std::filesystem::path& images)
{
    BenchLayersState state;
    state.BroadcastMessage(kCmdOrientEquatorial, nullptr);
    BenchFieldView view(state, kBenchFrameHeight, kBenchFrameWidth, c.ra, c.dec, c.fieldDegrees);
    const std::vector<std::unique_ptr<TSkyLayer>> layers = c.makeLayers(state);
    for (const auto& layer : layers) {
        layer->AttachToView(view);
        state.layers.push_back(layer.get());
    }
    const double median = MedianMilliseconds(kWarmUpFrames, timedFrames, [&] { DrawFrame(state, view, image); });
    if (!images.empty()) {
        ClearImage(image);
        DrawFrame(state, view, image);
        WriteImage(image, images / (std::string(c.name) + ".png"));
    }
    std::printf("%s: %.1f ms per frame\n", c.name, median);
    return median > c.targetMs;
}

int Run(const std::filesystem::path& folder, bool checkTargets, const char* onlyCase, int timedFrames,
        const std::filesystem::path& images)
{
    TSkyLayerTypeList list;
    list.ReadDataFolder(nullptr, folder, ECatalogueAccess::kMapped);
    TSkyLayerType* milkyWay = list.FindLayerType(kMilkyWayLayerId);
    TSkyLayerType* messier = list.FindLayerType(kMessierLayerId);
    if (milkyWay == nullptr || messier == nullptr) {
        std::fprintf(stderr, "no Milky Way or Messier file in %s\n", folder.c_str());
        return 2;
    }
    CreateGenericDeepSkyPicture();
    std::vector<std::unique_ptr<TSkyLayerType>> guideTypes;
    for (const auto maker : {MakeEquatorialGuidesLayerType, MakeEclipticGuidesLayerType, MakeGalacticGuidesLayerType}) {
        guideTypes.push_back(maker());
        TGuideOptions& set = static_cast<TGuideOptions&>(*guideTypes.back()->currentOptions);
        set.SetDefaults();
        set.Show();
        set.grid = true;
        set.numbers = true;
        set.spacing = kGuideSpacingMedium;
    }
    auto& messierSet = static_cast<TMessierOptions&>(*messier->currentOptions);
    messierSet.Show();
    messierSet.quality = kMessierBestQuality;

    const auto milkyWayLayers = [&](BenchLayersState& state) {
        std::vector<std::unique_ptr<TSkyLayer>> layers;
        layers.push_back(MakeLayerOf(*milkyWay, state));
        return layers;
    };
    const auto guideLayers = [&](BenchLayersState& state) {
        std::vector<std::unique_ptr<TSkyLayer>> layers;
        for (const auto& type : guideTypes) {
            layers.push_back(MakeLayerOf(*type, state));
        }
        return layers;
    };
    const auto messierLayers = [&](BenchLayersState& state) {
        std::vector<std::unique_ptr<TSkyLayer>> layers;
        layers.push_back(MakeLayerOf(*messier, state));
        return layers;
    };
    const BenchCase cases[] = {
        {"milky way, whole sky", 4.0, milkyWayLayers, kGalacticCentreRa, kGalacticCentreDec, 0.0},
        {"guides, whole sky", 2.0, guideLayers, kGalacticCentreRa, kGalacticCentreDec, 0.0},
        {"messier, virgo", 6.0, messierLayers, kVirgoRa, kVirgoDec, kVirgoField},
        {"messier, whole sky", 1.0, messierLayers, kGalacticCentreRa, kGalacticCentreDec, 0.0},
    };

    BenchFrameImage frame(kBenchFrameHeight, kBenchFrameWidth);
    if (!frame.IsAllocated()) {
        std::fprintf(stderr, "cannot allocate the image\n");
        return 2;
    }
    TOffscreenImage& image = frame.image;
    gSkyPen.SetClipRect({0, 0, kBenchFrameHeight, kBenchFrameWidth});
    bool missed = false;
    image.BeginDrawing();
    for (const BenchCase& c : cases) {
        if (onlyCase == nullptr || std::strcmp(onlyCase, c.name) == 0) {
            missed = TimeCase(c, timedFrames, image, images) || missed;
        }
    }
    image.EndDrawing();
    if (checkTargets && missed) {
        std::printf("a median is above its target\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const BenchDataFolderArguments arguments = ParseBenchDataFolderArguments(argc, argv);
    return RunDataFolderBench(arguments, [&arguments] {
        return Run(arguments.folder, arguments.checkTargets, arguments.onlyCase, arguments.timedFrames,
                                      arguments.images);
    });
}
