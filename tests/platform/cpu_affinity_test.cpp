#include <gtest/gtest.h>

#include <optional>

#include "platform/cpu_affinity.h"

namespace {

TEST(CpuAffinity, PinsToOneCpuAndGivesTheOthersBack)
{
    const int before = platform::AllowedCpuCount();
    ASSERT_GE(before, 1);
    const std::optional<int> cpu = platform::PinToOneCpu();
    ASSERT_TRUE(cpu.has_value());
    EXPECT_GE(*cpu, 0);
    // Of several CPUs the highest numbered is taken, never simply the first.
    if (before > 1) {
        EXPECT_GT(*cpu, 0);
    }
    EXPECT_EQ(platform::AllowedCpuCount(), 1);
    // Pinned again: still one CPU, and the set to give back is the first.
    EXPECT_TRUE(platform::PinToOneCpu().has_value());
    platform::UnpinCpus();
    EXPECT_EQ(platform::AllowedCpuCount(), before);
    platform::UnpinCpus();
    EXPECT_EQ(platform::AllowedCpuCount(), before);
}

} // namespace
