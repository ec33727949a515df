#include "platform/memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::Handle;
using platform::HandleState;

char PatternByte(std::int32_t index)
{
    return static_cast<char>(index * 7 + 3);
}

// The handle under test and what its contents should be: the pattern for
// the first patternBytes bytes, zero after them.
struct HandleLife {
    Handle handle = nullptr;
    std::int32_t patternBytes = 0;
    std::vector<HandleState> savedStates;
    char* lockedBlock = nullptr;

    void FillPattern()
    {
        const std::int32_t size = platform::HandleSize(handle);
        for (std::int32_t i = 0; i < size; ++i) {
            (*handle)[i] = PatternByte(i);
        }
        patternBytes = size;
    }

    void ExpectContents(std::int32_t size, const std::string& step) const
    {
        for (std::int32_t i = 0; i < size; ++i) {
            const char expected = i < patternBytes ? PatternByte(i) : 0;
            ASSERT_EQ((*handle)[i], expected) << step << ", byte " << i;
        }
    }
};

struct LifeStep {
    std::string what;
    std::function<void(HandleLife&)> act;
    platform::ErrorCode error; // last memory error right after the step
    std::int32_t size;         // size of the handle afterwards
};

TEST(Memory, HandleLifeCycle)
{
    const std::int64_t liveBefore = platform::LiveMemoryBlockCount();
    const std::vector<LifeStep> steps = {
        {"allocate", [](HandleLife& life) { life.handle = platform::AllocateHandle(100); }, 0, 100},
        {"fill", [](HandleLife& life) { life.FillPattern(); }, 0, 100},
        {"grow", [](HandleLife& life) { EXPECT_TRUE(platform::ResizeHandle(life.handle, 1000)); }, 0, 1000},
        {"shrink", [](HandleLife& life) {
             EXPECT_TRUE(platform::ResizeHandle(life.handle, 50));
             life.patternBytes = 50;
         }, 0, 50},
        {"negative size", [](HandleLife& life) { EXPECT_FALSE(platform::ResizeHandle(life.handle, -1)); }, -108, 50},
        {"largest size", [](HandleLife& life) { EXPECT_FALSE(platform::ResizeHandle(life.handle, 0x7FFFFFFF)); }, -108, 50},
        {"just above the limit", [](HandleLife& life) {
             EXPECT_FALSE(platform::ResizeHandle(life.handle, platform::kMaxMemoryBlockSize + 1));
         }, -108, 50},
        {"size after failure", [](HandleLife& life) { platform::HandleSize(life.handle); }, 0, 50},
        {"outer lock", [](HandleLife& life) {
             life.savedStates.push_back(platform::GetHandleState(life.handle));
             platform::LockHandle(life.handle);
             life.lockedBlock = *life.handle;
         }, 0, 50},
        {"inner lock", [](HandleLife& life) {
             life.savedStates.push_back(platform::GetHandleState(life.handle));
             platform::LockHandle(life.handle);
         }, 0, 50},
        {"inner restore keeps the outer lock", [](HandleLife& life) {
             platform::SetHandleState(life.handle, life.savedStates.back());
             life.savedStates.pop_back();
             EXPECT_TRUE(platform::IsHandleLocked(life.handle));
         }, 0, 50},
        {"locked grow beyond the reserve", [](HandleLife& life) {
             EXPECT_FALSE(platform::ResizeHandle(life.handle, 100000));
             EXPECT_EQ(*life.handle, life.lockedBlock);
         }, -108, 50},
        {"locked shrink stays in place", [](HandleLife& life) {
             EXPECT_TRUE(platform::ResizeHandle(life.handle, 20));
             EXPECT_EQ(*life.handle, life.lockedBlock);
             life.patternBytes = 20;
         }, 0, 20},
        {"locked grow within the reserve", [](HandleLife& life) {
             EXPECT_TRUE(platform::ResizeHandle(life.handle, 50));
             EXPECT_EQ(*life.handle, life.lockedBlock);
         }, 0, 50},
        {"duplicate starts unlocked", [](HandleLife& life) {
             const Handle copy = platform::DuplicateHandle(life.handle);
             ASSERT_NE(copy, nullptr);
             EXPECT_FALSE(platform::IsHandleLocked(copy));
             ASSERT_EQ(platform::HandleSize(copy), 50);
             for (std::int32_t i = 0; i < 50; ++i) {
                 EXPECT_EQ((*copy)[i], (*life.handle)[i]);
             }
             EXPECT_NE(*copy, *life.handle);
             platform::FreeHandle(copy);
         }, 0, 50},
        {"outer restore unlocks", [](HandleLife& life) {
             platform::SetHandleState(life.handle, life.savedStates.back());
             life.savedStates.pop_back();
             EXPECT_FALSE(platform::IsHandleLocked(life.handle));
         }, 0, 50},
        {"marks survive a state round trip", [](HandleLife& life) {
             platform::MarkPurgeable(life.handle, true);
             platform::MarkResource(life.handle, true);
             const HandleState state = platform::GetHandleState(life.handle);
             platform::MarkPurgeable(life.handle, false);
             platform::MarkResource(life.handle, false);
             platform::LockHandle(life.handle);
             platform::SetHandleState(life.handle, state);
             EXPECT_TRUE(platform::IsHandlePurgeable(life.handle));
             EXPECT_TRUE(platform::IsResourceHandle(life.handle));
             EXPECT_FALSE(platform::IsHandleLocked(life.handle));
         }, 0, 50},
        {"purgeable is never purged on its own", [](HandleLife& life) {
             EXPECT_TRUE(platform::ResizeHandle(life.handle, 60));
             EXPECT_FALSE(platform::IsHandleEmpty(life.handle));
         }, 0, 60},
        {"empty", [](HandleLife& life) {
             platform::EmptyHandle(life.handle);
             EXPECT_TRUE(platform::IsHandleEmpty(life.handle));
             EXPECT_EQ(*life.handle, nullptr);
             life.patternBytes = 0;
         }, 0, 0},
        {"resize of an emptied handle", [](HandleLife& life) {
             EXPECT_FALSE(platform::ResizeHandle(life.handle, 10));
         }, -109, 0},
        {"duplicate of an emptied handle", [](HandleLife& life) {
             EXPECT_EQ(platform::DuplicateHandle(life.handle), nullptr);
         }, -109, 0},
        {"reallocate with a negative size", [](HandleLife& life) {
             EXPECT_FALSE(platform::ReallocateHandle(life.handle, -5));
         }, -108, 0},
        {"reallocate", [](HandleLife& life) {
             EXPECT_TRUE(platform::IsHandleEmpty(life.handle));
             EXPECT_TRUE(platform::ReallocateHandle(life.handle, 30));
             EXPECT_FALSE(platform::IsHandleEmpty(life.handle));
         }, 0, 30},
        {"lock again", [](HandleLife& life) { platform::LockHandle(life.handle); }, 0, 30},
        {"reallocate a locked block", [](HandleLife& life) {
             EXPECT_FALSE(platform::ReallocateHandle(life.handle, 40));
         }, -108, 30},
        {"unlock", [](HandleLife& life) { platform::UnlockHandle(life.handle); }, 0, 30},
    };

    HandleLife life;
    for (const LifeStep& step : steps) {
        step.act(life);
        EXPECT_EQ(platform::LastMemoryError(), step.error) << step.what;
        ASSERT_NE(life.handle, nullptr) << step.what;
        EXPECT_EQ(platform::HandleSize(life.handle), step.size) << step.what;
        life.ExpectContents(step.size, step.what);
    }
    EXPECT_EQ(platform::LiveMemoryBlockCount(), liveBefore + 1);
    platform::FreeHandle(life.handle);
    EXPECT_EQ(platform::LiveMemoryBlockCount(), liveBefore);
}

