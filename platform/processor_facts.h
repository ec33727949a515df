#pragma once

#include <cstdint>

namespace platform {

// The processor architecture the program was built for, as the machine type
// tells builds apart.
enum class ProcessorArchitecture : std::uint8_t {
    kX86_64,
    kArm64,
    kX86,     // 32-bit x86
    kOther,
};

struct ProcessorFacts {
    ProcessorArchitecture architecture = ProcessorArchitecture::kOther;
    // The CPU family of a 32-bit x86 processor (3 for a 386, 4 for a 486, 5
    // for a Pentium, 6 and above for later ones); 0 for other architectures.
    std::uint16_t family = 0;
};

// The facts of the processor running the program.
ProcessorFacts CurrentProcessorFacts();

// The CPU family encoded in an x86 processor signature (what CPUID leaf 1
// answers in EAX): the base family, plus the extended family when the base
// family is 15.
std::uint16_t X86FamilyFromSignature(std::uint32_t signature);

} // namespace platform
