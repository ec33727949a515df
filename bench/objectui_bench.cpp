// Times the finder and the information windows over the built data folder's
// sky, seen from Boston at 2024-03-15 02:00 UT in a 1280 x 800 sky view with
// the horizon hidden (so that no find asks about it):
// - finds from the start without the Find dialog, each the median of 20:
//   "SIRIUS", "M42", "MARS", "ORION", "NGC 7000" and "SAO 151881" (target
//   30 ms each), and "XYZZY", which matches nothing and so walks every name
//   of every layer, its note answered at once (target 150 ms);
// - the opening of each found object's information window to its first
//   complete drawing, with the 167 x 144 viewport and the rise-set search,
//   the median of 20 (target 100 ms);
// - the resident memory that twenty open windows of twenty objects add, per
//   window (target 4 MB).
//
// Usage: objectui_bench [DATA_FOLDER] [--frames N] [--targets]
// DATA_FOLDER defaults to the "Orvanta Data" beside the program; N (20) is
// the number of timed runs of each case. With --targets it exits with 1
// when a figure passes its target.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/program/program_registrar.h"
#include "astro/ports/preference_records.h"
#include "bench/bench_frame_timing.h"
#include "bench/sky_view_window.h"
#include "framework/controls/control.h"
#include "framework/core/pascal_string.h"
#include "framework/windows/dialog_handler.h"
#include "framework/windows/window.h"
#include "objectui/finder.h"
#include "objectui/info_window_list.h"
#include "objectui/object_ui_services.h"
#include "platform/event_pump.h"
#include "platform/installed.h"
#include "skyview/action_makers_installation.h"
#include "skydata/horizon/horizon_options.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

constexpr std::int16_t kBenchSkyWidth = 1280;
constexpr std::int16_t kBenchSkyHeight = 800;
constexpr int kDefaultTimedRuns = 20;
constexpr int kFindWarmUpRuns = 2;
constexpr double kFindTargetMs = 30.0;
constexpr double kWalkEverythingTargetMs = 150.0;
constexpr double kOpenTargetMs = 100.0;
constexpr double kMegabytesPerWindowTarget = 4.0;
constexpr int kOpenWindows = 20;
// 2024-03-15 02:00 UT.
constexpr double kBostonEveningDay = 2460384.5 + 2.0 / 24.0;

// Answers each alert the finder shows as soon as its loop asks for events:
// the OK button of the front window, the last of the window list.
class BenchAlertAnswerer final : public platform::EventSource {
public:
    BenchAlertAnswerer() { platform::SetEventSourceForTesting(this); }
    ~BenchAlertAnswerer() override { platform::SetEventSourceForTesting(nullptr); }
    BenchAlertAnswerer(const BenchAlertAnswerer&) = delete;
    BenchAlertAnswerer& operator=(const BenchAlertAnswerer&) = delete;

    bool ProcessPending() override
    {
        const LArray& windows = LWindow::GetWindowList();
        LWindow* front = nullptr;
        if (windows.Count() > 0 && windows.GetItem(windows.Count(), &front) && front != nullptr) {
            if (auto* ok = dynamic_cast<LControl*>(front->FindPaneByID(LDialogHandler::kMsgOK))) {
                ok->SimulateHotSpotClick(1);
                return true;
            }
        }
        return false;
    }
    void WaitForEvents(std::int32_t /*milliseconds*/) override {}
};

bool Judge(const char* what, double figure, const char* unit, double target, bool checkTarget)
{
    std::printf("%s: %.2f %s (target %.1f)\n", what, figure, unit, target);
    if (!IsFinitePositive(figure)) {
        std::printf("%s: not a finite positive number\n", what);
        return false;
    }
    if (checkTarget && figure > target) {
        std::printf("%s: passed the target\n", what);
        return false;
    }
    return true;
}

// A find from the start of the name, jumping without magnifying.
void FindFromStart(TSkyView& view, const char* name)
{
    const FindOptions jump {false, false};
    TFinder::Instance().SearchForName(view, LPascalString255(name), false, &jump);
}

