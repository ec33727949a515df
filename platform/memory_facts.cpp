/*
 * Answers from a single injected value when one is set, and otherwise asks sysconf and
 * /proc/meminfo afresh on each call. The available figure is capped at the total before the load
 * is worked out, which keeps the percentage between 0 and 100.
 */
#include "platform/memory_facts.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace platform {

namespace {

std::optional<MemoryFacts>& InjectedMemoryFacts()
{
    static std::optional<MemoryFacts> facts;
    return facts;
}

std::int64_t PagesInBytes(long pages)
{
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    return static_cast<std::int64_t>(pages) * pageSize;
}

// The kernel's "MemAvailable" line, in bytes; 0 when there is none.
std::int64_t KernelAvailableMemory()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::int64_t kibibytes = 0;
    std::string unit;
    while (meminfo >> key >> kibibytes) {
        // Takes the unit and the line end, so that the next key is read from the start of a line.
        std::getline(meminfo, unit);
        if (key == "MemAvailable:") {
            return kibibytes * 1024;
        }
    }
    return 0;
}

} // namespace

MemoryFacts CurrentMemoryFacts()
{
    if (InjectedMemoryFacts()) {
        return *InjectedMemoryFacts();
    }
    MemoryFacts facts;
    facts.totalPhysical = PagesInBytes(::sysconf(_SC_PHYS_PAGES));
    facts.availablePhysical = KernelAvailableMemory();
    if (facts.availablePhysical <= 0) {
        facts.availablePhysical = PagesInBytes(::sysconf(_SC_AVPHYS_PAGES));
    }
    if (facts.totalPhysical > 0) {
        if (facts.availablePhysical > facts.totalPhysical) {
            facts.availablePhysical = facts.totalPhysical;
        }
        // Multiplies before dividing, as the integer quotient alone would drop the fraction: 8 GiB
        // in total with 6 GiB available gives 2 * 100 / 8 = 25.
        facts.loadPercent = static_cast<std::int32_t>((facts.totalPhysical - facts.availablePhysical) * 100 /
                                                      facts.totalPhysical);
    }
    return facts;
}

void InjectMemoryFacts(std::optional<MemoryFacts> facts)
{
    InjectedMemoryFacts() = facts;
}

} // namespace platform
