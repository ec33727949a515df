// Times the program's start: each start runs in a child process (this
// program forked and executed again, pinned with its parent to one CPU)
// through the program's own start-up routine, over the data folder beside
// the program, with fresh user folders in a scratch folder and the offscreen
// display unless QT_QPA_PLATFORM names another. First a child writes the
// night document once (a winter night at 42 degrees north, 22:00 local
// time, the gaze south-east) through the sky document's own saving; then
// come N fresh starts and N starts on that document. Each child draws its
// first complete sky frame, stops its time, idles, then quits as the menu's
// Quit does. Printed for each kind of start, one line each:
//   first-frame-ms median=<n> max=<n>   from just before the fork to the end
//                                       of the first frame
//   progress-ms <step>=<n> ...          the median time of each progress step
//                                       (<step>x<count>=<first>..<last> for
//                                       a step reported several times)
//   resident-mib <n>                    the largest resident memory after the
//                                       first frame
//   idle-cpu-percent <x>                the largest share of processor time
//                                       over the idle period
//   quit status=<n>                     the first non-zero exit status, else 0
// A child that fails, hangs (60 s besides its idle period) or quits other
// than 0 fails the benchmark. With --grab DIR two more starts, not timed,
// write splash.png (the splash at the last progress step), sky-new.png and
// sky-night.png into DIR.
//
// Usage: startup_bench [--runs N] [--idle-seconds S] [--grab DIR] [--targets]
//                      [--limit-ms L] [--limit-mib M] [--limit-idle-percent P]
// N is 5 and S 10. --targets judges the figures against the targets
// (400 ms, 150 MiB, 1 %), a --limit-* argument one figure against its own
// limit; a figure past its limit makes the exit status 1. Without them only
// soundness is judged: every start drew its frame and quit with 0, and the
// figures are finite and positive.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "bench/bench_frame_timing.h"
#include "bench/bench_pinning.h"
#include "bench/startup_child.h"
#include "bench/startup_run_report.h"
#include "platform/child_process.h"
#include "platform/scratch_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTargetFirstFrameMs = 400.0;
constexpr double kTargetResidentMib = 150.0;
constexpr double kTargetIdlePercent = 1.0;
// A child still running this long after its fork, its idle period aside,
// hangs.
constexpr std::chrono::seconds kHangLimit {60};
constexpr char kNightDocumentName[] = "Winter Night.ovf";
// The longest a child may talk: more lines than this and it is stopped.
constexpr int kMaxChildLines = 10000;

struct BenchArguments {
    int runs = 5;
    double idleSeconds = 10.0;
    std::filesystem::path grabFolder;
    // The figures judged against a limit, none without --targets or a
    // --limit-* argument.
    std::optional<double> limitMs;
    std::optional<double> limitMib;
    std::optional<double> limitIdlePercent;
};

const char* ModeName(StartupChildMode mode)
{
    switch (mode) {
    case StartupChildMode::kNight:
        return "night";
    case StartupChildMode::kWrite:
        return "write";
    default:
        return "fresh";
    }
}

std::optional<StartupChildMode> ModeNamed(const std::string& name)
{
    for (const StartupChildMode mode : {StartupChildMode::kFresh, StartupChildMode::kNight, StartupChildMode::kWrite}) {
        if (name == ModeName(mode)) {
            return mode;
        }
    }
    return std::nullopt;
}

// Runs the children of the benchmark and keeps their scratch folder.
class StartupBench {
public:
    explicit StartupBench(BenchArguments arguments) : arguments_(std::move(arguments)) {}

    bool MakeScratch()
    {
        scratch_ = platform::MakeScratchFolder("orvanta-startup-bench-");
        return !scratch_.empty();
    }

    ~StartupBench()
    {
        if (!scratch_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(scratch_, ignored);
        }
    }

    std::filesystem::path NightDocument() const { return scratch_ / kNightDocumentName; }

