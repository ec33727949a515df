// The replay program of the test build: every harness of fuzz/ is compiled
// into it, each entered in its table under its name. `fuzz_replay NAME
// INPUT...` runs that harness's input function once over every file named
// and every file in the folders named, in name order, so that seeds and
// fixtures replay without libFuzzer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/widget_application.h"

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:halt_on_error=1";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

namespace {

namespace fs = std::filesystem;

struct ReplayHarness {
    fuzz::InitialiseFunction initialise = nullptr;
    fuzz::TestOneInputFunction testOneInput = nullptr;
};

// Filled before main runs, by the harnesses' entries; built on first use, as
// the order of the harnesses' static initialisers is unknown.
std::map<std::string, ReplayHarness>& ReplayHarnesses()
{
    static std::map<std::string, ReplayHarness> harnesses;
    return harnesses;
}

template <typename Function>
bool EnterReplayFunction(const char* harness, Function ReplayHarness::*slot, Function function, const char* kind)
{
    Function& entered = ReplayHarnesses()[harness].*slot;
    if (entered != nullptr) {
        std::fprintf(stderr, "fuzz harness %s defines its %s twice\n", harness, kind);
        std::abort();
    }
    entered = function;
    return true;
}

std::vector<fs::path> ReplayInputsOf(const fs::path& path)
{
    std::vector<fs::path> inputs;
    if (fs::is_directory(path)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
        std::sort(inputs.begin(), inputs.end());
    } else if (fs::is_regular_file(path)) {
        inputs.push_back(path);
    }
    return inputs;
}

int ReplayUsage()
{
    std::fprintf(stderr, "usage: fuzz_replay HARNESS INPUT...\nharnesses:");
    for (const auto& [name, harness] : ReplayHarnesses()) {
        if (harness.testOneInput != nullptr) {
            std::fprintf(stderr, " %s", name.c_str());
        }
    }
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

namespace fuzz {

bool EnterInitialise(const char* harness, InitialiseFunction function)
{
    return EnterReplayFunction(harness, &ReplayHarness::initialise, function, "initialiser");
}

bool EnterTestOneInput(const char* harness, TestOneInputFunction function)
{
    return EnterReplayFunction(harness, &ReplayHarness::testOneInput, function, "input function");
}

} // namespace fuzz

int main(int argc, char** argv)
{
    if (argc < 3) {
        return ReplayUsage();
    }
    const auto found = ReplayHarnesses().find(argv[1]);
    if (found == ReplayHarnesses().end() || found->second.testOneInput == nullptr) {
        std::fprintf(stderr, "%s: no such harness\n", argv[1]);
        return ReplayUsage();
    }
    const ReplayHarness& harness = found->second;
    if (harness.initialise != nullptr) {
        harness.initialise(&argc, &argv);
    }
    std::size_t count = 0;
    for (int i = 2; i < argc; ++i) {
        const std::vector<fs::path> inputs = ReplayInputsOf(argv[i]);
        if (inputs.empty()) {
            std::fprintf(stderr, "%s: no inputs\n", argv[i]);
            return 2;
        }
        for (const fs::path& input : inputs) {
            std::ifstream in(input, std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            std::printf("%s\n", input.c_str());
            std::fflush(stdout);
            harness.testOneInput(bytes.data(), bytes.size());
            ++count;
        }
    }
    // A harness that drew text made the Qt application; it must go while Qt's
    // per-thread font cache still exists, or the cache leaks at exit.
    platform::ShutDownWidgetApplication();
    std::printf("%zu inputs run\n", count);
    return 0;
}
