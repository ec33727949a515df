// Times the sky view's full drawing of a real sky from the built data folder
// in a 1920 x 1080 window on the offscreen display: InvalidateSky, then the
// pane's drawing (DrawSky in full mode into the offscreen image and its copy
// into the window's backing image). Each case draws 5 warm-up frames (or W),
// then the timed frames:
// - "full sky north" and "full sky south": the smallest scale of the
//   full-sky zoom, the equatorial orientation, the gaze at the north and
//   the south celestial pole, every layer shown and the star limits opened
//   (no cut-off, the star offset at +6 magnitudes), so that the two draw
//   nearly every star of the catalogues;
// - "south still", "south advancing" and "south fast": the southern sky from
//   Munich on 2025-01-15 at 20:00 UT with every layer shown, the clock
//   still, advancing 60 seconds per frame, and drawn fast (as during a move);
// - each layer of the full sky north drawn alone, with one thread and with
//   T threads ("full sky north, <layer> alone", "full sky north, T threads,
//   <layer> alone"), so that a layer's share of the full-sky frame shows;
// - each layer of the south scene drawn alone.
// Prints one line per case, "<case>: <median> ms median, <p95> ms p95, <max>
// ms max, <first> ms first, <stars> stars" (the first being the first
// warm-up frame, the stars those the star layer plotted in the last frame),
// and the processor's model.
//
// The full-sky cases are drawn with one drawing thread, then again with T
// threads free of the benchmark's pin ("full sky north, T threads"), T being
// one per CPU the process may use unless --threads gives it, each followed
// by the round trips through the drawing threads' pool one frame takes.
//
// Usage: skyview_frame_bench [DATA_FOLDER] [--frames N] [--warm-up W]
//                            [--limit-ms L | --targets] [--threads T] [--checksum]
//                            [--case NAME]
// DATA_FOLDER defaults to the "Orvanta Data" beside the program; N (200)
// is the number of timed frames per case. The cases with a target are the
// full-sky cases on one thread (12 ms), the full-sky cases on T threads
// when T is 8 or more (6 ms: the target is that of an 8-core machine), and
// "south still" and "south advancing" (8 ms). It exits with 1 when a figure
// is not a finite positive number or a case with a target drew no star;
// with --targets also when such a case's median passes its target, and
// with --limit-ms when it passes L. With
// --checksum each case draws one frame only and its line is followed by
// "<case>: checksum <hex>", a checksum of the window's client area after
// that frame, so that a change to the drawing can show it leaves every pixel
// as it was. With --case only the case of that name is drawn and timed (for
// a profile of one case).

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astro/frame_codes.h"
#include "astro/sky_messages.h"
#include "astro/sky_projection.h"
#include "astro/time_flow.h"
#include "bench/bench_data_folder_main.h"
#include "bench/bench_frame_size.h"
#include "bench/bench_frame_timing.h"
#include "bench/sky_view_scene.h"
#include "bench/sky_view_window.h"
#include "framework/core/pascal_string.h"
#include "platform/bitmap.h"
#include "platform/cpu_affinity.h"
#include "platform/text_encoding.h"
#include "platform/window_grab.h"
#include "platform/worker_pool.h"
#include "skydata/layers/sky_layer.h"
#include "skydata/layers/sky_layer_type.h"
#include "skydata/options/magnitude_limits.h"
#include "skydata/stars/star_layer.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 5;
constexpr int kDefaultTimedFrames = 200;
constexpr double kFullSkyTargetMs = 12.0;
constexpr double kThreadedFullSkyTargetMs = 6.0;
constexpr int kThreadedTargetThreads = 8;
constexpr double kSouthTargetMs = 8.0;
constexpr double kNoTarget = 0.0;
// Six magnitudes fainter than the automatic limit: every catalogue star.
constexpr std::int32_t kOpenStarOffset = 600;
constexpr double kAdvanceDays = 60.0 / 86400.0;
constexpr double kPoleLatitude = 1.5707963267948966;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// FNV-1a over the colour of every pixel of the window's client area.
std::uint64_t ImageChecksum(const SkyViewSceneWindow& window)
{
    const platform::Bitmap pixels = platform::GrabWindow(*window.Window().GetHostWindow(), platform::GrabArea::ClientArea);
    std::uint64_t hash = 14695981039346656037ull;
    for (std::int32_t y = 0; y < pixels.Height(); ++y) {
        for (std::int32_t x = 0; x < pixels.Width(); ++x) {
            hash = (hash ^ pixels.PixelAt(x, y)) * 1099511628211ull;
        }
    }
    return hash;
}

