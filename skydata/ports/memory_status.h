#pragma once

#include <cstdint>

// The machine's memory as the application shell records it at start: the
// total physical memory in bytes, and whether it has been recorded. Until it
// is, the catalogues apply no memory budget. Tests fill it themselves.
inline std::int64_t gTotalPhysicalMemory = 0;
inline bool gMemoryStatusKnown = false;
