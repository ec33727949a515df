#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>

#include "bench/bench_resource_file.h"
#include "framework/ports/toolbox_state.h"
#include "platform/widget_application.h"

// The command line of a benchmark that draws the bodies of a planet file:
// [PLANET_FILE] [--targets] [--case NAME] [COUNT_FLAG N]. The file defaults
// to "Planets.ssd" in the "Orvanta Data" beside the program.
struct PlanetFileBenchArguments {
    std::filesystem::path dataFolder;
    std::filesystem::path planetFile;
    bool checkTargets = false;
    const char* onlyCase = nullptr;
    int timedCount = 0;
};

inline PlanetFileBenchArguments ParsePlanetFileBenchArguments(int argc, char** argv, const char* countFlag,
                                                              int defaultCount)
{
    PlanetFileBenchArguments arguments;
    arguments.dataFolder = std::filesystem::path(argv[0]).parent_path() / "Orvanta Data";
    arguments.planetFile = arguments.dataFolder / "Planets.ssd";
    arguments.timedCount = defaultCount;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--targets") == 0) {
            arguments.checkTargets = true;
        } else if (std::strcmp(argv[i], countFlag) == 0 && i + 1 < argc) {
            arguments.timedCount = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--case") == 0 && i + 1 < argc) {
            arguments.onlyCase = argv[++i];
        } else {
            arguments.planetFile = argv[i];
        }
    }
    return arguments;
}

// Runs the benchmark offscreen with the toolbox running (so that the
// engine's handles are released again) and the folder's "OVData.qtr" in the
// resource chain; a failure to open it or an exception gives 2.
inline int RunPlanetFileBench(const PlanetFileBenchArguments& arguments, const std::function<int()>& run)
{
    platform::UseOffscreenDisplayUnlessChosen();
    gToolboxActive = true;
    const BenchResourceFile resources(arguments.dataFolder / "OVData.qtr");
    if (!resources.IsOpen()) {
        std::fprintf(stderr, "cannot open %s\n", (arguments.dataFolder / "OVData.qtr").c_str());
        return 2;
    }
    try {
        const int result = run();
        platform::ShutDownWidgetApplication();
        return result;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", arguments.planetFile.c_str(), error.what());
        return 2;
    }
}