// The stars the star layer plotted in its latest drawing; 0 without one.
std::int64_t StarsPlotted(const TSkyState& state)
{
    for (TSkyLayer* layer : state.GetLayers()) {
        if (const auto* stars = dynamic_cast<const TStarLayer*>(layer)) {
            return stars->starsPlotted;
        }
    }
    return 0;
}

// Every layer shown, or only the one given.
void ShowLayers(TSkyState& state, const TSkyLayer* only)
{
    for (TSkyLayer* layer : state.GetLayers()) {
        if (layer->options != nullptr) {
            layer->options->shown = only == nullptr || layer == only;
        }
    }
}

class FrameBench {
public:
    FrameBench(TSkyState& state, SkyViewSceneWindow& window, const TimedBenchArguments& arguments, bool checksum,
               const std::string& onlyCase)
        : state_(state), window_(window), arguments_(arguments), checksum_(checksum), onlyCase_(onlyCase)
    {
    }

    // Times the frame; prints the case's line and answers whether its
    // figures are sound and, for a case with a target (each of which draws
    // stars), whether some stars were drawn and the median keeps within the
    // limit (always, without a limit).
    bool Run(const std::string& name, double targetMs, const std::function<void()>& frame)
    {
        if (!Wants(name)) {
            return true;
        }
        std::vector<double> times;
        double first = 0.0;
        const int warmUp = arguments_.WarmUpRunsOr(kWarmUpFrames);
        for (int i = 0; i < warmUp + arguments_.timedRuns; ++i) {
            const Clock::time_point start = Clock::now();
            frame();
            const double elapsed = Milliseconds(Clock::now() - start);
            if (i == 0) {
                first = elapsed;
            }
            if (i >= warmUp) {
                times.push_back(elapsed);
            }
        }
        const TimingSpread spread = SpreadOf(times, 0.95);
        const long long stars = static_cast<long long>(StarsPlotted(state_));
        std::printf("%s: %.2f ms median, %.2f ms p95, %.2f ms max, %.2f ms first, %lld stars\n", name.c_str(),
                    spread.median, spread.tail, spread.max, first, stars);
        if (checksum_) {
            std::printf("%s: checksum %016llx\n", name.c_str(),
                        static_cast<unsigned long long>(ImageChecksum(window_)));
        }
        std::fflush(stdout);
        if (!IsFinitePositive(spread.median) || !IsFinitePositive(first) || (targetMs > 0.0 && stars <= 0)) {
            std::printf("%s: a figure is not a finite positive number, or no star was drawn\n", name.c_str());
            return false;
        }
        const double limit = targetMs <= 0.0 ? 0.0 : arguments_.targets ? targetMs : arguments_.limitMs;
        if (limit > 0.0 && spread.median > limit) {
            std::printf("%s: the median passed %.1f ms\n", name.c_str(), limit);
            return false;
        }
        return true;
    }

    // Whether the case of that name is drawn.
    bool Wants(const std::string& name) const { return onlyCase_.empty() || name == onlyCase_; }

    // The pane's full drawing.
    void FullFrame() { window_.Redraw(); }

    // The fast drawing of a step of a move, straight into the window.
    void FastFrame() { window_.DrawFast(); }

private:
    TSkyState& state_;
    SkyViewSceneWindow& window_;
    const TimedBenchArguments& arguments_;
    const bool checksum_;
    const std::string onlyCase_;
};

// Each layer of the state drawn alone, under the name's prefix; then every
// layer shown again.
void RunEachLayerAlone(TSkyState& state, FrameBench& bench, const std::string& prefix)
{
    for (TSkyLayer* layer : state.GetLayers()) {
        if (layer->options == nullptr) {
            continue;
        }
        ShowLayers(state, layer);
        LPascalString255 name;
        layer->options->GetName(name);
        bench.Run(prefix + platform::Win1252ToUtf8(name.Text()) + " (" + std::to_string(layer->id) + ") alone",
                  kNoTarget, [&] { bench.FullFrame(); });
    }
    ShowLayers(state, nullptr);
}

