/*
 * Types, holds and queues scripted keys, then checks what AbortKeyPressed returns and which
 * AbortKind it writes. The calls build on each other, since a finished key press is used up by the
 * call that reports it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "skyview/abort_keys.h"
#include "tests/skyview/scripted_keys.h"

namespace {

class AbortKeys : public ::testing::Test {
protected:
    scripted_keys::ScriptedKeys keys_;
};

TEST_F(AbortKeys, KindOfEachKeyPressedSinceTheLastTest)
{
    using scripted_keys::Typed;
    struct Case {
        const char* name;
        std::vector<Typed> typed;
        AbortKind kind;
    };
    // Space then escape gives kAbort, so an abort key typed after a finish key decides the result.
    const Case cases[] = {
        {"nothing", {}, AbortKind::kNone},
        {"period", {Typed::kPeriod}, AbortKind::kAbort},
        {"escape", {Typed::kEscape}, AbortKind::kAbort},
        {"space", {Typed::kSpace}, AbortKind::kFinish},
        {"space then escape", {Typed::kSpace, Typed::kEscape}, AbortKind::kAbort},
        {"a letter", {Typed::kLetter}, AbortKind::kNone},
        {"the keypad's decimal point", {Typed::kKeypadPeriod}, AbortKind::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Typed key : c.typed) {
            keys_.Type(key);
        }
        // Starts at a value the "nothing" case doesn't expect, so that case passes only if the
        // call writes kNone itself.
        AbortKind kind = AbortKind::kFinish;
        EXPECT_EQ(AbortKeyPressed(kind), c.kind != AbortKind::kNone);
        EXPECT_EQ(kind, c.kind);
        // Typed and released: it counts once.
        EXPECT_FALSE(AbortKeyPressed(kind));
        // The cases share keys_, so this also shows that no press is left over for the next case.
        EXPECT_EQ(kind, AbortKind::kNone);
    }
}

TEST_F(AbortKeys, AHeldKeyCountsUntilReleasedAndQueuedKeysArriveThroughThePoll)
{
    keys_.Press(Qt::Key_Space, " ");
    AbortKind kind = AbortKind::kNone;
    EXPECT_TRUE(AbortKeyPressed(kind));
    // The space key is still down, so a second call reports it again, unlike a typed key.
    EXPECT_TRUE(AbortKeyPressed(kind));
    EXPECT_EQ(kind, AbortKind::kFinish);
    keys_.Release(Qt::Key_Space, " ");
    EXPECT_FALSE(AbortKeyPressed(kind));

    // Waiting in the event queue: only the poll lets the key state see it.
    keys_.PostTyped(Qt::Key_Escape, "\x1b");
    EXPECT_TRUE(AbortKeyPressed(kind));
    EXPECT_EQ(kind, AbortKind::kAbort);
}

TEST_F(AbortKeys, ClearingForgetsEarlierPressesIncludingQueuedOnes)
{
    keys_.Type(scripted_keys::Typed::kEscape);
    // One press has already been delivered and this one is still queued. If clearing missed it,
    // the poll in the next call would report kAbort.
    keys_.PostTyped(Qt::Key_Period, ".");
    ClearPendingAbortKeys();
    AbortKind kind = AbortKind::kFinish;
    EXPECT_FALSE(AbortKeyPressed(kind));
    EXPECT_EQ(kind, AbortKind::kNone);
}

} // namespace
