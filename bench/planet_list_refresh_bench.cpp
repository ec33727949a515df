// Times the planet list over the built planet database with 1,000 small user
// bodies around the Sun made as the Planets palette makes them
// (MakeUserCopy), in a sky on the Earth (the winter evening south from
// Munich, 1280 x 800 view): RefreshShading with nothing changed, which runs
// after every screen drawing of the active sky, and a full Rebuild with the
// list's drawing. 20 warm-up runs of each, then the timed ones.
//
// Prints "refresh shading: <median> ms median, ..." and "rebuild: <median>
// ms median, ..." and the processor's model.
//
// Usage: planet_list_refresh [DATA_FOLDER] [--frames N] [--targets]
// DATA_FOLDER defaults to the "Orvanta Data" beside the program; N (500) is
// the number of timed runs of each. With --targets it exits with 1 when a
// median passes its target: 0.5 ms for the refresh, 20 ms for the rebuild.

#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "astro/planet_database.h"
#include "astro/ports/planet_database.h"
#include "astro/solar_body_record.h"
#include "bench/bench_data_folder_main.h"
#include "bench/bench_frame_timing.h"
#include "bench/sky_view_window.h"
#include "framework/application/framework_registrar.h"
#include "framework/widgets/widget_registrar.h"
#include "framework/windows/window.h"
#include "palettes/palette_registrar.h"
#include "palettes/planet_list_pane.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

constexpr std::int16_t kSkyWidth = 1280;
constexpr std::int16_t kSkyHeight = 800;
constexpr std::int16_t kListWidth = 200;
constexpr std::int16_t kListHeight = 600;
constexpr int kUserBodies = 1000;
constexpr int kWarmUpRuns = 20;
constexpr int kDefaultTimedRuns = 500;
constexpr double kRefreshTargetMs = 0.5;
constexpr double kRebuildTargetMs = 20.0;

// Adds the user bodies under the Sun, before any sky makes its bodies.
bool AddUserBodies()
{
    TPlanetDatabase* database = PlanetDatabase();
    TSolarBodyRecord* sun = database != nullptr ? database->GetRoot() : nullptr;
    if (sun == nullptr) {
        return false;
    }
    TSolarBodyRecord* roots[] = {sun};
    for (int i = 0; i < kUserBodies; ++i) {
        TSolarBodyRecord* body = TSolarBodyRecord::MakeUserCopy(*sun, roots).release();
        body->SetHidden(false);
        body->SetParent(sun);
    }
    sun->SetChildrenListed(true);
    return true;
}


int TimeList(const TimedBenchArguments& arguments)
{
    const SkyViewSceneProgram sky(arguments.folder);
    if (!sky.IsRead() || !AddUserBodies()) {
        std::fprintf(stderr, "no planet data in %s\n", arguments.folder.c_str());
        return 2;
    }
    std::printf("CPU: %s\n", ProcessorModel().c_str());
    auto state = std::make_unique<TSkyState>(nullptr);
    const SkyViewScene scene = WinterSouthScene();
    PutSceneIntoSky(*state, scene);
    SkyViewSceneWindow skyWindow(*state, scene, kSkyWidth, kSkyHeight, "Planet List Sky");
    SkyViewSceneWindowOf<TPlanetListPane> listWindow(
        kListWidth, kListHeight, "Planets",
        [](const SPaneInfo& pane, const SViewInfo& view) { return new TPlanetListPane(pane, view); });
    if (!skyWindow.IsOpen() || !listWindow.IsOpen()) {
        std::fprintf(stderr, "cannot write the windows' templates\n");
        return 2;
    }
    skyWindow.ShowAndDraw();
    SetActiveSkyView(&skyWindow.SkyView());
    TPlanetListPane& list = listWindow.SkyView();
    list.FollowActiveSkyView();
    listWindow.ShowAndDraw();
    if (list.CountStoredRows() < static_cast<TableIndexT>(kUserBodies)) {
        std::fprintf(stderr, "the list holds %u rows\n", static_cast<unsigned>(list.CountStoredRows()));
        SetActiveSkyView(nullptr);
        return 2;
    }

    const int warmUp = arguments.WarmUpRunsOr(kWarmUpRuns);
    const TimingSpread refresh =
        SpreadOf(TimedRunsMilliseconds(warmUp, arguments.timedRuns, [&list] { list.RefreshShading(); }), 0.99);
    const TimingSpread rebuild = SpreadOf(TimedRunsMilliseconds(warmUp, arguments.timedRuns,
                                                                [&list, &listWindow] {
                                                                    list.Rebuild();
                                                                    listWindow.Window().UpdatePort();
                                                                }),
                                          0.99);
    SetActiveSkyView(nullptr);
    const bool refreshMet = ReportSpreadAgainstTarget("refresh shading", refresh, "p99", kRefreshTargetMs, arguments.targets);
    const bool rebuildMet = ReportSpreadAgainstTarget("rebuild", rebuild, "p99", kRebuildTargetMs, arguments.targets);
    return refreshMet && rebuildMet ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const TimedBenchArguments arguments = ParseTimedBenchArguments(argc, argv, kDefaultTimedRuns);
    return RunSceneBench(arguments.folder, [&] {
        RegisterFrameworkClasses();
        RegisterWidgetClasses();
        RegisterPaletteClasses();
        return TimeList(arguments);
    });
}
