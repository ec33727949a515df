// Times the star layer's drawing from the built star files: a 1920 x 1080
// 32-bit image at the smallest scale of the full-sky zoom, equatorial
// orientation, drawn twice per pair (gaze at the north and at the south
// celestial pole), with the limits raised by a star offset of +600, labels
// on (10) and full redraws. Four cases: the SAO catalogue alone (the
// brightest catalogue) and every catalogue, as sprites and as dots. Prints
// per case the stars plotted per pair (every star within the limit that
// lands in the frame), the median of 20 timed pairs after 3 warm-up pairs
// and the round trips through the drawing threads' pool per pair.
//
// Usage: skydata_star_layer_bench [DATA_FOLDER] [--targets] [--case NAME]
//                                 [--checksums] [--threads N]
// DATA_FOLDER defaults to the "Orvanta Data" folder beside the program. With
// --targets it exits with 1 when a median passes its target: 16 ms per pair
// for the SAO catalogue, 16 ms for every catalogue as dots, 30 ms as
// sprites. With --case only the named case runs (such as "all dots"), for
// profiling one case at a time. With --checksums nothing is timed: each case
// prints a checksum of the image after one drawing at each pole, each from
// a cleared image, so that a change to the drawing can show it leaves every
// pixel as it was. The stars are drawn with N threads (1 when not given,
// the most WorkerPool allows otherwise).

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "astro/frame_codes.h"
#include "astro/sky_messages.h"
#include "astro/standard_projection.h"
#include "astro/time_flow.h"
#include "bench/bench_frame_image.h"
#include "bench/bench_frame_size.h"
#include "bench/bench_layers_view.h"
#include "bench/bench_pinning.h"
#include "bench/bench_sky.h"
#include "bench/bench_sky_data_program.h"
#include "graphics/offscreen_image.h"
#include "platform/worker_pool.h"
#include "skydata/datafolder/data_folder_reading.h"
#include "skydata/layers/sky_layer_type_list.h"
#include "skydata/options/magnitude_limits.h"
#include "skydata/ports/sky_state.h"
#include "skydata/ports/sky_view.h"
#include "skydata/stars/star_layer.h"
#include "skydata/stars/star_layer_type.h"
#include "skydata/stars/star_options.h"

namespace {

constexpr int kWarmUpPairs = 3;
constexpr int kTimedPairs = 20;
constexpr std::int32_t kStarOffset = 600;
constexpr std::int16_t kLabelCount = 10;

// A sky with the star layer alone, expert magnitude limits and a drawing
// stamp that each drawing raises.
class StarBenchState : public TSkyStateLayersInterface {
public:
    StarBenchState() : timeFlow_(std::make_unique<TTimeFlow>()), frames_(std::make_unique<TReferenceFrames>(this))
    {
        timeFlow_->SetJulianDay(kJulianDayJ2000, false);
        limits_.basicMode = false;
        limits_.starOffset = kStarOffset;
    }

    TTimeFlow* GetTimeFlow() const override { return timeFlow_.get(); }
    TViewingLocation* GetViewingLocation() const override { return nullptr; }
    TReferenceFrames* GetReferenceFrames() const override { return frames_.get(); }
    std::uint32_t GetEphemerisStamp() const override { return 1; }
    TSolarBody* FindBody(std::int32_t /*id*/) const override { return nullptr; }
    TSolarBody* GetRootBody() const override { return nullptr; }
    void SetRootBody(TSolarBody* /*root*/) override {}
    const std::vector<TSkyLayer*>& GetLayers() const override { return layers_; }
    const std::vector<TSkyLayer*>& GetLayersByOrder() const override { return layers_; }
    TSkyLayer* FindLayerEntry(std::int32_t /*layerId*/) const override { return nullptr; }
    MagnitudeLimits& GetMagnitudeLimits() const override { return limits_; }
    void SetSelection(std::unique_ptr<TSkyObjectSelection> /*object*/) override {}
    TSkyObjectSelection* GetSelectedObject() const override { return nullptr; }
    void PostAction(std::unique_ptr<LUndoableAction> /*action*/) override {}
    void SetChanged(bool /*changed*/) override {}
    std::uint32_t GetDrawingStamp() const override { return stamp; }