TEST(Memory, AllocationFailuresChangeNothing)
{
    const std::int64_t liveBefore = platform::LiveMemoryBlockCount();
    for (const std::int32_t size : {-1, -2147483647 - 1, platform::kMaxMemoryBlockSize + 1, 0x7FFFFFFF}) {
        EXPECT_EQ(platform::AllocateHandle(size), nullptr) << size;
        EXPECT_EQ(platform::LastMemoryError(), -108) << size;
        EXPECT_EQ(platform::AllocateBlock(size), nullptr) << size;
        EXPECT_EQ(platform::LastMemoryError(), -108) << size;
    }
    EXPECT_EQ(platform::LiveMemoryBlockCount(), liveBefore);
}

TEST(Memory, NullHandlesAnswerNullHandleError)
{
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"size", [] { EXPECT_EQ(platform::HandleSize(nullptr), 0); }},
        {"resize", [] { EXPECT_FALSE(platform::ResizeHandle(nullptr, 4)); }},
        {"lock", [] { platform::LockHandle(nullptr); }},
        {"unlock", [] { platform::UnlockHandle(nullptr); }},
        {"state", [] { EXPECT_EQ(platform::GetHandleState(nullptr), 0); }},
        {"set state", [] { platform::SetHandleState(nullptr, 0); }},
        {"purgeable", [] { platform::MarkPurgeable(nullptr, true); }},
        {"duplicate", [] { EXPECT_EQ(platform::DuplicateHandle(nullptr), nullptr); }},
        {"empty", [] { platform::EmptyHandle(nullptr); }},
        {"reallocate", [] { EXPECT_FALSE(platform::ReallocateHandle(nullptr, 4)); }},
    };
    for (const auto& [what, call] : calls) {
        platform::FreeHandle(nullptr); // allowed, and clears the error
        ASSERT_EQ(platform::LastMemoryError(), 0);
        call();
        EXPECT_EQ(platform::LastMemoryError(), -109) << what;
    }
}

TEST(Memory, PlainBlocks)
{
    const std::int64_t liveBefore = platform::LiveMemoryBlockCount();
    char* block = platform::AllocateBlock(64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(platform::LastMemoryError(), 0);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(block[i], 0);
    }
    char* empty = platform::AllocateBlock(0);
    EXPECT_NE(empty, nullptr);
    EXPECT_EQ(platform::LiveMemoryBlockCount(), liveBefore + 2);
    platform::FreeBlock(block);
    platform::FreeBlock(empty);
    platform::FreeBlock(nullptr);
    EXPECT_EQ(platform::LastMemoryError(), 0);
    EXPECT_EQ(platform::LiveMemoryBlockCount(), liveBefore);
}

TEST(Memory, UnlockedResizeMovesTheBlockInTheTestBuild)
{
    if (!platform::UnlockedResizeAlwaysMoves()) {
        GTEST_SKIP() << "this build keeps blocks in place where they fit";
    }
    Handle handle = platform::AllocateHandle(32);
    ASSERT_NE(handle, nullptr);
    (*handle)[0] = 'x';
    for (const std::int32_t size : {32, 16, 40, 1000}) {
        const auto before = reinterpret_cast<std::uintptr_t>(*handle);
        ASSERT_TRUE(platform::ResizeHandle(handle, size));
        EXPECT_NE(reinterpret_cast<std::uintptr_t>(*handle), before) << size;
        EXPECT_EQ((*handle)[0], 'x') << size;
    }
    platform::FreeHandle(handle);
}

} // namespace
