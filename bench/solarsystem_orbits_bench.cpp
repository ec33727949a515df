// Times the orbits and the ground of the planets layer in a 1920 x 1080
// view of the shipped bodies, from the planet file:
// - the child orbits of every body with every shipped body's orbit shown,
//   fast, then enhanced with their markers (paths built and drawn), seen
//   from 3 au above the Sun along the ecliptic's pole on 2024-03-15,
//   gazing at the Sun: one frame is every body's prepare, both passes and
//   release, as the planets layer draws them;
// - the Earth's horizon seen from Boston (3 m) by day, with the compass
//   points and the scenery of the data folder's sets, gazing south 10
//   degrees up with a 90-degree field, through the Earth body's
//   DrawHorizon.
// The bodies are placed once for each view (untimed); each case prints the
// median of 100 timed frames after 5 warm-up frames.
//
// Usage: solarsystem_orbits_bench [PLANET_FILE] [--targets] [--frames N]
//        [--case NAME]
// PLANET_FILE defaults to "Orvanta Data/Planets.ssd" beside the program,
// whose resource file beside it is opened too. With --targets it exits with
// 1 when a median passes its target: 0.3 ms for the fast orbits, 2 ms for
// the enhanced ones and 3 ms for the horizon.

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>

#include "astro/core/constants.h"
#include "astro/planet_surface_location.h"
#include "astro/sky_messages.h"
#include "astro/solar_body.h"
#include "astro/space_location.h"
#include "bench/bench_frame_timing.h"
#include "bench/planet_file_bench_main.h"
#include "bench/planets_bench_scene.h"
#include "graphics/clipped_pen.h"
#include "skydata/horizon/horizon_options.h"
#include "solarsystem/body_draw_state.h"
#include "solarsystem/orbit_outline_tables.h"
#include "solarsystem/orbit_parents.h"
#include "solarsystem/planet_options.h"
#include "solarsystem/scenery_scatter.h"
#include "skydata/horizon/scenery_library.h"

