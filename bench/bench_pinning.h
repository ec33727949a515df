#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/cpu_affinity.h"

// The environment variable through which tools/bench.sh asks a benchmark to
// pin itself to one CPU while it measures. Runs without it (the smoke runs of
// the test command among them) are left where the system puts them, so that
// several of them at once do not crowd onto one CPU.
inline constexpr const char* kBenchPinVariable = "ORVANTA_BENCH_PIN";

// Pins the process to one CPU when asked to, and says on standard output
// what was done.
inline void PinWhenMeasuring()
{
    const char* asked = std::getenv(kBenchPinVariable);
    if (asked == nullptr || std::strcmp(asked, "1") != 0) {
        std::printf("not pinned: %s=1 pins to one CPU\n", kBenchPinVariable);
        return;
    }
    if (const std::optional<int> cpu = platform::PinToOneCpu()) {
        std::printf("pinned to CPU %d\n", *cpu);
    } else {
        std::printf("not pinned: the system refused\n");
    }
}
