/*
 * Turns the present memory load into a byte budget for catalogue chunks, negative once the load
 * passes 92 percent.
 */
#include "skydata/catalogue/catalogue_memory.h"

#include <algorithm>

#include "platform/memory_facts.h"
#include "skydata/ports/memory_status.h"

namespace {

constexpr std::int64_t kBudgetLoadPercent = 92;

} // namespace

std::int64_t AvailableCatalogueMemory()
{
    const platform::MemoryFacts facts = platform::CurrentMemoryFacts();
    const std::int64_t total = gTotalPhysicalMemory;
    std::int64_t budget = (kBudgetLoadPercent - facts.loadPercent) * total / 100;
    // The floor takes hold from a load of 99: -7 % would fall below -T / 15, about -6.7 %.
    budget = std::max(budget, -total / kChunkCacheDivisor);
    if (budget > 0) {
        budget = std::max(budget, facts.availablePhysical);
    }
    return budget;
}