namespace {

constexpr int kWarmUpFrames = 5;
constexpr int kDefaultTimedFrames = 100;
// 2024-03-15 0h UT, and 17h UT (Boston's late morning).
constexpr double kOrbitsJulianDay = 2460384.5;
constexpr double kHorizonJulianDay = 2460384.5 + 17.0 / 24.0;
// 3 au above the Sun along the ecliptic's pole, and a scale that shows
// the orbit of Mars.
constexpr double kHeightAboveTheSun = 3.0;
constexpr double kInnerPlanetsScale = 850.0;
constexpr double kBostonElevation = 3.0;
constexpr double kHorizonGazeAltitude = 10.0 * kRadiansPerDegree;
constexpr double kHorizonGazeAzimuth = std::numbers::pi;
constexpr double kHorizonField = std::numbers::pi / 2.0;

struct OrbitsBenchCase {
    const char* name;
    double targetMs;
    std::function<void(planets_bench::Scene&)> setUp;
    std::function<void(planets_bench::Scene&)> frame;
};

// Every body's orbit shown, the planet set's orbits fast or enhanced with
// every marker.
void ShowEveryOrbit(planets_bench::Scene& scene, bool enhanced)
{
    auto& planets = static_cast<TPlanetOptions&>(*scene.Layer().options);
    planets.enhancedOrbits = enhanced;
    planets.showPericentre = true;
    planets.showAscendingNodes = true;
    planets.showDescendingNodes = true;
    std::function<void(TSolarBody&)> show = [&show](TSolarBody& body) {
        body.SetShowOrbit(true);
        for (std::int32_t index = 1; index <= body.GetChildCount(); ++index) {
            show(*static_cast<TSolarBody*>(body.GetChild(index)));
        }
    };
    show(*scene.State().GetRootBody());
}

// The observer above the Sun, the gaze on it, the bodies placed.
void ViewTheInnerPlanets(planets_bench::Scene& scene)
{
    auto location = std::make_unique<TSpaceLocation>(&scene.State());
    location->SetPositionFromEcliptic(Vector3{0.0, 0.0, kHeightAboveTheSun});
    scene.State().SetLocation(std::move(location));
    scene.State().SetTime(kOrbitsJulianDay);
    scene.Projection().SetScale(kInnerPlanetsScale);
    const Rect16 update{0, 0, planets_bench::kViewHeight, planets_bench::kViewWidth};
    scene.Layer().DrawBodies(scene.View(), scene.Image(), update, false);
    scene.Projection().SetGazeVector(5, scene.State().GetRootBody()->GetDirection(), false);
    scene.Layer().DrawBodies(scene.View(), scene.Image(), update, false);
}

// The child orbits of every body, as the planets layer draws them.
void DrawEveryChildOrbit(planets_bench::Scene& scene, TSolarBody& body, double T)
{
    if (body.GetChildCount() == 0) {
        return;
    }
    PrepareChildOrbits(body, scene.View(), T);
    DrawChildOrbits(body, scene.View(), T, kOrbitsBeyondPass);
    DrawChildOrbits(body, scene.View(), T, kOrbitsInFrontPass);
    ReleaseChildOrbits(body);
    for (std::int32_t index = 1; index <= body.GetChildCount(); ++index) {
        DrawEveryChildOrbit(scene, *static_cast<TSolarBody*>(body.GetChild(index)), T);
    }
}

void DrawOrbitsFrame(planets_bench::Scene& scene)
{
    DrawEveryChildOrbit(scene, *scene.State().GetRootBody(), scene.View().GetClock()->GetDynamicalCenturies());
}

// Boston by day, the local orientation, the gaze south over the horizon,
// the filled horizon with its compass points.
void ViewBostonsHorizon(planets_bench::Scene& scene)
{
    auto location = std::make_unique<TPlanetSurfaceLocation>(&scene.State(), TPlanetSurfaceLocation::kEarthId);
    location->SetLatitude(planets_bench::kLatitude);
    location->SetLongitude(planets_bench::kLongitude, false);
    location->SetElevation(kBostonElevation);
    scene.State().SetLocation(std::move(location));
    scene.State().SetTime(kHorizonJulianDay);
    scene.State().BroadcastMessage(kCmdOrientLocal, nullptr);
    scene.Projection().SetGazeDirection(1, SphericalPosition(kHorizonGazeAzimuth, kHorizonGazeAltitude, 1.0), false);
    scene.Projection().SetScale(planets_bench::kViewWidth / kHorizonField);
    auto& horizon = *scene.Layer().horizonOptions;
    horizon.shown = true;
    horizon.horizonStyle = kHorizonFilled;
    horizon.showCompass = true;
    horizon.showScenery = true;
    horizon.sceneryShadows = true;
    const Rect16 update{0, 0, planets_bench::kViewHeight, planets_bench::kViewWidth};
    scene.Layer().DrawBodies(scene.View(), scene.Image(), update, false);
}

// The Earth's ground, drawn as the body dispatch draws it.
void DrawHorizonFrame(planets_bench::Scene& scene)
{
    TSolarBody& earth = *scene.State().FindBody(kEarthId);
    earth.BeginDrawing(scene.View());
    PrepareBodyDrawing(earth, earth.GetScreenPoint().v, earth.GetScreenPoint().h,
                       scene.View().GetClock()->GetDynamicalCenturies(), false);
    gBodyDrawState.image = &scene.Image();
    earth.DrawHorizon();
    earth.EndDrawing();
}

// The run's scatter built once, as the first horizon drawing builds it.
void BuildSceneryScatter(planets_bench::Scene&)
{
    const TSceneryScatter scatter(TSceneryScatter::kPlaceCount, TSceneryScatter::kSeed);
    if (scatter.Capacity() != TSceneryScatter::kPlaceCount) {
        std::printf("the scenery scatter could not be built\n");
    }
}

int Run(const PlanetFileBenchArguments& arguments)
{
    InitOrbitOutlineTables();
    // Boston's ground shows the scenery set its location carries.
    TSceneryLibrary library(arguments.dataFolder / "Scenery Sets");
    platform::ScopedInstall<TSceneryLibraryInterface> installedLibrary(&library);
    planets_bench::Scene scene(arguments.planetFile, 0);
    gSkyPen.SetClipRect(LongRect(0, 0, planets_bench::kViewHeight, planets_bench::kViewWidth));
    std::printf("%zu bodies, %d x %d view, %zu scenery sets\n", scene.BodyCount(), planets_bench::kViewWidth,
                planets_bench::kViewHeight, library.SetCount());
    const OrbitsBenchCase cases[] = {
        {"fast orbits",
         0.3,
         [](planets_bench::Scene& s) {
             ShowEveryOrbit(s, false);
             ViewTheInnerPlanets(s);
         },
         DrawOrbitsFrame},
        {"enhanced orbits",
         2.0,
         [](planets_bench::Scene& s) {
             ShowEveryOrbit(s, true);
             ViewTheInnerPlanets(s);
         },
         DrawOrbitsFrame},
        {"horizon", 3.0, ViewBostonsHorizon, DrawHorizonFrame},
        {"scenery scatter", 1.0, [](planets_bench::Scene&) {}, BuildSceneryScatter},
    };
    bool missed = false;
    for (const OrbitsBenchCase& c : cases) {
        if (arguments.onlyCase != nullptr && std::strcmp(arguments.onlyCase, c.name) != 0) {
            continue;
        }
        c.setUp(scene);
        const double median = MedianMilliseconds(kWarmUpFrames, arguments.timedCount, [&] { c.frame(scene); });
        std::printf("%s: %.3f ms per frame (target %.1f ms)\n", c.name, median, c.targetMs);
        missed = missed || median > c.targetMs;
    }
    if (arguments.checkTargets && missed) {
        std::printf("a median is above its target\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const PlanetFileBenchArguments arguments = ParsePlanetFileBenchArguments(argc, argv, "--frames", kDefaultTimedFrames);
    return RunPlanetFileBench(arguments, [&] { return Run(arguments); });
}
