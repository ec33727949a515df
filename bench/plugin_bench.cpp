// Times what plug-ins cost the sky's drawing, in a 1024 x 768 32-bit image
// over the full data folder, on one drawing thread. The star layer of every
// catalogue over the whole sky (the smallest scale of the full-sky zoom,
// gazing at the galactic centre, the limits raised by a star offset of
// +600), each frame readying the object tests first as the sky view does:
// - stars: with no plug-in host installed;
// - stars, host: with the plug-in manager of an empty "Plug-ins" folder
//   installed (no object test);
// - stars, object test: with the manager of a folder holding the
//   benchmark's object-test plug-in, whose test accepts nothing.
// Then bench_layer.plug: the benchmark's layer plug-in, loaded by the
// manager, with 10,000 unlabelled crosses, circles and boxes in a 60-degree
// field.
// Each case draws a few frames first, then times 50 frames, each a full
// drawing with a new drawing stamp, and prints the median.
//
// Usage: plugin_bench [DATA_FOLDER] [--targets] [--case NAME] [--frames N]
// DATA_FOLDER defaults to the "Orvanta Data" folder beside the program; the
// benchmark's two plug-ins come from its build folder. With --targets it
// exits with 1 when a figure passes its target: the host within 2 % of the
// stars without one, the object test within 10 %, and the layer plug-in's
// objects in 20 ms.

#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "astro/sky_messages.h"
#include "bench/bench_data_folder_main.h"
#include "bench/bench_field_view.h"
#include "bench/bench_frame_image.h"
#include "bench/bench_frame_timing.h"
#include "bench/bench_layers_state.h"
#include "bench/bench_pinning.h"
#include "bench/bench_plug_in_folder.h"
#include "graphics/clipped_pen.h"
#include "graphics/offscreen_image.h"
#include "platform/worker_pool.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/options/magnitude_limits.h"
#include "skydata/stars/star_layer.h"
#include "skydata/stars/star_layer_type.h"
#include "skydata/stars/star_options.h"
#include "web/plug_in_layer.h"

namespace {

constexpr std::int16_t kPlugInBenchWidth = 1024;
constexpr std::int16_t kPlugInBenchHeight = 768;
constexpr Rect16 kPlugInBenchImage {0, 0, kPlugInBenchHeight, kPlugInBenchWidth};
constexpr int kPlugInBenchWarmUp = 3;
constexpr double kLayerTargetMs = 20.0;
// How much longer the stars may take with a host without object tests, and
// with an object test that accepts nothing.
constexpr double kHostAllowedShare = 0.02;
constexpr double kObjectTestAllowedShare = 0.10;
// The galactic centre (J2000, degrees) and the layer's field.
constexpr double kGalacticCentreRa = 266.4;
constexpr double kGalacticCentreDec = -28.9;
constexpr double kLayerFieldDegrees = 60.0;
// The star limits raised as in the star layer's benchmark, so that every
// catalogue draws.
constexpr std::int32_t kStarOffset = 600;
// The benchmark's own plug-ins lie in its build folder.
constexpr const char* kPlugInBenchPlugIns = ORVANTA_PLUGIN_BENCH_PLUGINS;

// The plug-in layer the list holds; null when none.
TSkyLayerType* PlugInLayerIn(const TSkyLayerTypeList& list)
{
    for (std::int32_t position = 1; TSkyLayerType* type = list.TypeAt(position); ++position) {
        if (dynamic_cast<TPlugInLayer*>(type) != nullptr) {
            return type;
        }
    }
    return nullptr;
}

// Draws the state's layers once, with a new drawing stamp, the object
// tests readied first as the sky view readies them.
void DrawPlugInBenchFrame(BenchLayersState& state, BenchFieldView& view, TOffscreenImage& image)
{
    ++state.stamp;
    if (TPlugInManagerInterface* plugIns = PlugInManager()) {
        plugIns->PrepareObjectTests(image);
    }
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
    const ScopedSkyLayerTypeList installedList(&list);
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
    // The star cases, each with its plug-in host, or none.
    const auto noPreparation = [](BenchPlugInFolder&) {};
    struct StarCase {
        const char* name;
        std::initializer_list<const char*> samples;
        std::function<void(BenchPlugInFolder&)> prepare;
        double allowedShare;   // of the time without a host; 0: no host
    };
    const StarCase starCases[] = {
        {"stars", {}, nullptr, 0.0},
        {"stars, host", {}, noPreparation, kHostAllowedShare},
        {"stars, object test", {"bench_object_test.plug"}, noPreparation, kObjectTestAllowedShare},
    };
    double withoutHost = 0.0;
    for (const StarCase& c : starCases) {
        if (!wanted(c.name)) {
            continue;
        }
        std::unique_ptr<BenchPlugInFolder> host;
        if (c.prepare) {
            host = std::make_unique<BenchPlugInFolder>(kPlugInBenchPlugIns, c.samples, c.prepare);
        }
        BenchLayersState state;
        state.BroadcastMessage(kCmdOrientEquatorial, nullptr);
        MagnitudeLimits& limits = state.GetMagnitudeLimits();
        limits.basicMode = false;
        limits.starOffset = kStarOffset;
        BenchFieldView view(state, kPlugInBenchHeight, kPlugInBenchWidth, kGalacticCentreRa, kGalacticCentreDec, 0.0);
        TStarLayer layer(state, *stars);
        layer.TakeOptions(true);
        const double median = TimeLayer(layer, state, view, image, arguments.timedFrames);
        if (!c.prepare) {
            withoutHost = median;
            std::printf("%s: %.2f ms per frame, no plug-in host\n", c.name, median);
            continue;
        }
        const double share = withoutHost > 0.0 ? median / withoutHost - 1.0 : 0.0;
        std::printf("%s: %.2f ms per frame, %+.1f %% (target %+.0f %%)\n", c.name, median, share * 100.0,
                    c.allowedShare * 100.0);
        missed = (withoutHost > 0.0 && share > c.allowedShare) || missed;
    }
    if (wanted("bench_layer.plug")) {
        BenchPlugInFolder host(kPlugInBenchPlugIns, {"bench_layer.plug"}, noPreparation);
        TSkyLayerType* type = PlugInLayerIn(list);
        if (type == nullptr) {
            std::fprintf(stderr, "bench_layer.plug gave no sky layer\n");
            return 2;
        }
        BenchLayersState state;
        state.BroadcastMessage(kCmdOrientEquatorial, nullptr);
        BenchFieldView view(state, kPlugInBenchHeight, kPlugInBenchWidth, kGalacticCentreRa, kGalacticCentreDec,
                            kLayerFieldDegrees);
        std::unique_ptr<TSkyLayer> layer = type->CreateLayer(state);
        const double median = TimeLayer(*layer, state, view, image, arguments.timedFrames);
        const auto objects = host.Symbol<std::int64_t (*)()>("bench_layer.plug", "BenchLayerObjectCalls")();
        std::printf("bench_layer.plug: %.2f ms per frame for %lld objects (target %.0f ms)\n", median,
                    static_cast<long long>(objects), kLayerTargetMs);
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
