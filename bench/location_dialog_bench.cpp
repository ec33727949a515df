// Times the Location dialog over the built data, its place list seeded from
// the shipped city table (no location database), on a sky at Calgary:
// opening the dialog to its first full drawing (the layout, the "View
// From:" popup, the Earth's place list and the map scaled for the pane),
// a switch of the popup from the Earth to the Moon and back with the
// drawing after each, and one step of a drag on the map (the location
// moved, the editor and the list told, the ring drawn anew). 5 warm-up
// runs of each, then the timed ones.
//
// Prints "open: <median> ms median, ...", "switch: ..." (per switch) and
// "drag step: ...", the first opening (which makes the map the later ones
// find) and the processor's model.
//
// Usage: location_dialog_bench [DATA_FOLDER] [--frames N] [--targets]
// DATA_FOLDER defaults to the "Orvanta Data" beside the program; N (50) is
// the number of timed runs of each. With --targets it exits with 1 when a
// median passes its target: 150 ms to open, 60 ms a switch, 5 ms a drag
// step.

#include <cstdio>
#include <memory>

#include "app/program/program_registrar.h"
#include "astro/core/constants.h"
#include "astro/planet_surface_location.h"
#include "bench/bench_data_folder_main.h"
#include "bench/bench_frame_timing.h"
#include "bench/sky_view_window.h"
#include "framework/panes/view.h"
#include "palettes/location_dialog.h"
#include "palettes/location_panels.h"
#include "palettes/planet_popup.h"
#include "palettes/surface_map_pane.h"
#include "platform/deferred_destruction.h"
#include "skyview/sky_state.h"

namespace {

constexpr int kWarmUpRuns = 5;
constexpr int kDefaultTimedRuns = 50;
constexpr double kOpenTargetMs = 150.0;
constexpr double kSwitchTargetMs = 60.0;
constexpr double kDragStepTargetMs = 5.0;
constexpr double kCalgaryLatitude = 51.05;
constexpr double kCalgaryLongitude = -114.083;
// The drag runs back and forth over this many map pixels.
constexpr int kDragSpan = 40;

// A drag on the map driven one step at a time, as the tracking loop runs
// a step in which the mouse moved.
class BenchMapDrag : public TSurfaceMapTracker {
public:
    BenchMapDrag(TPlanetSurfaceLocation& location, TSurfaceMapPane& pane, platform::ToolboxPoint anchor)
        : TSurfaceMapTracker(location, pane, anchor), pane_(pane), last_(anchor)
    {
        pane_.FocusDraw();
        Begin();
        SetFeedbackColour();
    }

    void Step(platform::ToolboxPoint point)
    {
        pane_.FocusDraw();
        Continue(GetAnchor(), point, true);
        BeginXorDrawing();
        DrawFeedback(GetAnchor(), last_);
        DrawFeedback(GetAnchor(), point);
        EndXorDrawing();
        last_ = point;
    }

private:
    LView& pane_;
    platform::ToolboxPoint last_;
};

int TimeDialog(const TimedBenchArguments& arguments)
{
    const SkyViewSceneProgram sky(arguments.folder);
    if (!sky.IsRead()) {
        std::fprintf(stderr, "no sky data in %s\n", arguments.folder.c_str());
        return 2;
    }
    std::printf("CPU: %s\n", ProcessorModel().c_str());
    auto state = std::make_unique<TSkyState>(nullptr);
    PutSceneIntoSky(*state, WinterSouthScene());
    auto* calgary = dynamic_cast<TPlanetSurfaceLocation*>(state->GetViewingLocation());
    TSolarBody* earth = state->FindBody(TPlanetSurfaceLocation::kEarthId);
    TSolarBody* moon = state->FindBody(TPlanetSurfaceLocation::kMoonId);
    if (calgary == nullptr || earth == nullptr || moon == nullptr) {
        std::fprintf(stderr, "the sky lacks the Earth or the Moon\n");
        return 2;
    }
    calgary->SetLatitude(kCalgaryLatitude * kRadiansPerDegree);
    calgary->SetLongitude(kCalgaryLongitude * kRadiansPerDegree, false);

    const int warmUp = arguments.WarmUpRunsOr(kWarmUpRuns);
    const auto openAndDraw = [&state] {
        TLocationDialog* dialog = TLocationDialog::Open(*state);
        dialog->UpdatePort();
        delete dialog;
    };
    // The first opening decodes and scales the Earth's map, which later
    // ones find made.
    const double firstOpen = TimedRunsMilliseconds(0, 1, openAndDraw).front();
    const TimingSpread open = SpreadOf(TimedRunsMilliseconds(warmUp, arguments.timedRuns, openAndDraw), 0.95);

    std::unique_ptr<TLocationDialog> dialog(TLocationDialog::Open(*state));
    dialog->UpdatePort();
    TPlanetPopup& popup = *dialog->GetPopup();
    const std::int16_t earthItem = popup.ItemOfBody(earth);
    const std::int16_t moonItem = popup.ItemOfBody(moon);
    const TimingSpread switches = SpreadOf(TimedRunsMilliseconds(warmUp, arguments.timedRuns,
                                                                 [&] {
                                                                     popup.SetValue(moonItem);
                                                                     dialog->UpdatePort();
                                                                     popup.SetValue(earthItem);
                                                                     dialog->UpdatePort();
                                                                 }),
                                           0.95);

    auto* panel = dynamic_cast<TPlanetPanel*>(dialog->GetPanel());
    auto* surface = dynamic_cast<TPlanetSurfaceLocation*>(dialog->GetCurrentLocation());
    if (panel == nullptr || panel->GetMap() == nullptr || surface == nullptr) {
        std::fprintf(stderr, "the dialog shows no surface panel\n");
        return 2;
    }
    const platform::ToolboxRect ring = panel->GetMap()->ComputeMarkerRect();
    const platform::ToolboxPoint anchor {static_cast<std::int16_t>((ring.top + ring.bottom) / 2),
                                         static_cast<std::int16_t>((ring.left + ring.right) / 2)};
    BenchMapDrag drag(*surface, *panel->GetMap(), anchor);
    int step = 0;
    const TimingSpread dragSteps = SpreadOf(TimedRunsMilliseconds(warmUp, arguments.timedRuns,
                                                                  [&] {
                                                                      ++step;
                                                                      const int offset = step % (2 * kDragSpan);
                                                                      const int h = offset < kDragSpan
                                                                                        ? offset
                                                                                        : 2 * kDragSpan - offset;
                                                                      drag.Step({anchor.v, static_cast<std::int16_t>(
                                                                                               anchor.h + h)});
                                                                  }),
                                            0.95);
    dialog.reset();
    platform::DestroyDeferredObjects();

    const TimingSpread perSwitch {switches.median / 2.0, switches.tail / 2.0, switches.max / 2.0};
    std::printf("first open, its map made: %.3f ms\n", firstOpen);
    const bool openMet = ReportSpreadAgainstTarget("open", open, "p95", kOpenTargetMs, arguments.targets);
    const bool switchMet = ReportSpreadAgainstTarget("switch", perSwitch, "p95", kSwitchTargetMs, arguments.targets);
    const bool dragMet = ReportSpreadAgainstTarget("drag step", dragSteps, "p95", kDragStepTargetMs, arguments.targets);
    return openMet && switchMet && dragMet ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const TimedBenchArguments arguments = ParseTimedBenchArguments(argc, argv, kDefaultTimedRuns);
    return RunSceneBench(arguments.folder, [&] {
        RegisterProgramClasses();
        return TimeDialog(arguments);
    });
}
