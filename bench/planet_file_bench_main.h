#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "bench/bench_data_folder_main.h"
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
// resource chain.
inline int RunPlanetFileBench(const PlanetFileBenchArguments& arguments, const std::function<int()>& run)
{
    platform::UseOffscreenDisplayUnlessChosen();
    gToolboxActive = true;
    return RunWithFolderResources(arguments.dataFolder, arguments.planetFile, run);
}
