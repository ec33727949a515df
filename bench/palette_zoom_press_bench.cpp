// Times one pass of a held zoom button of the Tools palette over a real sky
// from the built data folder: the zoom step, the fast drawing of the sky into
// the view's offscreen image set up for the press, and the redraw of the
// field-of-view indicator. The sky view is 1280 x 800 at the standard field
// of view, looking south from Munich on a winter evening with every layer
// shown. Each timed press makes one pass (the step made when a press
// starts); presses alternate between zooming in and out, so that the field
// stays at the standard one. 5 warm-up passes, then the timed ones.
//
// Prints "zoom press pass: <median> ms median, <p95> ms p95, <max> ms max"
// and the processor's model.
//
// Usage: palette_zoom_press [DATA_FOLDER] [--frames N] [--limit-ms L]
// DATA_FOLDER defaults to the "Orvanta Data" beside the program; N (200) is
// the number of timed passes. With --limit-ms it exits with 1 when the
// median passes L (the target is 30 ms, so that the held button's step every
// 4 ticks never falls behind).

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "astro/sky_projection.h"
#include "bench/bench_data_folder_main.h"
#include "bench/bench_frame_timing.h"
#include "bench/sky_view_scene.h"
#include "bench/sky_view_window.h"
#include "framework/panes/view.h"
#include "palettes/view_indicators.h"
#include "palettes/zoom_buttons.h"
#include "platform/installed.h"
#include "skyview/ports/palettes.h"
#include "skyview/sky_state.h"
#include "skyview/sky_view.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int16_t kSkyWidth = 1280;
constexpr std::int16_t kSkyHeight = 800;
constexpr int kWarmUpPasses = 5;
constexpr int kDefaultTimedPasses = 200;
constexpr double kTargetMs = 30.0;
// The palette window holding the button and the indicator.
constexpr std::int16_t kPaletteWidth = 55;
constexpr std::int16_t kPaletteHeight = 80;

// The palette's part in a pass: the field-of-view indicator drawn at once.
class IndicatorPalette : public TToolsPaletteInterface {
public:
    explicit IndicatorPalette(TFieldOfViewPopup& indicator) : indicator_(indicator), installed_(this) {}

    void UpdateElevationControls() override {}
    void RefreshLocation() override {}
    void ClickHome() override {}
    void RedrawFieldOfViewIndicator() override { indicator_.Draw(nullptr); }

private:
    TFieldOfViewPopup& indicator_;
    platform::ScopedInstall<TToolsPaletteInterface> installed_;
};

// A zoom button that times its passes.
class TimedZoomButton : public TZoomButton {
public:
    using TZoomButton::TZoomButton;

    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override
    {
        const Clock::time_point start = Clock::now();
        TZoomButton::HotSpotAction(hotSpot, currInside, prevInside);
        lastPassMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    double lastPassMs = 0.0;
};

int TimeZoomPresses(SkyViewSceneWindow& skyWindow, const TimedBenchArguments& arguments)
{
    TSkyView& view = skyWindow.SkyView();
    view.ApplyFieldOfView(view.GetProjection()->GetDefaultScale(), false);
    skyWindow.ShowAndDraw();
    SetActiveSkyView(&view);

    TFieldOfViewPopup* indicator = nullptr;
    TimedZoomButton* button = nullptr;
    SkyViewSceneWindowOf<LView> palette(kPaletteWidth, kPaletteHeight, "Tools",
                                        [&](const SPaneInfo& pane, const SViewInfo& viewInfo) {
                                            auto* content = new LView(pane, viewInfo);
                                            SPaneInfo indicatorPane;
                                            indicatorPane.width = 51;
                                            indicatorPane.height = 20;
                                            indicatorPane.left = 2;
                                            indicatorPane.top = 2;
                                            indicatorPane.superView = content;
                                            indicator = new TFieldOfViewPopup(indicatorPane,
                                                                              SViewInfo {51, 20, 0, 0, 1, 1, 0});
                                            SPaneInfo buttonPane = indicatorPane;
                                            buttonPane.width = 25;
                                            buttonPane.top = 30;
                                            button = new TimedZoomButton(buttonPane, 0, kGraphicTypePicture,
                                                                         kNoGraphicID, kNoGraphicID);
                                            return content;
                                        });
    indicator->FinishCreate();
    button->FinishCreate();
    palette.ShowAndDraw();
    const IndicatorPalette tools(*indicator);

    std::vector<double> times;
    const int warmUp = arguments.WarmUpRunsOr(kWarmUpPasses);
    for (int i = 0; i < warmUp + arguments.timedRuns; ++i) {
        button->SetUserCon(i % 2 == 0 ? 1 : 0);
        button->TrackHotSpot(1, {5, 5});
        if (i >= warmUp) {
            times.push_back(button->lastPassMs);
        }
    }
    SetActiveSkyView(nullptr);
    const TimingSpread spread = SpreadOf(times, 0.95);
    std::printf("zoom press pass: %.2f ms median, %.2f ms p95, %.2f ms max\n", spread.median, spread.tail,
                spread.max);
    if (!IsFinitePositive(spread.median)) {
        std::printf("the median is not a finite positive number\n");
        return 1;
    }
    const bool met = arguments.limitMs <= 0.0 || spread.median <= arguments.limitMs;
    if (!met) {
        std::printf("the median passed %.1f ms (the target is %.1f ms)\n", arguments.limitMs, kTargetMs);
    }
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const TimedBenchArguments arguments = ParseTimedBenchArguments(argc, argv, kDefaultTimedPasses);
    return RunSceneBench(arguments.folder, [&] {
        return RunInWinterSouthWindow(arguments.folder, kSkyWidth, kSkyHeight, "Zoom Press",
                                      [&](SkyViewSceneWindow& skyWindow) { return TimeZoomPresses(skyWindow, arguments); });
    });
}
