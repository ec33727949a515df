/*
 * Maps a processor's architecture and family to one number and stores it at start. MachineTypeCode
 * depends on its three arguments alone, so it answers for machines other than the running one too.
 * DetermineMachineType feeds it the platform's processor facts and puts the result into
 * gMachineType.
 */
#include "app/machine_type.h"

#include "app/system_facts.h"
#include "framework/application/movie_readiness.h"
#include "platform/processor_facts.h"
#include "skyview/ports/drag_support.h"

namespace {

constexpr std::int32_t kIntel386 = 0xFF01;
constexpr std::int32_t kIntel486 = 0xFF03;
constexpr std::int32_t kIntelPentium = 0xFF05;
constexpr std::int32_t kIntelPentiumPro = 0xFF08;
constexpr std::int32_t kIntelOtherLevel = 0xFF0A;
constexpr std::int32_t kMipsMachine = 0xFF0C;
constexpr std::int32_t kAlphaMachine = 0xFF0E;
constexpr std::int32_t kPowerPCMachine = 0xFF0F;
constexpr std::int32_t kOtherMachine = 0xFF1B;

std::int32_t IntelCode(int level)
{
    switch (level) {
    case 3:
        return kIntel386;
    case 4:
        return kIntel486;
    case 5:
        return kIntelPentium;
    case 6:
        return kIntelPentiumPro;
    // Levels below 3 or above 6 share one code: family 15 gives 0xFF0A.
    default:
        return kIntelOtherLevel;
    }
}

} // namespace

std::int32_t MachineTypeCode(EMachineArchitecture architecture, int level, bool ntSystem)
{
    std::int32_t code = kOtherMachine;
    switch (architecture) {
    case EMachineArchitecture::kIntel32:
        code = IntelCode(level);
        break;
    case EMachineArchitecture::kMips:
        code = kMipsMachine;
        break;
    case EMachineArchitecture::kAlpha:
        code = kAlphaMachine;
        break;
    case EMachineArchitecture::kPowerPC:
        code = kPowerPCMachine;
        break;
    case EMachineArchitecture::kOther:
        break;
    }
    // The NT form is the base code plus one: x86 level 6 gives 0xFF08 + 1 = 0xFF09.
    return ntSystem ? code + 1 : code;
}

namespace {

EMachineArchitecture MachineArchitectureOf(platform::ProcessorArchitecture architecture)
{
    // Only kX86 keeps its level. For the rest the level is ignored, so on this path they end at
    // 0xFF1B + 1 = 0xFF1C whatever their family.
    return architecture == platform::ProcessorArchitecture::kX86 ? EMachineArchitecture::kIntel32
                                                                  : EMachineArchitecture::kOther;
}

} // namespace

void DetermineMachineType()
{
    ReadSystemFacts();
    const platform::ProcessorFacts processor = platform::CurrentProcessorFacts();
    // Linux is counted with the NT line of systems.
    gMachineType = MachineTypeCode(MachineArchitectureOf(processor.architecture), processor.family, true);
    gDragSupported = true;
    InitQuickTimeMovies();
}
