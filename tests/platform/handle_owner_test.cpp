/*
 * Checks that an owner disposes its handle exactly once, whether its scope ends by an exception, a
 * move, a reset or an assignment. A token that counts its disposals makes a missing or double
 * disposal visible.
 */
#include "platform/handle_owner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "platform/code_exception.h"
#include "platform/memory.h"
#include "platform/regions.h"

namespace {

struct Token {
    int disposals = 0;
};

void DisposeToken(Token* token)
{
    ++token->disposals;
}

using TokenOwner = platform::HandleOwner<Token*, DisposeToken>;

TEST(HandleOwner, DisposesOnceWhenAThrowLeavesItsScope)
{
    Token token;
    try {
        const TokenOwner owner(&token);
        throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(token.disposals, 1);

    // The count of live blocks must return to its start value, which shows that real handles are
    // freed during unwinding too.
    const std::int64_t blocksBefore = platform::LiveMemoryBlockCount();
    try {
        const platform::MemoryHandleOwner handle(platform::AllocateHandle(64));
        const platform::RegionOwner region(platform::NewRegion());
        ASSERT_NE(handle.Get(), nullptr);
        platform::ThrowCode(platform::kCodeAssertion);
    } catch (const platform::CodeException&) {
    }
    EXPECT_EQ(platform::LiveMemoryBlockCount(), blocksBefore);
}

TEST(HandleOwner, ReleaseMoveAndResetHandOverWithoutDoubleDisposal)
{
    Token first;
    Token second;
    {
        TokenOwner owner(&first);
        TokenOwner moved(std::move(owner));
        EXPECT_EQ(owner.Get(), nullptr);
        moved.Reset(&second);
        EXPECT_EQ(first.disposals, 1);
        // Release gives the token up, so the end of the scope must leave its count at 0.
        EXPECT_EQ(moved.Release(), &second);
        const TokenOwner empty;
        EXPECT_EQ(empty.Get(), nullptr);
    }
    EXPECT_EQ(first.disposals, 1);
    EXPECT_EQ(second.disposals, 0);

    TokenOwner target(&first);
    target = TokenOwner(&second);
    // Assignment disposes the token held before, raising its count from 1 to 2. The emptied
    // temporary must not dispose the second one.
    EXPECT_EQ(first.disposals, 2);
    EXPECT_EQ(second.disposals, 0);
}

} // namespace
