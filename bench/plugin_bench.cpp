// Times what plug-ins cost the sky's drawing, in a 1024 x 768 32-bit image
// over the full data folder, on one drawing thread:
// - stars: the star layer of every catalogue over the whole sky (the
//   smallest scale of the full-sky zoom, gazing at the galactic centre,
//   the limits raised by a star offset of +600), with no plug-in host
//   installed;
// - layer.plug: the sample layer plug-in's 10,000 unlabelled crosses,
//   circles and boxes in a 60-degree field.
// Each case draws a few frames first, then times 50 frames, each a full
// drawing with a new drawing stamp, and prints the median.
//
// Usage: plugin_bench [DATA_FOLDER] [--targets] [--case NAME] [--frames N]
// DATA_FOLDER defaults to the "Orvanta Data" folder beside the program. With
// --targets it exits with 1 when a median passes its target: 20 ms for the
// layer plug-in's objects.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "astro/sky_messages.h"
#include "bench/bench_data_folder_main.h"
#include "bench/bench_field_view.h"
#include "bench/bench_frame_image.h"
#include "bench/bench_frame_timing.h"
#include "bench/bench_layers_state.h"
#include "bench/bench_pinning.h"
#include "graphics/clipped_pen.h"
#include "graphics/offscreen_image.h"
#include "platform/worker_pool.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/options/magnitude_limits.h"
#include "skydata/stars/star_layer.h"
#include "skydata/stars/star_layer_type.h"
#include "skydata/stars/star_options.h"
#include "tests/web/plugins/layer_sample_objects.h"
#include "web/plug_in.h"
#include "web/plug_in_layer.h"

extern "C" {
// The sample layer plug-in, built into this program.
std::int32_t DoOperation(std::int32_t selector, void* block);
void LayerSampleSetMode(std::int32_t mode);
std::int64_t LayerSampleObjectCalls(void);
}

namespace {

constexpr std::int16_t kPlugInBenchWidth = 1024;
constexpr std::int16_t kPlugInBenchHeight = 768;
constexpr Rect16 kPlugInBenchImage {0, 0, kPlugInBenchHeight, kPlugInBenchWidth};
constexpr int kPlugInBenchWarmUp = 3;
constexpr double kLayerTargetMs = 20.0;
// The galactic centre (J2000, degrees) and the layer's field.
constexpr double kGalacticCentreRa = 266.4;
constexpr double kGalacticCentreDec = -28.9;
constexpr double kLayerFieldDegrees = 60.0;
constexpr std::int32_t kPlugInBenchLayerId = 990001;
// The star limits raised as in the star layer's benchmark, so that every
// catalogue draws.
constexpr std::int32_t kStarOffset = 600;

// The sample layer plug-in as its layer calls it.
class BenchLayerPlugIn : public TPlugIn {
public:
    BenchLayerPlugIn() : TPlugIn("layer.plug") {}
    std::int32_t DoOperation(std::int32_t selector, void* block) override { return ::DoOperation(selector, block); }
};

// Draws the state's layers once, with a new drawing stamp.
void DrawPlugInBenchFrame(BenchLayersState& state, BenchFieldView& view, TOffscreenImage& image)
{
    ++state.stamp;
    for (TSkyLayer* layer : state.layers) {
        layer->Draw(view, image, kPlugInBenchImage, false);
    }
}

// Times the layer in the view; answers the median in milliseconds.
double TimeLayer(TSkyLayer& layer, BenchLayersState& state, BenchFieldView& view, TOffscreenImage& image,
                 int timedFrames)
{
    state.layers = {&layer};
    layer.AttachToView(view);
    return MedianMilliseconds(kPlugInBenchWarmUp, timedFrames, [&] { DrawPlugInBenchFrame(state, view, image); });
}

int Run(const BenchDataFolderArguments& arguments)
{
    PinWhenMeasuring();
    platform::SetDrawingThreads(1);
    TSkyLayerTypeList list;
    list.ReadDataFolder(nullptr, arguments.folder, ECatalogueAccess::kMapped);
    auto* stars = dynamic_cast<TStarLayerType*>(list.FindLayerType(kStarLayerId));
    if (stars == nullptr || stars->catalogues.empty()) {
        std::fprintf(stderr, "no star catalogues in %s\n", arguments.folder.c_str());
        return 2;
    }
    BenchFrameImage frame(kPlugInBenchHeight, kPlugInBenchWidth);
    if (!frame.IsAllocated()) {
        std::fprintf(stderr, "cannot allocate the image\n");
        return 2;
    }
    TOffscreenImage& image = frame.image;
    gSkyPen.SetClipRect({0, 0, kPlugInBenchHeight, kPlugInBenchWidth});
    const auto wanted = [&arguments](const char* name) {
        return arguments.onlyCase == nullptr || std::strcmp(arguments.onlyCase, name) == 0;
    };
    bool missed = false;
    image.BeginDrawing();
    if (wanted("stars")) {
        BenchLayersState state;
        state.BroadcastMessage(kCmdOrientEquatorial, nullptr);
        MagnitudeLimits& limits = state.GetMagnitudeLimits();
        limits.basicMode = false;
        limits.starOffset = kStarOffset;
        BenchFieldView view(state, kPlugInBenchHeight, kPlugInBenchWidth, kGalacticCentreRa, kGalacticCentreDec, 0.0);
        TStarLayer layer(state, *stars);
        layer.TakeOptions(true);
        const double median = TimeLayer(layer, state, view, image, arguments.timedFrames);
        std::printf("stars: %.2f ms per frame, no plug-in host\n", median);
    }
    if (wanted("layer.plug")) {
        BenchLayerPlugIn plugIn;
        TPlugInLayer type(kPlugInBenchLayerId, kLayerSampleOrder, plugIn);
        BenchLayersState state;
        state.BroadcastMessage(kCmdOrientEquatorial, nullptr);
        BenchFieldView view(state, kPlugInBenchHeight, kPlugInBenchWidth, kGalacticCentreRa, kGalacticCentreDec,
                            kLayerFieldDegrees);
        std::unique_ptr<TSkyLayer> layer = type.CreateLayer(state);
        LayerSampleSetMode(kLayerSampleMany);
        const double median = TimeLayer(*layer, state, view, image, arguments.timedFrames);
        std::printf("layer.plug: %.2f ms per frame for %lld objects (target %.0f ms)\n", median,
                    static_cast<long long>(LayerSampleObjectCalls()), kLayerTargetMs);
        missed = median > kLayerTargetMs || missed;
    }
    image.EndDrawing();
    if (arguments.checkTargets && missed) {
        std::printf("a median is above its target\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const BenchDataFolderArguments arguments = ParseBenchDataFolderArguments(argc, argv);
    return RunDataFolderBench(arguments, [&arguments] { return Run(arguments); });
}
