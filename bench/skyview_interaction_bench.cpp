// Times what the sky view does for the mouse over a real sky from the built
// data folder, in a 1920 x 1080 window on the offscreen display looking
// south from Munich on a winter evening with every layer shown, at the
// standard field of view and at a 2 degree field:
// - "hit test": TSkyView::HitTest at random points of the frame (the same
//   points for both fields), each call timed;
// - "hover pass": a pass of the hover identifier over a pointer resting on
//   the frame's centre, the sky unchanged (after the first pass, which
//   identifies what lies there);
// - "hand step": one step of a hand drag, the pointer moving 12 pixels
//   right and 8 up between steps and back again: the gaze solved to keep
//   the grabbed sky under the pointer, the fast drawing of the sky and its
//   copy into the window's backing image;
// - "selection label" (at the standard field only): a click of the object
//   selection tool on an object near the frame's middle, the sky's clock
//   following real time, until its label shows in the selection colour in
//   the window (selection_label_timing.h); one click per 5 hand steps, at
//   least one.
// Prints per field and case "<case> at <field>: <median> ms median, <p99>
// ms p99, <max> ms max" (the hover pass in microseconds, with its first
// pass), and the processor's model.
//
// Usage: skyview_interaction [DATA_FOLDER] [--points N] [--steps N]
//                            [--targets]
// DATA_FOLDER defaults to the "Orvanta Data" beside the program; N is the
// number of hit-test points and of resting hover passes (1000) or of timed
// hand steps (100). It exits with 1 when a figure is not a finite positive
// number, and with --targets also when a median or 99th percentile passes
// its target: the hit test
// 0.5 ms median and 2 ms p99, the hover pass 20 microseconds median, the
// hand step 16 ms median, the selection label 100 ms median and max.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "astro/sky_projection.h"
#include "bench/bench_frame_size.h"
#include "bench/bench_frame_timing.h"
#include "bench/hover_pass_timing.h"
#include "bench/selection_label_timing.h"
#include "bench/sky_view_scene.h"
#include "bench/sky_view_window.h"
#include "skydata/layers/sky_object_selection.h"
#include "skyview/sky_state.h"
#include "skyview/sky_tracker_hand.h"
#include "skyview/sky_view.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kNarrowFieldDegrees = 2.0;
constexpr double kHitTestMedianTargetMs = 0.5;
constexpr double kHitTestP99TargetMs = 2.0;
constexpr double kHoverPassTargetMicroseconds = 20.0;
constexpr double kHandStepTargetMs = 16.0;
constexpr double kSelectionLabelTargetMs = 100.0;
constexpr int kHandStepsPerLabelClick = 5;
constexpr int kWarmUpSteps = 5;

struct InteractionArguments {
    std::filesystem::path folder;
    int points = 1000;
    int steps = 100;
    bool checkTargets = false;
};

InteractionArguments ParseInteractionArguments(int argc, char** argv)
{
    InteractionArguments arguments;
    arguments.folder = std::filesystem::path(argv[0]).parent_path() / "Orvanta Data";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--points") == 0 && i + 1 < argc) {
            arguments.points = std::clamp(std::atoi(argv[++i]), 1, 1000000);
        } else if (std::strcmp(argv[i], "--steps") == 0 && i + 1 < argc) {
            arguments.steps = std::clamp(std::atoi(argv[++i]), 1, 100000);
        } else if (std::strcmp(argv[i], "--targets") == 0) {
            arguments.checkTargets = true;
        } else {
            arguments.folder = argv[i];
        }
    }
    return arguments;
}

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Prints the figures of one case; false when a figure is not a finite
// positive number or a target is missed.
bool Report(const char* name, const char* field, const TimingSpread& spread, double medianTarget, double p99Target,
            const InteractionArguments& arguments)
{
    std::printf("%s at %s: %.3f ms median, %.3f ms p99, %.3f ms max\n", name, field, spread.median, spread.tail,
                spread.max);
    if (!IsFinitePositive(spread.median) || !IsFinitePositive(spread.max)) {
        std::printf("  a figure is not a finite positive number\n");
        return false;
    }
    if (!arguments.checkTargets) {
        return true;
    }
    bool met = true;
    if (spread.median > medianTarget) {
        std::printf("  the median passed its target of %.3f ms\n", medianTarget);
        met = false;
    }
    if (p99Target > 0.0 && spread.tail > p99Target) {
        std::printf("  the 99th percentile passed its target of %.3f ms\n", p99Target);
        met = false;
    }
    return met;
}

// The grabber's tracker with its steps open to the benchmark: Begin sets
// the view's image up for the drag, each Continue is one step of it.
class SteppedHandTracker : public THandTracker {
public:
    using THandTracker::THandTracker;
    using THandTracker::Begin;
    using THandTracker::Continue;
    using THandTracker::End;
};

// The pointer of the hand drag at a step: 12 pixels right and 8 up per step
// from the anchor for ten steps, then back again.
platform::ToolboxPoint HandPointerAt(platform::ToolboxPoint anchor, int step)
{
    const int leg = step % 20;
    const int out = leg <= 10 ? leg : 20 - leg;
    return {static_cast<std::int16_t>(anchor.v - 8 * out), static_cast<std::int16_t>(anchor.h + 12 * out)};
}

