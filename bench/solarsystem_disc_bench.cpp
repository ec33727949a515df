// Times full textured discs drawn by the planets layer into a 1920 x 1080
// image, from the shipped planet file and its picture companion, on one
// core: Jupiter in phase style 5 at 400, 800 and 1600 pixels across,
// Saturn's globe at 800 pixels with its textured rings, and the waxing
// gibbous Moon at 1000 pixels in phase style 3 (the dithered terminator).
// Each case turns the view onto its body at the scale that gives the disc
// its size, draws once to warm up (loading the body's maps, printed apart),
// then prints the median of 100 redraws (DrawBodies then Draw). Apart from
// the discs it times the first load of the Moon's 2048 x 1024 map into a
// fresh texture.
//
// Usage: solarsystem_disc_bench [PLANET_FILE] [--targets] [--draws N]
//        [--case NAME]
// PLANET_FILE defaults to "Orvanta Data/Planets.ssd" beside the program,
// whose resource file beside it is opened too. With --targets it exits
// with 1 when a median or the map load passes its target. --draws sets the
// number of timed draws and --case runs only the named case, for
// profiling.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "astro/frame_codes.h"
#include "astro/solar_body.h"
#include "astro/solar_body_record.h"
#include "bench/bench_frame_timing.h"
#include "bench/planet_file_bench_main.h"
#include "bench/planets_bench_scene.h"
#include "graphics/body_texture.h"