    // One child start; its report, with the exit status unless it hung.
    StartupRunReport RunChild(StartupChildMode mode, const std::filesystem::path& grabFolder)
    {
        StartupRunReport report;
        const std::filesystem::path user = FreshUserFolders();
        if (user.empty()) {
            std::fprintf(stderr, "cannot make the user folders in %s\n", scratch_.c_str());
            return report;
        }
        std::vector<std::string> arguments {"--child", ModeName(mode), "--idle-seconds",
                                            std::to_string(arguments_.idleSeconds), "--night",
                                            NightDocument().string()};
        if (!grabFolder.empty()) {
            arguments.insert(arguments.end(), {"--grab", grabFolder.string()});
        }
        platform::ChildProcess::Environment environment {
            {"XDG_CONFIG_HOME", (user / "config").string()}, {"XDG_CACHE_HOME", (user / "cache").string()},
            {"XDG_DATA_HOME", (user / "data").string()},     {"XDG_STATE_HOME", (user / "state").string()},
            {"XDG_RUNTIME_DIR", (user / "runtime").string()}};
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
            environment.emplace_back("QT_QPA_PLATFORM", "offscreen");
        }
        const auto idle = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(mode == StartupChildMode::kWrite ? 0.0 : arguments_.idleSeconds));
        const std::int64_t forkNs = StartupClockNanoseconds();
        const Clock::time_point deadline = Clock::now() + kHangLimit + idle;
        const std::unique_ptr<platform::ChildProcess> child = platform::ChildProcess::StartSelf(arguments, environment);
        if (child == nullptr) {
            std::fprintf(stderr, "cannot start a child\n");
            return report;
        }
        int lines = 0;
        while (const std::optional<std::string> line = child->ReadLine(deadline)) {
            report.Take(*line, kStartupReportPrefix, forkNs);
            if (++lines > kMaxChildLines) {
                std::fprintf(stderr, "a %s start wrote more than %d lines\n", ModeName(mode), kMaxChildLines);
                return report;
            }
        }
        report.exitStatus = child->WaitForExit(deadline);
        if (!report.exitStatus) {
            std::fprintf(stderr, "a %s start hung: stopped after %lld s\n", ModeName(mode),
                         static_cast<long long>((kHangLimit + std::chrono::duration_cast<std::chrono::seconds>(idle))
                                                    .count()));
        }
        return report;
    }

    // Runs the kind's starts and prints its figures; false when a child
    // failed or a figure passed its limit.
    bool MeasureStarts(StartupChildMode mode, const char* title)
    {
        std::vector<StartupRunReport> reports;
        bool childrenSound = true;
        for (int run = 0; run < arguments_.runs; ++run) {
            StartupRunReport report = RunChild(mode, {});
            childrenSound = CheckChild(report, mode) && childrenSound;
            reports.push_back(std::move(report));
        }
        std::printf("%s, %d starts:\n", title, arguments_.runs);
        return PrintFigures(reports) && childrenSound;
    }

    // The two starts that grab the splash and the sky windows.
    bool Grab()
    {
        std::error_code error;
        std::filesystem::create_directories(arguments_.grabFolder, error);
        bool sound = true;
        for (const StartupChildMode mode : {StartupChildMode::kFresh, StartupChildMode::kNight}) {
            const StartupRunReport report = RunChild(mode, arguments_.grabFolder);
            sound = CheckChild(report, mode) && sound;
        }
        for (const char* name : {"splash.png", "sky-new.png", "sky-night.png"}) {
            const std::filesystem::path file = arguments_.grabFolder / name;
            const bool written = std::filesystem::is_regular_file(file, error);
            std::printf("grabbed %s: %s\n", file.c_str(), written ? "yes" : "no");
            sound = written && sound;
        }
        return sound;
    }

    // A sound child drew its first frame and quit with status 0 (after its
    // idle period, or after writing the night document).
    static bool CheckChild(const StartupRunReport& report, StartupChildMode mode)
    {
        const char* name = ModeName(mode);
        if (!report.exitStatus) {
            return false;
        }
        if (*report.exitStatus != 0) {
            std::fprintf(stderr, "a %s start quit with status %d\n", name, *report.exitStatus);
            return false;
        }
        if (!report.firstFrameMs) {
            std::fprintf(stderr, "a %s start quit without drawing a sky frame\n", name);
            return false;
        }
        if (mode == StartupChildMode::kWrite && !report.wrote) {
            std::fprintf(stderr, "the night document was not written\n");
            return false;
        }
        if (mode != StartupChildMode::kWrite && !report.IdlePercent()) {
            std::fprintf(stderr, "a %s start quit before its idle period ended\n", name);
            return false;
        }
        return true;
    }

