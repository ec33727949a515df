/*
 * Checks four small helpers: the feature flag word, a holder that owns a memory block, a guard
 * that locks a handle, and a byte string comparison. The two owning types are tested through
 * scopes, by looking at the platform's state before, during and after the object's life. The flags
 * outlive a single test, so a fixture clears them on both sides.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/core/support_routines.h"
#include "platform/code_exception.h"
#include "platform/error_codes.h"
#include "platform/memory.h"

namespace {

class FeatureFlags : public ::testing::Test {
protected:
    // Passing ~0u names every bit, so no flag set elsewhere can reach the test.
    void SetUp() override { SetFeatureFlag(~0u, false); }
    void TearDown() override { SetFeatureFlag(~0u, false); }
};

} // namespace

TEST_F(FeatureFlags, SetClearAndAskForAllGivenBits)
{
    EXPECT_EQ(kFeatureColorDrawing, 2u);
    EXPECT_FALSE(HasFeatureFlag(kFeatureColorDrawing));
    SetFeatureFlag(kFeatureColorDrawing, true);
    EXPECT_TRUE(HasFeatureFlag(kFeatureColorDrawing));
    // Two bits of which only one is set.
    EXPECT_FALSE(HasFeatureFlag(kFeatureColorDrawing | 1u));
    SetFeatureFlag(1u, true);
    EXPECT_TRUE(HasFeatureFlag(kFeatureColorDrawing | 1u));
    SetFeatureFlag(kFeatureColorDrawing, false);
    EXPECT_FALSE(HasFeatureFlag(kFeatureColorDrawing));
    // Clearing one bit must leave its neighbours as they were.
    EXPECT_TRUE(HasFeatureFlag(1u));
}

TEST(PointerHolder, OwnsItsBlockAndFreesItWhenItGoes)
{
    // Other blocks may already be live, so the test compares with this count and not with zero.
    const std::int64_t before = platform::LiveMemoryBlockCount();
    {
        PointerHolder holder(64, true);
        ASSERT_NE(holder.Get(), nullptr);
        // Index 63 is the last byte of the 64 requested.
        holder.Get()[63] = 'x';
        EXPECT_EQ(platform::LiveMemoryBlockCount(), before + 1);
    }
    EXPECT_EQ(platform::LiveMemoryBlockCount(), before);
}

TEST(PointerHolder, FailedAllocationThrowsOnlyWhenAsked)
{
    // Both a negative size and the largest 32-bit size have to fail as out of memory.
    for (const std::int32_t size : {-1, 2147483647}) {
        try {
            PointerHolder holder(size, true);
            FAIL() << "no exception for size " << size;
        } catch (const platform::CodeException& error) {
            EXPECT_EQ(error.Code(), platform::kErrOutOfMemory) << size;
        }
        // The same size with false must leave a null pointer instead of throwing.
        PointerHolder quiet(size, false);
        EXPECT_EQ(quiet.Get(), nullptr) << size;
    }
}

TEST(HandleLockGuard, RestoresTheStateTheHandleHadBefore)
{
    platform::Handle handle = platform::AllocateHandle(16);
    ASSERT_NE(handle, nullptr);
    {
        HandleLockGuard outer(handle);
        EXPECT_TRUE(platform::IsHandleLocked(handle));
        {
            // The inner guard finds the handle locked, so it must not unlock it; the outer one
            // found it unlocked and does.
            HandleLockGuard inner(handle);
            EXPECT_TRUE(platform::IsHandleLocked(handle));
        }
        // An already locked handle stays locked when its guard goes.
        EXPECT_TRUE(platform::IsHandleLocked(handle));
    }
    EXPECT_FALSE(platform::IsHandleLocked(handle));

    // Here the lock comes from a direct call, and it must outlast the guard just as a lock by
    // another guard does.
    platform::LockHandle(handle);
    {
        HandleLockGuard guard(handle);
    }
    EXPECT_TRUE(platform::IsHandleLocked(handle));
    platform::FreeHandle(handle);
}

TEST(CompareByteStrings, DifferenceOfFirstDifferingBytesElseOfLengths)
{
    struct Case {
        std::string a;
        std::string b;
        std::int32_t expected;
    };
    // Equal prefixes fall back to the lengths, so an empty string against four bytes gives 0 - 4 =
    // -4. In the last row the second bytes decide: 0x80 - 0x01 = 0x7F, where signed bytes would
    // give a negative result.
    const Case cases[] = {
        {"abc", "abd", -1},
        {"ab", "abc", -1},
        {"abc", "ab", 1},
        {"abc", "abc", 0},
        {"", "", 0},
        {"", "abcd", -4},
        {"a", "z", 'a' - 'z'},
        {"\xFF", "a", 0xFF - 'a'},   // bytes are unsigned
        {"x\x80", "x\x01", 0x7F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareByteStrings(c.a.data(), c.b.data(), static_cast<std::int32_t>(c.a.size()),
                                     static_cast<std::int32_t>(c.b.size())),
                  c.expected)
            << c.a << " / " << c.b;
    }
}
