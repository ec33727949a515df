#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/program/program_start.h"
#include "app/program/splash_window.h"
#include "app/startup_progress.h"
#include "astro/ports/engine_dialogs.h"
#include "astro/sky_messages.h"
#include "astro/time_flow.h"
#include "bench/startup_night_scene.h"
#include "framework/application/application.h"
#include "framework/application/periodical.h"
#include "framework/commands/commander.h"
#include "framework/windows/window.h"
#include "platform/file_spec.h"
#include "skyview/sky_document.h"
#include "skyview/sky_document_file.h"
#include "skyview/sky_state.h"

// The child side of the start-up benchmark: one start of the program in
// this process, through the program's own start-up routine, reporting to the
// parent on standard output, one line a fact, each starting with
// kStartupReportPrefix:
//   step N NS          progress step N reached (steady clock, nanoseconds)
//   first-frame NS     the first sky window's first complete frame drawn
//   resident-kib N     the resident memory right after that frame
//   idle CPU_MS WALL_MS  processor and wall time of the idle period
//   wrote PATH         the night document written (write mode)
// Times are the steady clock's, which every process of the machine shares,
// so that the parent measures from just before its fork.

inline constexpr char kStartupReportPrefix[] = "startup-bench ";

// Fresh user folders hold no home location: the first start's question is
// passed over, keeping the place the program offers, and no alert of the
// engine waits for a click.
class StartupBenchEngineDialogs : public TEngineDialogs {
public:
    void AskForHomeLocation() override {}
    void ReportPreferencesNotSaved() override {}
    void ReportPlanetFileNotWritten() override {}
};

// What a child does once its first frame is drawn.
enum class StartupChildMode {
    kFresh,   // idle with the time stopped, then quit
    kNight,   // the same, started on the night document
    kWrite,   // put the night into the new sky, write it, quit
};

struct StartupChildOptions {
    StartupChildMode mode = StartupChildMode::kFresh;
    // The night document: opened (kNight) or written (kWrite).
    std::filesystem::path nightDocument;
    double idleSeconds = 10.0;
    // When set, the splash at each progress step (the last one stays) and the
    // sky window at its first frame are grabbed into this folder.
    std::filesystem::path grabFolder;
};

inline std::int64_t StartupClockNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline void ReportToParent(const std::string& fact)
{
    std::printf("%s%s\n", kStartupReportPrefix, fact.c_str());
    std::fflush(stdout);
}

// The resident memory of this process in KiB, from its status in /proc; 0
// when it cannot be read.
inline long long ResidentKibibytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atoll(line.c_str() + 6);
        }
    }
    return 0;
}

// The idle period after the first frame: the loop is left to sleep in its
// bounded wait; each pass only compares the clock. At its end it reports
// the processor time the whole process took and quits as the menu does.
class StartupIdlePeriod final : public LPeriodical {
public:
    explicit StartupIdlePeriod(double seconds)
        : length_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
              std::chrono::duration<double>(seconds))),
          startWall_(std::chrono::steady_clock::now()),
          startProcessor_(std::clock())
    {
        StartRepeating();
    }

    void SpendTime(const platform::ToolboxEvent& /*event*/) override
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - startWall_ < length_) {
            return;
        }
        StopRepeating();
        const double processorMs = 1000.0 * static_cast<double>(std::clock() - startProcessor_) / CLOCKS_PER_SEC;
        const double wallMs = std::chrono::duration<double, std::milli>(now - startWall_).count();
        ReportToParent("idle " + std::to_string(processorMs) + " " + std::to_string(wallMs));
        QuitLikeTheMenu();
    }

    static void QuitLikeTheMenu()
    {
        if (LCommander* target = LCommander::GetTarget()) {
            target->ProcessCommand(LApplication::kCmdQuit, nullptr);
        }
    }

private:
    std::chrono::steady_clock::duration length_;
    std::chrono::steady_clock::time_point startWall_;
    std::clock_t startProcessor_;
};

// One start of the program with the child's hooks; the routine's exit
// status.
class StartupChild {
public:
    explicit StartupChild(StartupChildOptions options) : options_(std::move(options)) {}

    int Run()
    {
        gStartupProgressObserver = [this](std::int16_t step) { ProgressStep(step); };
        std::vector<std::string> arguments {"orvanta"};
        if (options_.mode == StartupChildMode::kNight) {
            arguments.push_back(options_.nightDocument.string());
        }
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        ProgramStartHooks hooks;
        hooks.firstSkyFrameDrawn = [this](TSkyApplication& /*application*/) { FirstFrame(); };
        hooks.engineDialogs = &unansweredDialogs_;
        const int status = RunOrvantaProgram(static_cast<int>(arguments.size()), argv.data(), hooks);
        gStartupProgressObserver = nullptr;
        idle_.reset();
        return status;
    }

private:
    void ProgressStep(std::int16_t step)
    {
        ReportToParent("step " + std::to_string(step) + " " + std::to_string(StartupClockNanoseconds()));
        if (!options_.grabFolder.empty() && gSplashWindow != nullptr) {
            GrabWindowToPng(*gSplashWindow, (options_.grabFolder / "splash.png").string());
        }
    }

    void FirstFrame()
    {
        ReportToParent("first-frame " + std::to_string(StartupClockNanoseconds()));
        ReportToParent("resident-kib " + std::to_string(ResidentKibibytes()));
        const std::vector<TSkyDocument*>& documents = TSkyDocument::SkyDocuments();
        TSkyDocument* document = documents.empty() ? nullptr : documents.front();
        if (document == nullptr) {
            StartupIdlePeriod::QuitLikeTheMenu();
            return;
        }
        if (!options_.grabFolder.empty() && document->GetWindow() != nullptr) {
            const char* name = options_.mode == StartupChildMode::kNight ? "sky-night.png" : "sky-new.png";
            GrabWindowToPng(*document->GetWindow(), (options_.grabFolder / name).string());
        }
        if (options_.mode == StartupChildMode::kWrite) {
            WriteNight(*document);
            StartupIdlePeriod::QuitLikeTheMenu();
            return;
        }
        document->GetSkyState().GetTimeFlow()->SetFlowMode(kFlowStopped, false);
        idle_ = std::make_unique<StartupIdlePeriod>(options_.idleSeconds);
    }

    // The night through the document's own Save a Copy As, which leaves the
    // new sky untitled and unchanged, so that Quit asks nothing.
    void WriteNight(TSkyDocument& document)
    {
        PutStartupNightScene(document);
        platform::FileSpec spec;
        spec.path = options_.nightDocument;
        spec.name = options_.nightDocument.filename().string();
        if (document.SaveCopyAs(spec, kSkyDocumentType)) {
            ReportToParent("wrote " + options_.nightDocument.string());
        }
        document.SetModified(false);
    }

    StartupChildOptions options_;
    std::unique_ptr<StartupIdlePeriod> idle_;
    StartupBenchEngineDialogs unansweredDialogs_;
};
