#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/ports/toolbox_state.h"
#include "platform/address_opener.h"
#include "platform/widget_application.h"
#include "tests/support/sanitizer_options.h"

namespace {

namespace fs = std::filesystem;

// Every test run gets its own configuration, cache and runtime folders, so
// tests never read or write the user's own files. The runtime folder, which
// holds the single-instance socket, lies in the temporary folder: a socket's
// path must stay under the system's 108 bytes wherever the build tree is.
struct ScratchFolders {
    fs::path run;
    fs::path runtime;
};

ScratchFolders UseScratchFolders(const char* programName)
{
    ScratchFolders folders;
    folders.run = fs::path(ORVANTA_TEST_SCRATCH)
        / (fs::path(programName).filename().string() + "-" + std::to_string(::getpid()));
    fs::remove_all(folders.run);
    for (const char* sub : {"config", "cache"}) {
        fs::create_directories(folders.run / sub);
    }
    std::string runtime = (fs::temp_directory_path() / "ov-run-XXXXXX").string();
    if (::mkdtemp(runtime.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    folders.runtime = runtime;
    ::setenv("XDG_CONFIG_HOME", (folders.run / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (folders.run / "cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", folders.runtime.c_str(), 1);
    return folders;
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const ScratchFolders scratch = UseScratchFolders(argv[0]);
    gToolboxActive = true;
    // Addresses the program would open are recorded: no test starts a browser.
    platform::RecordAddressesForTesting(true);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    platform::ShutDownWidgetApplication();
    std::error_code ignored;
    fs::remove_all(scratch.run, ignored);
    fs::remove_all(scratch.runtime, ignored);
    return result;
}