namespace {

constexpr int kDefaultTimedDraws = 100;
constexpr int kWarmUpDraws = 1;
// The scale is refined this many times once the body is in view, as its
// direction and size settle at the new scale.
constexpr int kAimingPasses = 3;
// 2024-01-01 0h UT: Jupiter and Saturn in the evening sky.
constexpr double kPlanetsJulianDay = 2460310.5;
// 2024-03-21 0h UT: a waxing gibbous Moon.
constexpr double kGibbousMoonJulianDay = 2460390.5;
constexpr std::int32_t kJupiterBodyId = 9;
constexpr std::int32_t kSaturnBodyId = 17;
// The quality the Moon map is loaded at, and the target of its first load.
constexpr std::uint8_t kMapQuality = 2;
constexpr double kMapLoadTargetMs = 150.0;

struct DiscCase {
    const char* name;
    std::int32_t bodyId;
    double julianDay;
    double discPixels;
    std::int16_t phaseStyle;
    double targetMs;
};

constexpr DiscCase kDiscCases[] = {
    {"Jupiter at 400 px, phase style 5", kJupiterBodyId, kPlanetsJulianDay, 400.0, kPhaseGradualBest, 2.0},
    {"Jupiter at 800 px, phase style 5", kJupiterBodyId, kPlanetsJulianDay, 800.0, kPhaseGradualBest, 6.0},
    {"Jupiter at 1600 px, phase style 5", kJupiterBodyId, kPlanetsJulianDay, 1600.0, kPhaseGradualBest, 20.0},
    {"Saturn's globe at 800 px with its rings", kSaturnBodyId, kPlanetsJulianDay, 800.0, kPhaseGradualBest, 10.0},
    {"the gibbous Moon at 1000 px, phase style 3", kMoonId, kGibbousMoonJulianDay, 1000.0, kPhaseGradualGood, 8.0},
};

// One redraw of the view: the draw list collected and drawn, at the
// scene's current time.
bool DrawView(planets_bench::Scene& scene, std::int32_t bodyId)
{
    const Rect16 update{0, 0, planets_bench::kViewHeight, planets_bench::kViewWidth};
    TPlanetsLayer& layer = scene.Layer();
    layer.DrawBodies(scene.View(), scene.Image(), update, false);
    bool onScreen = false;
    if (const TBodyDrawList* list = layer.GetDrawList(); list != nullptr) {
        onScreen = std::any_of(list->begin(), list->end(), [bodyId](const TBodyDrawItem& item) {
            return item.onScreen && item.body->GetId() == bodyId;
        });
    }
    layer.Draw(scene.View(), scene.Image(), update, false);
    return onScreen;
}

// Turns the view onto the case's body at the time, at the scale that makes
// its disc the case's size. Only the draw list is collected, so that the
// warm-up draw is the first to load the body's maps.
TSolarBody& AimAt(planets_bench::Scene& scene, const DiscCase& c)
{
    scene.State().SetTime(c.julianDay);
    TSolarBody* body = scene.State().FindBody(c.bodyId);
    if (body == nullptr) {
        throw std::runtime_error(std::string("no body for ") + c.name);
    }
    TSkyProjection& projection = scene.Projection();
    const Rect16 update{0, 0, planets_bench::kViewHeight, planets_bench::kViewWidth};
    for (int pass = 0; pass < kAimingPasses; ++pass) {
        scene.Layer().DrawBodies(scene.View(), scene.Image(), update, false);
        projection.SetScale(c.discPixels / body->GetAngularDiameter());
        projection.SetGazeVector(kFrameEquatorOfDate, body->GetDirection(), false);
        scene.State().SetTime(c.julianDay);
    }
    return *body;
}

// Times one case; answers whether its median passes the target.
bool TimeCase(planets_bench::Scene& scene, const DiscCase& c, int timedDraws)
{
    auto& planets = static_cast<TPlanetOptions&>(*scene.Layer().options);
    planets.phaseStyle = c.phaseStyle;
    planets.renderedSurface = true;
    TSolarBody& body = AimAt(scene, c);
    const auto start = std::chrono::steady_clock::now();
    if (!DrawView(scene, c.bodyId)) {
        throw std::runtime_error(std::string("the body is not on the view: ") + c.name);
    }
    const double firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double median = MedianMilliseconds(kWarmUpDraws - 1, timedDraws, [&] { DrawView(scene, c.bodyId); });
    std::printf("%s:\n", c.name);
    std::printf("  disc %.0f px across (%.1f pixels per radian)\n",
                body.GetAngularDiameter() * scene.Projection().GetScale(), scene.Projection().GetScale());
    std::printf("  warm-up draw: %.3f ms, the maps' load about %.3f ms of it\n", firstMs,
                std::max(0.0, firstMs - median));
    std::printf("  ms per draw: %.3f (target %.0f ms)\n", median, c.targetMs);
    return median > c.targetMs;
}

// Times the first load of the Moon's map into a texture made afresh, so
// that nothing of the discs' loads is reused; answers whether it passes
// the target.
bool TimeMapLoad(planets_bench::Scene& scene)
{
    TSolarBody* moon = scene.State().FindBody(kMoonId);
    const auto* shipped =
        moon != nullptr ? dynamic_cast<const TBodyTexture*>(moon->GetRecord()->GetTexture()) : nullptr;
    if (shipped == nullptr) {
        throw std::runtime_error("the Moon has no texture");
    }
    TBodyTexture fresh(shipped->SurfaceTextureId(), shipped->AlternateTextureId());
    const auto start = std::chrono::steady_clock::now();
    const bool loaded = fresh.LoadSurface(kMapQuality, &scene.Image());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!loaded) {
        throw std::runtime_error("the Moon's map does not load");
    }
    std::printf("first load of the Moon's %d x %d map: %.3f ms (target %.0f ms)\n", fresh.LastFullWidth(),
                fresh.LastFullHeight(), ms, kMapLoadTargetMs);
    fresh.Release();
    return ms > kMapLoadTargetMs;
}

int Run(const std::filesystem::path& planetFile, int timedDraws, bool checkTargets, const char* onlyCase)
{
    planets_bench::Scene scene(planetFile, 0);
    std::printf("%d x %d image, median of %d draws after %d warm-up\n", planets_bench::kViewWidth,
                planets_bench::kViewHeight, timedDraws, kWarmUpDraws);
    bool missed = false;
    if (onlyCase == nullptr) {
        missed = TimeMapLoad(scene);
    }
    for (const DiscCase& c : kDiscCases) {
        if (onlyCase == nullptr || std::strcmp(onlyCase, c.name) == 0) {
            missed = TimeCase(scene, c, timedDraws) || missed;
        }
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
    const PlanetFileBenchArguments arguments = ParsePlanetFileBenchArguments(argc, argv, "--draws", kDefaultTimedDraws);
    return RunPlanetFileBench(arguments, [&] {
        return Run(arguments.planetFile, arguments.timedCount, arguments.checkTargets, arguments.onlyCase);
    });
}
