/*
 * Reports the architecture fixed at compile time; only a 32-bit x86 build asks the processor
 * itself for its family. The other builds leave the family at 0, and an architecture not listed
 * keeps kOther.
 */
#include "platform/processor_facts.h"

#if defined(__i386__)
#include <cpuid.h>
#endif

namespace platform {

std::uint16_t X86FamilyFromSignature(std::uint32_t signature)
{
    constexpr std::uint32_t kExtendedFamilyMark = 0xF;
    const std::uint32_t baseFamily = (signature >> 8) & 0xF;
    const std::uint32_t extendedFamily = (signature >> 20) & 0xFF;
    // The extended field counts only beside a base family of 15: signature 0x00800F11 has base 15
    // and extended 8, giving 23, while 0x00000633 gives 6.
    const std::uint32_t family = baseFamily == kExtendedFamilyMark ? baseFamily + extendedFamily : baseFamily;
    return static_cast<std::uint16_t>(family);
}

ProcessorFacts CurrentProcessorFacts()
{
    ProcessorFacts facts;
#if defined(__x86_64__)
    facts.architecture = ProcessorArchitecture::kX86_64;
#elif defined(__aarch64__)
    facts.architecture = ProcessorArchitecture::kArm64;
#elif defined(__i386__)
    facts.architecture = ProcessorArchitecture::kX86;
    unsigned int signature = 0;
    unsigned int ebx = 0;
    unsigned int ecx = 0;
    unsigned int edx = 0;
    // A processor without CPUID (before some 486s) counts as a 386.
    constexpr std::uint16_t kFamilyWithoutCpuid = 3;
    // __get_cpuid answers 0 when leaf 1 is not supported, and signature then holds nothing usable.
    facts.family = __get_cpuid(1, &signature, &ebx, &ecx, &edx) != 0 ? X86FamilyFromSignature(signature)
                                                                       : kFamilyWithoutCpuid;
#endif
    return facts;
}

} // namespace platform
