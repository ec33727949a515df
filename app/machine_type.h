#pragma once

#include <cstdint>

// The families of processor the machine-type code tells apart. Every
// architecture of today's Linux machines but 32-bit x86 counts as "other".
enum class EMachineArchitecture {
    kIntel32,   // 32-bit x86; the level is its CPU family
    kMips,
    kAlpha,
    kPowerPC,
    kOther,
};

// The code for the machine the program runs on, which the web addresses of
// the program's links carry; 0 until DetermineMachineType.
inline std::int32_t gMachineType = 0;

// The code of a processor: 0xFF01, 0xFF03, 0xFF05 and 0xFF08 for x86 levels
// 3 to 6, 0xFF0A for other x86 levels, 0xFF0C MIPS, 0xFF0E Alpha, 0xFF0F
// PowerPC, 0xFF1B anything else; one more on a system of the NT line.
std::int32_t MachineTypeCode(EMachineArchitecture architecture, int level, bool ntSystem);

// At start: records the system facts, sets gMachineType for this machine
// (Linux counts as an NT-line system), allows drags between the program's
// windows and starts the movie services.
void DetermineMachineType();
