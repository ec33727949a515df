#pragma once

// Records the machine's total physical memory (64-bit, never wrapped) in
// gTotalPhysicalMemory and sets gMemoryStatusKnown; once, later calls change
// nothing. The catalogues' memory budget reads them.
void ReadSystemFacts();
