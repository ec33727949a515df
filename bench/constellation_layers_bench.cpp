// Times the constellation and custom-catalogue layers in a 1920 x 1080
// 32-bit image, equatorial orientation, each frame a full drawing with a new
// drawing stamp (50 frames after a warm-up, median):
// - constellations, whole sky: boundaries, Tav's figures and names at the
//   smallest scale of the full-sky zoom, from the program's resources;
// - constellation art, Orion: the same with the classical pictures at half
//   strength and best quality, in a 90 degree field on Orion;
// - NGC and IC, whole sky: the custom-objects layer of "NGC and IC
//   Objects.ssd" with the magnitude limit off;
// - FindConstellationAt over 1,000,000 directions from a fixed seed;
// - a Find for "NGC 9999", a name the catalogue lacks: the whole name table,
//   then every cell for the number.
//
// Usage: constellation_layers_bench [DATA_FOLDER] [--targets] [--case NAME]
//        [--frames N]
// DATA_FOLDER defaults to the "Orvanta Data" folder beside the program; its
// "OVData.qtr" gives the constellation resources. With --targets it exits
// with 1 when a figure is above its target: 3 ms, 15 ms, 5 ms per frame,
// 3 microseconds per call and 30 ms per Find. With --case only the named case
// runs (such as "NGC and IC, whole sky"), and --frames sets the number of
// timed frames, for profiling.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "astro/sky_messages.h"
#include "bench/bench_data_folder_main.h"
#include "bench/bench_field_view.h"
#include "bench/bench_frame_image.h"
#include "bench/bench_frame_size.h"
#include "bench/bench_frame_timing.h"
#include "bench/bench_layers_state.h"
#include "framework/core/pascal_string.h"
#include "framework/io/file_stream.h"
#include "graphics/clipped_pen.h"
#include "graphics/offscreen_image.h"
#include "platform/file_access.h"
#include "platform/file_spec.h"
#include "skydata/catalogue/chunked_catalogue.h"
#include "skydata/constellations/constellation_layer.h"
#include "skydata/constellations/constellation_layer_type.h"
#include "skydata/constellations/constellation_options.h"
#include "skydata/constellations/constellation_selection.h"
#include "skydata/custom/custom_catalogue.h"
#include "skydata/custom/custom_data_header.h"
#include "skydata/custom/custom_objects_layer_type.h"
#include "skydata/custom/custom_objects_options.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/ports/finder.h"

namespace {

constexpr Rect16 kWholeImage{0, 0, kBenchFrameHeight, kBenchFrameWidth};
constexpr int kWarmUpFrames = 3;
constexpr int kFindCalls = 1000000;
constexpr int kTimedFinds = 20;
// The whole-sky gaze (degrees) and Orion's centre with the art's field.
constexpr double kWholeSkyRa = 1.5 * kDegreesPerRadian;
constexpr double kWholeSkyDec = 0.3 * kDegreesPerRadian;
constexpr double kOrionRa = 83.8;
constexpr double kOrionDec = 5.0;
constexpr double kOrionField = 90.0;
constexpr const char* kArtFile = "Constellation Art.ssd";
constexpr const char* kNgcIcFile = "NGC and IC Objects.ssd";
constexpr const char* kMissingObject = "NGC 9999";

// The Find dialog's search for a text over every kind, as the catalogue
// scans it.
class BenchFinder : public TFinderInterface {
public:
    explicit BenchFinder(const char* text) : searchText_(text) { searchText_.ToUpper(); }
    const LPascalString& GetSearchText() const override { return searchText_; }
    std::int16_t GetKindItem() const override { return kAllKindsItem; }
    bool NameMatches(const LPascalString& name) const override
    {
        LPascalString255 upper(name);
        upper.ToUpper();
        return upper.Text().find(searchText_.Text()) != std::string_view::npos;
    }
    void SpinSearchIcon() override {}

private:
    LPascalString255 searchText_;
};

// The layer id a custom catalogue file's header gives.
std::int32_t CustomLayerIdOf(const std::filesystem::path& file)
{
    platform::FileSpec spec;
    platform::ThrowIfError(platform::MakeFileSpec(file, spec));
    LFileStream stream(spec);
    stream.OpenDataFork(static_cast<std::int8_t>(platform::FilePermission::Read));
    return TCustomDataHeader(stream).layerId;
}

class ConstellationLayersBench {
public:
    ConstellationLayersBench(const char* onlyCase, int timedFrames) : onlyCase_(onlyCase), timedFrames_(timedFrames) {}

    bool Wanted(const char* name) const { return onlyCase_ == nullptr || std::strcmp(onlyCase_, name) == 0; }

    // Times frames of the layers in the view; prints the median and
    // answers whether it is above the target.
    bool TimeFrames(const char* name, double targetMs, BenchLayersState& state, BenchFieldView& view,
                    const std::vector<TSkyLayer*>& layers, TOffscreenImage& image)
    {
        state.layers = layers;
        const double median = MedianMilliseconds(kWarmUpFrames, timedFrames_, [&] {
            ++state.stamp;
            for (TSkyLayer* layer : layers) {
                layer->Draw(view, image, kWholeImage, false);
            }
            DrawConstellationLabels(state, view);
        });
        std::printf("%s: %.2f ms per frame (target %.0f)\n", name, median, targetMs);
        return median > targetMs;
    }

