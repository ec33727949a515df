#pragma once

#include <cstdint>

// True while every catalogue is mapped whole into memory; the first
// catalogue that reads its chunks one by one clears it, and from then on the
// catalogue layers keep the loaded chunks within a memory budget.
inline bool allCataloguesMapped = true;

// Loaded chunks that nothing draws may take T / 15 of the recorded memory T
// (T / 25 when a layer asks to free everything); the budget never goes
// below -T / 15.
inline constexpr std::int64_t kChunkCacheDivisor = 15;
inline constexpr std::int64_t kForcedChunkCacheDivisor = 25;

// The bytes that catalogue chunks may still take: (92 - L) % of the recorded
// total memory T, L being the memory load in percent now; never below -T / 15,
// and, when positive, at least the memory available now.
std::int64_t AvailableCatalogueMemory();