private:
    // Empty configuration, cache, data, state and runtime folders for one
    // start; the runtime folder is private, as the system's is.
    std::filesystem::path FreshUserFolders()
    {
        const std::filesystem::path user = scratch_ / "user";
        std::error_code error;
        std::filesystem::remove_all(user, error);
        for (const char* folder : {"config", "cache", "data", "state", "runtime"}) {
            if (!std::filesystem::create_directories(user / folder, error)) {
                return {};
            }
        }
        std::filesystem::permissions(user / "runtime", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
        return error ? std::filesystem::path {} : user;
    }

    bool PrintFigures(const std::vector<StartupRunReport>& reports) const
    {
        std::vector<double> firstFrames;
        double resident = 0.0;
        double idle = 0.0;
        int status = 0;
        for (const StartupRunReport& report : reports) {
            if (report.firstFrameMs) {
                firstFrames.push_back(*report.firstFrameMs);
            }
            resident = std::max(resident, report.residentMib.value_or(0.0));
            idle = std::max(idle, report.IdlePercent().value_or(0.0));
            if (status == 0) {
                status = report.exitStatus.value_or(-1);
            }
        }
        const std::optional<StartupFigures> frame = StartupFigures::Of(firstFrames);
        if (frame) {
            std::printf("first-frame-ms median=%.0f max=%.0f\n", frame->median, frame->max);
        } else {
            std::printf("first-frame-ms none\n");
        }
        PrintProgress(reports);
        std::printf("resident-mib %.0f\n", resident);
        std::printf("idle-cpu-percent %.2f\n", idle);
        std::printf("quit status=%d\n", status);
        bool met = true;
        if (!frame || !IsFinitePositive(frame->median) || !IsFinitePositive(resident) || !std::isfinite(idle) ||
            idle < 0.0) {
            std::printf("a figure is missing or not a finite positive number\n");
            met = false;
        }
        if (frame && arguments_.limitMs && frame->median > *arguments_.limitMs) {
            std::printf("the first frame's median passed %.0f ms (the target is %.0f ms)\n", *arguments_.limitMs,
                        kTargetFirstFrameMs);
            met = false;
        }
        if (arguments_.limitMib && resident > *arguments_.limitMib) {
            std::printf("the resident memory passed %.0f MiB (the target is %.0f MiB)\n", *arguments_.limitMib,
                        kTargetResidentMib);
            met = false;
        }
        if (arguments_.limitIdlePercent && idle > *arguments_.limitIdlePercent) {
            std::printf("the idle processor time passed %.2f %% (the target is %.0f %%)\n",
                        *arguments_.limitIdlePercent, kTargetIdlePercent);
            met = false;
        }
        return met;
    }

    // The median time of each progress step, the steps in the order of the
    // first start that reported the most; a step reported several times in a
    // row (the loader's) shows its first and last times and its count.
    static void PrintProgress(const std::vector<StartupRunReport>& reports)
    {
        const StartupRunReport* model = nullptr;
        for (const StartupRunReport& report : reports) {
            if (model == nullptr || report.steps.size() > model->steps.size()) {
                model = &report;
            }
        }
        std::vector<double> medians;
        for (std::size_t index = 0; model != nullptr && index < model->steps.size(); ++index) {
            std::vector<double> times;
            for (const StartupRunReport& report : reports) {
                if (index < report.steps.size() && report.steps[index].step == model->steps[index].step) {
                    times.push_back(report.steps[index].ms);
                }
            }
            medians.push_back(StartupFigures::Of(times).value_or(StartupFigures {}).median);
        }
        std::printf("progress-ms");
        for (std::size_t index = 0; index < medians.size();) {
            std::size_t end = index + 1;
            while (end < medians.size() && model->steps[end].step == model->steps[index].step) {
                ++end;
            }
            if (end - index == 1) {
                std::printf(" %d=%.0f", model->steps[index].step, medians[index]);
            } else {
                std::printf(" %dx%zu=%.0f..%.0f", model->steps[index].step, end - index, medians[index],
                            medians[end - 1]);
            }
            index = end;
        }
        std::printf("\n");
    }

    BenchArguments arguments_;
    std::filesystem::path scratch_;
};