    bool TimeFindAt(TConstellationLayer& layer)
    {
        constexpr double kTargetUs = 3.0;
        std::mt19937_64 random(18750101);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::vector<FixedVector3> directions;
        directions.reserve(kFindCalls);
        for (int i = 0; i < kFindCalls; ++i) {
            const double ra = 2.0 * std::numbers::pi * unit(random);
            const double dec = std::asin(2.0 * unit(random) - 1.0);
            directions.push_back(
                VectorToFixed(Vector3(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec))));
        }
        std::int64_t sum = 0;
        const auto start = std::chrono::steady_clock::now();
        for (const FixedVector3& direction : directions) {
            const std::unique_ptr<TConstellationSelection> found = layer.FindConstellationAt(direction);
            sum += found != nullptr ? found->number : -1;
        }
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kFindCalls;
        std::printf("FindConstellationAt: %.3f us per call (target %.0f; checksum %lld)\n", us, kTargetUs,
                    static_cast<long long>(sum));
        return us > kTargetUs;
    }

    bool TimeMissingFind(TCustomCatalogue& catalogue)
    {
        constexpr double kTargetMs = 30.0;
        bool foundAny = false;
        const double median = MedianMilliseconds(1, kTimedFinds, [&] {
            catalogue.ResetFind();
            BenchFinder finder(kMissingObject);
            foundAny = catalogue.FindNextByName(finder) != nullptr || foundAny;
        });
        std::printf("Find \"%s\" in NGC and IC: %.2f ms%s (target %.0f)\n", kMissingObject, median,
                    foundAny ? ", found" : "", kTargetMs);
        return median > kTargetMs;
    }

private:
    const char* onlyCase_;
    int timedFrames_;
};

int Run(const std::filesystem::path& folder, bool checkTargets, const char* onlyCase, int timedFrames)
{
    TSkyLayerTypeList list;
    list.AddLayerType(MakeConstellationLayerType(), false);
    auto* constellationType = dynamic_cast<TConstellationLayerType*>(list.FindLayerType(kConstellationLayerId));
    if (constellationType == nullptr) {
        std::fprintf(stderr, "no constellation resources in %s\n", folder.c_str());
        return 2;
    }
    list.ReadDataFile(folder / kArtFile, nullptr, ECatalogueAccess::kMapped);
    list.ReadDataFile(folder / kNgcIcFile, nullptr, ECatalogueAccess::kMapped);
    auto* ngcIcType = dynamic_cast<TCustomObjectsLayerType*>(list.FindLayerType(CustomLayerIdOf(folder / kNgcIcFile)));
    if (!constellationType->GetConstellationPictures().HasPictures() || ngcIcType == nullptr) {
        std::fprintf(stderr, "no constellation art or NGC and IC file in %s\n", folder.c_str());
        return 2;
    }

    BenchFrameImage frame(kBenchFrameHeight, kBenchFrameWidth);
    if (!frame.IsAllocated()) {
        std::fprintf(stderr, "cannot allocate the image\n");
        return 2;
    }
    TOffscreenImage& image = frame.image;
    gSkyPen.SetClipRect(LongRect(0, 0, kBenchFrameHeight, kBenchFrameWidth));

    BenchLayersState state;
    state.BroadcastMessage(kCmdOrientEquatorial, nullptr);
    TConstellationLayer constellations(state, *constellationType);
    TConstellationOptions& options = constellations.ConstellationOptions();
    options.CopyFrom(*constellationType->currentOptions);
    options.shown = true;
    options.labelsShown = true;
    options.boundaries = true;
    options.figures = true;
    options.pictures = false;
    auto& ngcIcOptions = static_cast<TCustomObjectsOptions&>(*ngcIcType->currentOptions);
    ngcIcOptions.Show();
    ngcIcOptions.limitByMagnitude = false;
    std::unique_ptr<TSkyLayer> ngcIc = ngcIcType->CreateLayer(state);
    ngcIc->TakeOptions(true);

    ConstellationLayersBench bench(onlyCase, timedFrames);
    bool missed = false;
    image.BeginDrawing();
    {
        BenchFieldView wholeSky(state, kBenchFrameHeight, kBenchFrameWidth, kWholeSkyRa, kWholeSkyDec, 0.0);
        constellations.AttachToView(wholeSky);
        constexpr const char* kWholeSkyCase = "constellations, whole sky";
        if (bench.Wanted(kWholeSkyCase)) {
            missed = bench.TimeFrames(kWholeSkyCase, 3.0, state, wholeSky, {&constellations}, image) || missed;
        }
        constexpr const char* kNgcIcCase = "NGC and IC, whole sky";
        if (bench.Wanted(kNgcIcCase)) {
            ngcIc->AttachToView(wholeSky);
            missed = bench.TimeFrames(kNgcIcCase, 5.0, state, wholeSky, {ngcIc.get()}, image) || missed;
        }
    }
    constexpr const char* kArtCase = "constellation art, Orion";
    if (bench.Wanted(kArtCase)) {
        BenchFieldView orion(state, kBenchFrameHeight, kBenchFrameWidth, kOrionRa, kOrionDec, kOrionField);
        constellations.AttachToView(orion);
        options.pictures = true;
        options.brightness = kConstellationFullBrightness / 2;
        options.quality = kConstellationBestQuality;
        missed = bench.TimeFrames(kArtCase, 15.0, state, orion, {&constellations}, image) || missed;
    }
    image.EndDrawing();
    if (bench.Wanted("FindConstellationAt")) {
        missed = bench.TimeFindAt(constellations) || missed;
    }
    if (bench.Wanted("Find")) {
        missed = bench.TimeMissingFind(*ngcIcType->catalogue) || missed;
    }

    if (checkTargets && missed) {
        std::printf("a figure is above its target\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const BenchDataFolderArguments arguments = ParseBenchDataFolderArguments(argc, argv);
    return RunDataFolderBench(arguments, [&arguments] {
        return Run(arguments.folder, arguments.checkTargets, arguments.onlyCase, arguments.timedFrames);
    });
}
