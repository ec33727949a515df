/*
 * Three small services are checked here: mapping a file for reading, the machine's memory figures
 * and leaving the program. The last two can be replaced for a test through process-wide settings,
 * which each test takes back before it ends.
 */
#include "platform/file_mapping.h"
#include "platform/memory_facts.h"
#include "platform/program_exit.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch_folder.h"

namespace {

TEST(ReadOnlyFileMapping, MapsTheWholeFileAndKeepsItAfterTheFileGoes)
{
    ScratchFolder folder;
    // The text has 10 bytes, among them 0xFF, which would show a mapping that treats the data as
    // text. The "p" is no hex digit, so the escape before it ends there.
    const std::string bytes = "\x01\x02payload\xFF";
    const auto path = folder.Write("data.ssd", bytes);
    platform::ReadOnlyFileMapping mapping;
    ASSERT_EQ(mapping.Map(path), platform::kNoError);
    // Removing the file takes away its name, while the mapping keeps the contents reachable until
    // Unmap.
    std::filesystem::remove(path);
    ASSERT_TRUE(mapping.IsMapped());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapping.Data()), mapping.Size()), bytes);
    mapping.Unmap();
    EXPECT_FALSE(mapping.IsMapped());
    EXPECT_EQ(mapping.Size(), 0U);
}

TEST(ReadOnlyFileMapping, RefusesWhatCannotBeMapped)
{
    ScratchFolder folder;
    platform::ReadOnlyFileMapping mapping;
    EXPECT_EQ(mapping.Map(folder / "missing"), platform::kErrFileNotFound);
    // A mapping of length zero is refused by the system, so an empty file gets an error of its
    // own.
    EXPECT_EQ(mapping.Map(folder.Write("empty")), platform::kErrEndOfFile);
    EXPECT_NE(mapping.Map(folder.Path()), platform::kNoError);
    EXPECT_FALSE(mapping.IsMapped());
}

TEST(MemoryFacts, AreTheMachinesUntilFactsAreInjected)
{
    const platform::MemoryFacts machine = platform::CurrentMemoryFacts();
    EXPECT_GT(machine.totalPhysical, 0);
    EXPECT_GT(machine.availablePhysical, 0);
    EXPECT_LE(machine.availablePhysical, machine.totalPhysical);
    EXPECT_GE(machine.loadPercent, 0);
    EXPECT_LE(machine.loadPercent, 100);

    // 64 shifted left by 30 is 64 GiB. The 64-bit type is needed, as the result does not fit in 32
    // bits.
    platform::InjectMemoryFacts(platform::MemoryFacts{std::int64_t{64} << 30, std::int64_t{8} << 30, 87});
    EXPECT_EQ(platform::CurrentMemoryFacts().totalPhysical, std::int64_t{64} << 30);
    EXPECT_EQ(platform::CurrentMemoryFacts().loadPercent, 87);
    platform::InjectMemoryFacts(std::nullopt);
    EXPECT_EQ(platform::CurrentMemoryFacts().totalPhysical, machine.totalPhysical);
}

TEST(ProgramExit, GoesThroughTheHookWhileOneIsSet)
{
    int status = -1;
    platform::SetExitHook([&status](int code) { status = code; });
    platform::ExitProgram(1);
    // The hook writes to a local variable by reference, so it must be removed before that variable
    // goes.
    platform::SetExitHook({});
    EXPECT_EQ(status, 1);
}

} // namespace
