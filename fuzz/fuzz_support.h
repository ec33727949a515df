#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_access.h"
#include "platform/resource_image.h"

// What the harnesses of fuzz/ share. Each harness file NAME_fuzz.cpp defines
// its two entry points with the macros below, named by its NAME:
//   FUZZ_INITIALISE(NAME) { return fuzz::Initialise(); }
//   FUZZ_TEST_ONE_INPUT(NAME) { ... the input is data and size ... }
// The input function must leave nothing behind: every object it makes is
// deleted and every file it opens is closed, so that a leak is a finding.
//
// In the libFuzzer build the macros open libFuzzer's LLVMFuzzerInitialize and
// LLVMFuzzerTestOneInput, one program per harness. In the test build
// (ORVANTA_FUZZ_REPLAY) every harness is compiled into the one replay
// program: the macros open functions of the harness's own names and enter
// them in the program's table under NAME, which picks the harness to run.
#if defined(ORVANTA_FUZZ_REPLAY)
#define FUZZ_INITIALISE(name)                                                                                  \
    static int name##FuzzInitialise(int*, char***);                                                           \
    [[maybe_unused]] static const bool name##FuzzInitialiseEntered =                                          \
        fuzz::EnterInitialise(#name, &name##FuzzInitialise);                                                   \
    static int name##FuzzInitialise(int*, char***)
#define FUZZ_TEST_ONE_INPUT(name)                                                                              \
    static int name##FuzzTestOneInput(const std::uint8_t* data, std::size_t size);                           \
    [[maybe_unused]] static const bool name##FuzzTestOneInputEntered =                                        \
        fuzz::EnterTestOneInput(#name, &name##FuzzTestOneInput);                                               \
    static int name##FuzzTestOneInput(const std::uint8_t* data, std::size_t size)
#else
#define FUZZ_INITIALISE(name) extern "C" int LLVMFuzzerInitialize(int*, char***)
#define FUZZ_TEST_ONE_INPUT(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#endif

namespace fuzz {

#if defined(ORVANTA_FUZZ_REPLAY)
using InitialiseFunction = int (*)(int*, char***);
using TestOneInputFunction = int (*)(const std::uint8_t*, std::size_t);

// Enters a harness's entry point in the replay program's table (before main
// runs) and answer true; a second entry of either kind under one name stops
// the program.
bool EnterInitialise(const char* harness, InitialiseFunction function);
bool EnterTestOneInput(const char* harness, TestOneInputFunction function);
#endif

// Prepares the process once: Qt's offscreen platform, configuration, cache
// and runtime folders of its own (removed when it ends) and the toolbox marked
// running. Answers 0.
int Initialise();

// A path in this process's scratch folder.
std::filesystem::path ScratchPath(const std::string& name);

// Writes bytes to a scratch file of that name (replacing it) and answers its
// path.
std::filesystem::path WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// The resource compiler's record tables of the program.
std::filesystem::path ResourceSchemaPath();

// A resource file holding the entries, open as the current file while the
// object lives (plainly written: no atomic replacement per input).
class ScratchResourceFile {
public:
    explicit ScratchResourceFile(const std::vector<platform::ResourceEntry>& entries);
    ~ScratchResourceFile();
    ScratchResourceFile(const ScratchResourceFile&) = delete;
    ScratchResourceFile& operator=(const ScratchResourceFile&) = delete;

    bool IsOpen() const { return ref_ > 0; }

private:
    platform::FileRef ref_ = 0;
};

// One resource of that type and id holding the bytes.
platform::ResourceEntry Resource(platform::FourCC type, std::int16_t id, const std::uint8_t* data, std::size_t size);

} // namespace fuzz