    std::uint32_t stamp = 1;

private:
    std::unique_ptr<TTimeFlow> timeFlow_;
    std::unique_ptr<TReferenceFrames> frames_;
    std::vector<TSkyLayer*> layers_;
    mutable MagnitudeLimits limits_;
};

// A full-screen view that is always drawn whole.
class StarBenchView : public BenchLayersView {
public:
    StarBenchView(TSkyStateLayersInterface& state, TSkyProjection& projection)
        : BenchLayersView(state, projection, kBenchFrameHeight, kBenchFrameWidth)
    {
    }
};

struct BenchCase {
    const char* name;
    bool brightestOnly;
    bool sprites;
    double targetMs;
};

struct PolarView {
    std::unique_ptr<TStandardProjection> projection;
    std::unique_ptr<StarBenchView> view;
};

PolarView LookAtPole(StarBenchState& state, double latitude)
{
    PolarView polar;
    polar.projection =
        std::make_unique<TStandardProjection>(SkyViewSize{kBenchFrameHeight, kBenchFrameWidth}, 0.0, 0.0, 1.0, state.GetReferenceFrames());
    polar.projection->SetScale(polar.projection->GetMinimumScale());
    polar.projection->SetGazeDirection(kFrameEquatorJ2000, {0.0, latitude, 1.0}, false);
    polar.view = std::make_unique<StarBenchView>(state, *polar.projection);
    return polar;
}

void ClearImage(TOffscreenImage& image)
{
    image.BeginPixelAccess();
    std::uint8_t* base = image.GetBaseAddress();
    std::memset(base, 0, static_cast<std::size_t>(image.RowBytes()) * static_cast<std::size_t>(image.Height()));
    image.EndPixelAccess();
}

// FNV-1a over every row's pixels.
std::uint64_t ImageChecksum(TOffscreenImage& image)
{
    image.BeginPixelAccess();
    const std::uint8_t* base = image.GetBaseAddress();
    const std::size_t rowLength = static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.PixelBytes());
    std::uint64_t hash = 14695981039346656037ull;
    for (std::int32_t row = 0; row < image.Height(); ++row) {
        const std::uint8_t* pixels = base + static_cast<std::ptrdiff_t>(row) * image.RowBytes();
        for (std::size_t i = 0; i < rowLength; ++i) {
            hash = (hash ^ pixels[i]) * 1099511628211ull;
        }
    }
    image.EndPixelAccess();
    return hash;
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path folder = std::filesystem::path(argv[0]).parent_path() / "Orvanta Data";
    bool checkTargets = false;
    bool checksums = false;
    const char* onlyCase = nullptr;
    int threads = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--targets") == 0) {
            checkTargets = true;
        } else if (std::strcmp(argv[i], "--checksums") == 0) {
            checksums = true;
        } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
            threads = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--case") == 0 && i + 1 < argc) {
            onlyCase = argv[++i];
        } else {
            folder = argv[i];
        }
    }
    // Several threads are not pinned to one CPU.
    if (threads == 1) {
        PinWhenMeasuring();
    }
    const BenchSkyDataProgram program;
    platform::SetDrawingThreads(threads);
    std::printf("%d drawing threads\n", platform::DrawingWorkers().Threads());

    TSkyLayerTypeList list;
    list.ReadDataFolder(nullptr, folder, ECatalogueAccess::kMapped);
    auto* type = dynamic_cast<TStarLayerType*>(list.FindLayerType(kStarLayerId));
    if (type == nullptr || type->catalogues.empty()) {
        std::fprintf(stderr, "no star catalogues in %s\n", folder.c_str());
        return 2;
    }
    std::printf("%zu star catalogues\n", type->catalogues.size());

    StarBenchState state;
    state.BroadcastMessage(kCmdOrientEquatorial, nullptr);
    const PolarView north = LookAtPole(state, std::numbers::pi / 2.0);
    const PolarView south = LookAtPole(state, -std::numbers::pi / 2.0);

    BenchFrameImage frame(kBenchFrameHeight, kBenchFrameWidth);
    if (!frame.IsAllocated()) {
        std::fprintf(stderr, "cannot allocate the image\n");
        return 2;
    }
    TOffscreenImage& image = frame.image;

    auto& options = static_cast<TStarOptions&>(*type->currentOptions);
    options.labelsShown = true;
    options.labelCount = kLabelCount;
    const BenchCase cases[] = {
        {"sao sprites", true, true, 16.0},
        {"all sprites", false, true, 30.0},
        {"sao dots", true, false, 16.0},
        {"all dots", false, false, 16.0},
    };
    bool missed = false;
    image.BeginDrawing();
    for (const BenchCase& c : cases) {
        if (onlyCase != nullptr && std::strcmp(onlyCase, c.name) != 0) {
            continue;
        }
        options.antialiased = c.sprites;
        TStarLayer layer(state, *type);
        layer.TakeOptions(true);
        if (c.brightestOnly) {
            layer.catalogueGrids.resize(1);
        }
        if (checksums) {
            std::printf("%s:", c.name);
            for (const PolarView* polar : {&north, &south}) {
                ClearImage(image);
                ++state.stamp;
                layer.Draw(*polar->view, image, {0, 0, kBenchFrameHeight, kBenchFrameWidth}, false);
                std::printf(" %016llx", static_cast<unsigned long long>(ImageChecksum(image)));
            }
            std::printf("\n");
            continue;
        }
        std::int64_t plotted = 0;
        const auto drawPair = [&] {
            for (const PolarView* polar : {&north, &south}) {
                ++state.stamp;
                layer.Draw(*polar->view, image, {0, 0, kBenchFrameHeight, kBenchFrameWidth}, false);
                plotted += layer.starsPlotted;
            }
        };
        for (int pair = 0; pair < kWarmUpPairs; ++pair) {
            drawPair();
        }
        plotted = 0;
        const std::size_t roundTripsBefore = platform::DrawingWorkers().RoundTrips();
        std::vector<double> times;
        for (int pair = 0; pair < kTimedPairs; ++pair) {
            const auto start = std::chrono::steady_clock::now();
            drawPair();
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        const std::size_t roundTrips = platform::DrawingWorkers().RoundTrips() - roundTripsBefore;
        std::printf("%s: %lld stars plotted, %.1f ms per pair (target %.0f ms), %zu pool round trips per pair\n",
                    c.name, static_cast<long long>(plotted / kTimedPairs), median, c.targetMs,
                    roundTrips / kTimedPairs);
        missed = missed || median > c.targetMs;
    }
    image.EndDrawing();
    if (checkTargets && missed) {
        std::printf("a median is above its target\n");
        return 1;
    }
    return 0;
}