int RunBench(const TimedBenchArguments& arguments, bool checksum, const std::string& onlyCase)
{
    const SkyViewSceneProgram sky(arguments.folder);
    if (!sky.IsRead()) {
        std::fprintf(stderr, "no planet data in %s\n", arguments.folder.c_str());
        return 2;
    }
    std::printf("CPU: %s\n", ProcessorModel().c_str());
    bool met = true;
    {
        // The whole sky at each celestial pole, every star drawn.
        auto state = std::make_unique<TSkyState>(nullptr);
        const SkyViewScene south = WinterSouthScene();
        PutSceneIntoSky(*state, south);
        MagnitudeLimits& limits = state->GetMagnitudeLimits();
        limits.basicMode = false;
        limits.cutOffOn = false;
        limits.starOffset = kOpenStarOffset;
        state->ObeySkyCommand(kCmdOrientEquatorial);
        SkyViewSceneWindow window(*state, south, kBenchFrameWidth, kBenchFrameHeight, "Sky View Frames");
        if (!window.IsOpen()) {
            std::fprintf(stderr, "cannot write the window's template\n");
            return 2;
        }
        TSkyView& view = window.SkyView();
        TSkyProjection& projection = *view.GetProjection();
        view.ApplyFieldOfView(projection.GetMinimumScale(), false);
        window.ShowAndDraw();
        FrameBench bench(*state, window, arguments, checksum, onlyCase);
        platform::SetDrawingThreads(1);
        for (const double latitude : {kPoleLatitude, -kPoleLatitude}) {
            projection.SetGazeDirection(kFrameEquatorJ2000, {0.0, latitude, 1.0}, true);
            met &= bench.Run(latitude > 0.0 ? "full sky north" : "full sky south", kFullSkyTargetMs,
                             [&] { bench.FullFrame(); });
        }
        // The same with the drawing threads of every CPU, free of the pin.
        const bool pinned = platform::AllowedCpuCount() == 1;
        platform::UnpinCpus();
        const int threads = arguments.threads > 0 ? arguments.threads : platform::DefaultDrawingThreads();
        platform::SetDrawingThreads(threads);
        const int poolThreads = platform::DrawingWorkers().Threads();
        const std::string suffix = ", " + std::to_string(poolThreads) + " threads";
        const double threadedTarget = poolThreads >= kThreadedTargetThreads ? kThreadedFullSkyTargetMs : kNoTarget;
        for (const double latitude : {kPoleLatitude, -kPoleLatitude}) {
            projection.SetGazeDirection(kFrameEquatorJ2000, {0.0, latitude, 1.0}, true);
            const std::string name = (latitude > 0.0 ? "full sky north" : "full sky south") + suffix;
            met &= bench.Run(name, threadedTarget, [&] { bench.FullFrame(); });
            if (!bench.Wants(name)) {
                continue;
            }
            const std::size_t roundTripsBefore = platform::DrawingWorkers().RoundTrips();
            bench.FullFrame();
            std::printf("%s: %zu pool round trips per frame\n", name.c_str(),
                        platform::DrawingWorkers().RoundTrips() - roundTripsBefore);
        }
        projection.SetGazeDirection(kFrameEquatorJ2000, {0.0, kPoleLatitude, 1.0}, true);
        RunEachLayerAlone(*state, bench, "full sky north" + suffix + ", ");
        platform::SetDrawingThreads(1);
        RunEachLayerAlone(*state, bench, "full sky north, ");
        if (pinned) {
            platform::PinToOneCpu();
        }
    }
    {
        // The southern winter sky, then each of its layers alone.
        auto state = std::make_unique<TSkyState>(nullptr);
        const SkyViewScene south = WinterSouthScene();
        PutSceneIntoSky(*state, south);
        SkyViewSceneWindow window(*state, south, kBenchFrameWidth, kBenchFrameHeight, "Sky View Frames");
        window.ShowAndDraw();
        FrameBench bench(*state, window, arguments, checksum, onlyCase);
        met &= bench.Run("south still", kSouthTargetMs, [&] { bench.FullFrame(); });
        met &= bench.Run("south advancing", kSouthTargetMs, [&] {
            TTimeFlow& clock = *state->GetTimeFlow();
            clock.SetJulianDay(clock.GetJulianDay() + kAdvanceDays, false);
            bench.FullFrame();
        });
        state->GetTimeFlow()->SetJulianDay(south.julianDay, false);
        met &= bench.Run("south fast", kNoTarget, [&] { bench.FastFrame(); });
        RunEachLayerAlone(*state, bench, "");
    }
    if (!met) {
        std::printf("a case missed its target or drew no star\n");
    }
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // --checksum is this benchmark's own; the rest are the timed benchmarks'.
    std::vector<char*> timingArguments;
    bool checksum = false;
    std::string onlyCase;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--checksum") == 0) {
            checksum = true;
        } else if (i > 0 && std::strcmp(argv[i], "--case") == 0 && i + 1 < argc) {
            onlyCase = argv[++i];
        } else {
            timingArguments.push_back(argv[i]);
        }
    }
    TimedBenchArguments arguments =
        ParseTimedBenchArguments(static_cast<int>(timingArguments.size()), timingArguments.data(), kDefaultTimedFrames);
    if (checksum) {
        arguments.timedRuns = 1;
        arguments.warmUpRuns = 0;
    }
    return RunSceneBench(arguments.folder, [&] { return RunBench(arguments, checksum, onlyCase); });
}
