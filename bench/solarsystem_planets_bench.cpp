// Times the planets layer's drawing pass: the bodies of the planet file
// plus 2,000 main-belt asteroids made in memory, seen from Boston in a
// 1920 x 1080 view at the smallest scale of the full-sky zoom (local
// orientation, gaze south 30 degrees up), the star limit raised by +600.
// Each frame is an hour after the last, so that every body's position is
// computed again; a frame is DrawBodies then Draw. Two cases: the planet
// set's default options (no labels), and names and symbols beside every
// body drawn, measured against the target for comparison only. Prints per
// case the median and the 95th percentile of 200 timed frames after 5
// warm-up frames, the draw items per frame and the cost per body (the
// median over the bodies of the tree).
//
// Usage: solarsystem_planets_bench [PLANET_FILE] [--targets] [--frames N]
//        [--case NAME]
// PLANET_FILE defaults to "Orvanta Data/Planets.ssd" beside the program,
// whose resource file beside it is opened too. With --targets it exits
// with 1 when the default case's median passes 16 ms per frame. --frames
// sets the number of timed frames and --case runs only the named case
// (such as "names and symbols"), for profiling.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "bench/planet_file_bench_main.h"
#include "bench/planets_bench_scene.h"

namespace {

constexpr int kWarmUpFrames = 5;
constexpr int kDefaultTimedFrames = 200;
constexpr double kTargetMs = 16.0;

struct BenchCase {
    const char* name;
    bool labels;
    // Whether --targets holds the case to the target; the labels case is
    // measured against it for comparison only.
    bool targeted;
};

// Times one case; answers whether its median passes the target, or throws
// when no body was drawn.
bool TimeCase(planets_bench::Scene& scene, const BenchCase& c, int timedFrames)
{
    scene.ShowLabels(c.labels);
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
        throw std::runtime_error("no body was drawn");
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double percentile95 = times[times.size() * 95 / 100];
    std::printf("%s:\n", c.name);
    std::printf("  draw items per frame: %.1f, %.1f of them on the view\n", static_cast<double>(items) / timedFrames,
                static_cast<double>(onScreen) / timedFrames);
    std::printf("  ms per frame: %.3f (95th percentile %.3f; target %.0f ms%s)\n", median, percentile95, kTargetMs,
                c.targeted ? "" : ", for comparison only");
    std::printf("  cost per body: %.3f us\n", 1000.0 * median / static_cast<double>(scene.BodyCount()));
    return c.targeted && median > kTargetMs;
}

int Run(const std::filesystem::path& planetFile, int timedFrames, bool checkTargets, const char* onlyCase)
{
    planets_bench::Scene scene(planetFile);
    std::printf("%zu bodies (%d asteroids), %d x %d view at %.1f pixels per radian\n", scene.BodyCount(),
                planets_bench::kAsteroidCount, planets_bench::kViewWidth, planets_bench::kViewHeight,
                scene.Projection().GetScale());
    const BenchCase cases[] = {
        {"default options", false, true},
        {"names and symbols", true, false},
    };
    bool missed = false;
    for (const BenchCase& c : cases) {
        if (onlyCase == nullptr || std::strcmp(onlyCase, c.name) == 0) {
            missed = TimeCase(scene, c, timedFrames) || missed;
        }
    }
    if (checkTargets && missed) {
        std::printf("a median is above its target\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const PlanetFileBenchArguments arguments = ParsePlanetFileBenchArguments(argc, argv, "--frames", kDefaultTimedFrames);
    return RunPlanetFileBench(arguments, [&] {
        return Run(arguments.planetFile, arguments.timedCount, arguments.checkTargets, arguments.onlyCase);
    });
}