// The child: "--child MODE --idle-seconds S --night PATH [--grab DIR]".
int ChildMain(int argc, char** argv)
{
    StartupChildOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--child") {
            const std::optional<StartupChildMode> mode = ModeNamed(value);
            if (!mode) {
                std::fprintf(stderr, "startup_bench: unknown child mode %s\n", value.c_str());
                return 2;
            }
            options.mode = *mode;
        } else if (name == "--idle-seconds") {
            options.idleSeconds = std::atof(value.c_str());
        } else if (name == "--night") {
            options.nightDocument = value;
        } else if (name == "--grab") {
            options.grabFolder = value;
        }
    }
    return StartupChild(std::move(options)).Run();
}

std::optional<BenchArguments> ParseArguments(int argc, char** argv)
{
    BenchArguments arguments;
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        if (std::strcmp(name, "--targets") == 0) {
            arguments.limitMs = arguments.limitMs.value_or(kTargetFirstFrameMs);
            arguments.limitMib = arguments.limitMib.value_or(kTargetResidentMib);
            arguments.limitIdlePercent = arguments.limitIdlePercent.value_or(kTargetIdlePercent);
            continue;
        }
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        const char* value = argv[++i];
        if (std::strcmp(name, "--runs") == 0) {
            arguments.runs = std::atoi(value);
        } else if (std::strcmp(name, "--idle-seconds") == 0) {
            arguments.idleSeconds = std::atof(value);
        } else if (std::strcmp(name, "--grab") == 0) {
            arguments.grabFolder = std::filesystem::absolute(value);
        } else if (std::strcmp(name, "--limit-ms") == 0) {
            arguments.limitMs = std::atof(value);
        } else if (std::strcmp(name, "--limit-mib") == 0) {
            arguments.limitMib = std::atof(value);
        } else if (std::strcmp(name, "--limit-idle-percent") == 0) {
            arguments.limitIdlePercent = std::atof(value);
        } else {
            return std::nullopt;
        }
    }
    if (arguments.runs < 1 || arguments.runs > 1000 || arguments.idleSeconds < 0.0 || arguments.idleSeconds > 600.0) {
        return std::nullopt;
    }
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) {
        return ChildMain(argc, argv);
    }
    const std::optional<BenchArguments> arguments = ParseArguments(argc, argv);
    if (!arguments) {
        std::fprintf(stderr,
                     "usage: startup_bench [--runs N] [--idle-seconds S] [--grab DIR] [--targets] [--limit-ms L] "
                     "[--limit-mib M] [--limit-idle-percent P]\n");
        return 2;
    }
    PinWhenMeasuring();
    StartupBench bench(*arguments);
    if (!bench.MakeScratch()) {
        std::fprintf(stderr, "cannot make a scratch folder\n");
        return 1;
    }
    if (!StartupBench::CheckChild(bench.RunChild(StartupChildMode::kWrite, {}), StartupChildMode::kWrite)) {
        return 1;
    }
    std::printf("night document written: %s\n", bench.NightDocument().c_str());
    bool met = bench.MeasureStarts(StartupChildMode::kFresh, "fresh start");
    met = bench.MeasureStarts(StartupChildMode::kNight, "start on the night document") && met;
    if (!arguments->grabFolder.empty()) {
        met = bench.Grab() && met;
    }
    std::printf(met ? "every target met\n" : "a start failed or a target was missed\n");
    return met ? 0 : 1;
}
