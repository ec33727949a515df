#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/ports/toolbox_state.h"
#include "platform/widget_application.h"
#include "tests/support/sanitizer_options.h"

namespace {

namespace fs = std::filesystem;

// Every test run gets its own configuration, cache and runtime folders, so
// tests never read or write the user's own files.
fs::path UseScratchFolders(const char* programName)
{
    const fs::path run = fs::path(ORVANTA_TEST_SCRATCH)
        / (fs::path(programName).filename().string() + "-" + std::to_string(::getpid()));
    fs::remove_all(run);
    for (const char* sub : {"config", "cache", "runtime"}) {
        fs::create_directories(run / sub);
    }
    ::chmod((run / "runtime").c_str(), 0700);
    ::setenv("XDG_CONFIG_HOME", (run / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (run / "cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (run / "runtime").c_str(), 1);
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const fs::path scratch = UseScratchFolders(argv[0]);
    gToolboxActive = true;
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    platform::ShutDownWidgetApplication();
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return result;
}
