// Times what the Time palette does for each step of a running clock: the
// active sky's TimeChanged reloads the date and time display from the sky's
// clock, and the update that follows draws the display into its offscreen
// image and copies that into the palette's backing image. The palette is
// built from its layout in the program's resource file beside a 1280 x 800
// sky view of the built data folder (the winter evening south from Munich),
// the view's time flowing forward by its default step. Each timed run
// advances the clock by one step outside the timing, then times the
// TimeChanged and the palette's update. 100 warm-up runs, then the timed
// ones.
//
// Prints "time changed: <median> ms median, <p99> ms p99, <max> ms max" and
// the processor's model.
//
// Usage: time_palette_tick [DATA_FOLDER] [--frames N] [--limit-ms L]
// DATA_FOLDER defaults to the "Orvanta Data" beside the program; N (10,000)
// is the number of timed steps. With --limit-ms it exits with 1 when the
// median passes L (the target is 0.5 ms, a small share of a running sky's
// 16 ms frame).

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "astro/core/calendar.h"
#include "astro/ports/time_palette.h"
#include "astro/sky_messages.h"
#include "astro/time_flow.h"
#include "bench/bench_data_folder_main.h"
#include "bench/bench_frame_timing.h"
#include "bench/sky_view_window.h"
#include "framework/application/framework_registrar.h"
#include "framework/widgets/widget_registrar.h"
#include "framework/windows/window.h"
#include "palettes/date_time_display.h"
#include "palettes/palette_registrar.h"
#include "palettes/time_palette.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int16_t kSkyWidth = 1280;
constexpr std::int16_t kSkyHeight = 800;
constexpr int kWarmUpSteps = 100;
constexpr int kDefaultTimedSteps = 10000;
constexpr double kTargetMs = 0.5;

int TimeClockSteps(SkyViewSceneWindow& skyWindow, const TimedBenchArguments& arguments)
{
    TSkyView& view = skyWindow.SkyView();
    skyWindow.ShowAndDraw();
    SetActiveSkyView(&view);

    // The palette follows the active sky view from its creation on.
    const std::unique_ptr<LWindow> paletteWindow(CreateWindow(TTimePalette::kLayoutId, nullptr));
    auto* palette = dynamic_cast<TTimePalette*>(paletteWindow.get());
    if (palette == nullptr || TimePalette() != palette || palette->GetDateTimeDisplay() == nullptr) {
        std::fprintf(stderr, "layout %d builds no Time palette\n", TTimePalette::kLayoutId);
        SetActiveSkyView(nullptr);
        return 2;
    }
    palette->Show();
    palette->UpdatePort();

    TTimeFlow& flow = *view.GetSkyStateObject().GetTimeFlow();
    flow.SetFlowMode(kFlowForward, false);
    double stepLength = 0.0;
    std::int32_t stepCount = 0;
    std::uint8_t stepUnit = 0;
    flow.GetStep(stepLength, stepCount, stepUnit);

    const TDateTimeDisplay& display = *palette->GetDateTimeDisplay();
    const CalendarDate firstShown = display.EditedDate();
    std::vector<double> times;
    const int warmUp = arguments.WarmUpRunsOr(kWarmUpSteps);
    for (int i = 0; i < warmUp + arguments.timedRuns; ++i) {
        flow.SetJulianDay(flow.GetJulianDay() + stepLength, false);
        const Clock::time_point start = Clock::now();
        TimePalette()->TimeChanged(&skyWindow.Window());
        palette->UpdatePort();
        if (i >= warmUp) {
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    SetActiveSkyView(nullptr);
    if (display.EditedDate() == firstShown) {
        std::fprintf(stderr, "the date and time display did not follow the clock\n");
        return 2;
    }

    const TimingSpread spread = SpreadOf(times, 0.99);
    std::printf("time changed: %.3f ms median, %.3f ms p99, %.3f ms max\n", spread.median, spread.tail, spread.max);
    if (!IsFinitePositive(spread.median)) {
        std::printf("the median is not a finite positive number\n");
        return 1;
    }
    const bool met = arguments.limitMs <= 0.0 || spread.median <= arguments.limitMs;
    if (!met) {
        std::printf("the median passed %.2f ms (the target is %.1f ms)\n", arguments.limitMs, kTargetMs);
    }
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const TimedBenchArguments arguments = ParseTimedBenchArguments(argc, argv, kDefaultTimedSteps);
    return RunSceneBench(arguments.folder, [&] {
        RegisterFrameworkClasses();
        RegisterWidgetClasses();
        RegisterPaletteClasses();
        return RunInWinterSouthWindow(arguments.folder, kSkyWidth, kSkyHeight, "Time Tick",
                                      [&](SkyViewSceneWindow& skyWindow) { return TimeClockSteps(skyWindow, arguments); });
    });
}
