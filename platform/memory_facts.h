#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// What the machine's memory looks like now, in bytes.
struct MemoryFacts {
    std::int64_t totalPhysical = 0;
    std::int64_t availablePhysical = 0;
    // The share of physical memory in use, 0 to 100.
    std::int32_t loadPercent = 0;
};

// Total physical memory from the system's page counts; available memory from
// the kernel's own estimate when it gives one, else the free pages. While
// facts are injected, those are given instead.
MemoryFacts CurrentMemoryFacts();

// Tests inject the facts that CurrentMemoryFacts gives; none restores the
// machine's.
void InjectMemoryFacts(std::optional<MemoryFacts> facts);

} // namespace platform