// Each step of a hand drag from the frame's centre, timed alone after the
// warm-up steps.
std::vector<double> TimeHandSteps(TSkyView& view, int steps)
{
    const platform::ToolboxPoint anchor {kBenchFrameHeight / 2, kBenchFrameWidth / 2};
    SteppedHandTracker tracker(view, anchor);
    tracker.Begin();
    std::vector<double> times;
    for (int step = 1; step <= kWarmUpSteps + steps; ++step) {
        const Clock::time_point start = Clock::now();
        tracker.Continue(anchor, HandPointerAt(anchor, step), true);
        if (step > kWarmUpSteps) {
            times.push_back(Milliseconds(Clock::now() - start));
        }
    }
    tracker.End();
    return times;
}

// Each hit test of the points, timed alone.
std::vector<double> TimeHitTests(TSkyView& view, const std::vector<platform::ToolboxPoint>& points)
{
    std::vector<double> times;
    times.reserve(points.size());
    for (const platform::ToolboxPoint point : points) {
        std::int16_t distance = 0;
        const Clock::time_point start = Clock::now();
        const std::unique_ptr<TSkyObjectSelection> hit = view.HitTest(point, distance);
        times.push_back(Milliseconds(Clock::now() - start));
    }
    return times;
}

// The selection label's case at the standard field; false when no object
// was found to click or a target is missed.
bool TimeSelectionLabel(SkyViewSceneWindow& skyWindow, const InteractionArguments& arguments)
{
    TSkyView& view = skyWindow.SkyView();
    view.ApplyFieldOfView(view.GetProjection()->GetDefaultScale(), true);
    skyWindow.Redraw();
    const std::optional<platform::ToolboxPoint> object =
        selection_label::FindSelectableObject(view, kBenchFrameHeight, kBenchFrameWidth);
    if (!object) {
        std::printf("selection label: no object to click in the frame's middle\n");
        return false;
    }
    const int clicks = std::max(1, arguments.steps / kHandStepsPerLabelClick);
    const TimingSpread spread = SpreadOf(selection_label::TimeSelectionLabels(view, *object, clicks), 0.99);
    const bool met = Report("selection label", "the standard field", spread, kSelectionLabelTargetMs, 0.0, arguments);
    if (arguments.checkTargets && spread.max > kSelectionLabelTargetMs) {
        std::printf("  the largest passed its target of %.3f ms\n", kSelectionLabelTargetMs);
        return false;
    }
    return met;
}

int TimeInteraction(SkyViewSceneWindow& skyWindow, const InteractionArguments& arguments)
{
    TSkyView& view = skyWindow.SkyView();
    skyWindow.ShowAndDraw();

    std::mt19937 random(20250115);
    std::uniform_int_distribution<int> across(0, kBenchFrameWidth - 1);
    std::uniform_int_distribution<int> down(0, kBenchFrameHeight - 1);
    std::vector<platform::ToolboxPoint> points;
    for (int i = 0; i < arguments.points; ++i) {
        points.push_back({static_cast<std::int16_t>(down(random)), static_cast<std::int16_t>(across(random))});
    }

    struct Field {
        const char* name;
        double scale;
    };
    const Field fields[] = {
        {"the standard field", view.GetProjection()->GetDefaultScale()},
        {"2 degrees", view.ScaleForFieldOfView(kNarrowFieldDegrees * kRadiansPerDegree)},
    };
    bool met = true;
    for (const Field& field : fields) {
        view.ApplyFieldOfView(field.scale, true);
        skyWindow.Redraw();
        TimeHitTests(view, std::vector<platform::ToolboxPoint>(points.begin(),
                                                                points.begin() + std::min<std::size_t>(points.size(), 20)));
        met = Report("hit test", field.name, SpreadOf(TimeHitTests(view, points), 0.99), kHitTestMedianTargetMs,
                     kHitTestP99TargetMs, arguments) && met;
        const HoverPassTiming hover = TimeHoverPasses(view, {kBenchFrameHeight / 2, kBenchFrameWidth / 2}, arguments.points);
        std::printf("hover pass at %s: %.2f us median, %.2f us max; %.1f us first pass%s\n", field.name,
                    hover.restingMedianMicroseconds, hover.restingMaxMicroseconds, hover.identifyingPassMicroseconds,
                    hover.identified ? "" : " (nothing identified)");
        if (!IsFinitePositive(hover.restingMedianMicroseconds)) {
            std::printf("  a figure is not a finite positive number\n");
            met = false;
        } else if (arguments.checkTargets && hover.restingMedianMicroseconds > kHoverPassTargetMicroseconds) {
            std::printf("  the median passed its target of %.2f us\n", kHoverPassTargetMicroseconds);
            met = false;
        }
        met = Report("hand step", field.name, SpreadOf(TimeHandSteps(view, arguments.steps), 0.99), kHandStepTargetMs,
                     0.0, arguments) && met;
    }
    met = TimeSelectionLabel(skyWindow, arguments) && met;
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const InteractionArguments arguments = ParseInteractionArguments(argc, argv);
    return RunSceneBench(arguments.folder, [&] {
        return RunInWinterSouthWindow(arguments.folder, kBenchFrameWidth, kBenchFrameHeight, "Interaction",
                                      [&](SkyViewSceneWindow& skyWindow) { return TimeInteraction(skyWindow, arguments); });
    });
}
