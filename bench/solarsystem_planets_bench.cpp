// Times the planets layer's drawing pass: the bodies of the planet file
// plus 2,000 main-belt asteroids made in memory, seen from Boston in a
// 1920 x 1080 view at the smallest scale of the full-sky zoom (local
// orientation, gaze south 30 degrees up), the layer's default options and
// the star limit raised by +600. Each frame is an hour after the last, so
// that every body's position is computed again; a frame is DrawBodies then
// Draw. Prints the median and the 95th percentile of 200 timed frames after
// 5 warm-up frames, the draw items per frame and the cost per body.
//
// Usage: solarsystem_planets_bench [PLANET_FILE] [--targets] [--frames N]
// PLANET_FILE defaults to "Orvanta Data/Planets.ssd" beside the program,
// whose resource file beside it is opened too. With --targets it exits
// with 1 when the median passes 16 ms per frame. --frames sets the number
// of timed frames (for profiling).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <vector>

#include "bench/planets_bench_scene.h"
#include "framework/ports/toolbox_state.h"
#include "platform/file_spec.h"
#include "platform/resource_manager.h"
#include "platform/widget_application.h"

namespace {

constexpr int kWarmUpFrames = 5;
constexpr int kDefaultTimedFrames = 200;
constexpr double kTargetMs = 16.0;

// The program's resource file, open in the resource chain for the run.
class OpenResources {
public:
    explicit OpenResources(const std::filesystem::path& path)
    {
        platform::FileSpec spec;
        spec.path = path;
        file_ = platform::OpenResourceFile(spec, 1);
    }
    OpenResources(const OpenResources&) = delete;
    OpenResources& operator=(const OpenResources&) = delete;
    ~OpenResources()
    {
        if (file_ > 0) {
            platform::CloseResourceFile(file_);
        }
    }
    bool IsOpen() const { return file_ > 0; }

private:
    platform::FileRef file_ = 0;
};

int Run(const std::filesystem::path& planetFile, int timedFrames, bool checkTarget)
{
    planets_bench::Scene scene(planetFile);
    const std::size_t bodies = scene.BodyCount();
    std::printf("%zu bodies (%d asteroids), %d x %d view at %.1f pixels per radian\n", bodies,
                planets_bench::kAsteroidCount, planets_bench::kViewWidth, planets_bench::kViewHeight,
                scene.Projection().GetScale());

    int frame = 0;
    for (; frame < kWarmUpFrames; ++frame) {
        scene.DrawFrame(frame);
    }
    std::vector<double> times;
    std::size_t items = 0;
    std::size_t onScreen = 0;
    for (int timed = 0; timed < timedFrames; ++timed, ++frame) {
        const auto start = std::chrono::steady_clock::now();
        const planets_bench::FrameCounts counts = scene.DrawFrame(frame);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        items += counts.items;
        onScreen += counts.onScreen;
    }
    if (onScreen == 0) {
        std::fprintf(stderr, "no body was drawn\n");
        return 2;
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double percentile95 = times[times.size() * 95 / 100];
    std::printf("draw items per frame: %.1f, %.1f of them on the view\n", static_cast<double>(items) / timedFrames,
                static_cast<double>(onScreen) / timedFrames);
    std::printf("ms per frame: %.3f (95th percentile %.3f)\n", median, percentile95);
    std::printf("cost per body: %.3f us\n", 1000.0 * median / static_cast<double>(bodies));
    const bool missed = median > kTargetMs;
    std::printf("target %.0f ms per frame: %s\n", kTargetMs, missed ? "MISSED" : "met");
    return checkTarget && missed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path dataFolder = std::filesystem::path(argv[0]).parent_path() / "Orvanta Data";
    std::filesystem::path planetFile = dataFolder / "Planets.ssd";
    bool checkTarget = false;
    int timedFrames = kDefaultTimedFrames;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--targets") == 0) {
            checkTarget = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            timedFrames = std::max(1, std::atoi(argv[++i]));
        } else {
            planetFile = argv[i];
        }
    }
    platform::UseOffscreenDisplayUnlessChosen();
    // The toolbox runs, so that the engine's handles are released again.
    gToolboxActive = true;
    const OpenResources resources(dataFolder / "OVData.qtr");
    if (!resources.IsOpen()) {
        std::fprintf(stderr, "cannot open %s\n", (dataFolder / "OVData.qtr").c_str());
        return 2;
    }
    try {
        return Run(planetFile, timedFrames, checkTarget);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", planetFile.c_str(), error.what());
        return 2;
    }
}