int TimeFinderAndWindows(const TimedBenchArguments& arguments, SkyViewSceneWindow& sky)
{
    TSkyView& view = sky.SkyView();
    sky.ShowAndDraw();
    SetActiveSkyView(&view);
    const BenchAlertAnswerer answerer;
    // The first search builds the Find dialog, hidden; built here, it stays
    // out of the timings.
    TFinder::Instance().GetFindDialog();
    bool met = true;

    struct FoundObject {
        std::string name;
        std::unique_ptr<TSkyObjectSelection> object;
    };
    std::vector<FoundObject> found;
    for (const char* name : {"SIRIUS", "M42", "MARS", "ORION", "NGC 7000", "SAO 151881"}) {
        const double median = MedianMilliseconds(kFindWarmUpRuns, arguments.timedRuns,
                                                 [&view, name] { FindFromStart(view, name); });
        met = Judge((std::string("find ") + name).c_str(), median, "ms median", kFindTargetMs, arguments.targets)
              && met;
        if (view.GetViewSelection() == nullptr) {
            std::printf("find %s: nothing found\n", name);
            met = false;
            continue;
        }
        found.push_back({name, view.GetViewSelection()->Clone()});
    }
    const double everything = MedianMilliseconds(kFindWarmUpRuns, arguments.timedRuns,
                                                 [&view] { FindFromStart(view, "XYZZY"); });
    met = Judge("find XYZZY (every name)", everything, "ms median", kWalkEverythingTargetMs, arguments.targets)
          && met;

    for (const FoundObject& entry : found) {
        std::vector<double> times;
        for (int run = 0; run < arguments.timedRuns; ++run) {
            const auto start = std::chrono::steady_clock::now();
            entry.object->OpenInfoWindow(nullptr);
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (info_window_list::OpenWindows().empty()) {
                std::printf("open %s: no window\n", entry.name.c_str());
                met = false;
                break;
            }
            info_window_list::DeleteAll();
        }
        if (!times.empty()) {
            met = Judge(("open window of " + entry.name).c_str(), MedianOf(times), "ms median", kOpenTargetMs,
                        arguments.targets)
                  && met;
        }
    }

    // Twenty objects: the stars and other objects whose names hold "A".
    std::vector<std::unique_ptr<TSkyObjectSelection>> objects;
    const FindOptions jump {false, false};
    TFinder::Instance().SearchForName(view, LPascalString255("A"), false, &jump);
    while (view.GetViewSelection() != nullptr && static_cast<int>(objects.size()) < kOpenWindows) {
        objects.push_back(view.GetViewSelection()->Clone());
        TFinder::Instance().SearchForName(view, LPascalString255("A"), true, &jump);
    }
    const double before = ResidentMegabytes();
    for (const std::unique_ptr<TSkyObjectSelection>& object : objects) {
        object->OpenInfoWindow(nullptr);
    }
    const double after = ResidentMegabytes();
    const std::size_t open = info_window_list::OpenWindows().size();
    std::printf("open windows: %zu, resident %.1f MB before, %.1f MB after\n", open, before, after);
    if (open < static_cast<std::size_t>(kOpenWindows)) {
        std::printf("fewer than %d windows opened\n", kOpenWindows);
        met = false;
    } else {
        met = Judge("memory per window", (after - before) / static_cast<double>(open), "MB",
                    kMegabytesPerWindowTarget, arguments.targets)
              && met;
    }
    info_window_list::DeleteAll();
    SetActiveSkyView(nullptr);
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const TimedBenchArguments arguments = ParseTimedBenchArguments(argc, argv, kDefaultTimedRuns);
    return RunSceneBench(arguments.folder, [&] {
        const SkyViewSceneProgram program(arguments.folder);
        if (!program.IsRead()) {
            std::fprintf(stderr, "no planet data in %s\n", arguments.folder.c_str());
            return 2;
        }
        RegisterProgramClasses();
        // A find is an undoable step of the sky.
        SkyViewActionMakersInstallation::InstallForTheRun();
        std::printf("CPU: %s\n", ProcessorModel().c_str());
        PreferenceRecords records;
        const platform::ScopedInstall<PreferenceRecords> installedRecords(&records);
        const TObjectUIServices services;

        auto state = std::make_unique<TSkyState>(nullptr);
        SkyViewScene scene;
        scene.latitude = 42.3601;
        scene.longitude = -71.0589;
        scene.julianDay = kBostonEveningDay;
        PutSceneIntoSky(*state, scene);
        if (state->IsHorizonShown()) {
            state->ObeyCommand(kHorizonCommand, nullptr);
        }
        SkyViewSceneWindow sky(*state, scene, kBenchSkyWidth, kBenchSkyHeight, "Finder Sky");
        if (!sky.IsOpen()) {
            std::fprintf(stderr, "cannot write the window's template\n");
            return 2;
        }
        return TimeFinderAndWindows(arguments, sky);
    });
}
