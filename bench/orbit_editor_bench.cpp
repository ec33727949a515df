// Times the orbit editor's two-line element sets: each pass reads the eight
// real sets of the tests' fixture, puts each into editable elements of an
// Earth satellite and writes its two lines again from them, as "Set
// Elements" does. Prints pairs per second, the median of the timed runs
// (target 200,000 pairs per second).
//
// Usage: orbit_editor_bench [DATA_FOLDER] [--frames N] [--targets]
// N (15) is the number of timed runs; with --targets it exits with 1 when
// a figure misses its target.

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "astro/core/constants.h"
#include "astro/elements_ksss.h"
#include "bench/bench_frame_timing.h"
#include "bench/bench_pinning.h"
#include "objectui/two_line_elements.h"

namespace {

constexpr int kDefaultTimedRuns = 15;
constexpr int kWarmUpRuns = 2;
constexpr int kPassesPerRun = 2000;
constexpr double kLeastPairsPerSecond = 200000.0;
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

} // namespace

int main(int argc, char** argv)
{
    const TimedBenchArguments arguments = ParseTimedBenchArguments(argc, argv, kDefaultTimedRuns);
    PinWhenMeasuring();
    std::printf("processor: %s\n", ProcessorModel().c_str());

    TElementsKSSS elements(0.0, 1.0, 0.0, 0.0, 0.0, kJulianDayJ2000, 1.0);
    bool taken = true;
    const double runMs = MedianMilliseconds(kWarmUpRuns, arguments.timedRuns, [&] {
        for (int pass = 0; pass < kPassesPerRun; ++pass) {
            taken = SetEveryPair(elements) && taken;
        }
    });
    if (!taken) {
        std::printf("a real set was refused\n");
        return 1;
    }
    const double pairsPerSecond = kPassesPerRun * kSetsPerPass / (runMs / 1000.0);
    std::printf("two-line pairs read and written: %.0f per second (target %.0f)\n", pairsPerSecond,
                kLeastPairsPerSecond);
    if (!IsFinitePositive(pairsPerSecond)) {
        std::printf("not a finite positive number\n");
        return 1;
    }
    if (arguments.targets && pairsPerSecond < kLeastPairsPerSecond) {
        std::printf("two-line pairs: below the target\n");
        return 1;
    }
    return 0;
}
