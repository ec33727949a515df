// Times the orbit editor:
// - its two-line element sets: each pass reads the eight real sets of the
//   tests' fixture, puts each into editable elements of an Earth satellite
//   and writes its two lines again from them, as "Set Elements" does; pairs
//   per second, the median of the timed runs (target 200,000 per second);
// - a prompt update on the elements page of a new comet under the Sun, over
//   the built data folder: the eccentricity slider moved (a setter, the
//   record's derived values, the body's caches dropped) and the 590 x 216
//   preview drawn again; the median in milliseconds (target 30 ms).
//
// Usage: orbit_editor_bench [DATA_FOLDER] [--frames N] [--targets]
// DATA_FOLDER defaults to the "Orvanta Data" beside the program; N (15) is
// the number of timed runs of each case; with --targets it exits with 1
// when a figure misses its target.

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "astro/body_ids.h"
#include "astro/core/constants.h"
#include "astro/elements_ksss.h"
#include "astro/solar_body_record.h"
#include "bench/bench_frame_timing.h"
#include "bench/orbit_editor_program.h"
#include "bench/sky_view_window.h"
#include "framework/controls/control.h"
#include "framework/widgets/editable_slider.h"
#include "framework/widgets/slider_control.h"
#include "objectui/element_pane.h"
#include "objectui/orbit_editor.h"
#include "objectui/orbit_editor_list.h"
#include "objectui/two_line_elements.h"
#include "platform/deferred_destruction.h"

