#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>

#include "bench/bench_resource_file.h"
#include "bench/bench_sky_data_program.h"
#include "graphics/scoped_graphics_services.h"
#include "platform/widget_application.h"

// The command line of a benchmark that draws from a data folder:
// [DATA_FOLDER] [--targets] [--case NAME] [--frames N] [--images FOLDER].
// The folder defaults to the "Orvanta Data" beside the program.
struct BenchDataFolderArguments {
    std::filesystem::path folder;
    bool checkTargets = false;
    const char* onlyCase = nullptr;
    int timedFrames = 50;
    std::filesystem::path images;   // empty: no frames written
};

inline BenchDataFolderArguments ParseBenchDataFolderArguments(int argc, char** argv)
{
    BenchDataFolderArguments arguments;
    arguments.folder = std::filesystem::path(argv[0]).parent_path() / "Orvanta Data";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--targets") == 0) {
            arguments.checkTargets = true;
        } else if (std::strcmp(argv[i], "--case") == 0 && i + 1 < argc) {
            arguments.onlyCase = argv[++i];
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            arguments.timedFrames = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--images") == 0 && i + 1 < argc) {
            arguments.images = argv[++i];
        } else {
            arguments.folder = argv[i];
        }
    }
    return arguments;
}

// Runs the benchmark with the folder's "OVData.qtr" in the resource chain,
// then shuts the application down; a failure to open the file or an
// exception (reported with the path named) gives 2.
inline int RunWithFolderResources(const std::filesystem::path& folder, const std::filesystem::path& named,
                                  const std::function<int()>& run)
{
    const BenchResourceFile resources(folder / "OVData.qtr");
    if (!resources.IsOpen()) {
        std::fprintf(stderr, "cannot open %s\n", (folder / "OVData.qtr").c_str());
        return 2;
    }
    try {
        const int result = run();
        platform::ShutDownWidgetApplication();
        return result;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", named.c_str(), error.what());
        return 2;
    }
}

// Sets up the sky-data program with the graphics services and the folder's
// "OVData.qtr" in the resource chain, then runs the benchmark.
inline int RunDataFolderBench(const BenchDataFolderArguments& arguments, const std::function<int()>& run)
{
    const BenchSkyDataProgram program;
    const ScopedGraphicsServices graphics;
    return RunWithFolderResources(arguments.folder, arguments.folder, run);
}
