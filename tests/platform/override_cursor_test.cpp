#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include "platform/cursor_obscuring.h"
#include "platform/wait_cursor.h"

namespace {

// The shape laid over every window now; none when the stack is empty.
Qt::CursorShape OverrideShapeNow()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor == nullptr ? Qt::ArrowCursor : cursor->shape();
}

bool HasOverrideCursor()
{
    return QGuiApplication::overrideCursor() != nullptr;
}

// A mouse move to a point far from any the tests used before, which shows an
// obscured cursor again.
void MoveMouseAway(std::int16_t step)
{
    platform::MoveMouseForTesting({static_cast<std::int16_t>(300 + step), static_cast<std::int16_t>(400 + step)});
}

// The hidden resting cursor and the wait cursor share one override entry, so
// that neither takes the other's away, in either order of their ends.
TEST(OverrideCursor, TheHiddenCursorAndTheWaitCursorNeverPopEachOther)
{
    ASSERT_FALSE(HasOverrideCursor());

    platform::ObscureCursor();
    EXPECT_EQ(OverrideShapeNow(), Qt::BlankCursor);
    platform::PushWaitCursor();
    EXPECT_EQ(OverrideShapeNow(), Qt::WaitCursor) << "the wait cursor wins";
    MoveMouseAway(1);
    EXPECT_EQ(OverrideShapeNow(), Qt::WaitCursor) << "the mouse move leaves the wait cursor up";
    platform::PopWaitCursor();
    EXPECT_FALSE(HasOverrideCursor());

    platform::PushWaitCursor();
    platform::ObscureCursor();
    EXPECT_EQ(OverrideShapeNow(), Qt::WaitCursor);
    platform::PopWaitCursor();
    EXPECT_EQ(OverrideShapeNow(), Qt::BlankCursor) << "the cursor still rests, hidden";
    MoveMouseAway(2);
    EXPECT_FALSE(HasOverrideCursor());
}

} // namespace
