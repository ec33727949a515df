#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/services/toolbox_state.h"

namespace {

// Every test run gets its own configuration, cache and runtime folders, so
// tests never read or write the user's own files.
void UseScratchFolders(const char* programName)
{
    namespace fs = std::filesystem;
    const char* scratchRoot = std::getenv("ORVANTA_TEST_SCRATCH");
    fs::path root = scratchRoot != nullptr ? fs::path(scratchRoot) : fs::temp_directory_path() / "orvanta-test-scratch";
    fs::path run = root / (fs::path(programName).filename().string() + "-" + std::to_string(::getpid()));
    fs::remove_all(run);
    for (const char* sub : {"config", "cache", "runtime"}) {
        fs::create_directories(run / sub);
    }
    ::chmod((run / "runtime").c_str(), 0700);
    ::setenv("XDG_CONFIG_HOME", (run / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (run / "cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (run / "runtime").c_str(), 1);
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    UseScratchFolders(argv[0]);
    gToolboxActive = true;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