namespace {

constexpr int kDefaultTimedRuns = 15;
constexpr int kWarmUpRuns = 2;
constexpr int kPassesPerRun = 2000;
constexpr double kLeastPairsPerSecond = 200000.0;
constexpr int kUpdateWarmUpRuns = 3;
constexpr double kPromptUpdateTargetMs = 30.0;
constexpr double kEarthRadiusAu = 6378.14 * kAuPerKilometre;

struct BenchTwoLineSet {
    const char* lineOne;
    const char* lineTwo;
};

// The tests' eight real sets.
const BenchTwoLineSet kRealSets[] = {
    {"1 25544U 98067A   04005.51955591  .00019728  00000-0  19085-3 0  9701",
     "2 25544  51.6297  78.4979 0006431 344.6528 119.5204 15.66405366292649"},
    {"1 27873U 03039A   04004.82500000  .00018733  00000-0  18171-3 0  1068",
     "2 27873  51.6298  82.0291 0006742 342.9757 161.9609 15.66375652 20143"},
    {"1 41882U 16077A   18020.54120315 -.00000327  00000-0  00000-0 0  9999",
     "2 41882   0.0145  44.5627 0009553  80.5691 294.1905  1.00275283  4208"},
    {"1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813",
     "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656"},
    {"1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753",
     "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667"},
    {"1 28057U 03049A   06177.78615833  .00000060  00000-0  35940-4 0  1836",
     "2 28057  98.4283 247.6961 0000884  88.1964 271.9322 14.35478080140550"},
    {"1 23333U 94071A   94305.49999999 -.00172956  26967-3  10000-3 0    15",
     "2 23333  28.7490   2.3720 9728298  30.4360   1.3500  0.07309491    70"},
    {"1 28129U 03058A   06175.57071136 -.00000104  00000-0  10000-3 0   459",
     "2 28129  54.7298 324.8098 0048506 266.2640  93.1663  2.00562768 18443"},
};
constexpr int kSetsPerPass = static_cast<int>(std::size(kRealSets));

// One pass of "Set Elements" over every set; answers whether each was taken.
bool SetEveryPair(TElementsKSSS& elements)
{
    const TwoLineSettingBounds bounds{TElementsKSSS::kEarthMass, 1.01 * kEarthRadiusAu, 50000.0 * kEarthRadiusAu};
    bool taken = true;
    for (const BenchTwoLineSet& set : kRealSets) {
        std::string lineOne = set.lineOne;
        std::string lineTwo = set.lineTwo;
        double tolerance = 1.0;
        taken = ApplyTwoLineElements(lineOne, lineTwo, elements, bounds, tolerance) && taken;
    }
    return taken;
}

// Pairs per second of "Set Elements"; answers whether the target was met.
bool TimeTwoLinePairs(const TimedBenchArguments& arguments)
{
    TElementsKSSS elements(0.0, 1.0, 0.0, 0.0, 0.0, kJulianDayJ2000, 1.0);
    bool taken = true;
    const double runMs = MedianMilliseconds(kWarmUpRuns, arguments.timedRuns, [&] {
        for (int pass = 0; pass < kPassesPerRun; ++pass) {
            taken = SetEveryPair(elements) && taken;
        }
    });
    if (!taken) {
        std::printf("a real set was refused\n");
        return false;
    }
    const double pairsPerSecond = kPassesPerRun * kSetsPerPass / (runMs / 1000.0);
    std::printf("two-line pairs read and written: %.0f per second (target %.0f)\n", pairsPerSecond,
                kLeastPairsPerSecond);
    if (!IsFinitePositive(pairsPerSecond)) {
        std::printf("not a finite positive number\n");
        return false;
    }
    if (arguments.targets && pairsPerSecond < kLeastPairsPerSecond) {
        std::printf("two-line pairs: below the target\n");
        return false;
    }
    return true;
}

// The median prompt update of a new comet's elements page, its preview
// drawn through the paint cycle; answers whether the target was met.
bool TimePromptUpdate(const TimedBenchArguments& arguments)
{
    // A new body under the Sun, as the Planets palette's Add makes one,
    // made a comet.
    TOrbitEditor* editor = TOrbitEditor::Open(kSunId, true, false);
    if (auto* kind = dynamic_cast<LControl*>(editor->FindPaneByID(TOrbitEditor::kKindPopup))) {
        kind->SetValue(kBodyComet);
    }
    std::int16_t page = TOrbitEditor::kElementsPage;
    editor->ListenToMessage(TOrbitEditor::kIndexTab, &page);
    editor->UpdatePort();
    TElementPane* pane = editor->GetElementPane();
    auto* slider = pane != nullptr ? dynamic_cast<TEditableSlider*>(pane->FindPaneByID(kEccentricityPane)) : nullptr;
    if (slider == nullptr || editor->GetStyle() != 1) {
        std::printf("the new comet shows no Pericentric pane\n");
        return false;
    }
    // The thumb let go at a third and at two thirds of its track, in turn.
    TPainterSlider* thumb = slider->GetSlider();
    const std::int32_t track = thumb->GetMaxValue() - thumb->GetMinValue();
    std::int32_t steps[] = {thumb->GetMinValue() + track / 3, thumb->GetMinValue() + 2 * track / 3};
    int run = 0;
    const std::vector<double> times = TimedRunsMilliseconds(kUpdateWarmUpRuns, arguments.timedRuns, [&] {
        thumb->BroadcastMessage(TEditableSlider::kSliderID, &steps[run++ % 2]);
        editor->UpdatePort();
    });
    orbit_editor_list::CloseAll();
    platform::DestroyDeferredObjects();
    return ReportSpreadAgainstTarget("prompt update of a new comet's elements page", SpreadOf(times, 0.95), "p95",
                                     kPromptUpdateTargetMs, arguments.targets);
}

} // namespace

int main(int argc, char** argv)
{
    const TimedBenchArguments arguments = ParseTimedBenchArguments(argc, argv, kDefaultTimedRuns);
    std::printf("processor: %s\n", ProcessorModel().c_str());
    return RunSceneBench(arguments.folder, [&] {
        const bool pairsMet = TimeTwoLinePairs(arguments);
        const SkyViewSceneProgram program(arguments.folder);
        if (!program.IsRead()) {
            std::fprintf(stderr, "no planet data in %s\n", arguments.folder.c_str());
            return 2;
        }
        const OrbitEditorProgram editorProgram;
        const bool updateMet = TimePromptUpdate(arguments);
        return pairsMet && updateMet ? 0 : 1;
    });
}
