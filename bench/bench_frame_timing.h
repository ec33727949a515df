#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// Whether a printed figure is a finite number above zero: what a run of a
// benchmark must give whatever the machine's speed.
inline bool IsFinitePositive(double figure)
{
    return std::isfinite(figure) && figure > 0.0;
}

// Runs the frame warmUp times untimed, then times it timedFrames times (at
// least once) and answers each timed run in milliseconds.
template <typename Frame>
std::vector<double> TimedRunsMilliseconds(int warmUp, int timedFrames, Frame&& frame)
{
    for (int i = 0; i < warmUp; ++i) {
        frame();
    }
    std::vector<double> times;
    for (int i = 0; i < std::max(1, timedFrames); ++i) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return times;
}

// The median of at least one figure.
inline double MedianOf(std::vector<double> figures)
{
    std::sort(figures.begin(), figures.end());
    return figures[figures.size() / 2];
}

// The median of those timed runs.
template <typename Frame>
double MedianMilliseconds(int warmUp, int timedFrames, Frame&& frame)
{
    return MedianOf(TimedRunsMilliseconds(warmUp, timedFrames, std::forward<Frame>(frame)));
}

// The resident memory of the process in megabytes, from the kernel's
// status of it; 0 when it cannot be read.
inline double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atof(line.c_str() + 6) / 1024.0;
        }
    }
    return 0.0;
}

// The median, a tail percentile (the 95th or the 99th) and the largest of
// some timings.
struct TimingSpread {
    double median = 0.0;
    double tail = 0.0;
    double max = 0.0;
};

// The spread of at least one timing, its tail taken at that share.
inline TimingSpread SpreadOf(std::vector<double> times, double tailShare)
{
    std::sort(times.begin(), times.end());
    const auto tailIndex = static_cast<std::size_t>(std::ceil(tailShare * static_cast<double>(times.size()))) - 1;
    return {times[times.size() / 2], times[tailIndex], times.back()};
}

// Prints a case's spread, its tail under the given name ("p95", "p99"), and
// answers whether the median is a finite positive figure within the target
// (the target is judged only when checkTarget is set).
inline bool ReportSpreadAgainstTarget(const char* what, const TimingSpread& spread, const char* tailName, double target,
                                      bool checkTarget)
{
    std::printf("%s: %.3f ms median, %.3f ms %s, %.3f ms max\n", what, spread.median, spread.tail, tailName, spread.max);
    if (!IsFinitePositive(spread.median)) {
        std::printf("the median is not a finite positive number\n");
        return false;
    }
    if (checkTarget && spread.median > target) {
        std::printf("%s: the median passed the target of %.1f ms\n", what, target);
        return false;
    }
    return true;
}

// The command line of a timed benchmark over a data folder:
// [DATA_FOLDER] [--frames N] [--warm-up W] [--limit-ms L] [--targets]. The
// folder defaults to the "Orvanta Data" beside the program; the warm-up runs
// to the benchmark's own number; a limit of 0 sets none; --targets judges
// each case against its own target, for a benchmark whose cases have several.
struct TimedBenchArguments {
    std::filesystem::path folder;
    int timedRuns = 0;
    int warmUpRuns = -1;
    double limitMs = 0.0;
    bool targets = false;
    // The drawing threads of a benchmark that compares thread counts; 0
    // for one per CPU the process may use.
    int threads = 0;

    int WarmUpRunsOr(int defaultRuns) const { return warmUpRuns >= 0 ? warmUpRuns : defaultRuns; }
};

inline TimedBenchArguments ParseTimedBenchArguments(int argc, char** argv, int defaultTimedRuns)
{
    TimedBenchArguments arguments;
    arguments.folder = std::filesystem::path(argv[0]).parent_path() / "Orvanta Data";
    arguments.timedRuns = defaultTimedRuns;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            arguments.timedRuns = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--warm-up") == 0 && i + 1 < argc) {
            arguments.warmUpRuns = std::max(0, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--limit-ms") == 0 && i + 1 < argc) {
            arguments.limitMs = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--targets") == 0) {
            arguments.targets = true;
        } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
            arguments.threads = std::max(1, std::atoi(argv[++i]));
        } else {
            arguments.folder = argv[i];
        }
    }
    return arguments;
}

// The processor's model name, for the printed figures.
inline std::string ProcessorModel()
{
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line)) {
        if (line.rfind("model name", 0) == 0) {
            const std::size_t colon = line.find(':');
            return colon == std::string::npos ? line : line.substr(colon + 2);
        }
    }
    return "unknown";
}
